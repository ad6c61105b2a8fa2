// Turning a function of one variable into the elements of a coordinate plane: polylines cut
// where the function has no value, breaks or leaves the window, arrow heads where it runs off
// the window, dots at breaks, asymptotes and holes.

#include "graphs/MGeometryGraph.h"

#include "core/drawing/MPoint.h"
#include "core/util/NumericUtils.h"
#include "figures/MLineSegment.h"
#include "figures/MPointElement.h"
#include "figures/MPolyLine.h"
#include "math/objects/MSolutionSet.h"
#include "math/tree/MExpression.h"
#include "math/tree/MValueInterval.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Whatever the window, a curve is walked in at most this many steps.
constexpr double kMaxCurveSteps = 4000;
// Used when the caller's minimum step is zero, negative or not a finite number.
constexpr double kDefaultMinStep = 0.01;
// How close to the window's edge the end of a run must be to get an arrow head.
constexpr double kArrowMarginTwips = 180;
constexpr double kStraightLimit = 179.5;
constexpr int kCurveWidth = 20;
constexpr int kAsymptoteWidth = 16;
// An expression containing this kind of node is tested for a break at each step, and its runs get
// no arrow heads.
constexpr int kFloorKind = 38;
// The bisection that refines a curve's first start stops at this fraction of its bracket.
constexpr double kBisectionFraction = 1e-6;

// The lists must stay in ascending order, because advanceSample stops at the first unit that is
// large enough for its step.
const double kNumberUnits[] = { 1.0 / 12, 0.1, 0.2, 0.25, 1.0 / 3, 0.5, 1, 2, 5 };
const double kDegreeUnits[] = { 15, 30, 45, 60, 90, 180, 360 };
const double kRadianUnits[] = { M_PI / 12, M_PI / 4, M_PI / 3, M_PI / 2, M_PI, 2 * M_PI };

// A value the plane can use: the expression has one there and it is a finite number.
bool sampleAt(const MExpression& e, char symbol, double t, double& value)
{
    return e.evaluateAt(t, value, symbol) && std::isfinite(value);
}

// With ofX zero the function gives x from y, so the value becomes the x coordinate. The sampling
// code can then work with t and value for either direction.
MPoint planePoint(int ofX, double t, double value)
{
    return ofX ? MPoint(t, value) : MPoint(value, t);
}

// The range along the variable's axis, narrowed to the domain; false when it is empty or no
// number.
bool variableRange(const MGeometryGraph& g, int ofX, const MValueInterval* domain, double& lo, double& hi)
{
    lo = ofX ? g.xmin : g.ymin;
    hi = ofX ? g.xmax : g.ymax;
    // Without a domain the whole window is used. An infinite end of a domain has no effect: 0 to
    // infinity in a window from -10 to 10 gives 0 to 10.
    if (domain) {
        lo = std::max(lo, domain->low);
        hi = std::min(hi, domain->high);
    }
    return std::isfinite(lo) && std::isfinite(hi) && lo < hi;
}

// A dashed line across the window with an arrow head at each end, in figure twips.
MLineSegment* dashedAcross(MGeometryGraph& g, MPoint a, MPoint b, int color, const CString& name)
{
    // The line is not yet part of the plane; whoever receives it has to add it. Its arrows are
    // added before the style is handed down, so that they are there to receive it.
    auto* line = new MLineSegment(g.toFigureCopy(a), g.toFigureCopy(b), name);
    line->addArrows(1.0, 0);
    line->style.setWidth(kAsymptoteWidth).setColor(color, 255).setLineStyle(1);
    line->propagateStyle();
    return line;
}

} // namespace

