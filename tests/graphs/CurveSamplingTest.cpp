// Sampling functions onto a coordinate plane: runs cut at breaks and window edges, arrow
// heads where a curve leaves the window, holes, vertical and horizontal asymptotes.

#include "core/drawing/MPoint.h"
#include "figures/MLineSegment.h"
#include "figures/MPointElement.h"
#include "figures/MSimpleCircle.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolyLine.h"
#include "figures/MSimplePolygon.h"
#include "graphs/MGeometryGraph.h"
#include "math/tree/MExpression.h"
#include "math/tree/MValueInterval.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace curve_sampling_test {

namespace {

// The defaults describe a plane on which nothing was found, so plot() fills in only what is there.
struct Counts
{
    int runs = 0;
    int arrows = 0;
    int holes = 0;
    int verticalAsymptotes = 0;
    bool horizontalAsymptote = false;
};

// Collects the elements of type T at any depth, each shape before its contents and in list order.
// Tests that take runs[0] as the leftmost run rely on that order. The pointers are borrowed and
// live only as long as the shape.
template <class T> std::vector<T*> all(const MShape& shape)
{
    std::vector<T*> out;
    for (ListPosition pos = shape.elements.GetHeadPosition(); pos; pos = pos->next) {
        auto* e = static_cast<MGeometryElement*>(pos->data);
        if (auto* t = dynamic_cast<T*>(e))
            out.push_back(t);
        // Not an else: an MLineSegment is a shape as well, so it can be a match itself and still
        // have matches inside it.
        if (auto* sub = dynamic_cast<MShape*>(e)) {
            const std::vector<T*> inner = all<T>(*sub);
            out.insert(out.end(), inner.begin(), inner.end());
        }
    }
    return out;
}

MExpression radians(const char* text)
{
    MExpression e(text);
    e.setTreePrintStyle(91);
    return e;
}

// Plots f and counts what was drawn by element type: polylines are runs, polygons are arrow heads,
// and among the marks circles are holes and line segments are vertical asymptotes. The marks are
// not part of the returned curve, so they are looked up on the plane by name.
Counts plot(MGeometryGraph& plane, const MExpression& f)
{
    Counts c;
    MShape* curve = plane.plotFunction(f, 0xAA0000, 0xFF0000, 1, 1, 1, 1, 0.01, nullptr);
    if (curve) {
        c.runs = int(all<MSimplePolyLine>(*curve).size());
        c.arrows = int(all<MSimplePolygon>(*curve).size());
    }
    if (auto* marks = dynamic_cast<MShape*>(MShape::findElement(&plane, CString("Discontinuities"), 0))) {
        c.holes = int(all<MSimpleCircle>(*marks).size());
        c.verticalAsymptotes = int(all<MLineSegment>(*marks).size());
    }
    c.horizontalAsymptote = MShape::findElement(&plane, CString("Horizontal Asymptote"), 0) != nullptr;
    return c;
}

MPoint toPlane(MGeometryGraph& plane, MPoint p)
{
    return plane.toPlane(p);
}

} // namespace

