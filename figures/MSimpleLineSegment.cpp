/*
 * Holds a straight segment as two end points and answers geometric questions about it: crossing,
 * distance, side and mirror image. The transformations change both end points in place, and length
 * and direction are worked out from them on demand. Some queries treat the segment as an endless
 * line, while intersect() also tests whether the meeting point lies within both segments. Methods
 * that use direction() or divide by length() need two distinct end points.
 */
#include "figures/MSimpleLineSegment.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/util/GeometryUtils.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/util/NumericUtils.h"
#include "figures/PointOps.h"

#include <algorithm>
#include <cmath>

ZV_IMPLEMENT_SERIAL(MSimpleLineSegment, "CObject", 1)

namespace {

constexpr int kSegmentSchema = 1;
// Below this difference in x a slope would divide by almost nothing, so intersect() handles such
// segments separately.
constexpr double kVerticalTolerance = 1e-11;

bool isVertical(const MPoint& a, const MPoint& b)
{
    return equalWithin(a.x, b.x, kVerticalTolerance);
}

bool within(double v, double a, double b)
{
    // The limits may come in either order and both belong to the range: 5 lies within (10, 0), and
    // so does 10.
    return v >= std::min(a, b) && v <= std::max(a, b);
}

} // namespace

MSimpleLineSegment::MSimpleLineSegment(const CString& name)
    : MGeometryElement(name)
{
}

MSimpleLineSegment::MSimpleLineSegment(const MPoint& start, const MPoint& end, const CString& name)
    : MGeometryElement(name)
    , startPoint(start)
    , endPoint(end)
{
}

MSimpleLineSegment::MSimpleLineSegment(double x1, double y1, double x2, double y2, const CString& name)
    : MGeometryElement(name)
    , startPoint(x1, y1)
    , endPoint(x2, y2)
{
}

MSimpleLineSegment::MSimpleLineSegment(const MSimpleLineSegment& other)
    : MGeometryElement(other)
    , startPoint(other.startPoint)
    , endPoint(other.endPoint)
{
}

MSimpleLineSegment::~MSimpleLineSegment() = default;

void MSimpleLineSegment::Serialize(CArchive& ar)
{
    MGeometryElement::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kSegmentSchema;
    } else {
        readSchema(ar, kSegmentSchema);
    }
    // Start comes before end in the archive; swapping the two calls would reverse segments stored
    // earlier.
    startPoint.Serialize(ar);
    endPoint.Serialize(ar);
}

void MSimpleLineSegment::scale(double factor)
{
    startPoint *= factor;
    endPoint *= factor;
}

void MSimpleLineSegment::rotate(MPoint centre, double degrees)
{
    pointops::rotate(startPoint, centre, degrees);
    pointops::rotate(endPoint, centre, degrees);
}

void MSimpleLineSegment::translate(double dx, double dy)
{
    startPoint += MVector(dx, dy);
    endPoint += MVector(dx, dy);
}

void MSimpleLineSegment::reflect(const MSimpleLineSegment& mirror)
{
    // The mirror may be this very segment: take both images before changing either point.
    const MPoint start = mirror.mirror(startPoint);
    const MPoint end = mirror.mirror(endPoint);
    startPoint = start;
    endPoint = end;
}

void MSimpleLineSegment::project3D(double depth, double tilt, double turn)
{
    pointops::project3D(startPoint, depth, tilt, turn);
    pointops::project3D(endPoint, depth, tilt, turn);
}

void MSimpleLineSegment::transform(const MVector& u, const MVector& v)
{
    pointops::transform(startPoint, u, v);
    pointops::transform(endPoint, u, v);
}

// The size is the extent plus 1 in both directions, so a level segment 100 long measures 101 by 1
// and not 101 by 0. With measureOnly set, the context is not touched.
MIntSize* MSimpleLineSegment::draw(MIntSize* size, MDrawContext* context, const MIntPoint* offset, int measureOnly)
{
    *size = MIntSize(
        toInt32(std::fabs(startPoint.x - endPoint.x) + 1), toInt32(std::fabs(startPoint.y - endPoint.y) + 1));
    if (measureOnly)
        return size;
    // The pen is the only setting changed here, so putting it back is enough and a full save() is
    // not needed.
    const QPen saved = context->pen();
    context->setPen(style.pen());
    // Each coordinate is cut to whole twips before the offset is added.
    const QLineF line(double(toInt32(startPoint.x)) + offset->x, double(toInt32(startPoint.y)) + offset->y,
        double(toInt32(endPoint.x)) + offset->x, double(toInt32(endPoint.y)) + offset->y);
    context->drawLine(line);
    context->setPen(saved);
    return size;
}

bool MSimpleLineSegment::getBounds(MIntPoint origin, int& left, int& right, int& bottom, int& top, int) const
{
    const double x1 = origin.x + startPoint.x;
    const double x2 = origin.x + endPoint.x;
    const double y1 = origin.y + startPoint.y;
    const double y2 = origin.y + endPoint.y;
    left = toInt32(std::min(x1, x2));
    right = toInt32(std::max(x1, x2));
    // The smaller y is the bottom because y grows upwards. The origin is added before the cut to
    // whole numbers: 10 + 2.7 gives 12. The line width plays no part.
    bottom = toInt32(std::min(y1, y2));
    top = toInt32(std::max(y1, y2));
    return true;
}

