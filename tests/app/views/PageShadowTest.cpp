#include "app/views/PageShadow.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <gtest/gtest.h>

namespace {

struct ShadowCase
{
    QSize size;
    int margin;
    double ratio;
    bool dark;
};

QImage drawn(const ShadowCase& c, bool tiled, QRgb start)
{
    QImage image(c.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(start);
    QPainter painter(&image);
    if (tiled)
        PageShadow::draw(painter, c.size, c.margin, c.ratio, c.dark);
    else
        PageShadow::drawRings(painter, c.size, c.margin, c.ratio, c.dark);
    return image;
}

// The page's paper and shadow are stretched from a small tile; every pixel must be the one
// the full-size rings give, whatever the picture held before (a page draws into its old
// picture when it renders again).
TEST(PageShadowTest, TheTiledShadowIsPixelForPixelTheFullSizeRings)
{
    const ShadowCase cases[] = {
        { QSize(840, 1080), 12, 1.0, false },  // Letter at 100 %
        { QSize(840, 1080), 12, 1.0, true },
        { QSize(1680, 2160), 24, 2.0, false }, // the same on a double-density screen
        { QSize(1260, 1620), 18, 1.5, true },
        { QSize(1146, 817), 12, 1.0, false },  // landscape A4
        { QSize(69, 69), 12, 1.0, false },     // the tile itself: one straight row and column
        { QSize(40, 500), 12, 1.0, false },    // narrower than the tile: drawn ring by ring
    };
    for (const ShadowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height() << " ratio " << c.ratio
                                        << (c.dark ? " dark" : " light"));
        const QImage expected = drawn(c, false, qRgba(0, 0, 0, 0));
        EXPECT_EQ(drawn(c, true, qRgba(0, 0, 0, 0)), expected);
        EXPECT_EQ(drawn(c, true, qRgba(200, 30, 30, 255)), expected);
        // The shadow is there: the paper's centre and a pixel beside its left edge differ.
        const QPoint centre(c.size.width() / 2, c.size.height() / 2);
        EXPECT_NE(expected.pixel(centre), expected.pixel(c.margin - 1, centre.y()));
        EXPECT_EQ(qAlpha(expected.pixel(0, 0)), 0) << "the corner beyond the rounding stays clear";
    }
}

} // namespace