TEST(CurveSampling, PiecesHolesAndAsymptotesOfTypicalFunctions)
{
    struct Row
    {
        const char* what;
        MExpression f;
        int ymin, ymax;
        Counts expected;
    };
    // Each run end cut off by the window gets an arrow head; an end inside it gets none. So
    // sqrt(x), which starts at 0, has one, and the line with a hole has two for its two runs. On
    // -10 to 10 tan(x) breaks at six places, the outermost at 5pi/2 = 7.85, giving 7 runs and 14
    // heads. With the window's bottom at 2, x^2 loses the part between about -1.41 and 1.41 and
    // falls into two runs.
    const Row rows[] = {
        { "1/x", MExpression("1/x"), -10, 10, { 2, 4, 0, 1, true } },
        { "tan(x)", radians("tan(x)"), -10, 10, { 7, 14, 0, 0, false } },
        { "sqrt(x)", MExpression("sqrt(x)"), -10, 10, { 1, 1, 0, 0, false } },
        { "(x^2-1)/(x-1)", MExpression("(x^2-1)/(x-1)"), -10, 10, { 2, 2, 1, 0, false } },
        { "x^2 cut by the top", MExpression("x^2"), -10, 10, { 1, 2, 0, 0, false } },
        { "x^2 cut by the bottom", MExpression("x^2"), 2, 10, { 2, 4, 0, 0, false } },
    };
    for (const Row& row : rows) {
        // Every row gets a new plane, because the marks are found by name and those of an earlier
        // function would be counted again.
        MGeometryGraph plane(-10, 10, row.ymin, row.ymax, 2880, 2880, CString("G"));
        const Counts c = plot(plane, row.f);
        EXPECT_EQ(c.runs, row.expected.runs) << row.what;
        EXPECT_EQ(c.arrows, row.expected.arrows) << row.what;
        EXPECT_EQ(c.holes, row.expected.holes) << row.what;
        EXPECT_EQ(c.verticalAsymptotes, row.expected.verticalAsymptotes) << row.what;
        EXPECT_EQ(c.horizontalAsymptote, row.expected.horizontalAsymptote) << row.what;
    }
}

TEST(CurveSampling, RunsStartAndEndWhereTheFunctionEntersAndLeavesTheWindow)
{
    MGeometryGraph plane(-5, 5, -5, 5, 2880, 2880, CString("G"));
    // The caller owns what sampleCurve() returns, whereas plotFunction() puts its curve into the
    // plane.
    std::unique_ptr<MShape> curve(plane.sampleCurve(MExpression("sqrt(x)"), 0, 14, 1, 0.01, nullptr, 1, 0));
    ASSERT_NE(curve, nullptr);
    const std::vector<MSimplePolyLine*> runs = all<MSimplePolyLine>(*curve);
    ASSERT_EQ(runs.size(), 1u);
    MPoint first, last;
    runs[0]->firstPoint(first);
    runs[0]->lastPoint(last);
    // Run points are stored in figure coordinates, so they are turned back into plane units before
    // being compared.
    first = toPlane(plane, first);
    last = toPlane(plane, last);
    EXPECT_NEAR(first.x, 0, 1e-9);
    EXPECT_NEAR(first.y, 0, 1e-9);
    EXPECT_NEAR(last.x, 5, 1e-9);
    EXPECT_NEAR(last.y, std::sqrt(5.0), 1e-9);
    // One arrow head, beyond the right end.
    const std::vector<MSimplePolygon*> heads = all<MSimplePolygon>(*curve);
    ASSERT_EQ(heads.size(), 1u);
    // This comparison is made in figure coordinates: the head's first point must lie to the right
    // of where x = 5 falls.
    EXPECT_GT(heads[0]->points.at(0)->x, plane.toFigure(MPoint(5, 0)).x);

    // 1/x: the runs stop at the window's top and bottom edges next to 0.
    std::unique_ptr<MShape> hyperbola(plane.sampleCurve(MExpression("1/x"), 0, 14, 1, 0.01, nullptr, 1, 0));
    const std::vector<MSimplePolyLine*> halves = all<MSimplePolyLine>(*hyperbola);
    ASSERT_EQ(halves.size(), 2u);
    // The left half falls to y = -5 at x = -0.2 and the right half starts at y = 5 at x = 0.2.
    // Ends placed on the nearest sample instead of the edge would miss the tolerance.
    halves[0]->lastPoint(last);
    halves[1]->firstPoint(first);
    EXPECT_NEAR(toPlane(plane, last).y, -5, 1e-9);
    EXPECT_NEAR(toPlane(plane, first).y, 5, 1e-9);

    // A floor function draws no arrow heads.
    std::unique_ptr<MShape> steps(plane.sampleCurve(MExpression("floor(x)"), 0, 14, 1, 0.01, nullptr, 0, 0));
    ASSERT_NE(steps, nullptr);
    // The window spans ten steps, from -5 to 4; the test only asks that they are not joined into a
    // few runs.
    EXPECT_GT(all<MSimplePolyLine>(*steps).size(), 5u);
    EXPECT_TRUE(all<MSimplePolygon>(*steps).empty());

    // No curve: an empty domain, two variables.
    const MValueInterval point(2, 1, 2, 1);
    EXPECT_EQ(plane.sampleCurve(MExpression("x"), 0, 14, 1, 0.01, &point, 1, 0), nullptr);
    EXPECT_EQ(plane.sampleCurve(MExpression("x+y"), 0, 14, 1, 0.01, nullptr, 1, 0), nullptr);
}

