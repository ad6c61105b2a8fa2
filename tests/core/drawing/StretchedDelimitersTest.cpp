/*
 * Tests parentheses, braces, angle brackets and the radical sign that are stretched to fit a box.
 * Most tests use a context without a painter and attach a RecordingPaintSink, then map the
 * recorded rectangles or points back through the recorded transform to see where the ink would
 * land. Logical y grows upwards, so a box reaches from baseline minus descent to baseline plus
 * ascent. The last test paints into an image and looks at real pixels.
 */
#include "core/drawing/StretchedDelimiters.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/TextMeasure.h"
#include "tests/core/RecordingPaintSink.h"
#include <QtGui/QImage>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// At 240 pixels Times New Roman has a line height of 274, which the expected numbers below build
// on.
QFont font240(const char* family = "Times New Roman")
{
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(240);
    return f;
}

int naturalWidth(MDrawContext& context, const QFont& font, const QString& text)
{
    MIntPoint origin(0, 0);
    return layoutText(context, font, text, origin, true).width();
}

void expectNear(const QPointF& actual, const QPointF& expected, double tolerance)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

} // namespace

TEST(StretchedDelimiters, MeasuringDrawsNothing)
{
    MDrawContext context;
    RecordingPaintSink sink;
    context.setPaintSink(&sink);
    MIntPoint position(100, 200);
    // The first flag selects the opening form and the second asks for measuring only. The box
    // keeps the target's height and descent; the width is the function's own result.
    const MLayoutBox box = layoutParenthesis(context, position, font240(), MLayoutBox(400, 600, 150), true, true);
    EXPECT_EQ(box, MLayoutBox(87, 600, 150)); // "(" is 80 wide: 80 + 600 × 80 × 15 / 274 / 100 = 106; 82 % = 87
    EXPECT_EQ(position, MIntPoint(100, 200));
    EXPECT_TRUE(sink.calls.empty());
}

TEST(StretchedDelimiters, UnwidenedGlyphNarrowsByFamily)
{
    MDrawContext context;
    for (const char* family : { "Times New Roman", "Symbol" }) {
        const QFont font = font240(family);
        const int w = naturalWidth(context, font, QStringLiteral("["));
        // The part of the natural width that is kept depends on the family.
        const double share = QString(family) == QLatin1String("Symbol") ? 0.46 : 0.82;
        MIntPoint position(0, 0);
        // The target is as tall as the glyph itself, so no stretching mixes with the narrowing.
        // Its descent of 30 differs from the font's, which shows whose descent the box reports.
        const MLayoutBox glyphTall(0, layoutText(context, font, QStringLiteral("["), position, true).height(), 30);
        const MLayoutBox box
            = layoutStretchedText(context, font, QStringLiteral("["), position, glyphTall, false, true, 0, 0.0);
        EXPECT_EQ(box.width(), std::lround(w * share)) << family;
        EXPECT_EQ(box.height(), glyphTall.height());
        EXPECT_EQ(box.descent(), 30);
    }
}

// The glyph's cell maps onto the target: top-left corner at (x, baseline + ascent), o wide and
// as tall as the box, about that corner whatever the angle.
TEST(StretchedDelimiters, GlyphLandsOnTheBox)
{
    MDrawContext context;
    RecordingPaintSink sink;
    context.setPaintSink(&sink);
    const QTransform before = context.transform();
    // The ascent is 600 - 150 = 450, so with the baseline at -2000 the box runs from -1550 down to
    // -2150.
    const MLayoutBox target(0, 600, 150);
    for (double angle : { 0.0, 30.0 }) {
        sink.calls.clear();
        MIntPoint position(1000, -2000);
        const MLayoutBox box
            = layoutStretchedText(context, font240(), QStringLiteral("{"), position, target, false, false, 0, angle);
        ASSERT_EQ(sink.calls.size(), 1u);
        const auto& call = sink.calls[0];
        EXPECT_EQ(call.kind, RecordingPaintSink::Call::TextInRect);
        EXPECT_EQ(call.flags, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip);
        // The recorded font keeps its size, because the stretching is done by the transform.
        EXPECT_EQ(call.font.pixelSize(), 240);
        // The rectangle's corner is truncated to whole glyph units, each 600 / 274 twips tall here.
        expectNear(call.transform.map(call.rect.topLeft()), QPointF(1000, -1550), 2.2);
        // A turn about the top-left corner moves the opposite corner, so that one is checked for
        // the upright glyph alone.
        if (angle == 0.0)
            expectNear(call.transform.map(call.rect.bottomRight()), QPointF(1000 + box.width(), -2150), 4.4);
        EXPECT_EQ(position.x, 1000 + box.width());
        EXPECT_EQ(context.transform(), before);
    }
}

