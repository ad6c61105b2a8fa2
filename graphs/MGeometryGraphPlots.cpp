// The plots of a coordinate plane that describe themselves: the curve of a function with its
// marks, inequalities with a solid or dashed boundary and the region on one side shaded, the
// region between two curves and the common region of a system of inequalities.

#include "graphs/MGeometryGraph.h"

#include "core/drawing/MPoint.h"
#include "core/util/NumericUtils.h"
#include "figures/MLineSegment.h"
#include "figures/MPointElement.h"
#include "figures/MSimplePolyLine.h"
#include "figures/MSimplePolygon.h"
#include "graphs/PlaneDescription.h"
#include "math/objects/MBinaryRelation.h"
#include "math/tree/MExpression.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The spacing plotFunction asks of sampleCurve, measured along the variable's axis in the twips of
// the figure. It is a request only: sampleCurve takes a wider step when the minimum step or its
// limit on the number of steps calls for one.
constexpr double kCurveUnitTwips = 14.0;
// The narrowest column of a shading sweep, in units of the plane. It holds for ranges up to 40
// units, since 40 / 4000 is 0.01; beyond that the columns grow wider.
constexpr double kShadeStep = 0.01;
// Whatever the range, a shading sweep takes at most this many columns.
constexpr double kMaxShadeColumns = 4000;
constexpr double kShadeStraightLimit = 179.5;
constexpr int kBoundaryWidth = 30;
constexpr int kBoundaryArrowWidth = 25;
constexpr int kLongDashes = 7;

// Raises a plane's description depth for as long as it lives, also when an error passes.
class DescribeDepthGuard
{
public:
    // Holds a reference to the plane's counter, so the plane must outlive the guard. While the
    // counter is above zero, the plot methods called inside skip their own text, because each
    // appends to the description only at depth 0.
    explicit DescribeDepthGuard(qint32& depth)
        : m_depth(depth)
    {
        ++m_depth;
    }
    ~DescribeDepthGuard() { release(); }
    // May be called early and is called again by the destructor; the flag makes sure the counter
    // goes down once. Methods that append their text at the end call it first, or their own test
    // for depth 0 would fail.
    void release()
    {
        if (m_active)
            --m_depth;
        m_active = false;
    }
    // A copy would lower the same counter a second time.
    DescribeDepthGuard(const DescribeDepthGuard&) = delete;
    DescribeDepthGuard& operator=(const DescribeDepthGuard&) = delete;

private:
    qint32& m_depth;
    bool m_active = true;
};

bool isExactly(const MExpression& e, char symbol)
{
    return e.isSingleVariable(false, false) && e.singleVariable() == symbol;
}

// The variable alone on the left, not occurring on the right (either case of the letter).
bool standsAlone(const MExpression& left, const MExpression& right, char lower)
{
    // Gives 'Y' for 'y'. It works for the letters a to z only, so callers pass the lower case
    // letter.
    const char upper = char(lower - 'a' + 'A');
    return (isExactly(left, lower) && !right.hasVariable(lower)) || (isExactly(left, upper) && !right.hasVariable(upper));
}

// The curve group takes its first element's style at 30 twips, the arrow heads theirs at 25;
// a strict inequality's curve is drawn in long dashes.
void styleBoundary(MShape& curves, MShape& arrows, bool strict)
{
    // An empty group keeps the style it has. The copied style replaces the group's whole style, so
    // the width and the dashes have to be set after it.
    if (MGeometryElement* first = curves.elementAt(0))
        curves.style = first->style;
    curves.style.setWidth(kBoundaryWidth);
    if (strict)
        curves.style.setLineStyle(kLongDashes);
    // Handed down last, once width and dashes are settled, so that the elements get the finished
    // style.
    curves.propagateStyle();
    if (MGeometryElement* first = arrows.elementAt(0))
        arrows.style = first->style;
    arrows.style.setWidth(kBoundaryArrowWidth);
    arrows.propagateStyle();
}

// With ofX set the boundary gives y from x, so the lesser side lies below it. Otherwise it gives x
// from y and the lesser side lies to the left.
const char* sideWord(int lessSide, int ofX)
{
    if (ofX)
        return lessSide ? "below" : "above";
    return lessSide ? "to the left of" : "to the right of";
}

// A column of the sweep: whether it is shaded and between which values of the other axis.
using ColumnRule = std::function<bool(double t, double& top, double& bottom)>;