TEST(CurveSampling, CurvesStopAtTheirDomainAndNeverJoinAcrossAGap)
{
    MGeometryGraph plane(-10, 10, -10, 10, 2880, 2880, CString("G"));
    // The last sample lies on the domain's end, not one step beyond it.
    const MValueInterval left(-10, 1, 0.3, 1);
    std::unique_ptr<MShape> ray(plane.sampleCurve(MExpression("x"), 0, 14, 1, 0.01, &left, 0, 0));
    MPoint last;
    // The vector is a temporary, but the run it points to belongs to ray and stays valid.
    all<MSimplePolyLine>(*ray)[0]->lastPoint(last);
    EXPECT_NEAR(toPlane(plane, last).x, 0.3, 1e-9);

    // sqrt(x^2 - 1) has no value on (-1, 1): two runs, neither reaching into the gap.
    std::unique_ptr<MShape> split(plane.sampleCurve(MExpression("sqrt(x^2-1)"), 0, 14, 1, 0.01, nullptr, 0, 0));
    const std::vector<MSimplePolyLine*> runs = all<MSimplePolyLine>(*split);
    ASSERT_EQ(runs.size(), 2u);
    // A unit is 2880 / 20 = 144 twips, so a sample step of 14 twips is about 0.097. A run carried
    // one sample into the gap would therefore fail by far more than the 1e-6 allowed for rounding.
    for (MSimplePolyLine* run : runs)
        for (int i = 0; i < run->points.count(); ++i)
            EXPECT_GE(std::fabs(toPlane(plane, *run->points.at(i)).x), 1 - 1e-6);
}

TEST(CurveSampling, MarksOfDiscontinuitiesAndAsymptotes)
{
    MGeometryGraph plane(-10, 10, -10, 10, 2880, 2880, CString("G"));
    plane.plotFunction(MExpression("1/x"), 0xAA0000, 0xFF0000, 1, 1, 1, 1, 0.01, nullptr);
    auto* marks = dynamic_cast<MShape*>(MShape::findElement(&plane, CString("Discontinuities"), 0));
    ASSERT_NE(marks, nullptr);
    // The vertical asymptote is the first mark, since 1/x has no holes.
    auto* vertical = dynamic_cast<MLineSegment*>(marks->elementAt(0));
    ASSERT_NE(vertical, nullptr);
    EXPECT_NEAR(vertical->startPoint().x, 0, 1e-9);
    EXPECT_EQ(vertical->segment()->style.styleBits & 0xF, 1u);
    EXPECT_EQ(vertical->segment()->style.width, 16);
    EXPECT_EQ(all<MSimplePolygon>(*vertical).size(), 2u);
    // The horizontal asymptote is looked up on the plane itself, not among the discontinuity
    // marks. Its ends lie on the window's left and right edges at y = 0, the value 1/x approaches.
    auto* horizontal = dynamic_cast<MLineSegment*>(MShape::findElement(&plane, CString("Horizontal Asymptote Group"), 0));
    ASSERT_NE(horizontal, nullptr);
    EXPECT_EQ(toPlane(plane, horizontal->startPoint()), MPoint(-10, 0));
    EXPECT_EQ(toPlane(plane, horizontal->endPoint()), MPoint(10, 0));
    // The curve lies under the marks: it was inserted before them.
    EXPECT_EQ(plane.elementAt(0)->name, CString("Curve"));

    MGeometryGraph holed(-10, 10, -10, 10, 2880, 2880, CString("H"));
    holed.plotFunction(MExpression("(x^2-1)/(x-1)"), 0xAA0000, 0xFF0000, 1, 1, 1, 1, 0.01, nullptr);
    auto* hole = dynamic_cast<MShape*>(MShape::findElement(&holed, CString("Discontinuities"), 0));
    ASSERT_NE(hole, nullptr);
    // The function equals x + 1 except at x = 1, where it has no value, so the circle belongs at
    // (1, 2).
    const std::vector<MSimpleCircle*> circles = all<MSimpleCircle>(*hole);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(toPlane(holed, circles[0]->centre), MPoint(1, 2));
    // The hole must also be told in words; Find() gives -1 when the text is absent.
    EXPECT_NE(holed.description(1).Find("an open circle at (1, 2)"), -1);
}

