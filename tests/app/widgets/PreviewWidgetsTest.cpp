/*
 * Grabs the math list and heading preview widgets into images and judges them by their pixels.
 * inkBounds finds the area that differs from a known background, and the tests compare its place
 * and size with numbers worked out from the widget's size hint. Page size, colour scheme and
 * window state are shared by the whole process, so the fixture prepares the window state and page
 * size before each test and puts the light scheme back after it.
 */
#include "app/state/ColorSchemePalette.h"
#include "app/widgets/MHeadingWidget.h"
#include "app/widgets/MMathListWidget.h"
#include "core/util/MGlobalObject.h"
#include "core/util/ZQtColorScheme.h"
#include "document/assignment/MDocument.h"
#include "document/assignment/MHeading.h"
#include "graphs/MMathList.h"
#include "tests/app/window/WindowTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtGui/QImage>
#include <QtGui/QPageSize>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

// The smallest rectangle holding every pixel that differs from the background.
QRect inkBounds(const QImage& image, QRgb background)
{
    // A null rectangle united with another gives that other, so the first differing pixel starts
    // the bounds. An image without ink returns QRect() itself, which the heading test compares
    // against.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

MMathList markup(const char* text)
{
    MMathList list;
    list.setText(CString(text), 20000, nullptr);
    return list;
}

class PreviewWidgetsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        freshWindowState();
        // Letter is 8.5 inches wide, which at 96 dpi gives the 816 pixels the heading test
        // expects.
        theGlobalObject.document().setPageSizeCode(QPageSize::Letter);
    }
    void TearDown() override
    {
        ZQt::setColorScheme(ZQt::ColorScheme::Light);
        endWindowState();
    }
};

TEST_F(PreviewWidgetsTest, MathListSitsWhereItsAlignmentSays)
{
    MMathListWidget widget;
    widget.setList(markup("Solve [ x+1=2 ]."));
    widget.resize(400, 120);
    const QRect plain = inkBounds(widget.grab().toImage(), 0xFFFFFF);
    ASSERT_FALSE(plain.isEmpty());
    // The laid-out box in pixels, and where the ink sits inside it.
    const int boxW = widget.sizeHint().width() - 8;
    // The size hint counts the starting padding of 4 on both sides, hence the 8 taken off.
    const int boxH = widget.sizeHint().height() - 8;
    // Glyphs need not touch the corner of their box; this offset turns each expected box corner
    // below into an expected ink corner.
    const QPoint inkInBox = plain.topLeft() - QPoint(4, 4);
    EXPECT_LE(inkInBox.x(), 2) << "a new widget paints the list 4 pixels from the left";
    EXPECT_GE(inkInBox.y(), 0) << "and from the top";
    struct Case
    {
        // The vertical bits are not those of Qt::Alignment, where 32 is top and 64 is bottom; here
        // 32 is bottom and 64 centres. An axis without a bit ignores the padding: alignment 6 with
        // padding 4 still has its box at y 0.
        int alignment;
        int padding;
        QPoint boxTopLeft;
    } cases[] = {
        { 0, 4, QPoint(0, 0) },                                   // no bit: the corner, no padding
        { 6, 4, QPoint((400 - boxW) / 2, 0) },                    // centring wins over right
        { 2 | 8, 10, QPoint(400 - 10 - boxW, 10) },               // right and top
        { 1 | 32, 4, QPoint(4, 120 - 4 - boxH) },                 // left and bottom
        { 4 | 64, 4, QPoint((400 - boxW) / 2, (120 - boxH) / 2) }, // centred both ways
    };
    for (const Case& c : cases) {
        widget.setAlignment(c.alignment);
        widget.setPadding(c.padding);
        const QRect ink = inkBounds(widget.grab().toImage(), 0xFFFFFF);
        const QPoint expected = c.boxTopLeft + inkInBox;
        // Centring may halve an odd remainder, so one pixel either way is allowed.
        EXPECT_LE(std::abs(ink.left() - expected.x()), 1) << c.alignment;
        EXPECT_LE(std::abs(ink.top() - expected.y()), 1) << c.alignment;
        EXPECT_EQ(ink.size(), plain.size()) << c.alignment;
    }
}

TEST_F(PreviewWidgetsTest, MathListBackgroundIsOpaqueAndSizeFollowsZoom)
{
    MMathListWidget widget;
    widget.resize(50, 50);
    widget.setBackgroundColor(0x00336699); // alpha 0
    const QImage image = widget.grab().toImage();
    EXPECT_EQ(image.pixel(25, 25), 0xFF336699u);

    widget.setList(markup("Find the [ x ]-intercepts."));
    const QSize at100 = widget.sizeHint();
    widget.setZoom(200);
    const QSize at200 = widget.sizeHint();
    // Padding does not grow with the zoom, so it comes off both widths before they are compared.
    EXPECT_NEAR(at200.width() - 8, 2 * (at100.width() - 8), 2);
    widget.setPadding(10);
    // Going from 4 to 10 adds 6 on each side.
    EXPECT_EQ(widget.sizeHint().width(), at200.width() + 12);
}

TEST_F(PreviewWidgetsTest, HeadingPreviewPaintsPaperShadowAndHeading)
{
    MHeadingWidget widget;
    const QSize hint = widget.sizeHint();
    EXPECT_EQ(hint.height(), 240) << "2.5 inches at 96 dpi";
    EXPECT_EQ(hint.width(), 816 + 48) << "Letter width and the shadow's room";
    widget.resize(hint.width(), hint.height() + 48);

    for (bool dark : { false, true }) {
        ZQt::setColorScheme(dark ? ZQt::ColorScheme::Dark : ZQt::ColorScheme::Light);
        widget.setHeading(nullptr);
        const QImage empty = widget.grab().toImage();
        const QRgb paper = dark ? 0xF0F0F0 : 0xFFFFFF;
        EXPECT_EQ(empty.pixel(hint.width() / 2, 100) & 0xFFFFFF, paper);
        EXPECT_EQ(inkBounds(empty.copy(30, 30, hint.width() - 60, hint.height() - 12), paper), QRect())
            << "without a heading only paper";
        EXPECT_EQ(empty.pixel(1, 1) & 0xFFFFFF, dark ? 0x323232u : 0xC8C8C8u) << "the gradient starts at its first colour";

        MHeading heading = theGlobalObject.document().heading();
        heading.title = "Chapter 4 Review";
        heading.includeName = true;
        heading.nameLabel = "Name";
        widget.setHeading(&heading);
        const QImage drawn = widget.grab().toImage();
        EXPECT_FALSE(inkBounds(drawn.copy(30, 30, hint.width() - 60, hint.height() - 12), paper).isEmpty());
        EXPECT_TRUE(saveSheet(drawn, QStringLiteral("heading-widget-%1.png").arg(dark ? "dark" : "light")));
        // The widget was given the address of a heading local to this pass, so it is cleared
        // before that heading goes.
        widget.setHeading(nullptr);
    }
}

} // namespace