// The tidied copy of an expression with its one variable (x when it has none); false with
// several variables.
bool prepareBoundary(const MExpression& source, MExpression& out, char& symbol)
{
    out = source;
    out.tidyArithmetic();
    // A boundary is sampled along one axis, so a second variable would have no value to take.
    if (out.countVariables(true, true) > 1)
        return false;
    symbol = out.singleVariableOr('x');
    return symbol != 0;
}

// Infinite values and NaN count as no value, so a column there stays unshaded instead of sending
// such a number into a polygon. Callers must not read v after a false result.
bool valueOfBoundary(const MExpression& e, char symbol, double t, double& v)
{
    return e.evaluateAt(t, v, symbol) && std::isfinite(v);
}

} // namespace

// Brings an inequality into the form "y against a function of x" or "x against a function of y".
// It takes its own copy, so swapping the sides leaves the caller's inequality as it was. For 2x +
// 1 > y the sides are swapped, the boundary is 2x + 1 and ofX is 1.
bool inequalityToBoundary(MInequality q, MExpression& boundary, int& lessSide, int& ofX)
{
    // Keeps y < x as it stands. Without this test the lone x on the right would cause a swap, and
    // the line would be treated as x given by y.
    const bool leftIsY = isExactly(q.left, 'y') || isExactly(q.left, 'Y');
    if (standsAlone(q.right, q.left, 'y'))
        q.swapSides();
    else if (!leftIsY && standsAlone(q.right, q.left, 'x'))
        q.swapSides();

    // The form with y alone is tried first, so an inequality that fits both forms is plotted as a
    // function of x.
    int o = 0;
    if (standsAlone(q.left, q.right, 'y'))
        o = 1;
    else if (standsAlone(q.left, q.right, 'x'))
        o = 0;
    else
        return false;
    int less = 0;
    // Read after any swap, so that the direction belongs to the variable now on the left. A
    // relation that has no direction gives no side to shade.
    if (!q.isLessDirection(less))
        return false;
    // The results are written only once nothing can fail, so after a false return the caller's
    // variables are unchanged.
    boundary = q.right;
    lessSide = less;
    ofX = o;
    return true;
}

// ---------------------------------------------------------------- the function curve

MShape* MGeometryGraph::plotFunction(const MExpression& expression, int curveColor, int markColor, int ofX,
    int showPoints, int showVerticalAsymptotes, int showHorizontalAsymptote, double minStep,
    const MValueInterval* domain)
{
    markContent();
    // Only the outermost plot call describes itself. A caller such as plotInequality has raised
    // the depth and supplies a text for the whole drawing.
    if (describeDepth == 0) {
        CString item;
        describeCurve(item, expression, ofX, domain, nullptr);
        appendToDescription(item, 0);
    }
    DescribeDepthGuard depth(describeDepth);
    // Taken before sampling, because sampleCurve may put circles for breaks into the plane itself.
    // Inserting the curve at this index places it ahead of those marks in the element order.
    const int n = elements.GetCount();
    MShape* curve = sampleCurve(expression, curveColor, kCurveUnitTwips, ofX, minStep, domain, showPoints, markColor);
    if (curve)
        insertElement(n, curve);
    // The marks come back as a group that is not yet in the plane, and adding it hands over
    // ownership.
    if (MShape* marks = plotDiscontinuities(expression, markColor, ofX, showPoints, showVerticalAsymptotes, domain))
        addElement(marks);
    if (showHorizontalAsymptote)
        if (MLineSegment* asymptote = plotHorizontalAsymptote(expression, markColor, ofX))
            addElement(asymptote);
    return curve;
}

// ---------------------------------------------------------------- shading

