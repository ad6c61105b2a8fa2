#include "core/export/PrintableExport.h"

#include "core/drawing/MIntRect.h"
#include "core/export/ZvClipboard.h"
#include "tests/core/SamplePrintables.h"
#include "tests/support/RecordingClipboard.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QBuffer>
#include <QtCore/QMimeData>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace {

using zvtest::RecordingClipboard;

using zvtest::DrawnPrintable;

// A filled square of side twips whose ink sits inset twips inside its layout box on each side.
DrawnPrintable squareInBox(int side, int inset)
{
    const int box = side + 2 * inset;
    return DrawnPrintable(MLayoutBox(box, box, 0), [side, inset](MDrawContext& dc, const MIntPoint& p) {
        dc.fillRect(QRectF(p.x + inset, p.y + inset, side, side), QColor(0, 0, 0));
    });
}

int opaquePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) == 255;
    return count;
}

QImage pngOf(const QMimeData& data)
{
    QByteArray png = data.data(QStringLiteral("image/png"));
    QBuffer buffer(&png);
    QImageReader reader(&buffer, "PNG");
    return reader.read();
}

// --- Rendering to a trimmed image ---------------------------------------------------------

TEST(RenderToImage, TrimsToTheInkAndAddsTheBorder)
{
    // 1440 twips = 96 pixels at zoom 100; the ink never reaches the 20-pixel margins
    DrawnPrintable square = squareInBox(1440, 150);
    MIntRect margins(20, 20, 20, 20);
    const QImage image = renderPrintableToImage(square, 100, margins, 18, 10);
    EXPECT_EQ(margins, MIntRect(20, 20, 20, 20));
    ASSERT_EQ(image.size(), QSize(96 + 20, 96 + 20));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(qAlpha(image.pixel(9, 9)), 0);
    EXPECT_EQ(qAlpha(image.pixel(10, 10)), 255);
    EXPECT_EQ(qAlpha(image.pixel(105, 105)), 255);
    EXPECT_EQ(qAlpha(image.pixel(106, 106)), 0);
    EXPECT_EQ(opaquePixels(image), 96 * 96);

    MIntRect zoomed(20, 20, 20, 20);
    EXPECT_EQ(renderPrintableToImage(square, 200, zoomed, 18, 0).size(), QSize(192, 192));
}

TEST(RenderToImage, InkAtTheEdgeGrowsTheMarginsAndRendersAgain)
{
    DrawnPrintable square = squareInBox(1440, 0);
    MIntRect none(0, 0, 0, 0);
    const QImage grown = renderPrintableToImage(square, 100, none, 18, 4);
    EXPECT_EQ(none, MIntRect(18, 18, 18, 18));
    MIntRect given(18, 18, 18, 18);
    const QImage direct = renderPrintableToImage(square, 100, given, 18, 4);
    EXPECT_EQ(given, MIntRect(18, 18, 18, 18));
    EXPECT_EQ(grown, direct);
    EXPECT_EQ(grown.size(), QSize(104, 104));

    // only the side the ink touches grows, and a margin of minBlank or more doubles
    DrawnPrintable overhang(MLayoutBox(1440, 1440, 0), [](MDrawContext& dc, const MIntPoint& p) {
        dc.fillRect(QRectF(p.x + 300, p.y + 300, 1440, 600), QColor(0, 0, 0));
    });
    MIntRect margins(20, 20, 20, 20);
    renderPrintableToImage(overhang, 100, margins, 18, 0);
    EXPECT_EQ(margins, MIntRect(20, 20, 40, 20));
}

TEST(RenderToImage, EmptyPrintableGivesOneTransparentPixelPlusBorder)
{
    DrawnPrintable empty(MLayoutBox(1440, 720, 100), nullptr);
    for (int border : { 0, 10 }) {
        MIntRect margins(20, 20, 20, 20);
        const QImage image = renderPrintableToImage(empty, 100, margins, 18, border);
        EXPECT_EQ(image.size(), QSize(1 + 2 * border, 1 + 2 * border));
        EXPECT_EQ(opaquePixels(image), 0);
        EXPECT_EQ(margins, MIntRect(20, 20, 20, 20));
    }
}

