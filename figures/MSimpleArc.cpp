/*
 * Holds a circular arc as centre, radius and two angles in degrees, and moves, draws, measures and
 * stores it. Turning, mirroring and projecting go through points: the end points are worked out
 * from the angles, moved along with the centre, and turned back into angles seen from the new
 * centre. Drawing and bounds take end minus start as the counter-clockwise span, so code that
 * changes the angles has to normalise them afterwards.
 */
#include "figures/MSimpleArc.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/util/NumericUtils.h"
#include "figures/PointOps.h"

#include <algorithm>
#include <utility>

ZV_IMPLEMENT_SERIAL(MSimpleArc, "CObject", 1)

namespace {

constexpr int kArcSchema = 1;
// A normalised arc spans less than a full turn; stored angles are not trusted to be.
constexpr int kMaxBoundSamples = 360;

} // namespace

MSimpleArc::MSimpleArc(const CString& name)
    : MGeometryElement(name)
{
}

MSimpleArc::MSimpleArc(
    const MPoint& centre, double radius, double startAngle, double endAngle, const CString& name, int shorterArc)
    : MGeometryElement(name)
    , centre(centre)
    , radius(radius)
    , startAngle(startAngle)
    , endAngle(endAngle)
{
    normalize();
    if (shorterArc && endAngle - startAngle > 180) {
        std::swap(this->startAngle, this->endAngle);
        normalize();
    }
}

MSimpleArc::MSimpleArc(const MSimpleArc& other)
    : MGeometryElement(other)
    , centre(other.centre)
    , radius(other.radius)
    , startAngle(other.startAngle)
    , endAngle(other.endAngle)
{
}

MSimpleArc::~MSimpleArc() = default;

void MSimpleArc::normalize()
{
    normalizeAngleRange(startAngle, endAngle);
}

void MSimpleArc::Serialize(CArchive& ar)
{
    MGeometryElement::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kArcSchema << radius << startAngle << endAngle;
    } else {
        readSchema(ar, kArcSchema);
        // Three doubles of 8 bytes each; the number must grow with the fields read below. The
        // loaded angles are kept as stored, without normalising.
        requireArchiveBytes(ar, 3 * 8);
        ar >> radius >> startAngle >> endAngle;
    }
    centre.Serialize(ar);
}

void MSimpleArc::scale(double factor)
{
    centre *= factor;
    radius *= factor;
}

void MSimpleArc::endPoints(MPoint& start, MPoint& end) const
{
    start = centre + MVector(startAngle) * radius;
    end = centre + MVector(endAngle) * radius;
}

// Only the directions count, not how far the points lie from the centre. The centre must already
// be in its new place, so callers move it first.
void MSimpleArc::anglesFrom(const MPoint& startSide, const MPoint& endSide)
{
    startAngle = MVector(centre, startSide).angle();
    endAngle = MVector(centre, endSide).angle();
    normalize();
}

// The pivot is taken by value: a caller may pass this arc's own centre, and the pivot stays put
// while the centre is being changed.
void MSimpleArc::rotate(MPoint about, double degrees)
{
    MPoint start, end;
    endPoints(start, end);
    pointops::rotate(centre, about, degrees);
    pointops::rotate(start, about, degrees);
    pointops::rotate(end, about, degrees);
    anglesFrom(start, end);
}

void MSimpleArc::translate(double dx, double dy)
{
    centre += MVector(dx, dy);
}

// An arc from 0 to 90 about the origin, mirrored in the y axis, has its end still at 90 and its
// start now at 180, so it becomes 90 to 180.
void MSimpleArc::reflect(const MSimpleLineSegment& mirror)
{
    MPoint start, end;
    endPoints(start, end);
    pointops::reflect(centre, mirror);
    pointops::reflect(start, mirror);
    pointops::reflect(end, mirror);
    anglesFrom(end, start);
}

void MSimpleArc::project3D(double depth, double tilt, double turn)
{
    // Moves like a circle (centre projected, radius kept) and aims its angles at the projected
    // end points, keeping the turning sense.
    MPoint start, end;
    endPoints(start, end);
    pointops::project3D(centre, depth, tilt, turn);
    pointops::project3D(start, depth, tilt, turn);
    pointops::project3D(end, depth, tilt, turn);
    anglesFrom(start, end);
}

void MSimpleArc::transform(const MVector&, const MVector&) { }

MIntSize* MSimpleArc::draw(MIntSize* size, MDrawContext* context, const MIntPoint* offset, int measureOnly)
{
    *size = this->size();
    if (measureOnly)
        return size;
    // Qt counts arc angles in sixteenths of a degree: a quarter turn is 90 * 16 = 1440.
    const int start16 = roundToInt(startAngle * 16);
    const int span16 = roundToInt((endAngle - startAngle) * 16);
    const double r = radius;
    context->save();
    context->setPen(style.pen());
    context->setBrush(Qt::NoBrush);
    // Qt's arcs turn counter-clockwise on a y-down device; flipping y keeps them so on the page.
    context->scale(1, -1);
    // In flipped coordinates the rectangle starts at minus the arc's largest y. With y 10 and
    // radius 5 it covers -15 to -5, which the flip turns into 5 to 15.
    context->drawArc(QRectF(offset->x + centre.x - r, -(offset->y + centre.y + r), 2 * r, 2 * r), start16, span16);
    context->restore();
    return size;
}

bool MSimpleArc::getBounds(MIntPoint origin, int& left, int& right, int& bottom, int& top, int) const
{
    MVector radial = MVector(startAngle) * radius;
    const MPoint first = centre + radial;
    left = right = pointops::roundedShift(first.x, origin.x);
    bottom = top = pointops::roundedShift(first.y, origin.y);
    // Steps one degree at a time from the start point, which has already seeded the extremes: an
    // arc from 0 to 90 looks at 91 points. The cap ends the loop after one turn however large a
    // loaded span is.
    for (int k = 1; k <= kMaxBoundSamples && startAngle + k <= endAngle; ++k) {
        radial = radial.rotated(1);
        const MPoint p = centre + radial;
        const int x = pointops::roundedShift(p.x, origin.x);
        const int y = pointops::roundedShift(p.y, origin.y);
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    return true;
}

qint32 MSimpleArc::signature() const
{
    // Unsigned, so that large values wrap instead of overflowing. From 0 to 90 with radius 10
    // gives 0 + 270 - 190 = 80; the centre plays no part.
    const quint32 s = quint32(roundToInt(startAngle)) * 17u + quint32(roundToInt(endAngle)) * 3u
        - quint32(roundToInt(radius)) * 19u;
    return static_cast<qint32>(s);
}

bool MSimpleArc::isSameAs(const MSimpleArc& other) const
{
    return startAngle == other.startAngle && endAngle == other.endAngle && centre == other.centre;
}