namespace {

// Sweeps the columns from..to of a plane at a fixed step, each column by the rule, and makes
// one filled polygon per run of shaded columns: the tops left to right, then the bottoms back.
// The caller owns the group returned, null when no column was shaded.
std::unique_ptr<MShape> sweepColumns(
    MGeometryGraph& plane, double from, double to, int ofX, int color, int alpha, double lo, double hi,
    const ColumnRule& rule)
{
    // A range of 10 units keeps the step of 0.01 and gives 1000 steps; a range of 100 units gets a
    // step of 0.025. The 1e-7 in the count below keeps a quotient that rounding left just under a
    // whole number from losing its last column.
    const double step = std::max(kShadeStep, (to - from) / kMaxShadeColumns);
    // t = from + i * step: no rounding error piles up, so the last column is neither lost nor
    // taken twice.
    const int last = toInt32(std::floor((to - from) / step + 1e-7));
    std::unique_ptr<MShape> group;
    MSimplePolyLine upper, lower;
    bool open = false;

    // Ends the current run. The two edge lists are used again for the next run without being
    // cleared here, so this relies on moveInto leaving them empty.
    auto close = [&]() {
        auto* polygon = new MSimplePolygon(1, CString());
        polygon->style.setWidth(0);
        polygon->style.setColor(color, alpha);
        // Each edge is thinned separately and before the two are joined, so the corners where top
        // and bottom meet are not part of the test.
        upper.dropStraightPoints(kShadeStraightLimit);
        lower.dropStraightPoints(kShadeStraightLimit);
        upper.moveInto(*polygon, 0);
        lower.moveInto(*polygon, 1);
        if (!group)
            group = std::make_unique<MShape>(CString());
        group->addElement(polygon);
        open = false;
    };

    for (int i = 0; i <= last; ++i) {
        // The tolerance in the column count and rounding could put the last column slightly past
        // the end; the minimum holds it on the end.
        const double t = std::min(from + i * step, to);
        double top = 0, bottom = 0;
        if (rule(t, top, bottom)) {
            // Rules may return values beyond the window, and the clipping happens here. With a
            // window from -10 to 10, a curve at 14 shaded below gives a column from -10 to 10.
            top = std::min(hi, top);
            bottom = std::max(lo, bottom);
            // When ofX is zero, t runs up the y axis and the values are x coordinates, so "top" is
            // the right end of a row and "bottom" the left end.
            MPoint a = ofX ? MPoint(t, top) : MPoint(top, t);
            MPoint b = ofX ? MPoint(t, bottom) : MPoint(bottom, t);
            // Both lists get one point for each shaded column, so the two edges of a run start and
            // end at the same t.
            upper.addPoint(plane.toFigureCopy(a));
            lower.addPoint(plane.toFigureCopy(b));
            open = true;
            // No later column will end this run, so the last one must close it itself.
            if (i == last)
                close();
        } else if (open) {
            // An unshaded column splits the region. The next shaded one starts a new polygon, so
            // nothing is filled across a gap where the rule failed.
            close();
        }
    }
    return group;
}

} // namespace

// The shading range along the variable clipped to the window, and the other axis's bounds;
// false when the range is a single point, lies outside the window or is no number. The ends
// are put in order before clipping: clipping a range beside the window first would turn it
// round into a range outside the window.
static bool shadingRange(const MGeometryGraph& g, int ofX, double& from, double& to, double& lo, double& hi)
{
    // An infinite end is refused too; it is not taken to mean the edge of the window.
    if (!std::isfinite(from) || !std::isfinite(to))
        return false;
    if (from > to)
        std::swap(from, to);
    if (ofX) {
        from = std::max(from, double(g.xmin));
        to = std::min(to, double(g.xmax));
        lo = g.ymin;
        hi = g.ymax;
    } else {
        from = std::max(from, double(g.ymin));
        to = std::min(to, double(g.ymax));
        lo = g.xmin;
        hi = g.xmax;
    }
    // A range beside the window comes out reversed and fails here: 12 to 15 in a window ending at
    // 10 becomes 12 to 10.
    return from < to && !nearlyEqual(from, to);
}

// Shades from a curve to a window edge or to the axis: side 0 is above it, 1 below it and 2
// between it and zero. plotInequality passes its lessSide straight in as side, so the meanings of
// 0 and 1 must agree with inequalityToBoundary. The plane owns the returned group, and no
// description is written here.
MShape* MGeometryGraph::shadeRegion(
    const MExpression& expression, int side, double from, double to, int ofX, int shadeColor, int shadeAlpha)
{
    markContent();
    double lo = 0, hi = 0;
    if (!shadingRange(*this, ofX, from, to, lo, hi))
        return nullptr;
    MExpression e;
    char symbol = 0;
    if (!prepareBoundary(expression, e, symbol))
        return nullptr;
    // The rule refers to local variables, so it may be used only while this call is running.
    const ColumnRule rule = [&](double t, double& top, double& bottom) {
        double v = 0;
        if (!valueOfBoundary(e, symbol, t, v))
            return false;
        switch (side) {
        case 0:
            top = hi;
            bottom = v;
            // In a window from -10 to 10, a value of 15 leaves no room above the curve and the
            // column is skipped. A value of -15 shades the full height once the sweep has clipped
            // it.
            return v <= hi;
        case 1:
            top = v;
            bottom = lo;
            return v >= lo;
        case 2:
            // Works for either sign: a value of 3 gives 0 to 3 and a value of -3 gives -3 to 0.
            top = std::max(v, 0.0);
            bottom = std::min(v, 0.0);
            return lo < 0 && 0 < hi;
        default:
            // An unknown side shades no column, so the method returns null.
            return false;
        }
    };
    std::unique_ptr<MShape> group = sweepColumns(*this, from, to, ofX, shadeColor, shadeAlpha, lo, hi, rule);
    return group ? static_cast<MShape*>(addElement(group.release())) : nullptr;
}

