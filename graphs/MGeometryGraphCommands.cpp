// The graph command language: the lines a teacher types to draw on a custom question's
// plane. A line is a named command (line, rect, triangle, circle, ellipse, arc, system,
// function, piecewise, shadebetween) or a plain math object graphed as such. The text is
// typed by hand, so every number is checked before it places or sizes anything, and a line
// longer than kMaxCommandLength is not read at all: it gets the message of a call that does
// not parse.

#include "graphs/MGeometryGraph.h"

#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/model/CStringArray.h"
#include "core/util/TextPredicates.h"
#include "core/util/TextUtils.h"
#include "figures/MLineSegment.h"
#include "figures/MPointElement.h"
#include "figures/MSimpleEllipse.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"
#include "figures/MSpiral.h"
#include "graphs/MPiecewiseFunction.h"
#include "graphs/MUserGraphElement.h"
#include "graphs/PlaneDescription.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MMathObject.h"
#include "math/objects/MOrderedPair.h"
#include "math/tree/ExpressionUtils.h"
#include "math/tree/MExpression.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Width given to the named shapes before the teacher's thickness scales it.
constexpr int kCommandLineWidth = 20;
constexpr int kCommandShadeAlpha = 50;
constexpr int kShadeBetweenAlpha = 64;
// Smallest step handed to the plotters of functions, inequalities and systems.
constexpr double kCommandMinStep = 0.01;

// A text of exactly kMaxCommandLength bytes is still read. The length is that of the text handed
// in: calls are measured after trimming, piecewise after its blanks are dropped, and plain math as
// typed.
bool isReadableCommand(const CString& text)
{
    return text.GetLength() <= MGeometryGraph::kMaxCommandLength;
}

CString trimmedCommand(const CString& command)
{
    CString text(command);
    text.Trim(' ');
    return text;
}

// Every tick kind other than 3 means degrees. Callers must pass the tick kind of the axis that
// carries the variable, or trigonometric curves come out in the wrong unit.
int angleUnitOfAxis(int tickKind)
{
    return tickKind == 3 ? MExpression::Radians : MExpression::Degrees;
}

// The name and top-level arguments of a call; an empty name when the text is no valid call or
// too long to read. A split that fails leaves no arguments.
CString readCommandCall(const CString& text, CStringArray& arguments)
{
    // Cleared first so that no early return leaves arguments of an earlier call behind.
    arguments.RemoveAll();
    if (!isReadableCommand(text))
        return CString();
    CString message;
    const CString name = validateFunctionCall(text, message);
    // The name is returned even when the split fails. The caller then sees a known command with
    // zero arguments and answers with its message about the number of values.
    if (!name.IsEmpty())
        splitTopLevelList(text, arguments, message);
    return name;
}

// The first bytes of an over-long line for its message, never cutting a UTF-8 character.
CString commandOpening(const CString& text)
{
    int n = std::min(text.GetLength(), 40);
    // Steps back while the first byte left out is a continuation byte (10xxxxxx). If a three-byte
    // character fills bytes 39 to 41, n goes from 40 to 39 and the whole character is left out. A
    // text of 40 bytes or fewer skips the loop and comes back whole.
    while (n > 0 && n < text.GetLength() && (static_cast<unsigned char>(text.GetAt(n)) & 0xC0) == 0x80)
        --n;
    return text.Left(n);
}

// The text as an inequality. A text without an order sign reads as 0 <= 0, which is no
// inequality the teacher typed.
bool readsAsInequality(const CString& text, MInequality& out)
{
    // The blanks are removed only from this copy, for the sign test; the parser below gets the
    // text as typed.
    CString signs(text);
    signs.Remove(' ');
    // The search starts at the second character, so a sign needs something to its left: "x<4"
    // passes and "<4" does not. On this return out is left untouched.
    if (signs.GetLength() < 2 || signs.Mid(1).FindOneOf("<>") < 0)
        return false;
    out = MInequality(text.data());
    return out.isValid();
}

