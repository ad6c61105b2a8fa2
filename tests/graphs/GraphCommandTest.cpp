// The typed lines of the graph command language: what each command line draws, or the exact
// message it leaves, on a plane from -10 to 10 (or the window a row names).

#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/model/CString.h"
#include "figures/MLineSegment.h"
#include "figures/MPointElement.h"
#include "figures/MSimpleEllipse.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"
#include "figures/MSpiral.h"
#include "graphs/MGeometryGraph.h"
#include "tests/core/RecordingPaintSink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace graph_command_test {

namespace {

// Plots typed lines on fresh planes through plotCommand and checks what comes back: the returned
// element, the error text, the number of top-level elements and the styles. A large table drives
// the main test, which classifies the returned element by its class and child names and compares
// that with the kind its row expects. Later tests look at one property at a time, such as names,
// colour and thickness, the plane's description, mixed numbers and very long input. The function
// and piecewise commands return null even when they draw, so they are judged by the growth of the
// plane or by a recorded layout instead.
constexpr int kPlaneTwips = 2880;

// Both axes get the same limits and the same length, so one unit is equally long across and up and
// a circle comes out round. The default window gives 2880 / 20 = 144 twips per unit. The name "P"
// is what wrappedPrimitive looks for, so the two must change together.
std::unique_ptr<MGeometryGraph> commandPlane(int low = -10, int high = 10)
{
    return std::make_unique<MGeometryGraph>(
        low, high, low, high, kPlaneTwips, kPlaneTwips, 1, 1, 0, 1, CString("P"), 1, 1, 0);
}

// The order matters: the main test uses "<= Drawn::Arc" to pick the shape commands, which must add
// exactly one element. A new shape command belongs before System, and any other new kind after
// Arc.
enum class Drawn
{
    // kindOf also returns this for an element it does not recognise. Rows that expect an element
    // never expect Message, so an unknown element fails the comparison.
    Message,      // null, with the message of the row
    Nothing,      // null, no message, the plane unchanged
    CurveOnly,    // null, no message, new elements on the plane (function and piecewise)
    Segment,
    Rectangle,
    Triangle,
    Circle,
    Ellipse,
    Arc,
    System,
    Shading,
    Curve,
    Inequality,
    Point,
    StraightLine,
};

// The one primitive a shape command wraps in a shape named like the plane.
MGeometryElement* wrappedPrimitive(MGeometryElement* e)
{
    // A null element gives a null cast, so callers may pass the result of a failed lookup without
    // checking it first.
    auto* shape = dynamic_cast<MShape*>(e);
    if (!shape || shape->name != CString("P") || shape->elements.GetCount() != 1)
        return nullptr;
    return shape->elementAt(0);
}

// The drawn line of a shape command: the wrapped primitive, or the arc's curve.
MGeometryElement* shapeCommandLine(MGeometryElement* e)
{
    // An arc comes back as an MSpiral and not as a shape holding one primitive, so it is taken
    // before the general rule and its first child is the line that carries the style.
    if (auto* arc = dynamic_cast<MSpiral*>(e))
        return arc->elementAt(0);
    return wrappedPrimitive(e);
}

// The search can hand back the element it started from when that element bears the name itself.
// The last comparison rules this out, so only a name found below the element counts.
bool hasChildNamed(MGeometryElement* e, const char* name)
{
    auto* shape = dynamic_cast<MShape*>(e);
    return shape && MShape::findElement(shape, CString(name), 0) && MShape::findElement(shape, CString(name), 0) != e;
}

// Sorts from the most specific evidence to the least: the wrapped primitive, then the element's
// own class, then the names of its children, then its contents. Moving a broad test such as the
// one for polylines further up could claim elements that a later test should name.
Drawn kindOf(MGeometryElement* e)
{
    MGeometryElement* primitive = wrappedPrimitive(e);
    if (dynamic_cast<MSimpleLineSegment*>(primitive))
        return Drawn::Segment;
    if (auto* polygon = dynamic_cast<MSimplePolygon*>(primitive)) {
        MPoint p;
        int n = 0;
        // The corner count is found by asking for rising indexes until getPoint refuses one, so n
        // ends as the number of points: 4 for a rectangle, 3 for a triangle.
        while (polygon->getPoint(n, p))
            ++n;
        return n == 4 ? Drawn::Rectangle : n == 3 ? Drawn::Triangle : Drawn::Message;
    }
    if (auto* ellipse = dynamic_cast<MSimpleEllipse*>(primitive)) {
        const MIntRect r = ellipse->boundingRect(MIntPoint(0, 0));
        // The rectangle's top is the larger value, so the height is top minus bottom. Sides are
        // whole numbers, and a difference of up to 2 is taken as rounding. On the default window
        // radii 3 and 2 span about 6 * 144 = 864 by 4 * 144 = 576, far outside that tolerance.
        return std::abs((r.right - r.left) - (r.top - r.bottom)) <= 2 ? Drawn::Circle : Drawn::Ellipse;
    }
    if (dynamic_cast<MSpiral*>(e))
        return Drawn::Arc;
    if (dynamic_cast<MLineSegment*>(e))
        return Drawn::StraightLine;
    // Systems and inequalities both have a "Shading" child, so the absence of "Boundary" is part
    // of what marks a system.
    if (hasChildNamed(e, "Curve Group") && hasChildNamed(e, "Shading") && !hasChildNamed(e, "Boundary"))
        return Drawn::System;
    if (hasChildNamed(e, "Boundary") && hasChildNamed(e, "Shading"))
        return Drawn::Inequality;
    auto* shape = dynamic_cast<MShape*>(e);
    if (shape && shape->elements.GetCount() == 1 && dynamic_cast<MPointElement*>(shape->elementAt(0)))
        return Drawn::Point;
    // The area of shadebetween is recognised by a polygon as first child with alpha 64, about a
    // quarter opaque. A change to that opacity in the graph code has to be repeated here.
    if (shape && shape->elementCount() > 0 && dynamic_cast<MSimplePolygon*>(shape->elementAt(0))
        && shape->elementAt(0)->style.color.alpha() == 64)
        return Drawn::Shading;
    // Comes last because it accepts a shape with a polyline whatever else the shape holds.
    if (shape && shape->hasPolyLine())
        return Drawn::Curve;
    return Drawn::Message;
}

// One row of the table. The defaults stand for a line that succeeds without a message on the usual
// window at thickness 1, so a row spells out just what differs.
struct CommandCase
{
    const char* line;
    Drawn drawn;
    // Compared for successful rows too, where the empty default demands that the error text be
    // empty.
    const char* message = "";
    // These limits apply to both axes.
    int low = -10;
    int high = 10;
    double thickness = 1.0;
    int width = 0; // of a shape command's line, checked when set
};

// Passed as a thickness to the ellipse row, which expects width 20, the same width that thickness
// 1.0 gives.
const double kNaN = std::nan("");

// Expected widths are 20 times the thickness: 0.65 gives 13 and 1.5 gives 30. Commands match by
// their opening letters, so "circles(" draws a circle and "arcsin(x)" is answered as a faulty arc.
// Off-graph rows follow from the extent: circle(2, 1, 3) reaches x = 5 and leaves the window -2 to
// 4, while the arc of radius 10 from 30 to 60 degrees runs between 5 and 8.66 on both axes and
// fits 5 to 10. A radius of 10^300 is still a finite double and goes off the graph, but 10^400
// overflows and cannot be approximated.
const CommandCase kCommandCases[] = {
    // line
    { "line(0, 0, 3, 4)", Drawn::Segment, "", -10, 10, 1.0, 20 },
    { "line(0, 0, 3, 4)", Drawn::Segment, "", -10, 10, 2.0, 40 },
    { "  Line( 0 , 0 , 3 , 4 )  ", Drawn::Segment },
    { "line(1, 2, 3)", Drawn::Message, "line(x1, y1, x2, y2)\nExactly four values required." },
    { "line(1, 2, 3, foo(", Drawn::Message, "line(x1, y1, x2, y2)\nExactly four values required." },
    { "line(1, 2, 3, 4, 5)", Drawn::Message, "line(x1, y1, x2, y2)\nExactly four values required." },
    { "line(1,,2,3)", Drawn::Message, "line(x1, y1, x2, y2)\nExactly four values required." },
    { "line(1, 2, 3, x)", Drawn::Message, "Could not approximate x" },
    { "line(1, 2, 3, 1/0)", Drawn::Message, "Could not approximate 1 / 0" },
    { "line(1, 2, 3, x&)", Drawn::Message, "Invalid expression ' x&'" },
    { "line(11, 0, 1, 1)", Drawn::Message, "First point is not on graph" },
    { "line(0, 0, 1, -10.5)", Drawn::Message, "Second point is not on graph" },
    { "line(-10, -10, 10, 10)", Drawn::Segment }, // bounds included
    // rect
    { "rect(0, 0, 2, 1)", Drawn::Rectangle, "", -10, 10, 0.65, 13 },
    { "RECTANGLE(0, 0, 2, 1)", Drawn::Rectangle },
    { "rect(0, 0, 2)", Drawn::Message, "rect(xCorner1, yCorner1, xCorner2, yCorner2)\nExactly four values required." },
    { "rect(0, 12, 2, 1)", Drawn::Message, "First point is not on graph" },
    { "rect(0, 0, 2, 12)", Drawn::Message, "Second point is not on graph" },
    // triangle
    { "triangle(0, 0, 4, 0, 0, 3)", Drawn::Triangle, "", -10, 10, 1.5, 30 },
    { "triangle(0, 0, 4, 0)", Drawn::Message, "triangle(x1, y1, x2, y2, x3, y3)\nExactly six values required." },
    { "triangle(20, 0, 4, 0, 0, 3)", Drawn::Message, "First point is not on graph" },
    { "triangle(0, 0, 40, 0, 0, 3)", Drawn::Message, "Second point is not on graph" },
    { "triangle(0, 0, 4, 0, 0, 30)", Drawn::Message, "Third point is not on graph" },
    // circle
    { "circle(2, 1, 3)", Drawn::Circle, "", -10, 10, 2.0, 40 },
    { "Circle(0,0,1)", Drawn::Circle },
    { "circles(0,0,1)", Drawn::Circle },
    { "circle(0, 0, sqrt(4))", Drawn::Circle },
    { "circle(0, 0)", Drawn::Message, "circle(xCenter, yCenter, radius)\nExactly three values required." },
    { "circle(20, 0, 1)", Drawn::Message, "Center is not on graph" },
    { "circle(0, 0, 0)", Drawn::Message, "Radius must be positive" },
    { "circle(0, 0, -2)", Drawn::Message, "Radius must be positive" },
    { "circle(2, 1, 3)", Drawn::Message, "Circle goes off graph", -2, 4 },
    { "circle(0, 0, 10^300)", Drawn::Message, "Circle goes off graph" },
    { "circle(0, 0, 10^400)", Drawn::Message, "Could not approximate 10 ^ 400" },
    // ellipse
    { "ellipse(0, 0, 3, 2)", Drawn::Ellipse, "", -10, 10, kNaN, 20 }, // no number: as typed
    { "ellipse(0, 0, 3)", Drawn::Message, "ellipse(xCenter, yCenter, xRadius, yRadius)\nExactly four values required." },
    { "ellipse(0, 11, 3, 2)", Drawn::Message, "Center is not on graph" },
    { "ellipse(0, 0, 0, 2)", Drawn::Message, "Radii must be positive" },
    { "ellipse(0, 0, 3, -2)", Drawn::Message, "Radii must be positive" },
    { "ellipse(5, 0, 6, 2)", Drawn::Message, "Ellipse goes off graph" },
    // arc
    { "arc(0, 0, 3, 0, 90)", Drawn::Arc, "", -10, 10, 2.0, 40 },
    { "arc(0, 0, 10, 30, 60)", Drawn::Arc, "", 5, 10 }, // the centre is not tested
    { "arc(0, 0, 3, 0, 10^9)", Drawn::Arc }, // turns past the first draw nothing new
    { "arcsin(x)", Drawn::Message, "arc(xCenter, yCenter, radius, startAngle, endAngle)\nExactly five values required." },
    { "arc(0, 0, -3, 0, 90)", Drawn::Message, "Radius must be positive" },
    { "arc(0, 0, 3, 30, 30)", Drawn::Message, "Internal error" },
    { "arc(8, 8, 5, 0, 90)", Drawn::Message, "Arc goes off graph" },
    { "arc(0, 0, 10^300, 0, 90)", Drawn::Message, "Arc goes off graph" },
    // system
    { "system(y < 2x, y > -x)", Drawn::System },
    { "SYSTEM( y < 2x , y > -x , x < 5 )", Drawn::System },
    { "system(y < 2x)", Drawn::Message, "system(inequality1, inequality2, ...)\nTwo or more inequalities required." },
    { "system(y < 2x, foo)", Drawn::Message, "'foo' contains an error" },
    { "system(y < 2x, y > -x", Drawn::Message, "system(inequality1, inequality2, ...)" },
    { "system(y < x + y, y > 0)", Drawn::Message,
        "Unable to draw that system.\nBoundaries must be functions of x or vertical lines like x < 4." },
    // function
    { "function(x^2, x > 0)", Drawn::CurveOnly },
    { "function(x^2)", Drawn::Message, "function(expression, domain)" },
    { "function(x^2, x)", Drawn::Message, "function(expression, domain)" },
    // A comma inside the expression splits it: "max(x" is no expression.
    { "function(max(x, 1), x > 0)", Drawn::Message, "function(expression, domain)" },
    { "Function(x^2, x > 0)", Drawn::Message, "Can not read 'Function(x^2, x > 0)' as math" }, // case-exact
    // piecewise
    { "piecewise [x] if [x < 0], [x^2] if [x >= 0]", Drawn::CurveOnly },
    { "[piecewise function [2x] if [x < 1], [3] if [x >= 1]]", Drawn::CurveOnly },
    { "piecewise [x] if", Drawn::Message, "piecewise [func1] if [cond1], [func2] if [cond2], ..." },
    { "Piecewise [x] if [x < 0], [x^2] if [x >= 0]", Drawn::Message,
        "Can not read 'Piecewise [x] if [x < 0], [x^2] if [x >=...' as math" }, // case-exact too
    // shadebetween
    { "shadebetween(e^-xx, 0, -3, 0)", Drawn::Shading },
    { "ShadeBetween(x^2, 4)", Drawn::Shading },
    { "shadebetween(x = y^2, x = 4)", Drawn::Shading },
    { "shadebetween(x^2, x = y^2)", Drawn::Message, "Both parts must be a function of x, or both a function of y" },
    { "shadebetween(x^2)", Drawn::Message,
        "ShadeBetween(func1, func2, [start, stop])\nExactly two expressions/equations required.  Start and stop are "
        "optional." },
    { "shadebetween(x^2, 1, 2)", Drawn::Message,
        "ShadeBetween(func1, func2, [start, stop])\nExactly two expressions/equations required.  Start and stop are "
        "optional." },
    { "shadebetween(x^2, 1", Drawn::Message, "ShadeBetween(func1, func2, [start, stop])" },
    { "shadebetween(x < 1, 1)", Drawn::Message, "First parameter must be an expression or equation" },
    { "shadebetween(x, y < 1)", Drawn::Message, "Second parameter must be an expression or equation" },
    { "shadebetween(x + y, 1)", Drawn::Message, "Too many variables" },
    { "shadebetween(x^2 = x + y, 1)", Drawn::Message, "Isolate x or y on one side" },
    { "shadebetween(y = x + z, 1)", Drawn::Message, "Too many variables in first parameter" },
    { "shadebetween(x, y = x + z)", Drawn::Message, "Too many variables in second parameter" },
    { "shadebetween(x, 1, x&, 3)", Drawn::Message, "Invalid expression 'x&'" },
    { "shadebetween(x, 1, 0, z)", Drawn::Message, "Could not approximate 'z'" },
    { "shadebetween(x, 1, 20, 30)", Drawn::Message, "Unable to shade that system" },
    // plain math objects
    { "y = x^2 - 1", Drawn::Curve },
    { "x^2", Drawn::Curve },
    { "x = 3", Drawn::Curve }, // as a function of y
    { "2x + 3y = 6", Drawn::StraightLine },
    { "y < 2x + 1", Drawn::Inequality },
    { "2x + 1 > y", Drawn::Inequality },
    { "x >= 3", Drawn::Inequality },
    { "y < x + y", Drawn::Nothing },
    { "(2, 3)", Drawn::Point },
    { "(1, 2, 3)", Drawn::Nothing },
    { "1 < y < 3", Drawn::Nothing },
    { "", Drawn::Nothing },
};

// Flattens nested shapes depth first into their leaf elements. The groups themselves are left out,
// and the order is that of the children, which lets two drawings of the same line be compared
// index by index.
QList<MGeometryElement*> primitivesOf(const MShape& shape)
{
    QList<MGeometryElement*> found;
    // The loop has no count to go by and ends at the first null that elementAt returns.
    for (int i = 0; MGeometryElement* e = shape.elementAt(i); ++i) {
        if (auto* sub = dynamic_cast<MShape*>(e))
            found += primitivesOf(*sub);
        else
            found << e;
    }
    return found;
}

// Counts top-level elements alone. A shape adds one however many children it holds, which is what
// makes the "before + 1" check for shape commands possible.
int elementTotal(const MShape& plane)
{
    return plane.elements.GetCount();
}

} // namespace