qint32 MSimpleLineSegment::signature() const
{
    const MPoint a = snapToGrid(startPoint, 1, 1);
    const MPoint b = snapToGrid(endPoint, 1, 1);
    // Both ends carry the same weights, so a reversed segment has the same signature, in keeping
    // with isSameAs(). For (1, 2) to (3, 4) the sum is 300004 + 100002 = 400006.
    return roundToInt(b.x * 100000 + b.y + (a.x * 100000 + a.y));
}

double MSimpleLineSegment::length() const
{
    return startPoint.distanceTo(endPoint);
}

MPoint MSimpleLineSegment::midpoint() const
{
    return MPoint((startPoint.x + endPoint.x) / 2, (startPoint.y + endPoint.y) / 2);
}

MPoint MSimpleLineSegment::pointAt(double t) const
{
    // t is not limited to 0..1: 1.5 gives a point half a length beyond the end.
    return MPoint(startPoint.x + t * (endPoint.x - startPoint.x), startPoint.y + t * (endPoint.y - startPoint.y));
}

MVector MSimpleLineSegment::direction() const
{
    return MVector(startPoint, endPoint).unit();
}

void MSimpleLineSegment::extendStart(double d)
{
    // direction() runs from start to end, so subtracting moves the start outwards: from (0, 0) to
    // (10, 0), d = 5 puts it at (-5, 0). With d = -12 it passes the end, which turns the segment
    // round.
    startPoint -= direction() * d;
}

void MSimpleLineSegment::extendEnd(double d)
{
    endPoint += direction() * d;
}

void MSimpleLineSegment::reverse()
{
    startPoint.swap(endPoint);
}

bool MSimpleLineSegment::isSameAs(const MSimpleLineSegment& other) const
{
    return (startPoint == other.startPoint && endPoint == other.endPoint)
        || (startPoint == other.endPoint && endPoint == other.startPoint);
}

bool MSimpleLineSegment::intersect(const MSimpleLineSegment& other, MPoint& out) const
{
    const MPoint& p1 = startPoint;
    const MPoint& p2 = endPoint;
    const MPoint& q1 = other.startPoint;
    const MPoint& q2 = other.endPoint;
    const bool thisVertical = isVertical(p1, p2);
    const bool otherVertical = isVertical(q1, q2);
    // Two upright lines count as parallel even when they coincide, and out stays unchanged.
    if (thisVertical && otherVertical)
        return false;
    if (thisVertical || otherVertical) {
        const MPoint& v1 = thisVertical ? p1 : q1;
        const MPoint& a1 = thisVertical ? q1 : p1;
        const MPoint& a2 = thisVertical ? q2 : p2;
        out.x = v1.x;
        // The upright line fixes x, and y is read off the other line, whose ends differ in x by
        // more than the tolerance. With x = 4 and a line from (0, 0) to (8, 4), y is 4 * -4 / -8 +
        // 0 = 2.
        out.y = (out.x - a1.x) * (a1.y - a2.y) / (a1.x - a2.x) + a1.y;
        return within(out.y, p1.y, p2.y) && within(out.y, q1.y, q2.y) && within(out.x, p1.x, p2.x)
            && within(out.x, q1.x, q2.x);
    }
    const double m1 = (p1.y - p2.y) / (p1.x - p2.x);
    const double m2 = (q1.y - q2.y) / (q1.x - q2.x);
    // This has to come before the division by m1 - m2; out is not written for parallel lines.
    if (nearlyEqual(m1, m2, 4))
        return false;
    // Setting both line equations equal gives x. For (0, 0)-(4, 4) and (0, 4)-(4, 0) the slopes
    // are 1 and -1, so x = 4 / 2 = 2 and y = 2.
    out.x = (m1 * p1.x - m2 * q1.x + q1.y - p1.y) / (m1 - m2);
    out.y = (out.x - p1.x) * m1 + p1.y;
    // Neither line is upright here, so x alone settles whether the point lies on a segment.
    return within(out.x, p1.x, p2.x) && within(out.x, q1.x, q2.x);
}

double MSimpleLineSegment::distanceToLine(MPoint q) const
{
    const double x1 = startPoint.x, y1 = startPoint.y, x2 = endPoint.x, y2 = endPoint.y;
    // The numerator is twice the area of the triangle made by the ends and q; divided by the base
    // it leaves the height. For (0, 0)-(10, 0) and q = (3, 4) that is 40 / 10 = 4.
    return std::fabs((x1 - x2) * q.y - (y1 - y2) * q.x + (y1 - y2) * x1 - (x1 - x2) * y1) / length();
}

bool MSimpleLineSegment::isPointOnLeft(MPoint q) const
{
    double d = direction().angle();
    double e = MVector(startPoint, q).angle();
    // Both angles must be brought into a common range first, or the comparison would fail where
    // angles wrap round.
    normalizeAngleRange(d, e);
    // Both limits are excluded, so a point on the line itself, ahead or behind, is not on the
    // left.
    return e > d && e < d + 180;
}

MPoint MSimpleLineSegment::mirror(MPoint q) const
{
    const MVector v(startPoint, q);
    const double a = direction().angle();
    // Reflection keeps the distance from the start and turns angle v into 2a - v. Across the x
    // axis, (3, 3) at 45 degrees goes to -45 degrees, which is (3, -3).
    return startPoint + MVector(2 * a - v.angle()) * v.length();
}