// The piecewise command without its blanks, each bracket group's math dropping them as typed
// math does: a mixed number (2 1/2) keeps its one blank.
CString piecewiseBlanksDropped(const CString& command)
{
    CString out;
    const int n = command.GetLength();
    int depth = 0;
    int groupStart = -1;
    for (int i = 0; i < n; ++i) {
        const char c = command.GetAt(i);
        // The depth changes inside the conditions, so only the outermost brackets take these
        // branches. In "[a[b]c]" the depth runs 1, 2, 1, 0 and "a[b]c" is copied once, as one
        // group, at the last bracket. Inner characters match no branch and reach the output only
        // through that group.
        if (c == '[' && depth++ == 0) {
            groupStart = i + 1;
            out += c;
        } else if (c == ']' && depth > 0 && --depth == 0) {
            CString group = command.Mid(groupStart, i - groupStart);
            MExpression::removeBlanks(group);
            out += group;
            out += c;
        } else if (depth == 0 && c != ' ') {
            // Outside brackets every blank goes. A closing bracket with no partner also lands here
            // and is kept, so the parser still sees it.
            out += c;
        }
    }
    // A bracket was never closed. Its "[" is already in the output, so only the text after it is
    // added, and the result stays unclosed for the parser to judge.
    if (depth > 0) {
        CString rest = command.Mid(groupStart);
        rest.Remove(' ');
        out += rest;
    }
    return out;
}

// The index must exist, so callers check the number of arguments first.
CString trimmedArgument(const CStringArray& arguments, int index)
{
    CString text(arguments[index]);
    text.Trim(' ');
    return text;
}

} // namespace

// ---------------------------------------------------------------- entry points

MGeometryElement* MGeometryGraph::plotUserElement(MUserGraphElement& element, CString& errorText)
{
    markContent();
    MGeometryElement* drawn = plotCommand(element.command, element.color, element.thickness, element.name, errorText);
    // Stored even when null, so the element does not keep pointing at a drawing from an earlier
    // plot. Null alone does not mean failure: function and piecewise commands draw without
    // returning an element, and errorText tells the two apart.
    element.setElement(drawn);
    element.errorText = errorText;
    return drawn;
}

// Offers the line to each kind of command in turn, with plain math last. Each stage clears
// errorText and then ends in one of three ways: it draws, it claims the line and leaves a message,
// or it returns nothing with an empty message, which passes the line on. A new stage must keep to
// this, or later stages will read lines that were already refused.
MGeometryElement* MGeometryGraph::plotCommand(
    const CString& command, int color, double thickness, const CString& name, CString& errorText)
{
    markContent();
    errorText = CString();
    // Bounded once here, before any stage scales a line width by it.
    thickness = MUserGraphElement::boundedThickness(thickness);

    if (MGeometryElement* e = plotShapeCommand(command, color, thickness, errorText))
        return e;
    // The line was a shape command with a bad value. Going on would let a later stage read the
    // same text as something else and lose the message.
    if (!errorText.IsEmpty())
        return nullptr;
    if (MGeometryElement* e = systemCommand(command, color, thickness, name, errorText))
        return e;
    if (!errorText.IsEmpty())
        return nullptr;
    // True means drawn, false with a message means refused; both end the search. The curve may
    // consist of several elements, so there is no single one to return.
    if (functionCommand(command, color, thickness, errorText) || !errorText.IsEmpty())
        return nullptr;
    if (piecewiseCommand(command, color, thickness, errorText) || !errorText.IsEmpty())
        return nullptr;
    if (MGeometryElement* e = shadeBetweenCommand(command, color, thickness, name, errorText))
        return e;
    if (!errorText.IsEmpty())
        return nullptr;

    // Checked before parsing, so an over-long line that no command claimed never reaches the math
    // parser.
    if (!isReadableCommand(command)) {
        errorText.Format("Invalid expression '%s...'", commandOpening(command).data());
        return nullptr;
    }
    MMathObject object;
    object.parse(command);
    MGeometryElement* e = plotMathObject(object, color, thickness);
    if (e) {
        e->setName(name);
    } else if ((object.isInvalid() || (object.fancyText() && object.fancyText()->isUnparsedStyle()))
        && !trimmedCommand(command).IsEmpty()) {
        // A line that cannot be read says so, or the teacher takes a missing graph for a right one.
        const CString opening = commandOpening(command);
        errorText.Format("Can not read '%s%s' as math", opening.data(),
            opening.GetLength() < command.GetLength() ? "..." : "");
    }
    // Math that parses but has no graph, and a blank line, return null with no message.
    return e;
}