// Builds a new plane for each row, so neither elements nor error text from one line can affect the
// count or message of the next.
TEST(GraphCommands, EachLineDrawsItsKindOrLeavesItsMessage)
{
    for (const CommandCase& c : kCommandCases) {
        SCOPED_TRACE(c.line);
        auto plane = commandPlane(c.low, c.high);
        const int before = elementTotal(*plane);
        // Starts with text in it so that a successful line passes only if plotCommand clears the
        // old message.
        CString error("stale");
        MGeometryElement* e = plane->plotCommand(CString(c.line), 0x00AA00, c.thickness, CString("Line"), error);
        EXPECT_EQ(std::string(error.data()), std::string(c.message));
        switch (c.drawn) {
        case Drawn::Message:
            EXPECT_EQ(e, nullptr);
            EXPECT_EQ(elementTotal(*plane), before);
            break;
        case Drawn::Nothing:
            EXPECT_EQ(e, nullptr);
            EXPECT_EQ(elementTotal(*plane), before);
            break;
        case Drawn::CurveOnly:
            EXPECT_EQ(e, nullptr);
            // The null result says nothing about success here, so the added elements are the
            // evidence that something was drawn.
            EXPECT_GT(elementTotal(*plane), before);
            break;
        default:
            // A failed ASSERT leaves the whole test, so the rows after it are not run. The EXPECT
            // checks let the loop go on.
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(kindOf(e), c.drawn);
            if (c.width > 0) {
                // For shapes other than arcs this also checks that the wrapper is named like the
                // plane, since the lookup returns null otherwise.
                MGeometryElement* line = shapeCommandLine(e);
                ASSERT_NE(line, nullptr);
                EXPECT_EQ(line->style.width, c.width);
            }
            // A shape command adds its one shape; curves may add their marks besides.
            if (c.drawn <= Drawn::Arc)
                EXPECT_EQ(elementTotal(*plane), before + 1);
            else
                EXPECT_GT(elementTotal(*plane), before);
            break;
        }
        // Failing or not, the plane now has content.
        EXPECT_EQ(plane->hasContent, 1);
    }
}

