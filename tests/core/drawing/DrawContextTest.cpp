/*
 * Checks MDrawContext in its three settings: painting on an image or PDF, measuring without a
 * device, and handing its drawing to a paint sink. Most tests map twips (1440 an inch, y up) onto
 * a 96 dpi canvas, where 15 twips make one pixel, and compare exact numbers or recorded calls. The
 * last two draw the same shape through the context and through a plain QPainter and compare the
 * ink, since the pixels themselves may differ slightly. Where a test reads pixels or a PDF back,
 * the context is ended or destroyed first.
 */
#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "tests/core/RecordingPaintSink.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtGui/QPolygonF>
#include <QtGui/QPdfWriter>
#include <gtest/gtest.h>

namespace {

// A transparent image whose resolution is fixed, so that the expected numbers don't depend on the
// screen of the machine running the tests.
QImage canvas96(int w = 200, int h = 200)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // 3780 dots a metre times 0.0254 metres an inch is 96.01, which reads back as 96 dpi.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    // A new QImage holds uninitialised pixels. Clearing them lets tests count any non-zero pixel
    // as ink and compare a canvas with a fresh one.
    image.fill(Qt::transparent);
    return image;
}

} // namespace

TEST(DrawContext, TwipsMappingConversions)
{
    QImage image = canvas96();
    MDrawContext context(&image);
    ASSERT_EQ(context.logicalDpiX(), 96);
    context.setTwipsMapping(0x0000FF, 1.0);
    // 144000 twips are 100 inches, hence 9600 pixels at 96 dpi. The negative window height turns
    // the y axis up while device y runs down.
    EXPECT_EQ(context.window(), QRect(0, 0, 144000, -144000));
    EXPECT_EQ(context.viewport(), QRect(0, 0, 9600, 9600));
    EXPECT_EQ(context.pen().color(), QColor(255, 0, 0)); // 0xBBGGRR: red in the low byte
    EXPECT_EQ(context.backgroundMode(), Qt::TransparentMode);
    EXPECT_TRUE(context.renderHints().testFlag(QPainter::Antialiasing));

    // One inch right and one inch below the origin: 1440 / 15 = 96 pixels each way, with the sign
    // of y flipped.
    MIntPoint p(1440, -1440);
    context.logicalToDevice(p);
    EXPECT_EQ(p, MIntPoint(96, 96));
    context.deviceToLogical(p);
    EXPECT_EQ(p, MIntPoint(1440, -1440));
    EXPECT_EQ(context.deviceToLogicalX(96), 1440);

    // A size has no direction, so its height keeps its sign where a point's y changes it: 720
    // twips become 48 pixels, not -48.
    MIntSize s(1440, 720);
    context.logicalToDevice(s);
    EXPECT_EQ(s, MIntSize(96, 48));
    context.deviceToLogical(s);
    EXPECT_EQ(s, MIntSize(1440, 720));

    // A rectangle reaching down from the origin has a negative height in twips and a positive one
    // in pixels.
    MIntRect r(0, 0, 1440, -720);
    context.logicalToDevice(r);
    EXPECT_EQ(r, MIntRect(0, 0, 96, 48));

    // Floating-point rectangles keep their fractions: the right edge at 22.5 twips is pixel 1.5,
    // the bottom edge at -37.5 is pixel 2.5.
    QRectF f(15, -30, 7.5, -7.5);
    context.logicalToDevice(f);
    EXPECT_DOUBLE_EQ(f.left(), 1.0);
    EXPECT_DOUBLE_EQ(f.top(), 2.0);
    EXPECT_DOUBLE_EQ(f.right(), 1.5);
    EXPECT_DOUBLE_EQ(f.bottom(), 2.5);

    // A second call replaces the mapping and does not multiply it: 9600 * 1.5 = 14400.
    context.setTwipsMapping(0, 1.5);
    EXPECT_EQ(context.viewport(), QRect(0, 0, 14400, 14400));
}