// ---------------------------------------------------------------- shape commands

MGeometryElement* MGeometryGraph::plotShapeCommand(
    const CString& command, int color, double thickness, CString& errorText)
{
    using Handler = MGeometryElement* (MGeometryGraph::*)(int, const double*, int, double, CString&);
    // Ties a command word to its handler. The handlers share one signature so that a single call
    // can serve them all.
    struct ShapeCommand
    {
        const char* prefix;
        Handler handler;
    };
    // The first prefix wins: "rectangle(...)" is rect, and anything beginning "arc" is arc.
    static const ShapeCommand kShapeCommands[] = {
        { "line", &MGeometryGraph::lineCommand },
        { "rect", &MGeometryGraph::rectCommand },
        { "triangle", &MGeometryGraph::triangleCommand },
        { "circle", &MGeometryGraph::circleCommand },
        { "ellipse", &MGeometryGraph::ellipseCommand },
        { "arc", &MGeometryGraph::arcCommand },
    };

    errorText = CString();
    const CString text = trimmedCommand(command);
    Handler handler = nullptr;
    for (const ShapeCommand& c : kShapeCommands) {
        if (hasPrefix(text, CString(c.prefix), false)) {
            handler = c.handler;
            break;
        }
    }
    // No shape word begins the text. The empty errorText tells plotCommand to try the next stage.
    if (!handler)
        return nullptr;

    CStringArray arguments;
    int count = 0;
    std::unique_ptr<double[]> values;
    // When the call cannot be read, count stays 0 and values stays null. The handler still runs,
    // and its count test turns that into the usage message.
    if (!readCommandCall(text, arguments).IsEmpty()) {
        count = arguments.GetSize();
        int evaluated = 0;
        values = parseNumberList(text, evaluated, errorText, angleUnitOfAxis(xTickKind));
    }
    // The array belongs to this method and is freed on return, so a handler may read it only
    // during the call.
    return (this->*handler)(count, values.get(), color, thickness, errorText);
}

// Last step of the straight-edged shapes, circles and ellipses: styles the primitive, wraps it in
// a shape and describes it. Callers must finish their checks first, because the description is
// extended here at once.
MGeometryElement* MGeometryGraph::addShapeCommandElement(
    MGeometryElement* primitive, int color, double thickness, const CString& descriptionItem)
{
    // The base width has to be set before it is scaled; the other way round it would overwrite the
    // teacher's thickness.
    primitive->style.setWidth(kCommandLineWidth).setColor(color, 255).scaleWidth(thickness).setLineStyle(0);
    auto* shape = new MShape(primitive, name);
    appendToDescription(descriptionItem, 0);
    return addPlaneElement(shape);
}

MGeometryElement* MGeometryGraph::lineCommand(
    int count, const double* v, int color, double thickness, CString& errorText)
{
    // The count is tested before v, because a call that could not be read arrives with count 0 and
    // a null v and should get the usage text.
    if (count != 4) {
        errorText = "line(x1, y1, x2, y2)\nExactly four values required.";
        return nullptr;
    }
    // The number of arguments is right but there are no values; errorText stays as parseNumberList
    // left it.
    if (!v)
        return nullptr;
    if (!containsXY(v[0], v[1])) {
        errorText = "First point is not on graph";
        return nullptr;
    }
    if (!containsXY(v[2], v[3])) {
        errorText = "Second point is not on graph";
        return nullptr;
    }
    return addShapeCommandElement(new MSimpleLineSegment(v[0], v[1], v[2], v[3], CString()), color, thickness,
        CString("a line segment from ") + pointText(v[0], v[1]) + " to " + pointText(v[2], v[3]));
}