// Runs the six shape commands with a name of their own, which they must not take over. The colour
// has three different bytes, so a swap of channels would show.
TEST(GraphCommands, ShapeLinesAreSolidInTheLineColourAndKeepThePlaneName)
{
    for (const char* line : { "line(0, 0, 3, 4)", "circle(0, 0, 2)", "rect(0, 0, 2, 1)", "triangle(0, 0, 4, 0, 0, 3)",
             "arc(0, 0, 3, 0, 90)", "ellipse(0, 0, 3, 2)" }) {
        SCOPED_TRACE(line);
        auto plane = commandPlane();
        CString error;
        MGeometryElement* e = plane->plotCommand(CString(line), 0x123456, 1.0, CString("ignored"), error);
        ASSERT_NE(e, nullptr) << error.data();
        MGeometryElement* primitive = shapeCommandLine(e);
        ASSERT_NE(primitive, nullptr);
        EXPECT_EQ(primitive->style.packedColor(), 0x123456);
        // The packed colour is compared separately, so full opacity needs its own check.
        EXPECT_EQ(primitive->style.color.alpha(), 255);
        EXPECT_EQ(primitive->style.styleBits & 0xF, 0u); // solid
        EXPECT_NE(e->name, CString("ignored"));
    }
}

// A typed line that draws nothing says why: an operand left out is no 0, and a bracket left
// open draws nothing silently. A blank line is no mistake.
TEST(GraphCommands, ALineThatDrawsNothingSaysWhy)
{
    // Drawing and message are separate columns because a blank line draws nothing and yet leaves
    // no message.
    const struct
    {
        const char* line;
        bool draws;
        const char* error;
    } cases[] = {
        { "y = 2x + 1", true, "" },
        { "  ", false, "" },
        { "y = 2x +", false, "Can not read 'y = 2x +' as math" },
        { "y = (2x + 1", false, "Can not read 'y = (2x + 1' as math" },
        { "y = 2//3", false, "Can not read 'y = 2//3' as math" },
        { "y = 2-/3", false, "Can not read 'y = 2-/3' as math" },
        { "y = x-*2", false, "Can not read 'y = x-*2' as math" },
        { "y = -", false, "Can not read 'y = -' as math" },
        { "y = x + 2 1/2", true, "" },
    };
    for (const auto& c : cases) {
        auto plane = commandPlane();
        CString error;
        MGeometryElement* e = plane->plotCommand(CString(c.line), 0xAA0000, 1.0, CString(), error);
        EXPECT_EQ(e != nullptr, c.draws) << c.line;
        // An error that was never filled may have null data, from which a std::string must not be
        // built, so null is read as empty text.
        EXPECT_EQ(std::string(error.data() ? error.data() : ""), c.error) << c.line;
    }
}