// Fills between two functions whichever is the larger, and goes on through their crossings,
// because the upper one is chosen afresh for each column. For x and x² it fills 0.25 to 0.5 at x =
// 0.5 and 2 to 4 at x = 2.
MShape* MGeometryGraph::shadeBetweenCurves(const MExpression& first, const MExpression& second, double from,
    double to, int ofX, int shadeColor, int shadeAlpha)
{
    markContent();
    double lo = 0, hi = 0;
    if (!shadingRange(*this, ofX, from, to, lo, hi))
        return nullptr;
    MExpression f, g;
    char fSymbol = 0, gSymbol = 0;
    // Each function keeps its own variable letter; both are still evaluated at the same t.
    if (!prepareBoundary(first, f, fSymbol) || !prepareBoundary(second, g, gSymbol))
        return nullptr;
    const ColumnRule rule = [&](double t, double& top, double& bottom) {
        double u = 0, v = 0;
        if (!valueOfBoundary(f, fSymbol, t, u) || !valueOfBoundary(g, gSymbol, t, v))
            return false;
        const double a = std::min(u, v), b = std::max(u, v);
        top = std::min(hi, b);
        bottom = std::max(lo, a);
        // The band must overlap the window. In a window from -10 to 10, a band of 8 to 15 is
        // shaded from 8 to 10, while one of 12 to 15 is skipped.
        return hi > a && lo < b;
    };
    std::unique_ptr<MShape> group = sweepColumns(*this, from, to, ofX, shadeColor, shadeAlpha, lo, hi, rule);
    if (!group)
        return nullptr;
    // Placed after the sweep, so a call that shades nothing adds no text.
    if (describeDepth == 0) {
        CString item("a shaded region between two curves");
        // By now from and to are in order and clipped to the window, so they differ from its ends
        // only when the caller asked for a narrower range. Only then is the range named.
        const double windowLow = ofX ? xmin : ymin;
        const double windowHigh = ofX ? xmax : ymax;
        if (from > windowLow + 1e-9 || to < windowHigh - 1e-9)
            item += CString(" from ") + (ofX ? "x" : "y") + " = " + numberText(from) + " to " + numberText(to);
        appendToDescription(item, 0);
    }
    return static_cast<MShape*>(addElement(group.release()));
}

// Shades the points that satisfy all the boundaries at once. Each column starts as the full window
// and is narrowed by one boundary after another. With count 0 nothing narrows it and the whole
// range is shaded.
MShape* MGeometryGraph::shadeBoundedRegion(const MExpression* boundaries, const int* sides, int count, double from,
    double to, int ofX, int shadeColor, int shadeAlpha)
{
    markContent();
    double lo = 0, hi = 0;
    // Null arrays are accepted for count 0, since an empty vector's data() may be null.
    if (count < 0 || (count > 0 && (!boundaries || !sides)) || !shadingRange(*this, ofX, from, to, lo, hi))
        return nullptr;
    std::vector<MExpression> tidied(static_cast<size_t>(count));
    std::vector<char> symbols(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // One unusable boundary rejects the whole call. Leaving it out would shade points that do
        // not satisfy it.
        if ((sides[i] != 0 && sides[i] != 1) || !prepareBoundary(boundaries[i], tidied[i], symbols[i]))
            return nullptr;
    }
    const ColumnRule rule = [&](double t, double& top, double& bottom) {
        top = hi;
        bottom = lo;
        // In a window from -10 to 10, "below 4" brings the top to 4 and "above 1" brings the
        // bottom to 1, so 1 to 4 is shaded. A further "above 6" finds the top already under 6 and
        // drops the column.
        for (int i = 0; i < count; ++i) {
            double v = 0;
            // A boundary without a value at t cannot be satisfied there, so the column stays empty
            // whatever the others allow.
            if (!valueOfBoundary(tidied[i], symbols[i], t, v))
                return false;
            if (sides[i] == 1) {
                if (bottom > v)
                    return false;
                top = std::min(top, v);
            } else {
                if (top < v)
                    return false;
                bottom = std::max(bottom, v);
            }
        }
        return true;
    };
    std::unique_ptr<MShape> group = sweepColumns(*this, from, to, ofX, shadeColor, shadeAlpha, lo, hi, rule);
    return group ? static_cast<MShape*>(addElement(group.release())) : nullptr;
}