TEST(StretchedDelimiters, ParenthesisHeightFix)
{
    MDrawContext context;
    RecordingPaintSink sink;
    context.setPaintSink(&sink);
    MIntPoint position(1000, -2000);
    const MLayoutBox target(0, 600, 150);
    // With the first flag false the closing form is drawn.
    layoutParenthesis(context, position, font240(), target, false, false);
    ASSERT_EQ(sink.calls.size(), 1u);
    const auto& call = sink.calls[0];
    EXPECT_EQ(call.text, QStringLiteral(")"));
    // v = 285, u = 48: the glyph is 600 × 285 / 237 = 722 tall and starts 722 - 609 = 113 above the box.
    const QPointF top = call.transform.map(call.rect.topLeft());
    // The glyph's rectangle is taller than the box: from -1437 it runs 722 down to -2159, which is
    // 9 below the box.
    const QPointF bottom = call.transform.map(call.rect.bottomLeft());
    expectNear(top, QPointF(1000, -1550 + 113), 722.0 / 274);
    // Either corner may be off by one glyph unit of 722 / 274, so their distance may be off by
    // two.
    EXPECT_NEAR(top.y() - bottom.y(), 722, 2 * 722.0 / 274);
}

TEST(StretchedDelimiters, NothingToStretchDrawsNothing)
{
    MDrawContext context;
    RecordingPaintSink sink;
    context.setPaintSink(&sink);
    MIntPoint position(5, 5);
    const QFont unsized(QStringLiteral("Times New Roman")); // point size only
    // Qt reports a pixel size of -1 for a font set in points, which leaves nothing to scale. The
    // result has no width but keeps the target's height and descent, and the pen stays where it
    // is.
    const MLayoutBox box = layoutParenthesis(context, position, unsized, MLayoutBox(0, 600, 150), true, false);
    EXPECT_EQ(box, MLayoutBox(0, 600, 150));
    EXPECT_EQ(position, MIntPoint(5, 5));
    EXPECT_TRUE(sink.calls.empty());

    // A box without height: the glyph keeps its width and the pen moves on, with no ink.
    const MLayoutBox flat = layoutParenthesis(context, position, font240(), MLayoutBox(0, 0, 0), true, false);
    EXPECT_EQ(flat.width(), 66); // 80 × 82 %
    EXPECT_EQ(position, MIntPoint(5 + 66, 5));
    EXPECT_TRUE(sink.calls.empty());
}

TEST(StretchedDelimiters, AngleBracketsAreMirrorImages)
{
    MDrawContext context;
    RecordingPaintSink sink;
    context.setPaintSink(&sink);
    // An unusual colour and a width of 1 make it visible which part of the pen is taken over and
    // which is replaced.
    const QPen pen(QColor(1, 2, 3), 1);
    context.setPen(pen);
    const MLayoutBox content(500, 600, 150);
    MIntPoint position(100, 0);
    const MLayoutBox measured = layoutAngleBracket(content, true, context, position, font240(), true);
    EXPECT_EQ(measured, MLayoutBox(60, 560, 140)); // a space is 60: 600 - 10 - 30, 150 - 10
    EXPECT_TRUE(sink.calls.empty());

    layoutAngleBracket(content, true, context, position, font240(), false);
    EXPECT_EQ(position.x, 160);
    // Back to the same start, so that both brackets fill the cell from 100 to 160 and can be
    // compared point by point.
    position.x = 100;
    layoutAngleBracket(content, false, context, position, font240(), false);
    ASSERT_EQ(sink.calls.size(), 2u);
    const QPolygonF open = sink.calls[0].points;
    const QPolygonF close = sink.calls[1].points;
    // The arms span the measured box, from -140 to 560 - 140 = 420, and the tip is halfway at 140.
    // Its x of 106 lies half of the 12 wide stroke inside the cell.
    EXPECT_EQ(open, QPolygonF({ QPointF(160, -140), QPointF(106, 140), QPointF(160, 420) }));
    ASSERT_EQ(close.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // Mirroring about the middle of the cell, x = 130, makes each pair add up to 260; the tips
        // are at 106 and 154.
        EXPECT_EQ(open[i].x() + close[i].x(), 2 * 100 + 60);
        EXPECT_EQ(open[i].y(), close[i].y());
    }
    EXPECT_EQ(sink.calls[0].pen.width(), 12);
    EXPECT_EQ(sink.calls[0].pen.color(), QColor(1, 2, 3));
    EXPECT_EQ(sink.calls[0].pen.capStyle(), Qt::FlatCap);
    EXPECT_EQ(context.pen(), pen);
}

