// A sheet of polygons, triangles and quadrilaterals with their marks, drawn through the
// drawing context into a PNG beside the test program so that a person can look at it. The
// checks make sure each figure lands inked in its own cell and its red marks show.

#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MPolygon.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MTriangle.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <functional>
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace polygon_sheet_test {

namespace {

constexpr int kCell = 2600; // twips
constexpr int kColumns = 4;
constexpr int kRows = 3;
constexpr double kScale = 2.0; // of the 96-dpi twips mapping
// 1440 / (96 * 2) = 7.5 twips to a pixel, so a cell of 2600 twips is about 346 pixels wide.
constexpr double kTwipsPerPixel = 1440.0 / (96 * kScale);
// A packed colour with red in its low byte; hasInk looks for it as QColor(255, 0, 0).
constexpr int kRed = 255;

MLabel text(const char* content)
{
    return MLabel(content, MPoint(0, 0), 68, CString());
}

std::unique_ptr<MShape> lettersAndLengths()
{
    // 900, 1200 and 1500 are sides of a right triangle (810000 + 1440000 = 2250000), so there is a
    // right angle for addRightAngleBrackets to mark.
    auto t = std::make_unique<MTriangle>(1500, 1200, 900, 0, CString("ABC"));
    t->addVertexLabels("ABC", CString(), 10, 30);
    t->addSideLengthLabels(1, 100);
    t->addRightAngleBrackets(1.0, 0, 0.5);
    return t;
}

std::unique_ptr<MShape> altitudeOutside()
{
    // Point 2 stands at x = 1900 while the base ends at 700, so the foot of the altitude falls
    // outside the triangle.
    auto t = std::make_unique<MTriangle>(MPoint(0, 0), MPoint(1900, 1000), MPoint(700, 0), CString("T"));
    t->addAltitudeFromPoint2(1);
    t->addVertexLabels("PQR", CString(), 10, 30);
    return t;
}

std::unique_ptr<MShape> angleLabels()
{
    auto t = std::make_unique<MTriangle>(1600, 55, 1300, CString("U"));
    t->addAngleLabels(1, 1);
    t->addVertexDots(0);
    return t;
}

std::unique_ptr<MShape> concaveHexagon()
{
    auto p = std::make_unique<MPolygon>(CString("L"));
    // The first vertex is the inner corner of the L, 270 degrees on the inside, so its letter
    // belongs in the notch. The other five are right angles.
    for (const MPoint& v :
        { MPoint(800, 800), MPoint(800, 1600), MPoint(1600, 1600), MPoint(1600, 0), MPoint(0, 0), MPoint(0, 800) })
        p->addVertex(v);
    p->addVertexLabels("ABCDEF", CString(), 10, 30);
    p->addRightAngleBrackets(1.0, 0, 0.5);
    return p;
}

std::unique_ptr<MShape> regularPentagon()
{
    auto p = std::make_unique<MPolygon>(5, 1000, CString("Pent"));
    p->addVertexLabels("VWXYZ", CString("'"), 10, 30);
    for (int i = 1; i <= 5; ++i)
        p->addSideTicks(1, i, 1.0, 0);
    // Levelling comes after the letters and ticks, so they have to turn along with the pentagon.
    p->levelSide(3);
    return p;
}

std::unique_ptr<MShape> rectangleWithSideLabels()
{
    // Height comes first, then width. Sides are numbered clockwise from the left one, so side 2 is
    // the top, 1900 long, and side 3 is the right side, 1100 long.
    auto r = std::make_unique<MRectangle>(1100, 1900, CString("R"));
    r->addSideLabel(2, text("8 cm"), 20, 40, 0);
    r->addSideLabel(3, text("5 cm"), 20, 40, 0);
    r->addRightAngleBrackets(1.0, 0, 0.5);
    return r;
}

std::unique_ptr<MShape> squareWithTicks()
{
    auto s = std::make_unique<MSquare>(1500, CString("S"));
    for (int i = 1; i <= 4; ++i)
        s->addSideTicks(1, i, 1.0, 0);
    s->addVertexLabels("KLMN", CString(), 10, 30);
    return s;
}

std::unique_ptr<MShape> parallelogramAltitude()
{
    auto g = std::make_unique<MParallelogram>(1500, 60, 1000, CString("G"));
    g->addSideTicks(1, 0, false);
    g->addAltitude(2, 1);
    return g;
}

std::unique_ptr<MShape> trapezoidAltitude()
{
    auto z = std::make_unique<MTrapezoid>(2000, 1000, 1250, 800, 0, CString("Z"));
    z->addAltitude(0.5, 1, 1.0);
    z->addSideLabel(2, text("top"), 20, 40, 0);
    z->addSideLabel(4, text("bottom"), 20, 40, 0);
    return z;
}

std::unique_ptr<MShape> kiteDiagonals()
{
    auto k = std::make_unique<MKite>(2000, 1400, 600, 0, 0, CString("K"));
    k->addDiagonal(1);
    k->addDiagonal(2);
    k->addSideTicks(1, 0, false);
    return k;
}

std::unique_ptr<MShape> reflectedTriangle()
{
    auto t = std::make_unique<MTriangle>(MPoint(0, 0), MPoint(400, 1400), MPoint(1800, 0), CString("M"));
    // Mirroring makes the vertices run the other way round. The side labels are added after it and
    // must still land outside the triangle.
    t->reflectInYAxis();
    for (int i = 1; i <= 3; ++i)
        t->addSideLabel(i, text(i == 1 ? "a" : i == 2 ? "b" : "c"), 20, 40, 0);
    // Two ticks on side 1. They are the one thing in this figure given a red colour, so the red
    // check on its cell depends on them.
    t->addSideTicks(2, 1, 1.0, kRed);
    return t;
}

std::unique_ptr<MShape> boundingRectangle()
{
    auto shape = std::make_unique<MShape>(CString("boxed"));
    auto* t = new MTriangle(MPoint(0, 0), MPoint(600, 1300), MPoint(1600, 300), CString("B"));
    MRectangle* box = t->makeBoundingRectangle(200, 200, CString("box"));
    // Setting the style on the box doesn't reach its parts by itself. It is passed on from the box
    // first and then from each side, in that order, so that the sides already have the red they
    // hand down.
    box->style.setColor(kRed, 255);
    box->propagateStyle();
    for (int i = 1; i <= box->count; ++i)
        box->side(i)->propagateStyle();
    // The box goes in before the triangle, which is therefore drawn over it. Both are elements of
    // one shape, so they are scaled and moved together.
    shape->addElement(box);
    shape->addElement(t);
    return shape;
}

struct Cell
{
    const char* title;
    std::function<std::unique_ptr<MShape>()> build;
    bool hasRed;
};

// The side is cut to whole pixels, 346 for 346.67, so by the last column the rectangle starts 2
// pixels early, at 1038 instead of 1040. Figures start 250 twips, about 33 pixels, inside their
// cell, so the shift doesn't matter.
QRect cellPixels(int index)
{
    const int col = index % kColumns;
    const int row = index / kColumns;
    const int side = int(kCell / kTwipsPerPixel);
    return QRect(col * side, row * side, side, side);
}

// Red must match exactly, while other ink is anything darker than half lightness. QRect's bottom()
// and right() are the last pixels inside it, hence the <= in both loops.
bool hasInk(const QImage& image, const QRect& cell, bool red)
{
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (red ? c == QColor(255, 0, 0) : c.lightness() < 128)
                return true;
        }
    return false;
}

} // namespace

