/*
 * Builds a figure around one straight line, held as element 0 of the shape's element list, and
 * hangs marks on it. Geometry questions go through segment(), which finds the line afresh; without
 * one, the getters answer with default values and the setters do nothing. The adders work out
 * positions from the line as it stands at that moment and put new elements into the same list.
 * Marks do not follow the line afterwards, so it should have its final place before they are
 * added.
 */
#include "figures/MLineSegment.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/util/GeometryUtils.h"
#include "core/drawing/MPoint.h"
#include "core/util/NumericUtils.h"
#include "core/util/TextUtils.h"
#include "figures/MLabel.h"
#include "figures/MPointElement.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"
#include "graphs/GeometryNotation.h"
#include "graphs/MMathList.h"

ZV_IMPLEMENT_SERIAL(MLineSegment, "MShape", 1)

namespace {

constexpr int kLineSegmentSchema = 1;
// Room left between a drawn line and the tip of its arrow head, per twip of line width.
constexpr double kArrowGapPerWidth = 1.75;
constexpr double kArrowShortenExtra = 18;
// A right-angle mark needs legs longer than its own 140-twip bracket and some air.
constexpr double kMinBracketLeg = 210;
constexpr int kBlue = 0xFF0000;

const CString kGroupSuffix(" Group");

MSimpleLineSegment* newLine(const MPoint& a, const MPoint& b, const CString& name)
{
    return new MSimpleLineSegment(a, b, name);
}

} // namespace

MLineSegment::MLineSegment()
    : MShape(kGroupSuffix)
{
}

MLineSegment::MLineSegment(const MPoint& start, const MPoint& end, const CString& lineName)
    : MShape(lineName + kGroupSuffix)
{
    // Must be the first element added, since segment() looks at place 0 alone.
    addElement(newLine(start, end, lineName));
}

MLineSegment::MLineSegment(double x1, double y1, double x2, double y2, const CString& lineName)
    : MLineSegment(MPoint(x1, y1), MPoint(x2, y2), lineName)
{
}

MLineSegment::MLineSegment(const MLineSegment& other)
    : MShape(CString())
{
    // The base assignment is the whole copy: this class has no fields of its own, and as the line
    // is looked up in the list, no pointer has to be redirected.
    MShape::operator=(other);
}

MLineSegment& MLineSegment::operator=(const MLineSegment& other)
{
    MShape::operator=(other);
    return *this;
}

MLineSegment::~MLineSegment() = default;

void MLineSegment::Serialize(CArchive& ar)
{
    // The base's data comes first on both paths and the schema number after it, so the two orders
    // must change together.
    MShape::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kLineSegmentSchema;
        return;
    }
    readSchema(ar, kLineSegmentSchema);
    // Element 0 is the line while the figure has one. A figure whose line was taken out and
    // whose marks stay (the labels of a net drawn over its bare copy) starts with a mark:
    // every operation already treats it as a figure without a line, so it reads back as it
    // was written.
}

MSimpleLineSegment* MLineSegment::segment() const
{
    // Looked up rather than kept: the line is element 0 for as long as it is in the list,
    // and a pointer kept aside could outlive a line that was taken out.
    return dynamic_cast<MSimpleLineSegment*>(elementAt(0));
}

// ---- the line

MPoint MLineSegment::startPoint() const
{
    // A caller cannot tell this default point from a real one; code that must know whether there
    // is a line asks segment().
    const MSimpleLineSegment* s = segment();
    return s ? s->startPoint : MPoint();
}

MPoint MLineSegment::endPoint() const
{
    const MSimpleLineSegment* s = segment();
    return s ? s->endPoint : MPoint();
}

MPoint MLineSegment::midpoint() const
{
    const MSimpleLineSegment* s = segment();
    return s ? s->midpoint() : MPoint();
}

MPoint MLineSegment::pointAt(double t) const
{
    const MSimpleLineSegment* s = segment();
    return s ? s->pointAt(t) : MPoint();
}

MVector MLineSegment::direction() const
{
    const MSimpleLineSegment* s = segment();
    return s ? s->direction() : MVector();
}

double MLineSegment::length() const
{
    const MSimpleLineSegment* s = segment();
    return s ? s->length() : 0;
}

double MLineSegment::distanceTo(const MPoint& point) const
{
    const MSimpleLineSegment* s = segment();
    return s ? s->distanceToLine(point) : 0;
}

bool MLineSegment::isPointOnLeft(const MPoint& point) const
{
    const MSimpleLineSegment* s = segment();
    return s && s->isPointOnLeft(point);
}

bool MLineSegment::intersection(const MLineSegment& other, MPoint& out) const
{
    // False when either figure has no line, and out is then left untouched.
    const MSimpleLineSegment* s = segment();
    const MSimpleLineSegment* o = other.segment();
    return s && o && s->intersect(*o, out);
}

