/*
 * Builds a number line figure with ticks, labels and a row of arcs from a step value, an interval
 * count and a jump size. The constructor brings the count and length into range, and build relies
 * on that. build makes the title and axis first, then one tick and label per interval, then the
 * arcs, adding to the figure what the part flags ask for. Ticks and arcs share the same scale
 * length and start offset, so figures built with different flags line up.
 */
#include "kit/diagrams/MNumberLineDiagram.h"

#include "core/drawing/MPoint.h"
#include "core/util/NumericUtils.h"
#include "figures/BezierFitting.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MShape.h"
#include "figures/MSimpleBezierFigure.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"
#include "figures/RatioDiagramParts.h"
#include "graphs/MMathList.h"
#include "graphs/NumberValueList.h"
#include "math/numbers/MNumber.h"
#include "math/objects/MMathObject.h"
#include "math/tree/ExpressionUtils.h"
#include "math/tree/MExpression.h"

#include <algorithm>
#include <cmath>

namespace {

// Distance from the axis's left end to the first tick. The axis is 500 longer than the scale, so
// the same room is left after the last tick.
constexpr int kJumpLineStart = 250;
constexpr int kJumpLineWidth = 16;
constexpr int kJumpAxisWidth = 24;
constexpr int kJumpArcHeight = 500;
// Below this fraction of a jump the last arc is too short to draw.
constexpr double kJumpShortestRest = 0.01;

// The four weights add up to 1, so t = 0 gives p0 and t = 1 gives p3.
MPoint jumpCubicAt(const MPoint& p0, const MPoint& p1, const MPoint& p2, const MPoint& p3, double t)
{
    const double s = 1 - t;
    const double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
    return MPoint(a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y);
}

// The middle control points lie at the full arc height, so the arc peaks lower: at t = 0.5, y is
// (3/8 + 3/8) × 500 = 375. With part at 0.01 or less, or when the fit fails, the figure comes back
// without a curve.
MSimpleBezierFigure* jumpArc(int start, int end, double part, int ink)
{
    auto* arc = new MSimpleBezierFigure(CString("curve"));
    arc->style.setWidth(kJumpLineWidth);
    arc->style.setLineStyle(0);
    arc->style.setColor(ink, 255);
    const double span = end - start;
    const MPoint p0(start + kJumpLineStart, 0);
    const MPoint p1(start + kJumpLineStart + span * 0.33, kJumpArcHeight);
    const MPoint p2(start + kJumpLineStart + span * 0.66, kJumpArcHeight);
    const MPoint p3(end + kJumpLineStart, 0);
    if (part >= 1) {
        arc->addCurve(p0, p1, p2, p3);
    } else if (part > kJumpShortestRest) {
        // The cut arc is fitted to four points of the full one, so it keeps that shape and stops
        // in mid-air.
        MPoint s, c1, c2, e;
        if (fitCubicBezier(p0, jumpCubicAt(p0, p1, p2, p3, part / 3), jumpCubicAt(p0, p1, p2, p3, 2 * part / 3),
                jumpCubicAt(p0, p1, p2, p3, part), s, c1, c2, e, -1, -1))
            arc->addCurve(s, c1, c2, e);
    }
    return arc;
}

MMathList jumpMoneyList(const MExpression& value)
{
    MMathList list;
    list.append(MMathObject(formatMoney(value)));
    return list;
}

} // namespace

// A NaN or infinite length becomes 0 here, since clamping alone would let NaN through.
MNumberLineDiagram::MNumberLineDiagram(
    const CString& text, const MExpression& stepValue, int count, const MExpression& jumpSize, double inches)
    : title(text)
    , step(std::make_unique<MExpression>(stepValue))
    , jump(std::make_unique<MExpression>(jumpSize))
    , intervals(std::clamp(count, 0, kMaxIntervals))
    , lengthInches(std::isfinite(inches) ? std::clamp(inches, 0.0, kMaxLengthInches) : 0)
{
}

// Defined here because the header only forward-declares MExpression, and unique_ptr needs the full
// type to delete it.
MNumberLineDiagram::~MNumberLineDiagram() = default;

MShape* MNumberLineDiagram::build(int parts, bool answerColour) const
{
    const int ink = answerColour ? 255 : 0;
    const int length = int(lengthInches * 1440);
    auto* line = new MShape(CString("Line Graph Top"));

    int titleWidth = 0;
    MShape* titleShape = makeRatioRowTitle(title, CString("Item A Title"), CString("Item A Title Shape"), 0, titleWidth);
    titleShape->translate(-100 - titleWidth, -120);
    auto* axis = new MLineSegment(0, 0, length + 500, 0, CString("Axis Top"));
    MSimpleLineSegment* axisLine = axis->segment();
    axisLine->style.setLineStyle(0);
    axisLine->style.setWidth(kJumpAxisWidth);
    axisLine->style.setColor(ink, 255);
    if (MSimplePolygon* arrow = axis->addEndArrow(1.25, 1))
        arrow->style.setColor(ink, 255);
    if (parts & kAxis) {
        line->addElement(titleShape);
        line->addElement(axis);
    } else {
        // Both were built whatever the flags, and the figure has not taken them, so they are
        // deleted here.
        delete titleShape;
        delete axis;
    }

    const int n = intervals;
    // Without the n > 0 test, a count of 0 would still run once and divide 0 by 0.
    for (int i = 0; n > 0 && i <= n; ++i) {
        // With 4 intervals on a length of 7200, tick 3 stands at 5400 + 250 = 5650.
        const double x = roundToInt(double(i) / n * length) + kJumpLineStart;
        if (parts & kTicks) {
            CString tickName;
            tickName.Format("x = %i Tick Top", i);
            auto* tick = new MSimpleLineSegment(x, 48, x, -48, tickName);
            tick->style.setWidth(kJumpLineWidth);
            tick->style.setLineStyle(0);
            tick->style.setColor(ink, 255);
            line->addElement(tick);
        }
        if (parts & kLabelsAndJumps) {
            MExpression value;
            MExpression::makeProduct(MExpression(MNumber(i)), value, *step);
            value.transform(601, nullptr);
            const MMathList content = labelKind == 1 ? jumpMoneyList(value) : numberValueList(value);
            CString labelName;
            labelName.Format("x = %i Label", i);
            auto* label
                = new MLabel(content, MPoint(x, -64), MLabel::AnchorCentreX | MLabel::AnchorBelow, labelName);
            label->content().setTextSize(-140);
            label->setTextColor(ink);
            line->addElement(label);
        }
    }

    if ((parts & kLabelsAndJumps) && n > 0) {
        MExpression total, quotient;
        MExpression::makeProduct(MExpression(MNumber(n)), total, *step);
        MExpression::makeQuotient(total, quotient, *jump);
        double q = 0;
        // These tests come before the conversion to int and bound the number of arcs in the loop.
        if (quotient.evaluate(q, 0, 0.0) && std::isfinite(q) && q > 0 && q <= kMaxJumps) {
            const int whole = int(std::floor(q));
            const double rest = q - whole;
            // Runs one past the whole jumps for the rest. 5 intervals of 1 with jumps of 2 give q
            // = 2.5: two full arcs, then one cut at 0.5.
            for (int i = 0; i <= whole; ++i) {
                const int start = roundToInt(i / q * length);
                const int end = roundToInt((i + 1) / q * length);
                line->addElement(jumpArc(start, end, i < whole ? 1.0 : rest, ink));
            }
        }
    }

    line->verticalAlignment = 3;
    return line;
}
