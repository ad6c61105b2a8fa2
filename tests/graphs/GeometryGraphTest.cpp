/*
 * Exercises the coordinate plane: choosing a tick step, laying out axes, gridlines and tick
 * numbers, mapping plane units to twips, plotting points and lines, and putting the result into
 * words. Most planes get a scale that is easy to work by hand, such as 2880 twips over 20 units,
 * or 144 a unit, and the expected positions follow from it. The later tests cover the stored bytes
 * and copies, where the scale, labels and steps must survive. One test changes a global line
 * thickness and sets it to 1.0 again before it ends.
 */
#include "core/model/CString.h"
#include "core/model/MException.h"
#include "core/util/MGlobalObject.h"
#include "core/drawing/MPoint.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MPointElement.h"
#include "figures/MPolyLine.h"
#include "figures/MPolygon.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "math/objects/MBinaryRelation.h"
#include "math/tree/MExpression.h"
#include "tests/graphs/GraphsTestSupport.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QRegularExpressionMatch>
#include <QtCore/QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <utility>

using graphtest::load;
using graphtest::stored;

namespace {

// Walks the elements until elementAt returns null, which marks the end, so a shape with no
// elements gives an empty list.
QStringList elementNames(const MShape& shape)
{
    QStringList names;
    for (int i = 0; MGeometryElement* e = shape.elementAt(i); ++i)
        names << e->name.ToQString();
    return names;
}

} // namespace

// Each case gives an axis length in twips, the range of values along it and the expected step.
// Length over range is the twips per unit, and a step is taken once its ticks stand far enough
// apart: 5760 / 1440 is 4 twips a degree, so 45 degrees puts them 180 twips apart. Across the
// table a spacing of 144 twips is refused and one of 176.7 is accepted.
TEST(CoordinatePlane, TickStepTable)
{
    struct Case
    {
        double length, range;
        int kind, wholeSteps;
        double step;
    };
    const Case cases[] = {
        { 2880, 20, 1, 0, 2 }, // 144 twips a unit: 1 is too close, 2 is not
        { 3600, 8, 3, 0, M_PI / 8 }, // radians: pi/12 gives 117.8 twips, pi/8 gives 176.7
        { 5760, 1440, 2, 0, 45 }, // degrees at 4 twips each
        { 1000, 1, 1, 0, 0.25 }, // fractions allowed
        { 1000, 1, 1, 1, 1 }, // whole steps only
        { 2, 1, 1, 0, 100 }, // f = 100; 20, 25 and 50 are all too close
        { 0.4, 1, 2, 0, 720 }, // degrees beyond the table: 720 is the first to fit
        { 0.1, 1, 3, 0, 1024 * M_PI }, // radians doubling from 2 pi
    };
    for (const Case& c : cases) {
        MExpression step;
        const double v = MGeometryGraph::chooseTickStep(c.length, c.range, step, c.kind, c.wholeSteps);
        // The tolerance is a fraction of the expected step, so 0.25 and 1024 pi are held to the
        // same relative precision.
        EXPECT_NEAR(v, c.step, 1e-9 * c.step) << c.length << "/" << c.range << " kind " << c.kind;
        // The step comes back twice, as a double and as an expression. Both must have the same
        // value, or the ticks and the numbers written from the expression could drift apart.
        double exact = 0;
        ASSERT_TRUE(step.evaluate(exact, 0, 0));
        EXPECT_NEAR(exact, c.step, 1e-9 * c.step) << "step expression, kind " << c.kind;
    }
    // No length or no range: refused instead of searching for ever.
    for (auto [length, range] : { std::pair { 0.0, 20.0 }, { 2880.0, 0.0 }, { -5.0, 10.0 }, { 2880.0, -4.0 },
             { std::nan(""), 1.0 }, { std::numeric_limits<double>::infinity(), 1.0 } }) {
        // Each bad pair is tried with every tick kind used in the table, since each kind has steps
        // of its own. NaN is among the pairs because it compares false with everything, so a bare
        // test for values at or below zero would let it through.
        for (int kind : { 1, 2, 3 }) {
            MExpression step;
            EXPECT_EQ(MGeometryGraph::chooseTickStep(length, range, step, kind, 0), -1) << length << "/" << range;
        }
    }
}