// The counterpart of the shape commands, which keep the plane's name: here the name given to
// plotCommand must end up on the returned element.
TEST(GraphCommands, NamesGoToSystemsShadingAndMathObjectsOnly)
{
    for (const char* line : { "system(y < 2x, y > -x)", "shadebetween(x^2, 4)", "y < 2x + 1", "y = x", "(1, 1)",
             "2x + 3y = 6" }) {
        SCOPED_TRACE(line);
        auto plane = commandPlane();
        CString error;
        MGeometryElement* e = plane->plotCommand(CString(line), 0xAA0000, 1.0, CString("My line"), error);
        ASSERT_NE(e, nullptr) << error.data();
        EXPECT_EQ(e->name, CString("My line"));
    }
    // An empty name replaces the element's own ("Inequality").
    auto plane = commandPlane();
    CString error;
    MGeometryElement* e = plane->plotCommand(CString("y < 1"), 0xAA0000, 1.0, CString(), error);
    ASSERT_NE(e, nullptr);
    // An empty name is applied like any other and does not mean "keep the default".
    EXPECT_TRUE(e->name.IsEmpty());
}

TEST(GraphCommands, MathObjectsTakeTheLineColourAndThickness)
{
    auto plane = commandPlane();
    CString error;
    // The cast turns both a null result and an element of another class into null, so the one
    // assertion below covers both.
    auto* e = dynamic_cast<MShape*>(plane->plotCommand(CString("y = x^2"), 0x00FF00, 2.0, CString(), error));
    ASSERT_NE(e, nullptr);
    // The same line at thickness 1 serves as the measure, so the test needs no fixed widths for
    // the primitives a curve is made of.
    auto reference = commandPlane();
    auto* plain = dynamic_cast<MShape*>(reference->plotCommand(CString("y = x^2"), 0x00FF00, 1.0, CString(), error));
    ASSERT_NE(plain, nullptr);
    const QList<MGeometryElement*> thick = primitivesOf(*e), thin = primitivesOf(*plain);
    ASSERT_FALSE(thick.isEmpty());
    // Equal sizes are required before the loop, which pairs primitives by index and would
    // otherwise read past the end of the shorter list.
    ASSERT_EQ(thick.size(), thin.size());
    for (int i = 0; i < thick.size(); ++i) {
        EXPECT_EQ(thick[i]->style.width, 2 * thin[i]->style.width);
        EXPECT_EQ(thick[i]->style.packedColor(), 0x00FF00);
    }
}