// At half scale a device pixel is 30 twips: 15 twips is half a pixel on either side.
TEST(DrawContext, HalfPixelsRoundAwayFromZero)
{
    QImage image = canvas96();
    MDrawContext context(&image);
    context.setTwipsMapping(0, 0.5);
    // The signs matter: 15 / 30 = 0.5 must give 1 and -0.5 must give -1. Adding a half and
    // rounding down would turn -0.5 into 0, and rounding halves to even would turn both into 0.
    const std::pair<MIntPoint, MIntPoint> cases[] = {
        { { 15, 15 }, { 1, -1 } },
        { { -15, -15 }, { -1, 1 } },
        { { 45, -45 }, { 2, 2 } },
    };
    for (const auto& [logical, device] : cases) {
        MIntPoint p = logical;
        context.logicalToDevice(p);
        EXPECT_EQ(p, device) << logical.x << "," << logical.y;
    }
}

TEST(DrawContext, PixelAlignment)
{
    QImage image = canvas96();
    MDrawContext context(&image);
    context.setTwipsMapping(0, 1.0);

    // The edges already lie on pixels 10 and 30 across and 20 and 30 down, so aligning must change
    // nothing.
    QRectF whole(150, -300, 300, -150);
    const QRectF copy = whole;
    context.alignToDevicePixels(whole);
    EXPECT_EQ(whole, copy);

    // The edge at 1.33 moves to pixel 1 and the edge at 2 stays, so the result covers one whole
    // pixel: 15 twips from 15, and the same downwards from -15.
    QRectF part(20, -20, 10, -10); // device x 1.33 .. 2, y 1.33 .. 2
    context.alignToDevicePixels(part);
    EXPECT_EQ(part, QRectF(15, -15, 15, -15));

    // A frame of 15 twips (one pixel) gets half a pixel on every side.
    QRectF framed(150, -300, 300, -150);
    // Half the frame is 7.5 twips, so the left edge goes from 150 to 142.5 and the top from -300
    // up to -292.5. Width and height each grow by 15, the height in its negative direction: -150
    // becomes -165.
    context.alignToDevicePixelsOutset(framed, 15);
    EXPECT_EQ(framed, QRectF(142.5, -292.5, 315, -165));
}

TEST(DrawContext, NewPageOnlyOnPagedDevices)
{
    QImage image = canvas96();
    MDrawContext onImage(&image);
    EXPECT_FALSE(onImage.newPage());
    // A refused page must leave the picture untouched as well.
    EXPECT_EQ(image, canvas96());

    const QString pdfPath = QDir(zvtest::testTempDir()).filePath(QStringLiteral("pages.pdf"));
    {
        // The writer is declared before the context and so outlives it. Both are gone at the end
        // of this block, which leaves the file complete when it is read below.
        QPdfWriter pdf(pdfPath);
        MDrawContext onPdf(&pdf);
        EXPECT_TRUE(onPdf.newPage());
    }
    EXPECT_TRUE(zvtest::pdfReadsCleanly(pdfPath));

    MDrawContext measuring;
    EXPECT_FALSE(measuring.newPage());
}

// Save and restore bring back the whole state, with a painter and with the context's own.
TEST(DrawContext, SaveRestoreKeepsEveryPartOfTheState)
{
    QImage image = canvas96();
    MDrawContext painting(&image);
    MDrawContext measuring;
    for (MDrawContext* context : { &painting, &measuring }) {
        context->setTwipsMapping(0, 1.0);
        context->setPen(QPen(Qt::green, 7));
        context->setBrush(QBrush(Qt::yellow));
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(200);
        context->setFont(font);
        context->translate(10, 20);
        // Taken after the mapping and the translation, so that the restored values are compared
        // with a state that differs from the defaults.
        const auto pen = context->pen();
        const auto brush = context->brush();
        const auto transform = context->transform();
        const auto window = context->window();
        const auto viewport = context->viewport();

        context->save();
        context->setPen(QPen(Qt::red, 30));
        context->setBrush(Qt::NoBrush);
        context->setFont(QFont(QStringLiteral("Symbol")));
        context->setBackgroundMode(Qt::OpaqueMode);
        // The world transform and the window mapping are changed separately, because a restore has
        // to bring back both. Doubling the scale changes the viewport, which the transform alone
        // would not reveal.
        context->scale(2, -3);
        context->rotate(30);
        context->setTwipsMapping(0, 2.0);
        context->restore();

        EXPECT_EQ(context->pen(), pen);
        EXPECT_EQ(context->brush(), brush);
        EXPECT_EQ(context->font(), font);
        // Transparent is what setTwipsMapping chose before the save, so the opaque mode set in
        // between must be gone.
        EXPECT_EQ(context->backgroundMode(), Qt::TransparentMode);
        EXPECT_EQ(context->transform(), transform);
        EXPECT_EQ(context->window(), window);
        EXPECT_EQ(context->viewport(), viewport);
    }
    measuring.restore(); // unmatched: ignored
    EXPECT_EQ(measuring.pen(), QPen(Qt::green, 7));
}

