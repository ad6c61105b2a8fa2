// Paints one element of every kind into a picture, so that a person can look at them, and
// checks that each lands inked in its own cell, in its colour.

#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "figures/MPointElement.h"
#include "figures/MSimpleArc.h"
#include "figures/MSimpleBezierFigure.h"
#include "figures/MSimpleCircle.h"
#include "figures/MSimpleEllipse.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolyLine.h"
#include "figures/MSimplePolygon.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace element_picture_test {

namespace {

constexpr int kCell = 1800; // twips
constexpr int kColumns = 5;
constexpr int kRows = 2;
constexpr double kScale = 2.0; // of the 96-dpi twips mapping
// 1440 / 192 gives 7.5 twips per pixel, so a cell is exactly 240 pixels wide and the whole image
// 1200 by 480, with no rounding.
constexpr double kTwipsPerPixel = 1440.0 / (96 * kScale);

struct Sample
{
    // The sample owns its element, and keeps the colour beside it as the value to search for in
    // the picture.
    std::unique_ptr<MGeometryElement> element;
    QColor color;
};

std::vector<Sample> everyKind()
{
    std::vector<Sample> samples;
    // Takes ownership of the raw pointer. The style is copied into the element, so passing a
    // temporary is fine.
    auto add = [&](MGeometryElement* e, const MElementStyle& style) {
        e->style = style;
        samples.push_back({ std::unique_ptr<MGeometryElement>(e), style.color });
    };
    // Coordinates are local to the cell and stay within about 0 to 1400, which leaves a margin of
    // 200 twips in a cell of 1800.
    add(new MSimpleLineSegment(0, 0, 1400, 1100, CString("segment")), MElementStyle(0x000000, 30, 0));
    add(new MSimpleCircle(700, 700, 600, CString("circle")), MElementStyle::answerStyle());
    add(new MSimpleEllipse(MPoint(700, 700), 800, 1400, CString("ellipse")), MElementStyle(0x00AA00, 25, 0));
    add(new MSimpleArc(MPoint(700, 500), 600, 0, 135, CString("arc"), 0), MElementStyle::arcStyle().setWidth(30));

    auto* curve = new MSimpleBezierFigure(CString("curve"));
    curve->addCurve(MPoint(0, 0), MPoint(0, 1400), MPoint(1400, 1400), MPoint(1400, 0));
    curve->continueCurve(MPoint(1400, 700), MPoint(700, 700), MPoint(700, 300));
    add(curve, MElementStyle::workStyle().setWidth(25));

    auto* rounded = new MSimpleBezierFigure(CString("rounded"));
    rounded->setRoundedRect(0, 1400, 1200, 200, 300);
    // The centre check on cell 5 expects this figure's colour, so the fill must stay on.
    rounded->filled = 1;
    // Red is the low byte: 0xFD, 0xB5, 0x2A read as 253, 181, 42, the colour expected at the
    // centre of cell 5.
    add(rounded, MElementStyle(0x2AB5FD, 10, 0));

    auto* pentagon = new MSimplePolygon(5, 800, 0, CString("pentagon"));
    pentagon->translate(300, 0);
    add(pentagon, MElementStyle::auxiliaryStyle().setWidth(30));

    auto* filled = new MSimplePolygon(1, CString("triangle"));
    filled->addPoint(0, 0);
    filled->addPoint(1400, 200);
    filled->addPoint(500, 1400);
    // With red in the low byte this is a blue of 170, not a red.
    add(filled, MElementStyle(0xAA0000, 10, 0));

    auto* zigzag = new MSimplePolyLine(CString("zigzag"));
    // Five points, 350 twips apart, alternate between y = 100 and y = 1300.
    for (int i = 0; i <= 4; ++i)
        zigzag->addPoint(MPoint(i * 350, (i % 2) * 1200 + 100));
    add(zigzag, MElementStyle(0x969696, 40, 3));

    // The dot sets its colour and width on its own style instead of going through add. At (700,
    // 700) it covers the middle of its cell, which the last check reads.
    auto* dot = new MPointElement(700, 700, CString("dot"));
    dot->style.setColor(0x0000FF, 255);
    dot->style.setWidth(400);
    samples.push_back({ std::unique_ptr<MGeometryElement>(dot), dot->style.color });
    // The order is part of the test: the final checks address the rounded rectangle, the pentagon
    // and the dot as cells 5, 6 and 9.
    return samples;
}

// The device pixels of one cell.
QRect cellPixels(int index)
{
    const int col = index % kColumns;
    const int row = index / kColumns;
    const int left = int(col * kCell / kTwipsPerPixel);
    const int top = int(row * kCell / kTwipsPerPixel);
    const int side = int(kCell / kTwipsPerPixel);
    return QRect(left, top, side, side);
}

// Alpha is left out of the comparison, because pixels of an RGB32 image always read back opaque.
bool hasColor(const QImage& image, const QRect& cell, const QColor& color)
{
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            if (image.pixelColor(x, y) == QColor(color.red(), color.green(), color.blue()))
                return true;
        }
    }
    return false;
}

} // namespace

TEST(ElementPicture, EveryKindIsPaintedInItsOwnCell)
{
    std::vector<Sample> samples = everyKind();
    // Fatal on purpose: the later loops and the fixed cell numbers assume exactly one sample for
    // each of the ten cells.
    ASSERT_EQ(int(samples.size()), kColumns * kRows);

    QImage image(int(kColumns * kCell / kTwipsPerPixel), int(kRows * kCell / kTwipsPerPixel), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        MDrawContext context(&image);
        context.setTwipsMapping(0, kScale);
        // Colour checks need exact pixels: no blending at the edges.
        context.setRenderHint(QPainter::Antialiasing, false);
        for (int i = 0; i < int(samples.size()); ++i) {
            // The offset is where the element's own origin lands, 200 twips in from the left and
            // up from the bottom of the cell, with y pointing up. Index 7 is column 2, row 1,
            // giving (3800, -3400). Local (700, 700) thus falls on the cell's centre.
            const MIntPoint offset(200 + (i % kColumns) * kCell, -(i / kColumns + 1) * kCell + 200);
            MIntSize size;
            samples[size_t(i)].element->draw(&size, &context, &offset, 0);
            EXPECT_GT(size.cx, 0) << samples[size_t(i)].element->name.data();
        }
    }

    EXPECT_TRUE(zvtest::saveSheet(image, QStringLiteral("elements.png")));

    for (int i = 0; i < int(samples.size()); ++i) {
        const QRect cell = cellPixels(i);
        EXPECT_TRUE(hasColor(image, cell, samples[size_t(i)].color)) << samples[size_t(i)].element->name.data();
        // Nothing of this cell's colour spills into the next one.
        if (i + 1 < int(samples.size()) && samples[size_t(i + 1)].color != samples[size_t(i)].color) {
            // Neighbours of equal colour are skipped above, since the next element's own ink would
            // then match. After index 4 the next cell is the first of the second row.
            EXPECT_FALSE(hasColor(image, cellPixels(i + 1), samples[size_t(i)].color));
        }
    }
    // Filled shapes are filled, outlines are not.
    EXPECT_EQ(image.pixelColor(cellPixels(5).center()), QColor(253, 181, 42));
    // The pentagon is only outlined, so the paper shows through its middle.
    EXPECT_EQ(image.pixelColor(cellPixels(6).center()), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(cellPixels(9).center()), QColor(255, 0, 0));
}

} // namespace element_picture_test