MGeometryElement* MGeometryGraph::rectCommand(
    int count, const double* v, int color, double thickness, CString& errorText)
{
    if (count != 4) {
        errorText = "rect(xCorner1, yCorner1, xCorner2, yCorner2)\nExactly four values required.";
        return nullptr;
    }
    if (!v)
        return nullptr;
    // Only the two typed corners are tested; the other two reuse their x and y values.
    if (!containsXY(v[0], v[1])) {
        errorText = "First point is not on graph";
        return nullptr;
    }
    if (!containsXY(v[2], v[3])) {
        errorText = "Second point is not on graph";
        return nullptr;
    }
    auto* polygon = new MSimplePolygon(0, CString());
    // The corners go round the outline, changing one coordinate at a time. rect(1, 2, 5, 4) gives
    // (1,2), (5,2), (5,4), (1,4); another order could make the sides cross.
    polygon->addPoint(v[0], v[1]);
    polygon->addPoint(v[2], v[1]);
    polygon->addPoint(v[2], v[3]);
    polygon->addPoint(v[0], v[3]);
    return addShapeCommandElement(polygon, color, thickness,
        CString("a rectangle with opposite corners at ") + pointText(v[0], v[1]) + " and " + pointText(v[2], v[3]));
}

MGeometryElement* MGeometryGraph::triangleCommand(
    int count, const double* v, int color, double thickness, CString& errorText)
{
    if (count != 6) {
        errorText = "triangle(x1, y1, x2, y2, x3, y3)\nExactly six values required.";
        return nullptr;
    }
    if (!v)
        return nullptr;
    static const char* const kOffGraph[] = { "First point is not on graph", "Second point is not on graph",
        "Third point is not on graph" };
    for (int i = 0; i < 3; ++i) {
        // Point i sits at v[2i] and v[2i + 1], so the third point is v[4], v[5]. The first one off
        // the plane decides the message.
        if (!containsXY(v[2 * i], v[2 * i + 1])) {
            errorText = kOffGraph[i];
            return nullptr;
        }
    }
    auto* polygon = new MSimplePolygon(0, CString());
    for (int i = 0; i < 3; ++i)
        polygon->addPoint(v[2 * i], v[2 * i + 1]);
    return addShapeCommandElement(polygon, color, thickness,
        CString("a triangle with vertices at ") + pointText(v[0], v[1]) + ", " + pointText(v[2], v[3]) + ", and "
            + pointText(v[4], v[5]));
}

MGeometryElement* MGeometryGraph::circleCommand(
    int count, const double* v, int color, double thickness, CString& errorText)
{
    if (count != 3) {
        errorText = "circle(xCenter, yCenter, radius)\nExactly three values required.";
        return nullptr;
    }
    if (!v)
        return nullptr;
    const double x = v[0], y = v[1], r = v[2];
    if (!containsXY(x, y)) {
        errorText = "Center is not on graph";
        return nullptr;
    }
    // Written as a negated comparison so that a NaN radius is refused too; r <= 0 would let it
    // through.
    if (!(r > 0)) {
        errorText = "Radius must be positive";
        return nullptr;
    }
    // Tests the outermost points in the four axis directions. A circle at (3, 0) with radius 2
    // needs (5,0), (1,0), (3,2) and (3,-2) on the plane.
    if (!containsXY(x + r, y) || !containsXY(x - r, y) || !containsXY(x, y + r) || !containsXY(x, y - r)) {
        errorText = "Circle goes off graph";
        return nullptr;
    }
    // The ellipse takes full extents, not radii, hence the doubling.
    return addShapeCommandElement(new MSimpleEllipse(MPoint(x, y), 2 * r, 2 * r, CString()), color, thickness,
        CString("a circle centered at ") + pointText(x, y) + " with radius " + numberText(r));
}