void MLineSegment::setStartPoint(const MPoint& point)
{
    // Moves the end of the line alone: arrow heads, ticks and labels added earlier keep their
    // places.
    if (MSimpleLineSegment* s = segment())
        s->startPoint = point;
}

void MLineSegment::setEndPoint(const MPoint& point)
{
    if (MSimpleLineSegment* s = segment())
        s->endPoint = point;
}

void MLineSegment::reverse()
{
    if (MSimpleLineSegment* s = segment())
        s->reverse();
}

void MLineSegment::extendStart(double d)
{
    if (MSimpleLineSegment* s = segment())
        s->extendStart(d);
}

void MLineSegment::extendEnd(double d)
{
    if (MSimpleLineSegment* s = segment())
        s->extendEnd(d);
}

// ---- marks

MSimplePolygon* MLineSegment::addStartArrow(double factor, int shorten)
{
    MSimpleLineSegment* s = segment();
    if (!s)
        return nullptr;
    const double gap = s->style.width * kArrowGapPerWidth;
    // The line gives way by gap + 18, then the tip is set gap beyond its new end. With a width of
    // 20 the gap is 35: the start moves in by 53 and the tip lands 18 inside the old start.
    // Without shorten the tip stands 35 outside the start.
    if (shorten)
        s->extendStart(-(gap + kArrowShortenExtra));
    const MVector u = s->direction();
    return addArrowHead(s->startPoint + u * -gap, -u, factor, name + " Point 1 Arrow");
}

MSimplePolygon* MLineSegment::addEndArrow(double factor, int shorten)
{
    MSimpleLineSegment* s = segment();
    if (!s)
        return nullptr;
    const double gap = s->style.width * kArrowGapPerWidth;
    if (shorten)
        s->extendEnd(-(gap + kArrowShortenExtra));
    // At this end the line's own direction already points outwards, so the signs are the reverse
    // of those in addStartArrow.
    const MVector u = s->direction();
    return addArrowHead(s->endPoint + u * gap, u, factor, name + " Point 2 Arrow");
}

MSimplePolygon* MLineSegment::addArrows(double factor, int shorten)
{
    // The pointer to the start head is dropped here; a caller who needs that head has to find it
    // by its name.
    addStartArrow(factor, shorten);
    return addEndArrow(factor, shorten);
}

void MLineSegment::addTicks(int count, double t, double scale, int color, const MVector& across)
{
    const MSimpleLineSegment* s = segment();
    if (!s || count <= 0)
        return;
    const MVector u = s->direction();
    const MVector spacing = u * (70 * scale);
    MVector normal = across;
    if (MPoint(normal.x, normal.y) == MPoint(0, 0))
        normal = u;
    // Steps back half the width of the row so that it is centred on t. Three ticks at scale 1 lie
    // at -70, 0 and 70 along the line, two at -35 and 35; dividing by 2.0 keeps that half step.
    MPoint c = s->pointAt(t) + spacing * (-(count - 1) / 2.0);
    for (int i = 1; i <= count; ++i) {
        MSimpleLineSegment* tick = addPerpendicularTick(c, normal, scale, formatString("%s Tick %i", name.data(), i));
        tick->style.setColor(color, 255);
        c += spacing;
    }
}

MLabel* MLineSegment::addStartLabel(const MLabel& label, int /*reserved*/, int mode, const CString& labelName)
{
    // The vector runs from the far end to this one, so it points outwards, away from the line.
    return addLabelAt(label, startPoint(), MVector(endPoint(), startPoint()), 0, mode, labelName);
}

MLabel* MLineSegment::addEndLabel(const MLabel& label, int mode, const CString& labelName)
{
    return addLabelAt(label, endPoint(), MVector(startPoint(), endPoint()), 0, mode, labelName);
}

MLabel* MLineSegment::addSideLabel(
    const MLabel& label, int leftSide, double t, double gap, int mode, const CString& labelName, int withDot)
{
    const MPoint at = pointAt(t);
    if (withDot)
        addElement(new MPointElement(at, CString()));
    // Left is meant as seen going from start to end, so the side depends on the line's direction.
    MVector n = direction().rotated(90);
    if (!leftSide)
        n = -n;
    auto* copy = new MLabel(label);
    copy->setName(labelName.IsEmpty() ? name + " Label" : labelName);
    if (mode == '-') {
        copy->setAnchor(MLabel::AnchorCentreX | MLabel::AnchorCentreY);
        // No corner of the box lies farther from its centre than half the diagonal, so the text
        // keeps the gap whatever the slope of the line.
        copy->position = at + n * (halfDiagonal(copy->size()) + gap);
    } else if (mode == '2') {
        copy->position = at + n * (gap + 50);
        copy->setDirection(n);
    } else {
        // Modes other than '-' and '2', such as the 40 from addLengthLabel, end here and replace
        // the anchor the label came with; '2' keeps it.
        copy->anchor = MLabel::AnchorRotatedCentre;
        copy->position = at + n * (gap + 50);
        copy->setDirection(n);
    }
    addElement(copy);
    return copy;
}