// Moves the walk on by one sample. Positions are computed as base plus a whole number of steps, so
// rounding errors do not add up. The earlier position is kept, since the break test needs both
// ends of the step.
void MGeometryGraph::advanceSample(MCurveWalk& walk, int ofX) const
{
    walk.previous = walk.current;
    ++walk.index;
    double next = walk.base + walk.index * walk.step;
    // The kind of ticks on the variable's axis selects the round values to aim for. Any kind other
    // than 1, 2 or 3 leaves the list empty, and the walk keeps its even step.
    const int kind = ofX ? xTickKind : yTickKind;
    const double* units = nullptr;
    int count = 0;
    if (kind == 1) {
        units = kNumberUnits;
        count = int(std::size(kNumberUnits));
    } else if (kind == 2) {
        units = kDegreeUnits;
        count = int(std::size(kDegreeUnits));
    } else if (kind == 3) {
        units = kRadianUnits;
        count = int(std::size(kRadianUnits));
    }
    for (int i = 0; i < count; ++i) {
        // Only the first unit clearly larger than the step is tried. With number ticks and a step
        // of 0.04 that is 1/12: going from 0.48 to 0.52 the walk stops at 0.5 instead and
        // continues from there to 0.54. Holes and breaks at such values are thus sampled exactly.
        if (walk.step < 0.9 * units[i]) {
            const double nice = roundToMultiple(next, units[i]);
            // The round value must lie strictly after the last sample. If it could equal that
            // sample, the walk would stay in place and not end.
            if (walk.previous < nice && nice < next) {
                // The walk goes on from the nice value.
                next = nice;
                walk.base = nice;
                walk.index = 0;
            }
            break;
        }
    }
    // The last sample lies on the end of the range, not beyond it: a curve limited to a
    // domain stops where the domain does.
    walk.current = std::min(next, walk.end);
}

// Finds where the straight line between two points passes an edge, trying the left and right edges
// before the top and bottom. From (1, 8) to (2, 12) with ymax 10 it gives (1.5, 10). Without a
// crossing, x and y are left as they were.
bool MGeometryGraph::windowEdgeCrossing(double x1, double y1, double x2, double y2, double& x, double& y) const
{
    // Negative only when the ends lie strictly on opposite sides. An end lying on the edge is no
    // crossing, and the divisions below cannot be by zero.
    auto crosses = [](double a, double b, double edge) { return (a - edge) * (b - edge) < 0; };
    const double xEdges[] = { double(xmin), double(xmax) };
    for (double edge : xEdges) {
        if (crosses(x1, x2, edge)) {
            x = edge;
            y = y1 + (y2 - y1) * (edge - x1) / (x2 - x1);
            return true;
        }
    }
    const double yEdges[] = { double(ymax), double(ymin) };
    for (double edge : yEdges) {
        if (crosses(y1, y2, edge)) {
            y = edge;
            x = x1 + (x2 - x1) * (edge - y1) / (y2 - y1);
            return true;
        }
    }
    return false;
}

bool MGeometryGraph::isNearWindowEdge(const MPoint& p, double marginTwips) const
{
    // A plane without a size has no scale to convert twips with, and the division would fail.
    if (!(width > 0) || !(height > 0))
        return false;
    // The margin is turned into plane units for each axis by its own scale. With x from -10 to 10
    // over 3600 twips, 180 twips are 1 unit, so points beyond -9 or 9 count as near.
    const double dx = marginTwips * (double(xmax) - xmin) / width;
    const double dy = marginTwips * (double(ymax) - ymin) / height;
    return p.x < xmin + dx || p.x > xmax - dx || p.y < ymin + dy || p.y > ymax - dy;
}

// Marks the two ends of a broken step with the codes from compareEnds: 1 draws a filled dot, 0 an
// open circle, and other values nothing. An end without a value or outside the window gets no
// mark.
void MGeometryGraph::markBreakEnds(const MExpression& e, char symbol, int ofX, double previous, double current,
    int previousCode, int currentCode, double end, int markColor)
{
    auto mark = [&](double t, int code, bool later) {
        double v = 0;
        if (!sampleAt(e, symbol, t, v))
            return;
        const MPoint p = planePoint(ofX, t, v);
        if (!contains(p))
            return;
        if (code == 1) {
            if (MPointElement* dot = makePointElement(p))
                dot->style.setColor(markColor, 255);
        } else if (code == 0 && (!later || t < end)) {
            // The later end gets no circle when it is the last sample of the range, because the
            // curve does not go on from there.
            plotOpenCircle(p, markColor);
        }
    };
    mark(previous, previousCode, false);
    mark(current, currentCode, true);
}