MGeometryElement* MGeometryGraph::ellipseCommand(
    int count, const double* v, int color, double thickness, CString& errorText)
{
    if (count != 4) {
        errorText = "ellipse(xCenter, yCenter, xRadius, yRadius)\nExactly four values required.";
        return nullptr;
    }
    if (!v)
        return nullptr;
    const double x = v[0], y = v[1], rx = v[2], ry = v[3];
    if (!containsXY(x, y)) {
        errorText = "Center is not on graph";
        return nullptr;
    }
    // Negated for the same reason as in circleCommand: NaN fails both comparisons and is refused.
    if (!(rx > 0) || !(ry > 0)) {
        errorText = "Radii must be positive";
        return nullptr;
    }
    if (!containsXY(x + rx, y) || !containsXY(x - rx, y) || !containsXY(x, y + ry) || !containsXY(x, y - ry)) {
        errorText = "Ellipse goes off graph";
        return nullptr;
    }
    // The vertical extent is passed before the horizontal one, the reverse of the order in the
    // command. Swapping them would turn the ellipse on its side; circleCommand does not show this
    // because its extents are equal.
    return addShapeCommandElement(new MSimpleEllipse(MPoint(x, y), 2 * ry, 2 * rx, CString()), color, thickness,
        CString("an ellipse centered at ") + pointText(x, y) + " with horizontal radius " + numberText(rx)
            + " and vertical radius " + numberText(ry));
}

// Unlike a circle, an arc may have its center off the plane, as long as the drawn part fits. The
// check therefore uses the bounds of the finished curve.
MGeometryElement* MGeometryGraph::arcCommand(
    int count, const double* v, int color, double thickness, CString& errorText)
{
    if (count != 5) {
        errorText = "arc(xCenter, yCenter, radius, startAngle, endAngle)\nExactly five values required.";
        return nullptr;
    }
    if (!v)
        return nullptr;
    const double x = v[0], y = v[1], r = v[2], from = v[3], to = v[4];
    if (!(r > 0)) {
        errorText = "Radius must be positive";
        return nullptr;
    }
    // Past a whole turn the arc only draws the same circle again, while the curve would grow a
    // piece per quarter turn without bound: one turn is the same picture.
    const double drawnTo = std::fabs(to - from) > 360 ? from + (to > from ? 360 : -360) : to;
    // Start and end radius are the same, which makes the spiral a circular arc. The unique_ptr
    // frees it on the error returns below.
    auto arc = std::make_unique<MSpiral>(from, drawnTo, r, r, name);
    // Must come before getBounds, so that the bounds are those of the arc at its typed center.
    arc->translate(x, y);
    int left = 0, right = 0, bottom = 0, top = 0;
    if (!arc->getBounds(MIntPoint(0, 0), left, right, bottom, top, 0)) {
        errorText = "Internal error";
        return nullptr;
    }
    // Two opposite corners are enough to place the whole bounding box.
    if (!containsXY(left, bottom) || !containsXY(right, top)) {
        errorText = "Arc goes off graph";
        return nullptr;
    }
    arc->style.setWidth(kCommandLineWidth).setColor(color, 255).scaleWidth(thickness).setLineStyle(0);
    // Called after the style is complete, so that the pieces of the curve receive the final width
    // and color.
    arc->propagateStyle();
    // Names the end angle the teacher typed, even when the drawn arc was cut to one turn.
    appendToDescription(CString("an arc of a circle centered at ") + pointText(x, y) + " with radius " + numberText(r)
            + ", from " + numberText(from) + " to " + numberText(to) + " degrees",
        0);
    // The arc is added directly, without the MShape wrapper of the other commands. Ownership is
    // released only here, when nothing can fail any more.
    return addPlaneElement(arc.release());
}

// ---------------------------------------------------------------- system and shadebetween