TEST(GraphCommands, ShapeLinesDescribeThePlaneAndCurvesThroughACopyDoNot)
{
    auto plane = commandPlane();
    CString error;
    ASSERT_NE(plane->plotCommand(CString("circle(2, 1, 3)"), 0, 1.0, CString(), error), nullptr);
    ASSERT_NE(plane->plotCommand(CString("arc(0, 0, 2.5, 0, 90)"), 0, 1.0, CString(), error), nullptr);
    // Taken after both shape commands, as the state that the function and piecewise lines must
    // leave untouched.
    const std::string text = plane->descriptionText.data();
    EXPECT_NE(text.find("a circle centered at (2, 1) with radius 3"), std::string::npos) << text;
    EXPECT_NE(text.find("an arc of a circle centered at (0, 0) with radius 2.5, from 0 to 90 degrees"),
        std::string::npos)
        << text;
    plane->plotCommand(CString("function(x^2, x > 0)"), 0, 1.0, CString(), error);
    plane->plotCommand(CString("piecewise [x] if [x < 0]"), 0, 1.0, CString(), error);
    // Compares the whole text, so even a short addition by either line fails.
    EXPECT_EQ(std::string(plane->descriptionText.data()), text);
}

TEST(GraphCommands, FailingLineStillMarksAnEmptyPlaneAsHavingContent)
{
    // This constructor leaves hasContent at 0, which is asserted first; otherwise the later check
    // for 1 would prove nothing about the failing command.
    MGeometryGraph plane(-5, 5, -5, 5, kPlaneTwips, kPlaneTwips, CString("P"));
    ASSERT_EQ(plane.hasContent, 0);
    CString error;
    EXPECT_EQ(plane.plotCommand(CString("circle(0, 0, -1)"), 0, 1.0, CString(), error), nullptr);
    EXPECT_EQ(plane.hasContent, 1);
    // rfind with position 0 can match only at the very start, so this tests that the description
    // begins with these words.
    EXPECT_EQ(std::string(plane.descriptionText.data()).rfind("A coordinate plane", 0), 0u);
}