// A measuring context that was never given a pen, brush or font reports Qt's defaults, and a
// restore brings the unset state back.
TEST(DrawContext, MeasuringStateStartsAtQtDefaults)
{
    MDrawContext measuring;
    EXPECT_EQ(measuring.pen(), QPen());
    EXPECT_EQ(measuring.brush(), QBrush());
    EXPECT_EQ(measuring.font(), QFont());
    measuring.save();
    measuring.setPen(QPen(Qt::red, 30));
    measuring.setBrush(QBrush(Qt::yellow));
    measuring.setFont(QFont(QStringLiteral("Symbol")));
    EXPECT_EQ(measuring.pen(), QPen(Qt::red, 30));
    measuring.restore();
    EXPECT_EQ(measuring.pen(), QPen());
    EXPECT_EQ(measuring.brush(), QBrush());
    EXPECT_EQ(measuring.font(), QFont());
}

TEST(DrawContext, ResetTransformReturnsToDeviceUnits)
{
    // Width and height differ, so that swapping them would show in the last check.
    QImage image = canvas96(30, 20);
    MDrawContext painting(&image);
    MDrawContext measuring;
    for (MDrawContext* context : { &painting, &measuring }) {
        // Read before the mapping replaces it. The size a measuring context starts with is not
        // assumed, only that the reset returns to it.
        const QRect device = context->window();
        context->setTwipsMapping(0, 1.0);
        context->translate(10, 10);
        context->resetTransform();
        EXPECT_TRUE(context->transform().isIdentity());
        EXPECT_EQ(context->window(), device);
        EXPECT_EQ(context->viewport(), device);
    }
    EXPECT_EQ(painting.window(), QRect(0, 0, 30, 20));
}

TEST(DrawContext, MeasuringContextHasNoPainter)
{
    MDrawContext context;
    EXPECT_EQ(context.painter(), nullptr);
    EXPECT_GT(context.logicalDpiX(), 0);
    context.setTwipsMapping(0, 1.0);
    MIntPoint p(1440, -1440);
    context.logicalToDevice(p);
    // 1440 twips are one inch, so the point lands at the resolution itself, whatever that is for a
    // context without a device.
    EXPECT_EQ(p, MIntPoint(context.logicalDpiX(), context.logicalDpiY()));
    // Drawing without painter or sink does nothing and does not fail.
    context.drawLine(0, 0, 100, 100);
    context.drawImage(0, 0, canvas96(4, 4));
    context.drawSvg(QRectF(0, 0, 10, 10), QByteArray("<svg/>"), CString("none"));

    // No device to paint on: the context measures like a measuring context, at 96 dpi.
    MDrawContext deviceless(nullptr);
    EXPECT_EQ(deviceless.painter(), nullptr);
    EXPECT_EQ(deviceless.logicalDpiX(), 96);
    EXPECT_FALSE(deviceless.newPage());
}