// ---------------------------------------------------------------- inequalities

MShape* MGeometryGraph::plotInequality(const MInequality& inequality, int curveColor, int markColor, int shadeColor,
    int shadeAlpha, int showPoints, int showVerticalAsymptotes, int showHorizontalAsymptote, double minStep)
{
    markContent();
    MExpression b;
    int lessSide = 0, o = 0;
    if (!inequalityToBoundary(inequality, b, lessSide, o))
        return nullptr;
    // The style follows the axis the variable runs along. It is set before the text and the curve
    // are made, since both work from this expression.
    b.setTreePrintStyle((o ? xTickKind : yTickKind) == 3 ? 91 : 90);
    const bool inclusive = inequality.isInclusive();
    CString item;
    // Composed now but appended only at the end, so an inequality whose curve cannot be drawn
    // leaves no text behind.
    describeCurve(item, b, o, nullptr, inclusive ? "solid" : "dashed");
    if (!item.IsEmpty())
        item += CString(", with the region ") + sideWord(lessSide, o) + " it shaded";

    DescribeDepthGuard depth(describeDepth);
    MShape* curve = plotFunction(
        b, curveColor, markColor, o, showPoints, showVerticalAsymptotes, showHorizontalAsymptote, minStep, nullptr);
    if (!curve)
        return nullptr;
    MShape* shading = shadeRegion(b, lessSide, o ? xmin : ymin, o ? xmax : ymax, o, shadeColor, shadeAlpha);
    // Brings the depth back to what it was on entry. The test before appending the text then tells
    // whether this call is itself part of a larger plot.
    depth.release();
    // Taken out of the plane so that it can go into the group. An empty shape is used when nothing
    // was shaded, so the result has a boundary and a shading child in either case.
    std::unique_ptr<MShape> shadingOwned(shading ? static_cast<MShape*>(removeElement(shading)) : new MShape());

    // The curve's elements are sorted by type: polylines are its runs, polygons its arrow heads
    // and point elements its single points. The emptied curve shape then serves as the parent of
    // the three groups.
    auto curves = std::make_unique<MShape>(CString("Curve Group"));
    auto arrows = std::make_unique<MShape>(CString("Arrowhead Group"));
    auto dots = std::make_unique<MShape>(CString("Point Elements Group"));
    curve->moveElementsOfType<MSimplePolyLine>(curves.get());
    curve->moveElementsOfType<MSimplePolygon>(arrows.get());
    curve->moveElementsOfType<MPointElement>(dots.get());
    curve->deleteAllElements();
    // Has to follow the sorting, because the style is read from the first element of each group.
    styleBoundary(*curves, *arrows, !inclusive);
    curve->addElement(curves.release());
    curve->addElement(arrows.release());
    curve->addElement(dots.release());

    // The curve has been in the plane since plotFunction. It is removed before it gets a new
    // parent, so that it does not have two owners.
    std::unique_ptr<MShape> boundary(static_cast<MShape*>(removeElement(curve)));
    boundary->setName(CString("Boundary"));
    shadingOwned->setName(CString("Shading"));
    auto group = std::make_unique<MShape>(CString("Inequality"));
    group->addElement(boundary.release());
    group->addElement(shadingOwned.release());
    auto* added = static_cast<MShape*>(addElement(group.release()));
    if (describeDepth == 0)
        appendToDescription(item, 0);
    return added;
}