TEST(PolygonSheet, EveryFigureIsDrawnInItsCellWithItsMarks)
{
    const std::vector<Cell> cells = {
        { "triangle from sides: letters, lengths, right angle", lettersAndLengths, false },
        { "altitude outside an obtuse triangle", altitudeOutside, true },
        { "angle labels and vertex dots", angleLabels, false },
        { "concave hexagon: letter in the notch", concaveHexagon, false },
        { "regular pentagon levelled on side 3", regularPentagon, false },
        { "rectangle with side labels", rectangleWithSideLabels, false },
        { "square with ticks and letters", squareWithTicks, false },
        { "parallelogram: ticks and altitude", parallelogramAltitude, true },
        { "trapezoid altitude", trapezoidAltitude, true },
        { "kite diagonals and ticks", kiteDiagonals, true },
        { "reflected triangle: side labels outside", reflectedTriangle, true },
        { "bounding rectangle", boundingRectangle, true },
    };

    QImage image(int(kColumns * kCell / kTwipsPerPixel), int(kRows * kCell / kTwipsPerPixel), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and hasInk could take those for ink.
    image.fill(Qt::white);
    std::vector<std::unique_ptr<MShape>> shapes;
    {
        // The context lives in a block of its own so that painting on the image has ended before
        // the image is saved and read.
        MDrawContext context(&image);
        context.setTwipsMapping(0, kScale);
        // Smoothed edges would blend thin red lines with the white around them, and hasInk accepts
        // pure red only.
        context.setRenderHint(QPainter::Antialiasing, false);
        for (size_t i = 0; i < cells.size(); ++i) {
            SCOPED_TRACE(cells[i].title);
            shapes.push_back(cells[i].build());
            MShape& shape = *shapes.back();
            // The figure is fitted into 2100 by 2100 twips, which leaves a margin of 250 on each
            // side of the cell.
            shape.fitWithin(0, kCell - 500, kCell - 500);
            // y points up in this mapping, so lower rows have more negative tops. Cell 5 is in
            // column 1, row 1, and starts at (2850, -2850).
            const MIntPoint topLeft(250 + int(i % kColumns) * kCell, -250 - int(i / kColumns) * kCell);
            MIntSize size;
            shape.drawAtTopLeft(&size, &context, &topLeft, 0);
            EXPECT_GT(size.cx, 0);
            // Labels keep their text size while the figure scales, so they may stick out a little.
            EXPECT_LE(size.cx, kCell - 250);
            EXPECT_LE(size.cy, kCell - 250);
        }
    }

    // The sheet is saved before the ink checks, and the expectations above don't stop the test, so
    // there is a picture to look at even when a figure fails.
    EXPECT_TRUE(zvtest::saveSheet(image, QStringLiteral("polygon-sheet.png")));

    for (size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(cells[i].title);
        EXPECT_TRUE(hasInk(image, cellPixels(int(i)), false));
        // Red is checked just where the table promises it. A cell marked false is not checked for
        // being free of red.
        if (cells[i].hasRed) {
            EXPECT_TRUE(hasInk(image, cellPixels(int(i)), true));
        }
    }
}

} // namespace polygon_sheet_test