MLabel* MLineSegment::addLengthLabel(int leftSide, double value, double precision, double scale)
{
    // Only a length measured here is divided by scale; a positive value passed in is used as it
    // is. A line of 1440 at scale 720 gives 2, and a scale near 0 means no scaling.
    if (value <= 0) {
        value = length();
        if (!nearlyEqual(scale, 0, 4))
            value /= scale;
    }
    // A step of 0 would turn the value into NaN: it means no rounding.
    if (precision > 0)
        value = roundToMultiple(value, precision);
    const MLabel label = makeValueLabel(value, CString(), 9, 0);
    return addSideLabel(label, leftSide, 0.5, 0, 40, CString(), 0);
}

MLabel* MLineSegment::addDimensionLine(
    const MLabel& label, double t1, double t2, int side, double labelT, double offset, double gap, int mode)
{
    const double total = length();
    const MVector u = direction();
    const MPoint first = startPoint();
    // Each end is drawn in by 10: with t1 = 0 and t2 = 1 on a line of 1000 the measure runs from
    // 10 to 990. Both ends then move sideways by offset + 100.
    MPoint a = first + u * (total * t1 + 10);
    MPoint b = first + u * (total * t2 - 10);
    const MVector n = u.rotated(side ? 90 : -90) * (offset + 100);
    a += n;
    b += n;
    return addMeasureLine(label, a, b, kBlue, side, labelT, gap, mode);
}

MLineSegment* MLineSegment::addPerpendicularAt(
    double leftLength, double rightLength, double t, int bracket, const CString& lineName)
{
    if (!segment())
        return nullptr;
    const MPoint foot = pointAt(t);
    const MVector u = direction();
    const MPoint leftEnd = foot + u.rotated(90) * leftLength;
    const MPoint rightEnd = foot + u.rotated(-90) * rightLength;
    // Runs from the right end to the left, so its direction is the base's turned by 90 degrees.
    auto* perpendicular = new MLineSegment(rightEnd, leftEnd, lineName);
    addElement(perpendicular);
    if (bracket) {
        // The bracket goes towards the farther end of the line and the longer arm, where there is
        // most room. At t = 0.25 with arms of 300 left and 200 right it faces the end point and
        // the left arm; if neither arm exceeds 210, none is drawn.
        const MPoint farther = t < 0.5 ? endPoint() : startPoint();
        const bool towardsRight = leftLength < rightLength;
        const double leg = towardsRight ? rightLength : leftLength;
        if (leg > kMinBracketLeg)
            addRightAngleBracket(
                farther, foot, towardsRight ? rightEnd : leftEnd, 1.0, 0, lineName + " Right Angle Bracket");
    }
    return perpendicular;
}

MLineSegment* MLineSegment::addAltitudeFrom(const MPoint& apex, int bracket, const CString& lineName, double scale)
{
    if (!segment())
        return nullptr;
    MElementStyle dashed;
    dashed.setColor(MElementStyle::kPackedRed, 255);
    dashed.setLineStyle(0x1101);
    const MPoint first = startPoint();
    const MPoint second = endPoint();
    const double h = distanceTo(apex);
    // From an apex on the right, a step to the left by the distance drops square onto the line,
    // even where it falls beyond the segment's ends.
    const MPoint foot = apex + direction().rotated(90) * h;
    auto* altitude = new MLineSegment(apex, foot, lineName);
    altitude->setStyleRecursive(dashed);
    addElement(altitude);

    const double dS = foot.distanceTo(first);
    const double dE = foot.distanceTo(second);
    const double total = length();
    const CString bracketName = lineName + " Right Angle Bracket";
    // Between the ends the two distances add up to the length; beyond them the sum exceeds it by
    // twice the overhang. On a base of 1000, a foot 100 past the end gives 1100 + 100 = 1200
    // against 1010, while an overhang under 5 still counts as on the base.
    if (dS + dE > total * 1.01) {
        const bool beyondEnd = dS > dE;
        const MPoint near = beyondEnd ? second : first;
        const MVector e = MVector(near, foot).unit() * ((beyondEnd ? dE : dS) + 210);
        if (bracket) {
            // A near end within 154 of the foot leaves too short a leg, so the bracket turns to
            // the outer side. With the end 100 away, e is 310 long and the leg point lies 310 past
            // the foot.
            const MPoint leg = near.distanceTo(foot) > 154 ? near : foot + e;
            addRightAngleBracket(apex, foot, leg, scale, MElementStyle::kPackedRed, bracketName);
        }
        auto* extension = new MLineSegment(near, near + e, lineName + " Base Extension");
        extension->setStyleRecursive(dashed);
        addElement(extension);
    } else if (bracket) {
        addRightAngleBracket(apex, foot, dS > dE ? first : second, scale, MElementStyle::kPackedRed, bracketName);
    }
    return altitude;
}
