// The number line as figures built in twips with named parts, for diagrams and charts that
// combine it with other figures, and the sentences that describe its intervals.

#include "graphs/MLineGraph.h"

#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/model/CString.h"
#include "core/util/MGlobalObject.h"
#include "core/util/NumericUtils.h"
#include "figures/MElementStyle.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MPointElement.h"
#include "figures/MSimpleCircle.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"
#include "graphs/MInterval.h"
#include "graphs/MMathList.h"
#include "graphs/PlaneDescription.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <cmath>
#include <memory>

namespace {

// Tick positions and valueToX both add this margin, so the intervals of intervalsToShape land on
// the ticks of toShape and blankAxisShape. Changing it in one place only would shift them apart.
constexpr int kAxisRoom = 250;
constexpr int kTickHalf = 48;
// A closed dot on the axis: its radius and its pen, on the large line and the small one.
constexpr int kLargeDotRadius = 36;
constexpr int kSmallDotRadius = 30;
// The numbers hang below the axis clear of the largest dot a line draws on it (its radius
// and half its pen) and a little paper, so that a dot at a tick never covers the number.
constexpr int kLabelDrop = -(2 * kLargeDotRadius + 24);
// Serves as a label's y before the figure is turned. The quarter turn carries (tx, 100) to (-100,
// tx), so the numbers stand to the left of the upright line.
constexpr int kUprightLabelX = 100;

int roundedTwips(double v)
{
    return roundToInt(v);
}

MElementStyle solidLine(int color, int alpha, int width)
{
    MElementStyle style;
    style.setColor(color, alpha).setWidth(width).setLineStyle(0);
    return style;
}

MLabel* numberLabel(qint64 value, const MPoint& at, int anchor, int textSize, int color, const CString& name)
{
    // A value outside the int range is passed on as a double, because the cast to int would change
    // it.
    const MExpression number = value >= INT_MIN && value <= INT_MAX ? MExpression(int(value)) : MExpression(double(value));
    auto* label = new MLabel(MMathObject(number), at, anchor, name);
    label->content().setTextSize(textSize);
    label->content().setTextColor(color);
    return label;
}

// The axis from 0 to L + 500 + 2 * extension with arrow heads, moved left by the extension.
MLineSegment* makeAxis(int drawn, int axisExtension, int color, int alpha)
{
    auto* axis = new MLineSegment(MPoint(0, 0), MPoint(drawn + 2 * kAxisRoom + 2.0 * axisExtension, 0), CString("Axis"));
    axis->segment()->style = solidLine(color, alpha, 24);
    for (MSimplePolygon* head : { axis->addStartArrow(1.25, 1), axis->addEndArrow(1.25, 1) })
        if (head)
            head->style.setColor(color, alpha);
    // The extension lengthens the axis at both ends without moving any value. With 2880 drawn
    // twips and an extension of 100 the axis is built from 0 to 3580 and then runs from -100 to
    // 3480, so min stays at 250.
    axis->translate(-axisExtension, 0);
    return axis;
}

MSimpleLineSegment* makeTick(int x, int color, int alpha, const CString& name)
{
    auto* tick = new MSimpleLineSegment(MPoint(x, kTickHalf), MPoint(x, -kTickHalf), name);
    tick->style = solidLine(color, alpha, 16);
    return tick;
}

// Floor and ceiling of a / b for b > 0.
qint64 floorQuotient(qint64 a, qint64 b)
{
    // Integer division cuts towards zero, which is already the floor unless a is negative with a
    // remainder: -7 / 2 gives -3 and is lowered to -4.
    const qint64 q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

qint64 ceilQuotient(qint64 a, qint64 b)
{
    // The mirror case: 7 / 2 gives 3 and is raised to 4, while -7 / 2 gives -3, which is already
    // the ceiling.
    const qint64 q = a / b;
    return (a % b != 0 && a > 0) ? q + 1 : q;
}

} // namespace

// Needs max different from min, since it divides by the range; intervalsToShape checks isDrawable
// before calling it. For -10 to 10 on 2 inches the value 3 lies at 13 * 2880 / 20 + 250 = 2122.
double MLineGraph::valueToX(double value) const
{
    const double length = m_lengthInches * 1440;
    const double r = (value - m_min) * length / (double(m_max) - m_min) + kAxisRoom;
    // Values below min all land on 0, the left end of the axis without extension. Values more than
    // a twip past max land on length + 501, so far-off ends never stretch the figure.
    if (r < kAxisRoom)
        return 0;
    if (r > length + kAxisRoom + 1)
        return length + 2 * kAxisRoom + 1;
    return r;
}

// Converts a distance, not a position, so there is no margin and no clamping: 5 units of a 20-unit
// range on 2 inches are 720 twips.
int MLineGraph::unitsToTwips(int units) const
{
    return roundedTwips(m_lengthInches * 1440 * units / (double(m_max) - m_min));
}

MShape* MLineGraph::toShape(
    int color, int alpha, double textPoints, int axisExtension, int subdivisions, int orientation) const
{
    // Beyond a refused range or length, a line too long for the page arithmetic is refused too:
    // its tick loop would have no sensible end.
    if (!isDrawable())
        return nullptr;
    const int drawn = drawnLength();
    // Taken in 64 bits because the difference of two 32-bit ends can exceed the int range.
    const qint64 range = qint64(m_max) - m_min;
    // Every tick of this figure carries a number, so it uses the coarser spacing; blankAxisShape
    // uses the finer one and leaves out labels instead.
    const qint64 g = coarseTickStep();
    // Text sizes are in twentieths of a point, so 12 points become 240; the sign of textPoints is
    // ignored.
    const int textSize = roundedTwips(std::fabs(textPoints) * 20);

    auto shape = std::make_unique<MShape>(CString("Line Graph"));
    shape->addElement(makeAxis(drawn, axisExtension, color, alpha));
    // Ticks sit on multiples of the step, not at min plus steps. From -7 to 8 with step 5 the
    // first is -5 and the last 5, and the ends themselves get no tick.
    const qint64 first = ceilQuotient(m_min, g) * g;
    const qint64 last = floorQuotient(m_max, g) * g;
    // The counter is 64-bit so that the step past the last tick cannot overflow when max is near
    // the int limit.
    for (qint64 t = first; t <= last; t += g) {
        const int tx = roundedTwips(double(t - m_min) * drawn / double(range)) + kAxisRoom;
        CString name;
        name.Format("x = %i Tick", int(t));
        shape->addElement(makeTick(tx, color, alpha, name));
        name.Format("x = %i Label", int(t));
        if (orientation == 2)
            shape->addElement(numberLabel(t, MPoint(tx, kUprightLabelX), 66, textSize, color, name));
        else
            shape->addElement(numberLabel(t, MPoint(tx, kLabelDrop), 12, textSize, color, name));
        // Subticks fill only the gaps between two numbered ticks; the stretches before the first
        // and after the last stay bare. With step 2 and 4 subdivisions they follow t at 0.5, 1 and
        // 1.5 units.
        if (subdivisions > 1 && t < last) {
            for (int i = 1; i < subdivisions; ++i) {
                const double at = double(i) * g / subdivisions + double(t - m_min);
                const int sx = roundedTwips(at * drawn / double(range)) + kAxisRoom;
                name.Format("x = %i Tick, subtick %i", int(t), i);
                shape->addElement(makeTick(sx, color, alpha, name));
            }
        }
    }
    shape->verticalAlignment = 3;

    CString description(orientation == 2 ? "A blank vertical number line" : "A blank number line");
    CString part;
    part.Format(" from %i to %i", int(m_min), int(m_max));
    description += part;
    if (g != 1) {
        part.Format(", tick marks every %i units", int(g));
        description += part;
    }
    if (subdivisions > 1) {
        part.Format(", with %i tick mark%s between whole numbers", subdivisions - 1, subdivisions == 2 ? "" : "s");
        description += part;
    }
    shape->descriptionText = description + ".";
    // Turned last, because all parts above are placed in the coordinates of a horizontal line.
    if (orientation == 2)
        shape->rotate(MPoint(0, 0), 90);
    return shape.release();
}

MShape* MLineGraph::blankAxisShape(int color, int alpha, double textPoints, int axisExtension) const
{
    if (!isDrawable())
        return nullptr;
    const int drawn = drawnLength();
    const qint64 range = qint64(m_max) - m_min;
    const qint64 e = tickStep();
    const int textSize = roundedTwips(std::fabs(textPoints) * 20);
    // Kept at 1 or more, since a spacing of 0 would leave the doubling loop below without an end.
    const qint64 spacing = std::max<qint64>(roundedTwips(double(e) * drawn / double(range)), 1);
    const qint64 first = ceilQuotient(m_min, e) * e;
    const qint64 last = floorQuotient(m_max, e) * e;

    // Labels are thinned to every t-th tick so that neighbours keep a third of a label apart.
    qint64 widest = 0;
    // No tick between these two has a larger magnitude, so the outermost numbers stand for the
    // widest label. The probes are measured and deleted, never added to the figure.
    for (qint64 v : { first, last }) {
        const std::unique_ptr<MLabel> probe(numberLabel(v, MPoint(0, 0), 12, textSize, color, CString()));
        widest = std::max<qint64>(widest, probe->size().cx);
    }
    qint64 every = 1;
    // With labels 300 twips wide and ticks 288 apart, 288 is less than 400, so every becomes 2 and
    // the labels are 576 apart.
    while (every * spacing < widest * 4 / 3)
        every *= 2;

    auto shape = std::make_unique<MShape>(CString("Line Graph"));
    shape->addElement(makeAxis(drawn, axisExtension, color, alpha));
    for (qint64 m = first; m <= last; m += e) {
        const int mx = roundedTwips(double(m - m_min) * drawn / double(range)) + kAxisRoom;
        CString name;
        name.Format("x = %i Tick", int(m));
        shape->addElement(makeTick(mx, color, alpha, name));
        // Counted from zero rather than from the first tick, so 0 keeps its label whenever it is
        // in range. With step 2 and every 2, a line from -10 to 10 is labelled at -8, -4, 0, 4 and
        // 8, and its ends are not.
        if (m % (every * e) == 0) {
            name.Format("x = %i Label", int(m));
            shape->addElement(numberLabel(m, MPoint(mx, kLabelDrop), 12, textSize, color, name));
        }
    }
    shape->verticalAlignment = 3;
    CString description;
    description.Format("A blank number line from %i to %i", int(m_min), int(m_max));
    if (e != 1) {
        CString part;
        part.Format(", tick marks every %i units", int(e));
        description += part;
    }
    shape->descriptionText = description + ".";
    return shape.release();
}

// Builds the intervals alone, without an axis, in the same coordinates as toShape, so the two
// figures can be laid over each other.
MShape* MLineGraph::intervalsToShape(int color, int alpha, int style) const
{
    auto shape = std::make_unique<MShape>(CString("Intervals"));
    // The sentences are worded for a horizontal line; the upright style has to reword the
    // directions to match the turn at the end.
    const auto upright = [style](CString text) {
        if (style == 2) {
            text.Replace(" extending right", " extending up");
            text.Replace(" extending left", " extending down");
        }
        return text;
    };
    shape->descriptionText = upright(describe(m_intervals));
    // A line that cannot be drawn still gives a figure with its description but no elements, so
    // the result here is not null, unlike in toShape.
    if (!isDrawable())
        return shape.release();

    const double thickness = theGlobalObject.preferences.LineThickness.load();
    // Open circles grow with the line thickness preference, while closed dots keep their fixed
    // radius.
    const double openRadius = 60 * thickness;
    int k = 0;
    for (ListPosition pos = m_intervals.GetHeadPosition(); pos; pos = pos->next) {
        const auto* interval = static_cast<const MInterval*>(pos->data);
        ++k;
        const double xa = valueToX(interval->left());
        const double xb = valueToX(interval->right());
        CString name;
        name.Format("Interval %i", k);
        auto* segment = new MLineSegment(MPoint(xa, 0), MPoint(xb, 0), name);
        segment->segment()->style = solidLine(color, alpha, 50);
        // Said with a name put beside it later ("a closed circle at -4 labeled S").
        segment->descriptionText = upright(describeInterval(*interval));

        auto addCircle = [&](double x, bool closed) {
            const double radius = closed ? (style == 1 ? kLargeDotRadius : kSmallDotRadius) : openRadius;
            // A pen as wide as the circle fills it in: radius 36 with pen 72 inks everything from
            // the centre out to 72 twips. An open circle of radius 60 with pen 24 is a ring from
            // 48 to 72.
            const int pen = closed ? int(2 * radius) : 24;
            if (!closed) {
                // An open circle is hollow: a paper dot inside its ring hides the tick and the
                // axis under it, which would make it read as closed on a copy.
                auto* inside = new MPointElement(MPoint(x, 0), CString("Open Circle Inside"));
                // At thickness 1 the width is 108, so the paper reaches 54 twips out, past the
                // ring's inner edge at 48 but short of its outer edge. It is added before the
                // ring.
                inside->style.setColor(MElementStyle::kPackedPaper, 255).setWidth(int(2 * radius) - pen / 2);
                segment->addElement(inside);
            }
            auto* circle = new MSimpleCircle(x, 0, radius, CString(closed ? "Closed Circle" : "Open Circle"));
            circle->style = solidLine(color, alpha, pen);
            segment->addElement(circle);
        };
        if (interval->isLeftUnbounded()) {
            segment->setStartPoint(MPoint(xa - 31, 0));
            if (MSimplePolygon* head = segment->addStartArrow(1.85, 1))
                head->style.setColor(color, alpha);
        } else if (interval->leftClosed()) {
            addCircle(xa, true);
        } else {
            addCircle(xa, false);
            // The shaded line stops at the ring so that the inside stays empty. The circle keeps
            // the true position xa; only the segment's end moves.
            segment->setStartPoint(MPoint(xa + openRadius, 0));
        }
        if (interval->isRightUnbounded()) {
            segment->setEndPoint(MPoint(xb + 31, 0));
            if (MSimplePolygon* head = segment->addEndArrow(1.85, 1))
                head->style.setColor(color, alpha);
        } else if (interval->rightClosed()) {
            addCircle(xb, true);
        } else {
            addCircle(xb, false);
            segment->setEndPoint(MPoint(xb - openRadius, 0));
        }
        shape->addElement(segment);
    }
    if (style == 2)
        shape->rotate(MPoint(0, 0), 90);
    return shape.release();
}

// The unbounded cases come first, because their end has no number to name. An interval whose two
// ends are equal is spoken as a single circle, judged by its left end.
CString MLineGraph::describeInterval(const MInterval& interval) const
{
    const bool leftOpenEnded = interval.isLeftUnbounded();
    const bool rightOpenEnded = interval.isRightUnbounded();
    auto phrase = [](int closed) { return CString(closed ? "a closed circle at " : "an open circle at "); };
    const CString left = numberText(interval.left());
    const CString right = numberText(interval.right());
    if (leftOpenEnded && rightOpenEnded)
        return CString("the entire number line shaded");
    if (leftOpenEnded)
        return CString("a shaded ray from ") + phrase(interval.rightClosed()) + right + " extending left";
    if (rightOpenEnded)
        return CString("a shaded ray from ") + phrase(interval.leftClosed()) + left + " extending right";
    if (interval.left() != interval.right())
        return CString("a shaded segment from ") + phrase(interval.leftClosed()) + left + " to "
            + phrase(interval.rightClosed()) + right;
    return phrase(interval.leftClosed()) + left;
}

CString MLineGraph::describe(const CObList& intervals) const
{
    CString joined;
    bool first = true;
    for (ListPosition pos = intervals.GetHeadPosition(); pos; pos = pos->next) {
        // The list comes from the caller, so entries that are not intervals are passed over.
        const auto* interval = dynamic_cast<const MInterval*>(static_cast<const CObject*>(pos->data));
        if (!interval)
            continue;
        // The flag follows the phrases written, not the list position, so a skipped entry at the
        // head leaves no stray ", and ".
        if (!first)
            joined += ", and ";
        joined += describeInterval(*interval);
        first = false;
    }
    return joined.IsEmpty() ? CString() : CString("On the number line: ") + joined + ".";
}