// Measures growth from a count taken before the command, because the new plane already has
// elements of its own.
TEST(GraphCommands, FunctionDrawsOnlyTheNewCurveOntoThePlane)
{
    auto plane = commandPlane();
    const int before = elementTotal(*plane);
    CString error;
    EXPECT_EQ(plane->plotCommand(CString("function(x^2, x > 0)"), 0xAA0000, 1.0, CString(), error), nullptr);
    EXPECT_TRUE(error.IsEmpty());
    // Axes and grid are not copied back: only the half parabola and its open end.
    const int added = elementTotal(*plane) - before;
    EXPECT_GE(added, 1);
    EXPECT_LE(added, 4);
}

// A piecewise line reads each piece and condition as typed math does: a mixed number (2 1/2)
// draws as the number it is, and every other blank is dropped as before.
TEST(GraphCommands, PiecewiseReadsItsMathAsTypedMathDoes)
{
    // Plots the command on a plane of its own, lays that plane out into a recording sink and
    // returns the recorded lines. Comparing the result for two spellings shows whether they draw
    // the same thing, without stating a single coordinate.
    auto drawnCurves = [](const char* command) {
        auto plane = commandPlane();
        CString error;
        // The returned pointer is not used: piecewise gives null even when it draws, so the error
        // text is what reports failure.
        plane->plotCommand(CString(command), 0xAA0000, 1.0, CString(), error);
        EXPECT_TRUE(error.IsEmpty()) << command;
        MDrawContext context;
        context.setTwipsMapping(0, 1.0);
        RecordingPaintSink sink;
        // The sink has to be in place before layout runs, since the calls are collected during it.
        context.setPaintSink(&sink);
        MIntPoint pen(0, 0);
        MLayoutBox box;
        plane->layout(&box, &context, &pen, 0);
        std::vector<QPolygonF> curves;
        for (const RecordingPaintSink::Call& call : sink.calls) {
            if (call.kind == RecordingPaintSink::Call::Polyline || call.kind == RecordingPaintSink::Call::Line)
                curves.push_back(call.transform.map(call.points));
        }
        return curves;
    };
    // A whole number before a proper fraction is a mixed number: 2 1/2 is 5/2, and -1 1/4 is -5/4,
    // the sign covering both parts. Elsewhere the blank just disappears: "1 2" becomes 12, and "2
    // 3/2" becomes 23/2 because 3/2 is not a proper fraction.
    const struct
    {
        const char* typed;
        const char* same;
    } cases[] = {
        { "piecewise [x + 2 1/2] if [x < 1 1/2], [-1 1/4] if [x >= 1 1/2]",
            "piecewise [x + 5/2] if [x < 3/2], [-5/4] if [x >= 3/2]" },
        { "piecewise [2 x] if [x < 1 2], [1 2] if [x >= 1 2]", "piecewise [2x] if [x < 12], [12] if [x >= 12]" },
        { "piecewise [x + 2 3/2] if [x < 0]", "piecewise [x + 23/2] if [x < 0]" },
    };
    for (const auto& c : cases) {
        const std::vector<QPolygonF> typed = drawnCurves(c.typed);
        // Two empty lists would compare equal, so the typed form must first be shown to draw.
        EXPECT_FALSE(typed.empty()) << c.typed;
        EXPECT_EQ(typed, drawnCurves(c.same)) << c.typed;
    }
}

