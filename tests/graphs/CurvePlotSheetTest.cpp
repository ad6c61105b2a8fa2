// Draws plotted functions, shaded inequalities, a system, piecewise functions and the
// number-line figures into the build folder, one plane or figure per cell, for a person to
// look at: curves end at the window, break at asymptotes, holes are open circles and shading
// stays between its boundaries.

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/model/CString.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MInterval.h"
#include "graphs/MLineGraph.h"
#include "graphs/MPiecewiseFunction.h"
#include "math/objects/MBinaryRelation.h"
#include "math/tree/MExpression.h"
#include "tests/support/TestSupport.h"

#include <QtGui/QImage>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace curve_plot_sheet_test {

namespace {

// A cell is wider than the 2880 twips of a plane, which leaves room for labels and arrow heads.
constexpr int kCell = 3800; // twips
constexpr int kColumns = 4;
// Four rows of four columns hold exactly the sixteen cells listed in the test. One more cell would
// be drawn below the image, so this number has to grow with the list.
constexpr int kRows = 4;
constexpr double kScale = 2.0;
// There are 1440 twips to an inch and 96 * 2 pixels, so a pixel is 7.5 twips. The same kScale goes
// to the draw context; if the two differed, the cells would no longer fit the image.
constexpr double kTwipsPerPixel = 1440.0 / (96 * kScale);
constexpr int kPlaneSize = 2880;

// Both axes get the same range and the same length, so a unit is equally long in each direction.
// The callback plots onto the finished plane before it is returned.
std::unique_ptr<MShape> plane(const std::function<void(MGeometryGraph&)>& plot, int low = -10, int high = 10)
{
    auto p = std::make_unique<MGeometryGraph>(
        low, high, low, high, kPlaneSize, kPlaneSize, 1, 1, 0, 1, CString("P"), 1, 1, 0);
    plot(*p);
    return p;
}

void function(MGeometryGraph& p, const char* text, bool radians = false)
{
    MExpression f(text);
    // The style is set on the tree before plotting, since sampling evaluates the expression;
    // tan(x) is the one cell that asks for it.
    if (radians)
        f.setTreePrintStyle(91);
    p.plotFunction(f, 0xAA0000, 0xFF0000, 1, 1, 1, 1, 0.01, nullptr);
}

void piecewise(MGeometryGraph& p, const char* text)
{
    MPiecewiseFunction f;
    // A failed ASSERT leaves only this helper. The test goes on and draws the plane without the
    // function.
    ASSERT_TRUE(f.parse(CString(text)));
    f.plot(&p, 0x008000, 0);
}

// Three figures share one cell, 900 twips apart: an axis with two intervals, a blank axis, and a
// line shaded from end to end.
std::unique_ptr<MShape> numberLines()
{
    auto shape = std::make_unique<MShape>(CString());
    MLineGraph line(-5, 5, 1.6);
    line.addInterval(MInterval(1, -3, 1, 0));
    line.addInterval(MInterval(0, 3, MInterval::kPlusInfinity, 0));
    MShape* axis = line.toShape(0, 255, 7, 0, 2, 1);
    MShape* intervals = line.intervalsToShape(0xFF0000, 128, 0);
    MShape* blank = line.blankAxisShape(0, 255, 7, 0);
    blank->translate(0, -900);
    MLineGraph whole(-5, 5, 1.6);
    whole.addInterval(MInterval(0, MInterval::kMinusInfinity, MInterval::kPlusInfinity, 0));
    MShape* all = whole.intervalsToShape(0xFF0000, 255, 1);
    MShape* allAxis = whole.toShape(0, 255, 7, 0, 0, 1);
    // Axis and intervals are separate shapes, so both are moved by the same amount; otherwise the
    // shading would leave its axis.
    all->translate(0, -1800);
    allAxis->translate(0, -1800);
    for (MShape* s : { axis, intervals, blank, allAxis, all })
        shape->addElement(s);
    return shape;
}

std::unique_ptr<MShape> uprightNumberLine()
{
    MLineGraph line(-4, 4, 1.5);
    line.addInterval(MInterval(1, -2, 2, 1));
    auto shape = std::make_unique<MShape>(CString());
    shape->addElement(line.toShape(0, 255, 7, 0, 0, 2));
    shape->addElement(line.intervalsToShape(0xFF0000, 128, 2));
    return shape;
}

// The figure is built only when its cell's turn comes, so a failure while building is reported
// under the title. The title is not drawn on the sheet.
struct Cell
{
    const char* title;
    std::function<std::unique_ptr<MShape>()> build;
};

} // namespace

