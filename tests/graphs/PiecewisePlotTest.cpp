// Piecewise functions drawn on a coordinate plane: pieces limited to their conditions, open
// and closed end dots, and joints where the pieces meet without a dot.

#include "core/drawing/MPoint.h"
#include "figures/MPointElement.h"
#include "figures/MSimpleCircle.h"
#include "figures/MSimplePolyLine.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MPiecewiseFunction.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace piecewise_plot_test {

namespace {

using Dots = std::set<std::pair<double, double>>;

// The extent starts inverted, so the first point collected replaces both ends. With no polyline at
// all, left stays 1e300 and right -1e300, and neither is then a real coordinate.
struct Drawn
{
    int runs = 0;
    double left = 1e300, right = -1e300;
    Dots open, closed;
};

// Takes the point by value because toPlaneInPlace overwrites it. Rounding to thousandths lets dots
// be compared exactly as set keys: 1.9999996 becomes 2.
std::pair<double, double> rounded(MGeometryGraph& plane, MPoint p)
{
    plane.toPlaneInPlace(p);
    return { std::round(p.x * 1000) / 1000, std::round(p.y * 1000) / 1000 };
}

// Walks the element tree depth first and adds to the same result throughout, so out must be fresh
// for each plot.
void collect(MGeometryGraph& plane, const MShape& shape, Drawn& out, bool inCurve)
{
    for (ListPosition pos = shape.elements.GetHeadPosition(); pos; pos = pos->next) {
        auto* e = static_cast<MGeometryElement*>(pos->data);
        if (auto* line = dynamic_cast<MSimplePolyLine*>(e)) {
            ++out.runs;
            for (int i = 0; i < line->points.count(); ++i) {
                const auto p = rounded(plane, *line->points.at(i));
                out.left = std::min(out.left, p.first);
                out.right = std::max(out.right, p.first);
            }
        } else if (auto* circle = dynamic_cast<MSimpleCircle*>(e)) {
            out.open.insert(rounded(plane, circle->centre));
        } else if (auto* dot = dynamic_cast<MPointElement*>(e)) {
            // Open circles hold a white dot under their ring.
            if (!inCurve && dot->style.width != 80)
                out.closed.insert(rounded(plane, dot->position));
        } else if (auto* sub = dynamic_cast<MShape*>(e)) {
            // The flag stays set for everything below a shape named "Curve", so point elements
            // there are not taken for end dots; polylines and open circles still count.
            collect(plane, *sub, out, inCurve || sub->name == CString("Curve"));
        }
    }
}

Drawn draw(const char* text)
{
    MPiecewiseFunction f;
    EXPECT_TRUE(f.parse(CString(text))) << text;
    MGeometryGraph plane(-5, 5, -5, 5, 2880, 2880, CString("G"));
    f.plot(&plane, 0xFF0000, 0);
    Drawn out;
    collect(plane, plane, out, false);
    return out;
}

} // namespace

TEST(PiecewisePlot, PiecesAndTheirEndDots)
{
    struct Row
    {
        const char* text;
        int runs;
        double left, right;
        Dots open, closed;
    };
    // In the first row x^2 leaves the top of the window at sqrt(5), and both pieces reach (0, 0),
    // so no dot is left. In the fifth the quotient equals x + 1 except at 1: the hole at (1, 2)
    // splits one piece into two runs, and y = 5 is reached at x = 4.
    const Row rows[] = {
        { "piecewise [x] if [x < 0], [x^2] if [x >= 0]", 2, -5, std::sqrt(5.0), {}, {} },
        { "piecewise [1] if [x < 0], [2] if [x >= 0]", 2, -5, 5, { { 0, 1 } }, { { 0, 2 } } },
        { "piecewise [x] if [x <= -6]", 0, 0, 0, {}, {} },
        { "piecewise [x^2] if [x = 2]", 0, 0, 0, {}, { { 2, 4 } } },
        { "piecewise [(x^2 - 1)/(x - 1)] if [x <> 1]", 2, -5, 4, { { 1, 2 } }, {} },
        { "piecewise [x] if [-2 < x <= 3]", 1, -2, 3, { { -2, -2 } }, { { 3, 3 } } },
        { "piecewise [x] if [x < -1 or x > 1]", 2, -5, 5, { { -1, -1 }, { 1, 1 } }, {} },
        { "piecewise [x] if [3 < x < 1]", 0, 0, 0, {}, {} },
    };
    for (const Row& row : rows) {
        const Drawn d = draw(row.text);
        EXPECT_EQ(d.runs, row.runs) << row.text;
        // A row without runs has no extent to compare; its zeros are only fillers.
        if (row.runs > 0) {
            EXPECT_NEAR(d.left, row.left, 1e-3) << row.text;
            EXPECT_NEAR(d.right, row.right, 1e-3) << row.text;
        }
        EXPECT_EQ(d.open, row.open) << row.text;
        EXPECT_EQ(d.closed, row.closed) << row.text;
    }
}

} // namespace piecewise_plot_test