// Walks the range once, switching between looking for a sample inside the window and drawing a run
// until it stops. It returns a group the caller owns, or null when nothing could be drawn. Marks
// at breaks do not go into that group.
MShape* MGeometryGraph::sampleCurve(const MExpression& expression, int curveColor, double unitTwips, int ofX,
    double minStep, const MValueInterval* domain, int showPoints, int markColor)
{
    MExpression e(expression);
    e.tidyArithmetic();
    if (e.countVariables(true, true) > 1)
        return nullptr;
    const char symbol = e.singleVariableOr('x');
    if (!symbol)
        return nullptr;
    double lo = 0, hi = 0;
    if (!variableRange(*this, ofX, domain, lo, hi))
        return nullptr;
    const double length = ofX ? width : height;
    if (!(length > 0) || !(unitTwips > 0))
        return nullptr;
    double step = (hi - lo) * unitTwips / length;
    // Written as "not greater than zero" so that NaN is caught as well.
    if (!(minStep > 0) || !std::isfinite(minStep))
        minStep = kDefaultMinStep;
    // The widest of the three wins. For 20 units over 7000 twips at 14 twips a sample, the spacing
    // asks for 0.04, the default minimum for 0.01 and the step limit for 0.005, so 0.04 is used.
    step = std::max({ step, minStep, (hi - lo) / kMaxCurveSteps });
    if (!std::isfinite(step))
        return nullptr;
    const bool hasFloor = e.hasNodeOfKind(kFloorKind, false);

    MCurveWalk walk;
    walk.base = lo;
    walk.step = step;
    walk.end = hi;
    walk.current = lo;

    double value = 0;
    // The first sample is taken before any step, so the start of the range is tested too.
    bool defined = sampleAt(e, symbol, walk.current, value);
    bool previousDefined = false;
    MPoint previousPoint;
    bool anyRun = false;
    std::unique_ptr<MShape> curve;

    // Moves one step on and tests the step just taken for a break; true when it breaks.
    auto advance = [&]() {
        // The old state has to be saved before the walk moves, as value is overwritten by the next
        // sample. previousPoint belongs to the last step only while previousDefined is true.
        previousDefined = defined;
        if (defined)
            previousPoint = planePoint(ofX, walk.current, value);
        advanceSample(walk, ofX);
        defined = sampleAt(e, symbol, walk.current, value);
        int lowCode = 2, highCode = 2;
        // Every node of a tree evaluates its children first, so a function with a value at
        // both samples has every part defined there: the break test can find nothing but a
        // step of a floor, and is skipped without one.
        const bool mayBreak = hasFloor || !previousDefined || !defined;
        const bool broken = mayBreak && e.compareEnds(walk.previous, walk.current, symbol, lowCode, highCode);
        if (broken && showPoints)
            markBreakEnds(e, symbol, ofX, walk.previous, walk.current, lowCode, highCode, hi, markColor);
        return broken;
    };

    for (;;) {
        // Looking for the start of a run.
        while (!defined || !contains(planePoint(ofX, walk.current, value))) {
            // The range ended without another start. The jump leaves both loops at once.
            if (walk.current >= hi)
                goto finished;
            // The result is not needed here, but the call still marks breaks that lie between
            // runs.
            advance();
        }
        MPoint here = planePoint(ofX, walk.current, value);
        MPoint start = here;
        if (!nearlyEqual(walk.current, lo)) {
            // The last sample had a value. If it lay outside the window, the run starts where the
            // line from it enters. After a break inside the window there is no crossing, and the
            // run starts at this sample.
            if (previousDefined) {
                MPoint crossing;
                if (windowEdgeCrossing(previousPoint.x, previousPoint.y, here.x, here.y, crossing.x, crossing.y))
                    start = crossing;
            } else {
                // A last sample that follows a gap has nothing to be joined to, so no run is
                // started.
                if (nearlyEqual(walk.current, hi))
                    goto finished;
                if (!anyRun) {
                    // Where the function first has a value in the window, between the last
                    // undefined sample and this one.
                    double left = std::max(lo, walk.current - step), right = walk.current;
                    // Each pass halves the bracket, so about twenty passes reach one millionth of
                    // it. The test for a limit above zero keeps a bracket of no width from looping
                    // for ever.
                    const double limit = (right - left) * kBisectionFraction;
                    bool outside = false;
                    MPoint lastOutside;
                    while (right - left >= limit && limit > 0) {
                        const double mid = (left + right) / 2;
                        double v = 0;
                        // The right end stays a point with a value inside the window, while the
                        // left end moves up to each midpoint that fails. For sqrt(x - 0.51)
                        // between 0.5 and 0.54 the right end closes in on 0.51.
                        if (!sampleAt(e, symbol, mid, v)) {
                            left = mid;
                        } else if (!contains(planePoint(ofX, mid, v))) {
                            left = mid;
                            outside = true;
                            lastOutside = planePoint(ofX, mid, v);
                        } else {
                            right = mid;
                        }
                    }
                    double v = 0;
                    if (!nearlyEqual(right, walk.current) && sampleAt(e, symbol, right, v))
                        start = planePoint(ofX, right, v);
                    // When the function has values outside the window just before this sample, as
                    // ln x does near 0, the run should start on the window's edge. This comes last
                    // because it overrides the start found by halving.
                    MPoint crossing;
                    if (outside
                        && windowEdgeCrossing(lastOutside.x, lastOutside.y, here.x, here.y, crossing.x, crossing.y))
                        start = crossing;
                }
            }
        }

        // Drawing the run.
        auto run = std::make_unique<MPolyLine>(CString());
        run->addPoint(toFigure(start));
        const MPoint first = start;
        MPoint last = start;
        while (walk.current < hi) {
            const bool broken = advance();
            // The sample that ended the run is not added. It remains the current one, so the outer
            // loop examines it again as a possible start of the next run.
            if (!defined || broken)
                break;
            const MPoint p = planePoint(ofX, walk.current, value);
            if (!contains(p)) {
                MPoint crossing;
                // Carries the run up to the window's edge, so that it does not stop one step
                // short.
                if (windowEdgeCrossing(last.x, last.y, p.x, p.y, crossing.x, crossing.y)) {
                    run->addPoint(toFigure(crossing));
                    last = crossing;
                }
                break;
            }
            run->addPoint(toFigure(p));
            last = p;
        }

        // Finishing the run.
        anyRun = true;
        run->style.setWidth(kCurveWidth).setLineStyle(0);
        run->propagateStyle();
        // An end close to the edge is taken to continue beyond the window and gets an arrow head.
        // The tests use the plane's coordinates in first and last, not the converted points held
        // by the run.
        if (!hasFloor) {
            if (isNearWindowEdge(first, kArrowMarginTwips))
                run->addStartArrow(1.0);
            if (isNearWindowEdge(last, kArrowMarginTwips))
                run->addEndArrow(1.0);
        }
        if (!curve)
            curve = std::make_unique<MShape>(CString("Curve"));
        // One point makes no line, so a run of a single sample becomes a dot.
        if (run->pointCount() >= 2) {
            run->dropStraightPoints(kStraightLimit);
            curve->addElement(run.release());
        } else if (contains(first)) {
            curve->addElement(new MPointElement(toFigure(first), CString()));
        }
        if (walk.current >= hi)
            break;
    }
finished:
    if (!curve || curve->elements.IsEmpty())
        return nullptr;
    // Colours the finished group in one go. The marks at breaks are outside it and keep their own
    // colour.
    MShape::setColorRecursive(curve.get(), curveColor, nullptr, 1);
    return curve.release();
}