TEST(DrawContext, SinkReceivesTheVectorDrawing)
{
    // The same calls must reach the sink whether or not there is a painter, so the whole sequence
    // runs once with each kind of context.
    QImage image = canvas96();
    for (bool withPainter : { true, false }) {
        auto context = withPainter ? std::make_unique<MDrawContext>(&image) : std::make_unique<MDrawContext>();
        RecordingPaintSink sink;
        context->setPaintSink(&sink);
        context->translate(3, 4);
        context->drawLine(1, 2, 3, 4);
        context->drawPolyline(QPolygonF({ QPointF(0, 0), QPointF(5, 5), QPointF(9, 0) }));
        context->drawEllipse(QRectF(0, 0, 10, 20));
        context->fillPath(QPainterPath(QPointF(1, 1)), QBrush(Qt::blue));
        context->drawText(QRectF(0, 0, 50, 50), Qt::AlignLeft, QStringLiteral("t"));
        context->strokePath(QPainterPath(QPointF(2, 2)), QPen(Qt::red, 4));

        using K = RecordingPaintSink::Call;
        // One record for each drawing call, in order: setting the sink and translating add none.
        ASSERT_EQ(sink.calls.size(), 6u);
        EXPECT_EQ(sink.calls[0].kind, K::Line);
        // Coordinates arrive as the caller gave them. The translation by (3, 4) is not added to
        // the points but is found in the recorded transform.
        EXPECT_EQ(sink.calls[0].points, QPolygonF({ QPointF(1, 2), QPointF(3, 4) }));
        EXPECT_EQ(sink.calls[0].transform, QTransform::fromTranslate(3, 4));
        EXPECT_EQ(sink.calls[1].kind, K::Polyline);
        // An ellipse reaches the sink as a path, so a sink needs no ellipse call of its own. Its
        // bounds show that the shape kept its size.
        EXPECT_EQ(sink.calls[2].kind, K::Path);
        EXPECT_EQ(sink.calls[2].path.boundingRect(), QRectF(0, 0, 10, 20));
        EXPECT_EQ(sink.calls[3].kind, K::FillPath);
        EXPECT_EQ(sink.calls[3].brush.color(), QColor(Qt::blue));
        EXPECT_EQ(sink.calls[4].kind, K::TextInRect);
        EXPECT_EQ(sink.calls[5].kind, K::Path);
        EXPECT_EQ(sink.calls[5].pen, QPen(Qt::red, 4)); // the stroke's pen, then the previous one again
        // strokePath uses its pen for that one stroke, and the context must not be left holding
        // it.
        EXPECT_NE(context->pen(), QPen(Qt::red, 4));
    }
}

TEST(DrawContext, DrawImagePart)
{
    // The source is 6 by 4, so the part from (4, 1) to its corner is 2 wide and 3 high and fills
    // columns 2 to 3 and rows 3 to 5 of the target.
    QImage source = canvas96(6, 4);
    source.fill(Qt::red);
    QImage target = canvas96(20, 20);
    {
        MDrawContext context(&target);
        context.drawImage(2, 3, source, 4, 1); // negative width and height: the rest from (4, 1)
        context.drawImage(10, 10, source, 0, 0, 0, 3); // zero width: nothing
    }
    int inked = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            inked += target.pixel(x, y) != 0;
    // Counting every inked pixel also proves that the zero-width call drew nothing. The two
    // corners below show that the six pixels are in the right place.
    EXPECT_EQ(inked, 2 * 3);
    EXPECT_NE(target.pixel(2, 3), 0u);
    EXPECT_NE(target.pixel(3, 5), 0u);
}

TEST(DrawContext, DrawSvg)
{
    QImage target = canvas96(20, 20);
    {
        MDrawContext context(&target);
        context.drawSvg(QRectF(0, 0, 20, 20), QByteArray("not svg"), CString("broken"));
    }
    // Data that cannot be parsed must leave the target blank and must not stop the test.
    EXPECT_EQ(target, canvas96(20, 20));
    {
        MDrawContext context(&target);
        context.drawSvg(QRectF(0, 0, 20, 20),
            QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                       "<rect width='10' height='10' fill='#00ff00'/></svg>"),
            CString("square"));
    }
    // The drawing is 10 by 10 by itself and would end at pixel 9. Green at (10, 10) shows that it
    // was scaled to the 20 by 20 rectangle.
    EXPECT_EQ(QColor(target.pixel(10, 10)), QColor(0, 255, 0));
}