TEST(CoordinatePlane, AxesGridAndDescription)
{
    const MGeometryGraph plane(-10, 10, -10, 10, 2880, 2880, 1, 1, 1, 1, CString("P"), 1, 1, 0);
    const QStringList names = elementNames(plane);
    // The least count is the two axis groups plus 20 gridlines; tick numbers come on top of that.
    ASSERT_GE(names.size(), 22);
    EXPECT_EQ(names[0], "P X-Axis Group");
    EXPECT_EQ(names[1], "P Y-Axis Group");
    const auto* xAxis = dynamic_cast<MLineSegment*>(plane.elementAt(0));
    ASSERT_TRUE(xAxis);
    // At 144 twips a unit the window ends at 10 * 144 = 1440, so each end of the axis reaches 170
    // twips past it.
    EXPECT_EQ(xAxis->startPoint(), MPoint(-1610, 0));
    EXPECT_EQ(xAxis->endPoint(), MPoint(1610, 0));
    // The closing $ keeps out the tick numbers, whose names go on with " Label". Steps of 2 from
    // -10 to 10 give 11 values, less 0, where the axis itself runs: 10 lines in each direction, 20
    // in all.
    const QStringList gridNames = names.filter(QRegularExpression("^P [xy] = -?\\d+$"));
    EXPECT_EQ(gridNames.size(), 20) << names.join(", ").toStdString();
    EXPECT_TRUE(gridNames.contains("P x = -10") && gridNames.contains("P y = 8"));
    EXPECT_FALSE(names.contains("P x = 0"));
    EXPECT_EQ(plane.xGridStep, 2);
    EXPECT_EQ(plane.xFineStep, -1);
    // Either number will do, so the test does not depend on which of the ticks are given a number.
    EXPECT_TRUE(names.contains("P x = 2 Label") || names.contains("P x = 4 Label"));
    // Axes, gridlines and tick numbers do not count as content, so the plane still calls itself
    // empty.
    EXPECT_EQ(plane.description(0),
        CString("An empty coordinate plane with both axes from -10 to 10, gridlines every 2 units."));

    // A window with no negative part: the axes start at the origin.
    const MGeometryGraph quadrant(0, 10, 0, 8, 2880, 2880, 0, 0, 0, 0, CString("Q"), 1, 1, 0);
    const auto* qx = dynamic_cast<MLineSegment*>(quadrant.elementAt(0));
    ASSERT_TRUE(qx);
    EXPECT_EQ(qx->startPoint(), MPoint(0, 0));
    // With these flags at zero nothing is laid out beyond the two axis groups.
    EXPECT_EQ(elementNames(quadrant).size(), 2);

    // Equal scale shrinks the plane along the axis with the larger scale.
    const MGeometryGraph equal(-8, 8, 0, 8, 5760, 2880, 0, 0, 1, 0, CString(), 1, 1, 0);
    // The constructor takes the height before the width, here 5760 and 2880. That is 2880 / 16 =
    // 180 twips a unit across and 5760 / 8 = 720 up, so the height comes down to 8 * 180 = 1440
    // and the width stays.
    EXPECT_EQ(equal.width, 2880);
    EXPECT_EQ(equal.height, 1440);
}