MGeometryElement* MGeometryGraph::systemCommand(
    const CString& command, int color, double thickness, const CString& lineName, CString& errorText)
{
    errorText = CString();
    const CString text = trimmedCommand(command);
    CStringArray arguments;
    const CString callName = readCommandCall(text, arguments);
    if (callName.IsEmpty()) {
        // A text that begins with the word but is no readable call gets the usage line. Other text
        // returns with an empty message and stays open to later stages.
        if (hasPrefix(text, CString("system"), false))
            errorText = "system(inequality1, inequality2, ...)";
        return nullptr;
    }
    // The whole name must match, in either case; unlike the shape words, a longer name that merely
    // begins with "system" is not claimed.
    if (callName.CompareNoCase("system") != 0)
        return nullptr;
    const int n = arguments.GetSize();
    if (n < 2) {
        errorText = "system(inequality1, inequality2, ...)\nTwo or more inequalities required.";
        return nullptr;
    }
    // Sized in advance, because each entry is filled in place and the plotter takes a plain array.
    // The vector has to outlive that call.
    std::vector<MInequality> inequalities(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const CString argument = trimmedArgument(arguments, i);
        // All inequalities are read before anything is drawn, so an error in the last one leaves
        // no half-drawn system.
        if (!readsAsInequality(argument, inequalities[size_t(i)])) {
            errorText.Format("'%s' contains an error", argument.data());
            return nullptr;
        }
    }
    MShape* system = plotSystemOfInequalities(inequalities.data(), n, color, color, color, kCommandShadeAlpha, 1, 1,
        1, kCommandMinStep, 1);
    if (!system) {
        errorText = "Unable to draw that system.\nBoundaries must be functions of x or vertical lines like x < 4.";
        return nullptr;
    }
    // The plotter is not told the thickness; it is applied to the finished shape.
    system->scaleLineWidths(thickness);
    system->setName(lineName);
    return system;
}

MGeometryElement* MGeometryGraph::shadeBetweenCommand(
    const CString& command, int color, double thickness, const CString& lineName, CString& errorText)
{
    errorText = CString();
    const CString text = trimmedCommand(command);
    CStringArray arguments;
    const CString callName = readCommandCall(text, arguments);
    if (callName.IsEmpty()) {
        if (hasPrefix(text, CString("shadebetween"), false))
            errorText = "ShadeBetween(func1, func2, [start, stop])";
        return nullptr;
    }
    if (callName.CompareNoCase("shadebetween") != 0)
        return nullptr;
    const int n = arguments.GetSize();
    // Three arguments are refused, since a start needs a stop.
    if (n != 2 && n != 4) {
        errorText = "ShadeBetween(func1, func2, [start, stop])\nExactly two expressions/equations required.  Start "
                    "and stop are optional.";
        return nullptr;
    }

    // One of the two curves, with the messages that name its parameter, so that a single loop can
    // check both.
    struct Side
    {
        const char* notGraphable;
        const char* tooManyVariables;
        MExpression function;
        // 1 for y as a function of x, 0 for x as a function of y; toGraphableFunction sets it.
        int ofX = 1;
    };
    Side sides[2] = {
        { "First parameter must be an expression or equation", "Too many variables in first parameter", {}, 1 },
        { "Second parameter must be an expression or equation", "Too many variables in second parameter", {}, 1 },
    };
    for (int i = 0; i < 2; ++i) {
        Side& side = sides[i];
        MMathObject object;
        object.parse(arguments[i]);
        if (object.type() != MMathObject::Expression && object.type() != MMathObject::Equation) {
            errorText = side.notGraphable;
            return nullptr;
        }
        CString conversionError;
        if (!object.toGraphableFunction(side.function, side.ofX, &conversionError)) {
            errorText = conversionError;
            return nullptr;
        }
        if (side.function.countVariables(true, true) > 1) {
            errorText = side.tooManyVariables;
            return nullptr;
        }
    }
    // Shading runs along one axis, so y = x^2 cannot be paired with x = y^2.
    if (sides[0].ofX != sides[1].ofX) {
        errorText = "Both parts must be a function of x, or both a function of y";
        return nullptr;
    }
    const int ofX = sides[0].ofX;
    // Waits until both sides agree on the variable, because that decides which axis supplies the
    // angle unit.
    for (Side& side : sides)
        side.function.setTreePrintStyle(angleUnitOfAxis(ofX ? xTickKind : yTickKind));

    // Without limits the shading spans the whole visible range of the variable's axis.
    double from = ofX ? xmin : ymin;
    double to = ofX ? xmax : ymax;
    if (n == 4) {
        // The limits are evaluated in degrees whatever the axis uses. If the first fails, the
        // second is not evaluated and its message stands.
        if (!evaluateExpressionText(trimmedArgument(arguments, 2), from, errorText, MExpression::Degrees)
            || !evaluateExpressionText(trimmedArgument(arguments, 3), to, errorText, MExpression::Degrees))
            return nullptr;
    }
    MShape* shading =
        shadeBetweenCurves(sides[0].function, sides[1].function, from, to, ofX, color, kShadeBetweenAlpha);
    if (!shading) {
        errorText = "Unable to shade that system";
        return nullptr;
    }
    shading->scaleLineWidths(thickness);
    shading->setName(lineName);
    return shading;
}