TEST(RenderToImage, InkThatOutrunsEveryMarginEndsInAFailureNotALoop)
{
    // draws far beyond any canvas: each pass doubles the margins until the size limit
    DrawnPrintable runaway(MLayoutBox(100, 100, 0), [](MDrawContext& dc, const MIntPoint& p) {
        dc.fillRect(QRectF(p.x - 1e7, p.y - 1e7, 2e7, 2e7), QColor(0, 0, 0));
    });
    MIntRect margins(20, 20, 20, 20);
    EXPECT_TRUE(renderPrintableToImage(runaway, 100, margins, 18, 10).isNull());
    MIntRect ink(20, 20, 20, 20);
    EXPECT_FALSE(printableInkRect(runaway, ink).has_value());

    DrawnPrintable square = squareInBox(1440, 100);
    for (double zoom : { 0.0, -50.0, std::nan("") }) {
        MIntRect m(20, 20, 20, 20);
        EXPECT_TRUE(renderPrintableToImage(square, zoom, m, 18, 10).isNull()) << zoom;
    }
}

TEST(PrintableSvg, BlankPrintableGetsTheLayoutBoxNotAnInvertedOne)
{
    // 1440 × 720 twips with 100 below the baseline: 96 pixels wide, 41 above and 6 below the
    // baseline in whole pixels
    DrawnPrintable empty(MLayoutBox(1440, 720, 100), nullptr);
    MIntRect margins(20, 20, 20, 20);
    EXPECT_FALSE(printableInkRect(empty, margins).has_value());
    const QByteArray svg = empty.toSvg();
    EXPECT_TRUE(svg.contains(" viewBox=\"-2 -43 102 51\"")) << svg.constData();
    EXPECT_TRUE(svg.contains(" width=\"102\"")) << svg.constData();
}

TEST(PrintableSvg, ViewBoxFollowsTheInkNotTheBox)
{
    // ink 96 × 96 pixels, standing 10 pixels right of the pen and from 20 above to 76 below
    // the baseline
    DrawnPrintable square(MLayoutBox(100, 100, 0), [](MDrawContext& dc, const MIntPoint& p) {
        dc.fillRect(QRectF(p.x + 150, p.y - 1140, 1440, 1440), QColor(0, 0, 0));
    });
    MIntRect margins(20, 20, 20, 20);
    const auto ink = printableInkRect(square, margins);
    ASSERT_TRUE(ink.has_value());
    // the right edge comes from the rounded canvas width less the whole pixels of the box
    EXPECT_EQ(*ink, MIntRect(10, -20, 105, 76));
    // top doubled once; right and bottom doubled until the ink had room
    EXPECT_EQ(margins, MIntRect(20, 40, 160, 160));
    EXPECT_TRUE(square.toSvg().contains(" viewBox=\"8 -22 101 100\""));
}

// --- Clipboard ------------------------------------------------------------------------

// A 3 × 2 picture on a transparent ground: an opaque red top-left pixel and a
// half-transparent blue bottom-right one.
QImage clipboardSample()
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(2, 1, qRgba(0, 0, 255, 128));
    return image;
}

TEST(Clipboard, BitmapBlockIsTheHeaderAndTheRowsOverWhiteTopFirst)
{
    const QByteArray header = zvtest::Bytes()
                                  .u32(124)
                                  .i32(3)
                                  .i32(-2) // rows run top to bottom
                                  .u16(1)
                                  .u16(32)
                                  .u32(3) // bit fields
                                  .u32(24) // 3 × 2 × 4 bytes
                                  .i32(15118) // 384 dpi in pixels per metre
                                  .i32(15118)
                                  .u32(0)
                                  .u32(0)
                                  .u32(0x00FF0000)
                                  .u32(0x0000FF00)
                                  .u32(0x000000FF)
                                  .u32(0xFF000000)
                                  .raw("BGRs")
                                  .fill(48, '\0')
                                  .u32(4)
                                  .u32(0)
                                  .u32(0)
                                  .u32(0);
    const QByteArray block = bitmapV5Block(clipboardSample(), 384);
    ASSERT_EQ(block.size(), 124 + 24);
    EXPECT_EQ(zvtest::toHex(block.left(124)), zvtest::toHex(header));

    // B, G, R, 255 per pixel; the first row in the block is the picture's top row.
    auto pixel = [&block](int x, int y) { return block.mid(124 + (y * 3 + x) * 4, 4); };
    EXPECT_EQ(pixel(0, 0), zvtest::Bytes().hex("00 00 FF FF").bytes()) << "red, top-left";
    for (const QPoint blank : { QPoint(1, 0), QPoint(2, 0), QPoint(0, 1), QPoint(1, 1) })
        EXPECT_EQ(pixel(blank.x(), blank.y()), zvtest::Bytes().hex("FF FF FF FF").bytes()) << "white where nothing is";
    const QByteArray blended = pixel(2, 1);
    EXPECT_EQ(quint8(blended[0]), 255);
    EXPECT_NEAR(quint8(blended[1]), 127, 2) << "half-transparent blue blended over white";
    EXPECT_NEAR(quint8(blended[2]), 127, 2);
    EXPECT_EQ(quint8(blended[3]), 255);

    EXPECT_TRUE(bitmapV5Block(QImage(), 96).isEmpty());
}