// Tick numbers are made once per step, index, kind and colour and then reused: every plane's
// numbers still read their own values, in the grey of the line thickness of the moment.
TEST(CoordinatePlane, TickNumbersReadTheirOwnValuesInTheCurrentGrey)
{
    static const QRegularExpression tickName("^P ([xy]) = (-?[0-9]+) Label$");
    // Builds a plane from xmin to xmax across and from 0 to xmax up, then compares each tick
    // number with the value in its own name. The name, the position and the text must all agree,
    // so a reused number that kept the value of another step would show up here.
    const auto checkNumbers = [](int xmin, int xmax, int expectedGrey) {
        const MGeometryGraph plane(xmin, xmax, 0, xmax, 2880, 2880, 1, 1, 0, 1, CString("P"), 1, 1, 1);
        int seen = 0;
        for (MLabel* label : plane.labelList()) {
            const QRegularExpressionMatch match = tickName.match(label->name.ToQString());
            // Labels that are not tick numbers, such as those of the axes, are passed over.
            if (!match.hasMatch())
                continue;
            ++seen;
            // The number stands where its value lies on its axis, and reads that value; the
            // description text brackets it as math: "[ 4 ]".
            const double value = match.captured(2).toDouble();
            if (match.captured(1) == "x")
                EXPECT_NEAR(label->position.x, value * 2880 / (xmax - xmin), 1e-6) << label->name.data();
            else
                EXPECT_NEAR(label->position.y, value * 2880 / xmax, 1e-6) << label->name.data();
            EXPECT_EQ(label->content().toDescriptionText().ToQString(), "[ " + match.captured(2) + " ]")
                << label->name.data();
            // A failed ASSERT here leaves only the lambda, so the test goes on and still reaches
            // the line that sets the thickness to 1.0.
            ASSERT_TRUE(label->content().itemAt(0));
            EXPECT_EQ(label->content().itemAt(0)->textColor(), expectedGrey) << xmin << " to " << xmax;
        }
        // Without this count the loop would pass even if no name matched the pattern.
        EXPECT_GT(seen, 4) << xmin << " to " << xmax;
    };
    // Repeats one level in all three colour bytes: 60 gives 0x3C3C3C and 30 gives 0x1E1E1E.
    const auto grey = [](int level) { return level | level << 8 | level << 16; };
    // Steps of 1, 2, 5, 10 and 20: the same index stands for a different number in each.
    const std::pair<int, int> windows[] = { { 0, 10 }, { 0, 20 }, { -50, 50 }, { 0, 100 }, { 0, 200 }, { 0, 10 } };
    // The window 0 to 10 comes first and again last, so its numbers are asked for once more after
    // the other steps have been through.
    for (const auto& [from, to] : windows)
        checkNumbers(from, to, grey(60));
    // The thickness is global and is read when a plane is built. The same windows run again, so
    // numbers already made in grey 60 must now come out in grey 30.
    theGlobalObject.preferences.LineThickness = 2.0;
    for (const auto& [from, to] : windows)
        checkNumbers(from, to, grey(30));
    // Going back to 1.0 must bring grey 60 back as well, and it keeps the thicker setting from
    // reaching tests that run later in the same process.
    theGlobalObject.preferences.LineThickness = 1.0;
    checkNumbers(0, 20, grey(60));
}

TEST(CoordinatePlane, ZeroWindowIsHandled)
{
    // The factory's plane has no window until one is set: nothing maps, loops or divides by 0.
    MGeometryGraph plane;
    // With no window the call must leave the plane without elements, toFigure must hand the point
    // back unchanged, and the description must be empty.
    plane.addAxesAndGrid(1, 1, 1, 1, 1, 1, 0);
    EXPECT_EQ(plane.elementAt(0), nullptr);
    EXPECT_EQ(plane.xScale(), 0);
    EXPECT_EQ(plane.toFigure(MPoint(3, 4)), MPoint(3, 4));
    EXPECT_EQ(plane.description(0), CString());
    // The same object becomes usable once it has a window: 1440 twips over 10 units is 144 a unit,
    // so (1, -2) maps to (144, -288).
    plane.setWindow(-5, 5, -5, 5, 1440, 1440);
    plane.addAxesAndGrid(0, 1, 0, 0, 1, 1, 1);
    EXPECT_EQ(plane.toFigure(MPoint(1, -2)), MPoint(144, -288));
    EXPECT_NE(plane.elementAt(2), nullptr);
}