// Plots several boundaries and one common region. All inequalities are converted before anything
// is drawn, so a single unusable one makes the call return null with no curve added.
MShape* MGeometryGraph::plotSystemOfInequalities(const MInequality* inequalities, int count, int curveColor,
    int markColor, int shadeColor, int shadeAlpha, int showPoints, int showVerticalAsymptotes,
    int showHorizontalAsymptote, double minStep, int setAngleUnits)
{
    markContent();
    if (count <= 0 || !inequalities)
        return nullptr;
    double left = xmin, right = xmax;
    std::vector<MExpression> bounds(static_cast<size_t>(count));
    std::vector<int> ofXs(static_cast<size_t>(count));
    std::vector<MExpression> functions;
    std::vector<int> sides;
    for (int i = 0; i < count; ++i) {
        int lessSide = 0;
        if (!inequalityToBoundary(inequalities[i], bounds[i], lessSide, ofXs[i]))
            return nullptr;
        if (setAngleUnits)
            bounds[i].setTreePrintStyle((ofXs[i] ? xTickKind : yTickKind) == 3 ? 91 : 90);
        // functions and sides grow together, so the same index in both belongs to one inequality,
        // as shadeBoundedRegion expects.
        if (ofXs[i]) {
            functions.push_back(bounds[i]);
            sides.push_back(lessSide);
            continue;
        }
        double c = 0;
        // A boundary for x has to be a constant here, because the region is swept along x and has
        // no value of y to put in.
        if (!bounds[i].evaluate(c, 0, 0) || !std::isfinite(c))
            return nullptr;
        if (inequalities[i].isLess())
            right = std::min(right, c);
        else if (inequalities[i].isGreater())
            left = std::max(left, c);
    }

    CString item("a system of inequalities with boundaries: ");
    for (int i = 0; i < count; ++i) {
        CString one;
        describeCurve(one, bounds[i], ofXs[i], nullptr, inequalities[i].isInclusive() ? "solid" : "dashed");
        if (i > 0)
            item += "; ";
        // A boundary that yields no text still gets an entry, so the list names as many boundaries
        // as there are inequalities.
        item += one.IsEmpty() ? CString("a boundary curve") : one;
    }
    item += "; with the region satisfying all of them shaded";

    DescribeDepthGuard depth(describeDepth);
    auto curveGroup = std::make_unique<MShape>(CString("Curve Group"));
    auto arrowGroup = std::make_unique<MShape>(CString("Arrowhead Group"));
    MShape scratch;
    for (int i = 0; i < count; ++i) {
        MShape* curve = plotFunction(bounds[i], curveColor, markColor, ofXs[i], showPoints, showVerticalAsymptotes,
            showHorizontalAsymptote, minStep, nullptr);
        // A boundary with no curve in the window is skipped, yet it still limits the shading.
        // Names are numbered by the inequality's place in the input, so later ones keep their
        // numbers.
        if (!curve)
            continue;
        CString curveName, arrowName;
        curveName.Format("Boundary %i Curve", i + 1);
        arrowName.Format("Boundary %i Arrowheads", i + 1);
        auto curves = std::make_unique<MShape>(curveName);
        auto arrows = std::make_unique<MShape>(arrowName);
        curve->moveElementsOfType<MSimplePolyLine>(curves.get());
        curve->moveElementsOfType<MSimplePolygon>(arrows.get());
        // Single points go to the scratch shape, which is not part of the result.
        curve->moveElementsOfType<MPointElement>(&scratch);
        styleBoundary(*curves, *arrows, !inequalities[i].isInclusive());
        curveGroup->addElement(curves.release());
        arrowGroup->addElement(arrows.release());
        // Comes after the moves, since the elements to be kept have to be out of the curve before
        // it is deleted.
        deleteElement(curve);
    }
    MShape* shading = nullptr;
    // The test is needed because the shading methods put a reversed range in order: limits of 5
    // and 2 would otherwise shade from 2 to 5. The region is swept along x, hence the fixed 1.
    if (right > left)
        shading = shadeBoundedRegion(
            functions.data(), sides.data(), int(functions.size()), left, right, 1, shadeColor, shadeAlpha);
    std::unique_ptr<MShape> shadingOwned(shading ? static_cast<MShape*>(removeElement(shading)) : new MShape());
    depth.release();

    shadingOwned->setName(CString("Shading"));
    auto group = std::make_unique<MShape>(CString("System of Inequalities"));
    group->addElement(curveGroup.release());
    group->addElement(arrowGroup.release());
    group->addElement(shadingOwned.release());
    auto* added = static_cast<MShape*>(addElement(group.release()));
    if (describeDepth == 0)
        appendToDescription(item, 0);
    return added;
}