TEST(CurvePlotSheet, PlotsShadingPiecewiseAndNumberLines)
{
    // The position in this list decides the place on the sheet, row by row from the left.
    const std::vector<Cell> cells = {
        { "1/x", [] { return plane([](MGeometryGraph& p) { function(p, "1/x"); }); } },
        { "tan x", [] { return plane([](MGeometryGraph& p) { function(p, "tan(x)", true); }, -5, 5); } },
        { "sqrt x", [] { return plane([](MGeometryGraph& p) { function(p, "sqrt(x)"); }, -5, 5); } },
        { "hole", [] { return plane([](MGeometryGraph& p) { function(p, "(x^2-1)/(x-1)"); }, -5, 5); } },
        { "rational", [] { return plane([](MGeometryGraph& p) { function(p, "(x^2-1)/(x-2)"); }); } },
        { "x^2", [] { return plane([](MGeometryGraph& p) { function(p, "x^2"); }); } },
        { "y < 2x + 1",
            [] {
                return plane([](MGeometryGraph& p) {
                    p.plotInequality(MInequality("y<2x+1"), 0xAA0000, 0xFF0000, 0xFF0000, 50, 1, 1, 1, 0.01);
                });
            } },
        { "x >= 3",
            [] {
                return plane([](MGeometryGraph& p) {
                    p.plotInequality(MInequality("x>=3"), 0xAA0000, 0xFF0000, 0x00AA00, 50, 1, 1, 1, 0.01);
                });
            } },
        { "system",
            [] {
                return plane([](MGeometryGraph& p) {
                    // The count passed below must match the length of this array.
                    const MInequality s[] = { MInequality("y<x+2"), MInequality("y>=x^2-4"), MInequality("x>-1") };
                    p.plotSystemOfInequalities(s, 3, 0xAA0000, 0xFF0000, 0xFF0000, 60, 1, 1, 1, 0.01, 0);
                });
            } },
        { "between curves",
            [] {
                return plane([](MGeometryGraph& p) {
                    function(p, "x^2");
                    function(p, "4");
                    // The curves cross at x = -2 and x = 2, but the range runs from -3 to 3, so it
                    // also takes in stretches where x^2 lies above 4.
                    p.shadeBetweenCurves(MExpression("x^2"), MExpression("4"), -3, 3, 1, 0x0080FF, 70);
                });
            } },
        { "y > 1/x",
            [] {
                return plane([](MGeometryGraph& p) {
                    p.plotInequality(MInequality("y>1/x"), 0xAA0000, 0xFF0000, 0xFF00FF, 50, 1, 1, 1, 0.01);
                });
            } },
        { "piecewise steps",
            [] {
                // The value jumps from 1 to 2 at x = 0, and only the second piece includes that
                // point.
                return plane([](MGeometryGraph& p) { piecewise(p, "piecewise [1] if [x < 0], [2] if [x >= 0]"); }, -5, 5);
            } },
        { "piecewise mixed",
            [] {
                return plane([](MGeometryGraph& p) {
                    // At x = -1 the pieces jump from 2 to 1. At x = 2 the piece x^2 stops short of
                    // 4, and the third piece supplies that single value.
                    piecewise(p, "piecewise [x + 3] if [x < -1], [x^2] if [-1 <= x < 2], [4] if [x = 2], [(x^2-9)/(x-3)] if "
                                 "[x > 2]");
                }, -5, 5);
            } },
        { "piecewise with a gap",
            [] { return plane([](MGeometryGraph& p) { piecewise(p, "piecewise [(x^2 - 1)/(x - 1)] if [x <> 1]"); }, -5, 5); } },
        { "number lines", numberLines },
        { "upright number line", uprightNumberLine },
    };

    QImage image(int(kColumns * kCell / kTwipsPerPixel), int(kRows * kCell / kTwipsPerPixel), QImage::Format_RGB32);
    // A new QImage has undefined contents, so the background must be painted first.
    image.fill(Qt::white);
    // The shapes are declared outside the block so that they outlive the context that draws them.
    std::vector<std::unique_ptr<MShape>> shapes;
    {
        MDrawContext context(&image);
        context.setTwipsMapping(0, kScale);
        for (size_t i = 0; i < cells.size(); ++i) {
            SCOPED_TRACE(cells[i].title);
            shapes.push_back(cells[i].build());
            // Twips grow upwards, so lower rows have more negative y. Cell 5 is in column 1 of row
            // 1 and starts at (4000, -4000).
            const MIntPoint topLeft(200 + int(i % kColumns) * kCell, -200 - int(i / kColumns) * kCell);
            MIntSize size;
            shapes.back()->drawAtTopLeft(&size, &context, &topLeft, 0);
            EXPECT_GT(size.cx, 0);
            // The figure starts 200 twips inside its cell, so 3600 is the most it may take without
            // reaching into the next one.
            EXPECT_LE(size.cx, kCell - 200);
            EXPECT_LE(size.cy, kCell - 200);
        }
        // Painting is finished before the image is saved below.
        context.end();
    }
    EXPECT_TRUE(zvtest::saveSheet(image, QStringLiteral("curve-plots.png")));
}

} // namespace curve_plot_sheet_test