TEST(CoordinatePlane, PointsAndLines)
{
    MGeometryGraph plane(-10, 10, -10, 10, 2880, 2880, CString("P"));
    // x = 11 lies outside the window, so no element is made, and the refused point must not appear
    // in the description below.
    EXPECT_EQ(plane.makePointElement(MPoint(11, 0)), nullptr);
    EXPECT_EQ(plane.hasContent, 1);
    MPointElement* dot = plane.makePointElement(MPoint(2, -3));
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->position, MPoint(288, -432));

    EXPECT_EQ(plane.description(0),
        CString("A coordinate plane with both axes from -10 to 10.  Showing a point at (2, -3)."));

    struct Case
    {
        // The end points are in plane units and are multiplied by 144 when compared. They stay
        // empty for equations that give no line.
        const char* equation;
        bool drawn;
        MPoint from, to;
    };
    // A line is cut at the window's edges. For 2x + 3y = 6, x = -10 gives y = 26/3 and x = 10
    // gives y = -14/3, both within -10 to 10, so the line runs from side to side. A line that
    // misses the window, or an equation that is no line at all, gives null.
    const Case cases[] = {
        { "x+y=20", false, {}, {} }, // the corner (10, 10) is met twice: one point only
        { "2x+3y=6", true, { -10, 26.0 / 3 }, { 10, -14.0 / 3 } },
        { "x=12", false, {}, {} },
        { "y=x^2", false, {}, {} },
        { "x=4", true, { 4, -10 }, { 4, 10 } },
        { "y=-2", true, { -10, -2 }, { 10, -2 } },
    };
    for (const Case& c : cases) {
        MLineSegment* line = plane.plotEquation(MEquation(c.equation));
        ASSERT_EQ(line != nullptr, c.drawn) << c.equation;
        // The assertion above has already matched null against the expected outcome, so a null
        // here is a refused equation with no end points to compare.
        if (!line)
            continue;
        EXPECT_EQ(line->startPoint(), MPoint(c.from.x * 144, c.from.y * 144)) << c.equation;
        EXPECT_EQ(line->endPoint(), MPoint(c.to.x * 144, c.to.y * 144)) << c.equation;
    }
    // Figures are listed in the order they were plotted. The points named for the sloping line are
    // left open, so only the text before and after them is compared.
    const CString description = plane.description(0);
    EXPECT_TRUE(description.StartsWith("A coordinate plane with both axes from -10 to 10.  Showing a point at (2, -3); "
                                       "a line passing through"))
        << description.ToQString().toStdString();
    EXPECT_GE(description.Find("; a vertical line at x = 4; a horizontal line at y = -2."), 0);
}