TEST(StretchedDelimiters, RadicalSignIsAFilledOutline)
{
    MDrawContext context;
    RecordingPaintSink sink;
    context.setPaintSink(&sink);
    // The sign is a filled path, so the pen's colour has to turn up in the brush.
    context.setPen(QPen(QColor(0, 0, 200), 1));
    const MIntPoint origin(1000, 500);
    const int em = 187;
    const MLayoutBox radicand(500, 400, 100);
    context.drawRadicalSign(font240(), origin, em, radicand);
    ASSERT_EQ(sink.calls.size(), 1u);
    const auto& call = sink.calls[0];
    EXPECT_EQ(call.kind, RecordingPaintSink::Call::FillPath);
    EXPECT_EQ(call.brush.color(), QColor(0, 0, 200));
    EXPECT_EQ(call.brush.style(), Qt::SolidPattern);
    // Must hold before elements are fetched by index below.
    ASSERT_EQ(call.path.elementCount(), 10);
    // P6 and P7 end the bar over the radicand: x = E + W, y = H - m and H (m = 274 / 25 = 10).
    EXPECT_EQ(QPointF(call.path.elementAt(6)), QPointF(1000 + em + 500, 500 + 390));
    EXPECT_EQ(QPointF(call.path.elementAt(7)), QPointF(1000 + em + 500, 500 + 400));
    // P1 starts the upstroke half a stroke left of the origin; the tick stays above the origin.
    EXPECT_DOUBLE_EQ(call.path.elementAt(1).x, 1000 - 5.0);
    // QRectF calls the larger y its bottom, which is the upper edge here: 500 + 400 = 900. The
    // right edge is 1000 + 187 + 500 = 1687.
    const QRectF bounds = call.path.boundingRect();
    EXPECT_GE(bounds.top(), 500);
    EXPECT_DOUBLE_EQ(bounds.bottom(), 900);
    EXPECT_DOUBLE_EQ(bounds.right(), 1000 + em + 500);
    // The long stroke rises left to right: its foot P4 is lower than its top P8.
    EXPECT_LT(call.path.elementAt(4).y, call.path.elementAt(8).y);
}

// Painted for real, the stretched parenthesis's ink fills the target box's height and stays
// within its width.
TEST(StretchedDelimiters, PaintedParenthesisFillsTheBox)
{
    QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::transparent);
    MDrawContext context(&image);
    context.setTwipsMapping(0, 2.0); // 7.5 twips a pixel
    // 1200 twips are 160 pixels. From the baseline at -1500 the box runs from -600 to -1800,
    // inside the 300 pixel image.
    const MLayoutBox target(0, 1200, 300);
    MIntPoint position(300, -1500);
    const MLayoutBox box = layoutParenthesis(context, position, font240(), target, true, false);
    // Painting has to be finished before the image's pixels are read.
    context.end();

    int top, bottom, left, right;
    imageInkMargins(image, top, bottom, left, right, 0);
    MIntRect expected(300, -1500 + 900, 300 + box.width(), -1500 - 300);
    context.logicalToDevice(expected);
    const int inkTop = top;
    // The margin is counted from the lower edge, so it is turned into a row number to compare with
    // the box.
    const int inkBottom = image.height() - bottom;
    // Five pixels are 37.5 twips, about 3 % of the box height.
    EXPECT_NEAR(inkTop, expected.top, 5) << "ink " << inkTop << ".." << inkBottom;
    EXPECT_NEAR(inkBottom, expected.bottom, 5);
    EXPECT_GE(left, expected.left - 1);
    EXPECT_LE(image.width() - right, expected.right + 1);
}