TEST(DrawContext, EndKeepsTheStateForConversions)
{
    QImage image = canvas96();
    MDrawContext context(&image);
    context.setTwipsMapping(0, 1.0);
    context.setPen(QPen(Qt::blue, 5));
    // Ending releases the painter, so pen, resolution and mapping must by then be held by the
    // context itself.
    context.end();
    EXPECT_EQ(context.painter(), nullptr);
    EXPECT_EQ(context.pen(), QPen(Qt::blue, 5));
    EXPECT_EQ(context.logicalDpiX(), 96);
    MIntSize s(1440, 1440);
    context.logicalToDevice(s);
    EXPECT_EQ(s, MIntSize(96, 96));
}

TEST(DrawContext, BoxOutlineAndGridLeaveThePen)
{
    MDrawContext context;
    RecordingPaintSink sink;
    context.setPaintSink(&sink);
    const QPen pen(Qt::darkCyan, 2);
    context.setPen(pen);
    context.drawBoxOutline(MIntPoint(100, 50), MLayoutBox(300, 200, 40), 0xFF00FF00);
    ASSERT_EQ(sink.calls.size(), 2u);
    // The outline comes in two parts that meet at the baseline, y = 50. Above it stand 200 - 40 =
    // 160 units, and below it hang 40, from 50 down to 10.
    EXPECT_EQ(sink.calls[0].path.boundingRect(), QRectF(100, 50, 300, 160));
    EXPECT_EQ(sink.calls[1].path.boundingRect(), QRectF(100, 10, 300, 40));
    EXPECT_EQ(sink.calls[0].pen.color(), QColor(0, 255, 0));
    EXPECT_EQ(sink.calls[0].pen.width(), 10);
    EXPECT_EQ(context.pen(), pen);

    // The two calls of the outline would otherwise be counted with those of the grid.
    sink.calls.clear();
    context.drawDebugGrid();
    EXPECT_EQ(context.pen(), pen);
    // 112 multiples of 360 up to 40000, each way, in both directions, plus the four half axes.
    EXPECT_EQ(sink.calls.size(), 112u * 2 * 2 + 4);
    EXPECT_EQ(sink.calls.back().pen.color(), QColor(Qt::red));
}

namespace {

// Where one image has ink, the other has some within a pixel, and both carry about the
// same amount: how a line may differ when only its rasteriser differs.
void expectSameInk(const QImage& drawn, const QImage& reference, const char* what)
{
    // Outside the image counts as empty, so that looking at the neighbours of an edge pixel stays
    // within bounds.
    const auto alpha = [](const QImage& image, int x, int y) {
        if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
            return 0;
        return qAlpha(image.pixel(x, y));
    };
    // The limit of 64 is half the 128 that makes a pixel count as ink below, because antialiasing
    // may spread one line over two neighbouring pixels.
    const auto inkNear = [&](const QImage& image, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (alpha(image, x + dx, y + dy) >= 64)
                    return true;
        return false;
    };
    double drawnInk = 0, referenceInk = 0;
    int strays = 0;
    // Both directions are checked: ink that only the drawn image has, and ink that it lacks. The
    // loop runs over the drawn image's size, so both images must be equally large.
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            drawnInk += alpha(drawn, x, y);
            referenceInk += alpha(reference, x, y);
            if (alpha(drawn, x, y) >= 128 && !inkNear(reference, x, y))
                ++strays;
            if (alpha(reference, x, y) >= 128 && !inkNear(drawn, x, y))
                ++strays;
        }
    }
    EXPECT_EQ(strays, 0) << what;
    // Guards the division below, and fails a comparison in which the reference itself is blank. It
    // returns from this function only, so the caller goes on with its next case.
    ASSERT_GT(referenceInk, 0) << what;
    EXPECT_NEAR(drawnInk / referenceInk, 1.0, 0.1) << what;
}

} // namespace