// Figures reach a plane not only through its plots: the topics build a polygon or a path on a
// figure of their own and move it onto the plane, and move points off it again. The plane
// says what it shows either way, once, in plane units.
TEST(CoordinatePlane, DescriptionListsWhatIsDrawnOnIt)
{
    constexpr double kUnit = 288; // twips per unit of the plane below
    // Turns plane units into the twips that figures on the plane are stored in: (3, 2) becomes
    // (864, 576).
    const auto twips = [](double x, double y) { return MPoint(x * kUnit, y * kUnit); };
    const auto polygonOf = [](std::initializer_list<MPoint> vertices) {
        MPolygon polygon;
        for (const MPoint& v : vertices)
            polygon.addVertex(v);
        return polygon;
    };
    struct Case
    {
        const char* what;
        // Puts the figures on a fresh plane. Source shapes local to the function are gone before
        // the description is read, so what was moved must live on with the plane.
        std::function<void(MGeometryGraph&)> draw;
        const char* shown; // empty: nothing is listed
    };
    const Case cases[] = {
        { "a lettered, shaded polygon moved in by colour",
            [&](MGeometryGraph& plane) {
                // The outline is in plane units and is scaled only after it has been copied, so
                // vertex (4, 3) ends at (1152, 864) twips. The letters and dots are added after
                // the scaling.
                MPolygon outline = polygonOf({ MPoint(1, 1), MPoint(1, 3), MPoint(4, 3), MPoint(4, 1) });
                auto* shading = new MSimplePolygon(1, CString());
                // Vertices are numbered from 1, so the loop runs up to and including count.
                for (int i = 1; i <= outline.count; ++i)
                    shading->addPoint(outline.vertex(i));
                MShape answer;
                MPolygon* copy = answer.addPolygonCopy(outline);
                copy->addElement(shading);
                copy->scale(plane.xScale());
                copy->addVertexLabels("ABCD", CString(), 9, 30);
                copy->addVertexDots(0);
                // The move below picks elements by colour, so everything in the answer is first
                // given the one colour it looks for.
                MShape::setColorRecursive(&answer, 0xFF0000, nullptr, 1);
                answer.moveElementsOfColor(0xFF0000, &plane);
            },
            "a shaded polygon with vertices at A (1, 1), B (1, 3), C (4, 3), and D (4, 1)" },
        { "an unlettered polygon added",
            [&](MGeometryGraph& plane) {
                auto* triangle = new MPolygon(polygonOf({ twips(0, 0), twips(0, -3), twips(-2, 0) }));
                plane.addElement(triangle);
            },
            "a polygon with vertices at (0, 0), (0, -3), and (-2, 0)" },
        { "a path and a shaded outline moved in by class",
            [&](MGeometryGraph& plane) {
                MShape source;
                auto* path = new MPolyLine(CString("Path"));
                for (const MPoint& p : { twips(-4, -4), twips(-4, 2), twips(3, 2) })
                    path->addPoint(p);
                source.addElement(path);
                auto* region = new MSimplePolygon(1, CString());
                for (const MPoint& p : { twips(0, 0), twips(2, 0), twips(2, 2) })
                    region->addPoint(p);
                source.addElement(region);
                source.moveElementsOfType<MPolyLine>(&plane);
                source.moveElementsOfType<MSimplePolygon>(&plane);
            },
            "a path through (-4, -4), (-4, 2), and (3, 2); a shaded region with corners at (0, 0), (2, 0), and "
            "(2, 2)" },
        { "a point plotted and one moved in, each listed once",
            [&](MGeometryGraph& plane) {
                // addPoint takes plane units and converts them itself, while an element moved in
                // must already be in twips. Both must read back in plane units.
                plane.addPoint(new MPointElement(-2, 4, CString()));
                MShape source(new MPointElement(twips(3, -1), CString()), CString());
                source.moveElementsOfType<MPointElement>(&plane);
            },
            "a point at (-2, 4); a point at (3, -1)" },
        { "points plotted, then all moved off",
            [&](MGeometryGraph& plane) {
                // Once both points have left the plane, the description must fall back to the bare
                // opening sentence.
                plane.addPoint(new MPointElement(2, 3, CString()));
                plane.addPoint(new MPointElement(-1, 3, CString()));
                MShape answer;
                plane.moveElementsOfType<MPointElement>(&answer);
            },
            "" },
        { "the first of three points taken away",
            [&](MGeometryGraph& plane) {
                // Only the named point is taken out, with null as the target. The two that stay
                // must keep their own coordinates and order.
                plane.addPoint(new MPointElement(1, 1, CString("gone")));
                plane.addPoint(new MPointElement(2, 2, CString()));
                plane.addPoint(new MPointElement(3, 3, CString()));
                plane.moveElementsNamed<MPointElement>(CString("gone"), 1, nullptr);
            },
            "a point at (2, 2); a point at (3, 3)" },
    };
    const CString head("A coordinate plane with both axes from -5 to 5, gridlines every 1 unit.");
    for (const Case& c : cases) {
        MGeometryGraph plane(-5, 5, -5, 5, 2880, 2880, 1, 1, 1, 1, CString("Work Graph"), 1, 1, 0);
        // An exact comparison is sound here, as 2880 / 10 is a whole number. The cases depend on
        // it, because their twips are worked out from kUnit.
        ASSERT_EQ(plane.xScale(), kUnit);
        c.draw(plane);
        // An empty string marks a case that lists nothing, so the "Showing" sentence is left off
        // altogether.
        const CString expected = *c.shown ? head + "  Showing " + c.shown + "." : head;
        EXPECT_EQ(plane.description(0).ToQString(), expected.ToQString()) << c.what;
        // A copy must describe the same figures as the plane it was made from.
        EXPECT_EQ(MGeometryGraph(plane).description(0).ToQString(), expected.ToQString()) << c.what << ", copied";
    }
}