// ---------------------------------------------------------------- function and piecewise

bool MGeometryGraph::functionCommand(const CString& command, int color, double thickness, CString& errorText)
{
    errorText = CString();
    CString text = trimmedCommand(command);
    if (!hasPrefix(text, CString("function"), true))
        return false;
    // Set in advance, so that every early return below reports the usage. It is cleared only once
    // the function has parsed.
    errorText = "function(expression, domain)";
    if (!isReadableCommand(text))
        return false;

    // A comma inside the expression splits it too: only the first two pieces count.
    text.Delete(0, 8);
    int position = 0;
    CString expressionPart = text.Tokenize(",", position);
    CString domainPart = text.Tokenize(",", position);
    // Takes off just the call's own parenthesis: "((x+1)^2" becomes "(x+1)^2". The closing one is
    // taken from the domain in the same way.
    if (expressionPart.GetLength() > 0 && expressionPart.GetAt(0) == '(')
        expressionPart.Delete(0);
    if (domainPart.GetLength() > 0 && domainPart.GetAt(domainPart.GetLength() - 1) == ')')
        domainPart.RemoveRight(1);
    expressionPart = CString("[") + expressionPart + "]";
    domainPart = CString("[") + domainPart + "]";

    // These two objects only vet the parts; the curve comes from the joined text parsed below.
    MMathObject expression, domain;
    expression.parse(expressionPart);
    domain.parse(domainPart);
    if (expression.isInvalid() || domain.isInvalid())
        return false;
    const int domainType = domain.type();
    // The domain has to be a condition, so a plain expression in its place is refused.
    if (domainType != MMathObject::Equation && domainType != MMathObject::Inequality
        && domainType != MMathObject::CompoundInequality)
        return false;

    MPiecewiseFunction function;
    if (!function.parse(CString("piecewise") + expressionPart + "if" + domainPart))
        return false;
    function.setPrintStyleAll(angleUnitOfAxis(xTickKind));
    errorText = CString();
    plotThroughCopy(function, color, thickness);
    return true;
}

bool MGeometryGraph::piecewiseCommand(const CString& command, int color, double thickness, CString& errorText)
{
    errorText = CString();
    // Also does the work of trimming, since blanks outside brackets are dropped.
    const CString text = piecewiseBlanksDropped(command);
    // "piecewise" also begins "piecewisefunction", and "[piecewise" begins "[piecewisefunction".
    if (!hasPrefix(text, CString("piecewise"), true) && !hasPrefix(text, CString("[piecewise"), true))
        return false;
    // As in functionCommand, the usage text stands until the parse succeeds. From here on the line
    // is claimed and plotCommand will not try it as plain math.
    errorText = "piecewise [func1] if [cond1], [func2] if [cond2], ...";
    if (!isReadableCommand(text))
        return false;
    MPiecewiseFunction function;
    if (!function.parse(text))
        return false;
    function.setPrintStyleAll(angleUnitOfAxis(xTickKind));
    errorText = CString();
    plotThroughCopy(function, color, thickness);
    return true;
}