TEST(Clipboard, ResolutionInPixelsPerMetre)
{
    const std::pair<int, int> cases[] = { { 96, 3780 }, { 192, 7559 }, { 300, 11811 }, { 384, 15118 }, { 144, 5669 } };
    for (const auto& [dpi, ppm] : cases) {
        EXPECT_EQ(clipboardPixelsPerMetre(dpi), ppm) << dpi;
        EXPECT_EQ(bitmapV5Block(clipboardSample(), dpi).mid(24, 4), zvtest::Bytes().u32(ppm).bytes()) << dpi;
    }
}

TEST(Clipboard, CarriesTheBitmapAndThePngWithTheResolution)
{
    RecordingClipboard clipboard;
    const QImage image = clipboardSample();
    ASSERT_TRUE(copyImageToClipboardScaled(image, 4));
    ASSERT_TRUE(clipboard.last);
    EXPECT_EQ(clipboard.last->data(bitmapV5MimeType()), bitmapV5Block(image, 384));
    const QImage png = pngOf(*clipboard.last);
    ASSERT_EQ(png.size(), QSize(3, 2));
    EXPECT_EQ(png.dotsPerMeterX(), 15118);
    EXPECT_EQ(png.dotsPerMeterY(), 15118);
    // The PNG and the image data are the very picture the bitmap holds, over white: a paste
    // in a format without transparency shows no black ground.
    const QImage offered = qvariant_cast<QImage>(clipboard.last->imageData());
    ASSERT_EQ(offered.size(), QSize(3, 2));
    EXPECT_EQ(clipboard.last->data(bitmapV5MimeType()), bitmapV5Block(png, 384));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(qAlpha(png.pixel(x, y)), 255) << x << "," << y;
            EXPECT_EQ(offered.pixel(x, y), png.pixel(x, y)) << x << "," << y;
        }
    EXPECT_EQ(png.pixel(1, 0), qRgb(255, 255, 255)) << "the transparent ground is white";

    // A second picture replaces both formats of the first.
    QImage second(5, 4, QImage::Format_ARGB32);
    second.fill(Qt::black);
    ASSERT_TRUE(copyImageToClipboard(second, 96));
    EXPECT_EQ(clipboard.last->data(bitmapV5MimeType()).mid(4, 8), zvtest::Bytes().i32(5).i32(-4).bytes());
    EXPECT_EQ(pngOf(*clipboard.last).size(), QSize(5, 4));

    clipboard.last.reset();
    EXPECT_FALSE(copyImageToClipboard(QImage(), 96));
    EXPECT_FALSE(copyImageToClipboard(image, 0));
    EXPECT_FALSE(clipboard.last) << "the clipboard is left as it was";
}

TEST(Clipboard, PrintableCopyHasAnExactMarginAndTheZoomsResolution)
{
    RecordingClipboard clipboard;
    DrawnPrintable square = squareInBox(1440, 0);
    // 0.05 inch is 72 twips a side: (1440 + 144) twips at 150 % is 158.4 → 158 pixels
    ASSERT_TRUE(square.copyToClipboard(150, 0.05));
    QImage png = pngOf(*clipboard.last);
    EXPECT_EQ(png.size(), QSize(158, 158));
    EXPECT_EQ(png.dotsPerMeterX(), 5669); // 144 dpi
    EXPECT_EQ(png.pixel(3, 3), qRgb(255, 255, 255));
    EXPECT_EQ(qAlpha(png.pixel(79, 79)), 255);

    ASSERT_TRUE(square.copyToClipboard(100, 0.05));
    png = pngOf(*clipboard.last);
    EXPECT_EQ(png.size(), QSize(106, 106));
    EXPECT_EQ(png.dotsPerMeterX(), 3780);

    EXPECT_FALSE(square.copyToClipboard(0, 0.05));
    EXPECT_FALSE(square.copyToClipboard(100, 1e12));
}

} // namespace