// Finds holes and vertical asymptotes from the expression itself, not from samples, so they do not
// depend on the step. The group returned is not yet in the plane, and it is null when there is
// nothing to mark.
MShape* MGeometryGraph::plotDiscontinuities(const MExpression& expression, int markColor, int ofX, int showPoints,
    int showVerticalAsymptotes, const MValueInterval* domain)
{
    if (!showPoints && !showVerticalAsymptotes)
        return nullptr;
    double lo = 0, hi = 0;
    if (!variableRange(*this, ofX, domain, lo, hi))
        return nullptr;
    MExpression e(expression);
    e.tidyArithmetic();
    const char symbol = e.singleVariableOr('x');
    if (!symbol)
        return nullptr;
    MSolutionSet holes, asymptotes;
    // Searched one unit wider on each side, so that a break lying exactly on an end of the range
    // is well inside. Extra finds are dropped below: for 0 to 10, one at -0.5 is skipped and one
    // at 0 is kept.
    const MValueInterval searched(lo - 1, 1, hi + 1, 1);
    if (!MExpression::findDiscontinuities(e, holes, asymptotes, &searched))
        return nullptr;
    MExpression factored(e);
    // Changed on a copy, which is used to find the height of a hole, where the expression itself
    // has no value.
    factored.transform(601, nullptr);

    std::unique_ptr<MShape> result;
    auto add = [&](MGeometryElement* mark) {
        if (!result)
            result = std::make_unique<MShape>(CString("Discontinuities"));
        result->addElement(mark);
    };
    auto valueOf = [](MSolutionSet& set, int i, double& out) {
        // A solution is an expression, such as a fraction of pi, and has to come out as a finite
        // number before it can be placed.
        MExpression a;
        return set.solutionAt(i, a) && a.evaluate(out, 0, 0) && std::isfinite(out);
    };

    // Other states of the set hold no list to go through, so they give no lines.
    if (showVerticalAsymptotes && asymptotes.state() == MSolutionSet::List) {
        for (int i = 0; i < asymptotes.count(); ++i) {
            double a = 0;
            if (!valueOf(asymptotes, i, a) || a < lo || a > hi)
                continue;
            const MPoint from = ofX ? MPoint(a, ymin) : MPoint(xmin, a);
            const MPoint to = ofX ? MPoint(a, ymax) : MPoint(xmax, a);
            add(dashedAcross(*this, from, to, markColor, CString()));
        }
    }
    if (showPoints && holes.state() == MSolutionSet::List) {
        for (int i = 0; i < holes.count(); ++i) {
            double a = 0;
            if (!valueOf(holes, i, a) || a < lo || a > hi)
                continue;
            double v = 0, left = 0, right = 0;
            MPoint p;
            if (sampleAt(factored, symbol, a, v)) {
                // The transformed copy has a value at the hole, so that is its exact height.
                p = planePoint(ofX, a, v);
            } else if (sampleAt(factored, symbol, a - 0.01, left) && sampleAt(factored, symbol, a + 0.01, right)
                && std::fabs(right - left) <= 0.5) {
                // Otherwise the height is the mean of the values 0.01 to either side, provided
                // they differ by at most 0.5. For sin(x)/x at 0 both are about 0.99998, which puts
                // the circle almost at 1. Values of 0 and 1 are too far apart, and the hole is
                // skipped.
                p = planePoint(ofX, a, (left + right) / 2);
            } else {
                continue;
            }
            // plotOpenCircle has already put the circle into the plane. It is taken out again so
            // that the group becomes its only owner.
            if (MShape* circle = plotOpenCircle(p, markColor))
                add(removeElement(circle));
        }
    }
    return result.release();
}

// Draws the line a function approaches at infinity, or returns null when there is no finite limit.
// The caller adds the line to the plane. For 1/x the value is 0 and the line runs along the x
// axis.
MLineSegment* MGeometryGraph::plotHorizontalAsymptote(const MExpression& expression, int markColor, int ofX)
{
    MExpression limit;
    double value = 0;
    if (MExpression::limitAtInfinity(expression, limit) <= 0 || !limit.evaluate(value, 0, 0) || !std::isfinite(value))
        return nullptr;
    // With ofX zero the limit is a value of x, so the line stands upright despite the name.
    const MPoint from = ofX ? MPoint(xmin, value) : MPoint(value, ymin);
    const MPoint to = ofX ? MPoint(xmax, value) : MPoint(value, ymax);
    // A limit beyond the window would put the line outside it, so none is drawn.
    if (!contains(from) || !contains(to))
        return nullptr;
    return dashedAcross(*this, from, to, markColor, CString("Horizontal Asymptote"));
}