TEST(GraphCommands, LinesOfAnyLengthEndWithAMessage)
{
    std::string sum = "x";
    // Grows by two characters a turn from a single "x", so it stops at 5001 characters with an "x"
    // at the end: a well-formed sum whose one difficulty is its length.
    while (sum.size() < 5000)
        sum += "+x";
    // Three thousand brackets that are never closed, to test deep nesting apart from sheer length.
    std::string nested(3000, '(');
    // The plain sum is quoted back cut to its first 40 characters and three dots. The commands
    // answer with their usage text instead, and for line and circle with the required count as
    // well, even though the line here has four values.
    const struct
    {
        std::string line;
        const char* message;
    } cases[] = {
        { sum, "Invalid expression 'x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+...'" },
        { "line(0, 0, 1, " + sum + ")", "line(x1, y1, x2, y2)\nExactly four values required." },
        { "system(y < " + sum + ", y > 0)", "system(inequality1, inequality2, ...)" },
        { "function(" + sum + ", x > 0)", "function(expression, domain)" },
        { "piecewise [" + sum + "] if [x > 0]", "piecewise [func1] if [cond1], [func2] if [cond2], ..." },
        { "shadebetween(" + sum + ", 1)", "ShadeBetween(func1, func2, [start, stop])" },
        { "circle(" + nested + ")", "circle(xCenter, yCenter, radius)\nExactly three values required." },
    };
    for (const auto& c : cases) {
        // Keeps the trace of a failure readable by showing the first 30 characters of a line that
        // runs to thousands.
        SCOPED_TRACE(c.line.substr(0, 30));
        auto plane = commandPlane();
        CString error;
        EXPECT_EQ(plane->plotCommand(CString(c.line.c_str()), 0, 1.0, CString(), error), nullptr);
        EXPECT_EQ(std::string(error.data()), std::string(c.message));
    }
}

} // namespace graph_command_test