TEST(CurveSampling, WorkDoesNotGrowWithTheWindow)
{
    // A plane a hundred million twips wide would take millions of samples at 14 twips each.
    MGeometryGraph wide(-1000000, 1000000, -1000000, 1000000, 1e8, 1e8, CString("W"));
    // At the window's edge the function reaches 1000000, just the top of the window, so the curve
    // spans the full width and cannot pass the limit by being cut short.
    std::unique_ptr<MShape> curve(wide.sampleCurve(MExpression("x^2/1000000"), 0, 14, 1, 0.01, nullptr, 0, 0));
    ASSERT_NE(curve, nullptr);
    int points = 0;
    for (MSimplePolyLine* run : all<MSimplePolyLine>(*curve))
        points += run->points.count();
    // At 14 twips a sample, 1e8 twips would need about 7.1 million points. The bound holds for all
    // runs together.
    EXPECT_LE(points, 4002);
    // Shading a million units wide at 0.01 would be 2e8 columns.
    EXPECT_NE(wide.shadeRegion(MExpression("x"), 1, -1000000, 1000000, 1, 0xFF, 50), nullptr);
}

TEST(CurveSampling, SamplesLandOnNiceValuesOfTheAxisKind)
{
    struct Row
    {
        int kind;
        double step;
        // For the first row this is the sixth multiple of pi/12. The walk has to land on it, not
        // merely pass close by.
        double nice; // a value the walk must hit exactly
    };
    const Row rows[] = {
        { 3, 0.1, M_PI / 2 }, // radians: multiples of pi/12
        { 3, 1.0, M_PI },     // pi/2 is the first unit above 1 / 0.9
        { 1, 0.04, 1.0 / 3 }, // numbers: multiples of 1/12
        { 2, 7, 45 },         // degrees: multiples of 15
    };
    for (const Row& row : rows) {
        // The range reaches 100 so that the 45 of the degree row lies inside it.
        MGeometryGraph plane(-10, 100, -10, 10, 2880, 2880, CString("G"));
        plane.xTickKind = row.kind;
        MCurveWalk walk;
        // The start is off every grid in the table, so a hit must come from the walk adjusting its
        // steps and not from adding equal steps to a nice start.
        walk.base = walk.current = -0.37;
        walk.step = row.step;
        walk.end = 100;
        bool hit = false;
        double last = walk.current;
        // The walk ends two steps past the wanted value; the count of 2000 stops the loop should
        // the walk ever stand still.
        for (int i = 0; i < 2000 && walk.current < row.nice + 2 * row.step; ++i) {
            plane.advanceSample(walk, 1);
            EXPECT_GT(walk.current, last);
            // Landing on a nice value may shorten a step but never lengthen it, so samples are
            // nowhere sparser than asked. The 1e-12 allows for rounding.
            EXPECT_LE(walk.current - last, row.step + 1e-12);
            last = walk.current;
            hit = hit || std::fabs(walk.current - row.nice) < 1e-12;
        }
        EXPECT_TRUE(hit) << row.kind << " " << row.step;
    }
}

} // namespace curve_sampling_test