void MGeometryGraph::plotThroughCopy(const MPiecewiseFunction& function, int color, double thickness)
{
    // The copy takes the curve, its marks and its description; only the new elements move
    // here, so the plane's description does not mention the curve.
    MGeometryGraph scratch(*this);
    function.plot(&scratch, color, 0);
    // Scaling is done on the copy, where it cannot change the widths of elements already on this
    // plane.
    scratch.scaleLineWidths(thickness);
    // Takes out what the copy started with. Without this step the move would bring the old
    // elements back a second time.
    scratch.removeElementsOf(*this);
    moveElementsFrom(scratch);
}

// ---------------------------------------------------------------- plain math objects

MGeometryElement* MGeometryGraph::plotMathObject(const MMathObject& object, int color, double thickness)
{
    markContent();
    // y = f(x) (ofX 1) or x = f(y) (ofX 0), in the angle unit of the variable's axis.
    auto plotAsFunction = [&](const MExpression& f, int ofX) {
        // Works on a copy, because the angle unit is set on the expression and the parsed object
        // is const.
        MExpression e(f);
        e.setTreePrintStyle(angleUnitOfAxis(ofX ? xTickKind : yTickKind));
        return plotFunction(e, color, color, ofX, 1, 1, 1, kCommandMinStep, nullptr);
    };
    // A point is drawn in figure twips by the plane, then held in a shape of its own.
    auto plotPoint = [&](const MOrderedPair& pair) -> MShape* {
        MPointElement* point = plotOrderedPair(pair, 0);
        if (!point)
            return nullptr;
        // The point is taken off the plane before it is wrapped, or it would be there both by
        // itself and inside the shape.
        removeElement(point);
        return static_cast<MShape*>(addElement(new MShape(point, CString())));
    };

    MShape* result = nullptr;
    switch (object.type()) {
    case MMathObject::Expression: {
        const MExpression& f = *object.expression();
        // An expression in y alone is drawn sideways, so y^2 graphs as x = y^2. Everything else,
        // constants included, is taken as y = f(x).
        result = plotAsFunction(f, f.singleVariable() == 'y' ? 0 : 1);
        break;
    }
    case MMathObject::Equation: {
        const MEquation& equation = *object.equation();
        // Only the left side is looked at: x^2 = y is no function form.
        auto isAlone = [&](const char* symbol) {
            // The right side must be free of the symbol as well: y = 2x is a function, while y = x
            // + y goes to plotEquation.
            return MExpression::isIdentical(equation.left, MExpression(symbol))
                && !equation.right.hasVariable(symbol[0]);
        };
        if (isAlone("y") || isAlone("Y"))
            result = plotAsFunction(equation.right, 1);
        else if (isAlone("x") || isAlone("X"))
            result = plotAsFunction(equation.right, 0);
        else
            result = plotEquation(equation);
        break;
    }
    case MMathObject::Inequality:
        result = plotInequality(
            *object.inequality(), color, color, color, kCommandShadeAlpha, 1, 1, 1, kCommandMinStep);
        break;
    case MMathObject::OrderedPair:
        result = plotPoint(*object.orderedPair());
        break;
    case MMathObject::OrderedNTuple: {
        MOrderedPair pair;
        // A tuple that does not convert to a pair leaves result null and draws nothing.
        if (object.orderedNTuple()->toOrderedPair(pair))
            result = plotPoint(pair);
        break;
    }
    case MMathObject::Shape:
        // The plane gets its own copy, since the parsed object keeps its shape.
        result = static_cast<MShape*>(addPlaneElement(new MShape(*object.shape())));
        break;
    default:
        break;
    }
    if (!result)
        return nullptr;
    // Color and thickness are applied here for all types alike, as points and ready-made shapes
    // were added without either.
    MShape::setColorRecursive(result, color, nullptr, 1);
    result->scaleLineWidths(thickness);
    return result;
}