// Thin solid polylines on screen may be drawn segment by segment for speed; whatever the
// pen, a polyline must look as the painter's own polyline does.
TEST(DrawContext, PolylinesLookTheSameWhicheverWayTheyAreDrawn)
{
    struct Case {
        const char* what;
        int widthTwips;
        Qt::PenStyle style;
    };
    const Case cases[] = {
        { "hairline", 0, Qt::SolidLine },
        { "one pixel", 15, Qt::SolidLine },
        { "four pixels", 60, Qt::SolidLine },
        { "dashed", 15, Qt::DashLine },
    };
    // A zigzag with sharp and shallow turns, in twips (y up).
    QPolygonF zigzag;
    // Both remainders together repeat every six points: y runs through -300, -2200, -1100, -1800,
    // -700 and -2600. x ends at 150 + 24 * 110 = 2790 twips, pixel 186, so the line stays on the
    // 200 pixel canvas.
    for (int i = 0; i <= 24; ++i)
        zigzag << QPointF(150 + i * 110, -(300 + (i % 2) * 1500 + (i % 3) * 400));
    for (const Case& c : cases) {
        QImage drawn = canvas96();
        {
            MDrawContext context(&drawn);
            context.setTwipsMapping(0x000000, 1.0);
            QPen pen(Qt::black, c.widthTwips, c.style);
            context.setPen(pen);
            context.drawPolyline(zigzag);
            context.end();
        }
        QImage reference = canvas96();
        {
            QPainter painter(&reference);
            painter.setRenderHint(QPainter::Antialiasing);
            // The reference is drawn in pixels, so the width is divided by 15 too. Dash lengths
            // are counted in pen widths and scale along with it, and a width of 0 stays Qt's
            // hairline.
            painter.setPen(QPen(Qt::black, c.widthTwips / 15.0, c.style));
            QPolygonF device;
            // The mapping done by hand: (150, -300) in twips is pixel (10, 20).
            for (const QPointF& p : zigzag)
                device << QPointF(p.x() / 15.0, -p.y() / 15.0);
            painter.drawPolyline(device);
        }
        expectSameInk(drawn, reference, c.what);
    }
}

// Rectangles go to the raster engine as rectangles (a faster fill); filled and outlined, on
// whole and fractional pixels, either way round, they look as the same polygon drawn as one.
TEST(DrawContext, RectangularPolygonsLookTheSameAsPolygons)
{
    struct Case {
        const char* what;
        QPolygonF twips;
        // A negative width stands for no pen at all, because 0 would still draw a hairline.
        int penTwips;
    };
    // The corners start down the side in some cases and along the top in others. The fractional
    // one is 6 twips wide, 0.4 of a pixel, so its fill and both side outlines share a few columns.
    const Case cases[] = {
        { "whole pixels", QPolygonF({ { 150, -300 }, { 150, -1500 }, { 1500, -1500 }, { 1500, -300 } }), 15 },
        { "fractional", QPolygonF({ { 157, -311 }, { 157, -1777 }, { 163, -1777 }, { 163, -311 } }), 20 },
        { "horizontal first", QPolygonF({ { 400, -200 }, { 2100, -200 }, { 2100, -900 }, { 400, -900 } }), 60 },
        { "no outline", QPolygonF({ { 400, -200 }, { 400, -900 }, { 2100, -900 }, { 2100, -200 } }), -1 },
    };
    for (const Case& c : cases) {
        QImage drawn = canvas96();
        {
            MDrawContext context(&drawn);
            context.setTwipsMapping(0x000000, 1.0);
            if (c.penTwips < 0)
                context.setPen(Qt::NoPen);
            else
                context.setPen(QPen(Qt::black, c.penTwips));
            // Half-transparent, so that the amount of ink also depends on how fill and outline
            // overlap. A fully covered pixel has alpha 128, which just counts as ink in
            // expectSameInk.
            context.setBrush(QColor(0, 0, 255, 128));
            context.drawPolygon(c.twips);
            context.end();
        }
        QImage reference = canvas96();
        {
            QPainter painter(&reference);
            painter.setRenderHint(QPainter::Antialiasing);
            if (c.penTwips < 0)
                painter.setPen(Qt::NoPen);
            else
                painter.setPen(QPen(Qt::black, c.penTwips / 15.0));
            painter.setBrush(QColor(0, 0, 255, 128));
            QPolygonF device;
            for (const QPointF& p : c.twips)
                device << QPointF(p.x() / 15.0, -p.y() / 15.0);
            painter.drawPolygon(device);
        }
        expectSameInk(drawn, reference, c.what);
    }
}