TEST(CoordinatePlaneStoredForm, GoldenBytesOldSchemaAndBadInput)
{
    MGeometryGraph plane(-4, 6, -2, 3, 1440, 2880, CString("G"));
    plane.setXAxisLabel(CString("t"));
    // Writes the expected stored form by hand, field by field, so a change in order or size shows
    // up even if saving and loading still agree with each other. The width is stored before the
    // height, the reverse of the constructor's order. The axis labels are present from schema 2
    // on.
    auto bytes = [](qint32 schema, double width, const char* xLabel) {
        zvtest::Bytes b;
        b.i32(1);
        graphtest::text(b, "G");
        b.i32(2).u32(0).i32(10).u32(0x2000).i32(255); // default style
        b.i32(2).u16(0).i32(1); // no elements, alignment 1
        b.i32(schema).f64(width).f64(1440).i32(-4).i32(6).i32(-2).i32(3);
        if (schema >= 2) {
            graphtest::text(b, xLabel);
            graphtest::text(b, "y");
        }
        return b;
    };
    // Comparing as hex makes a mismatch readable in the failure message.
    EXPECT_EQ(zvtest::toHex(stored(plane)), zvtest::toHex(bytes(2, 2880, "t")));

    MGeometryGraph loaded;
    load(loaded, bytes(2, 2880, "t"));
    EXPECT_EQ(loaded.xAxisLabel, CString("t"));
    // The scale is not among the stored fields. It has to be worked out on loading, from the width
    // and the window: 2880 / 10 = 288.
    EXPECT_EQ(loaded.toFigure(MPoint(1, 1)), MPoint(288, 288));
    // This loads into the object that just held the label "t". Schema 1 has no labels, so loading
    // must set the defaults "x" and "y" and not keep the old one.
    load(loaded, bytes(1, 2880, ""));
    EXPECT_EQ(loaded.xAxisLabel, CString("x"));
    EXPECT_EQ(loaded.yAxisLabel, CString("y"));
    // A schema newer than 2 and a width that is not a number are refused with different
    // exceptions, so a caller can tell a newer file from a damaged one.
    EXPECT_THROW(load(loaded, bytes(3, 2880, "t")), MLoadingFutureVersionException);
    EXPECT_THROW(load(loaded, bytes(2, std::nan(""), "t")), MArchiveCorruptData);

    const MGeometryGraph copy(plane);
    EXPECT_EQ(copy.xAxisLabel, CString("t"));
    EXPECT_EQ(copy.description(0), plane.description(0));
}

// A plane inside a figure is copied with the figure (a choice, a copied question) by its own
// copy, not through its stored form, which leaves its tick kinds and grid steps out.
TEST(GeometryGraph, PlaneInsideAFigureCopiesWhole)
{
    // The two axes get different ranges, tick kinds and steps, so a copy that mixed up x and y
    // would fail.
    auto* plane = new MGeometryGraph(0, 10, 0, 20, 2880, 2880, CString("plane"));
    plane->xTickKind = 2;
    plane->yTickKind = 3;
    plane->xGridStep = 2;
    plane->yGridStep = 5;
    plane->xAxisLabel = CString("t");
    plane->descriptionText = CString("a plane of t");
    MShape figure(plane, CString("figure"));

    const MShape copy(figure);
    ASSERT_EQ(copy.elements.GetCount(), 1);
    // The cast checks that the copy is still a plane and not just a plain shape, and the pointer
    // comparison after it checks that it is a separate object.
    auto* copied = dynamic_cast<MGeometryGraph*>(copy.elementAt(0));
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, plane);
    EXPECT_EQ(copied->xTickKind, 2);
    EXPECT_EQ(copied->yTickKind, 3);
    EXPECT_DOUBLE_EQ(copied->xGridStep, 2);
    EXPECT_DOUBLE_EQ(copied->yGridStep, 5);
    EXPECT_EQ(copied->xAxisLabel, CString("t"));
    EXPECT_EQ(copied->descriptionText, CString("a plane of t"));
    // The scales must come across too: (1, 1) maps to (288, 144) on both planes.
    EXPECT_EQ(copied->toFigure(MPoint(1, 1)), plane->toFigure(MPoint(1, 1)));
}
