/*
 * Keeps a circle as a centre and a radius, and moves, draws, measures and stores it. Geometric
 * changes act on the centre, and scaling is the one that also changes the radius, so the figure
 * stays a circle under all of them.
 */
#include "figures/MSimpleCircle.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/util/NumericUtils.h"
#include "figures/PointOps.h"

ZV_IMPLEMENT_SERIAL(MSimpleCircle, "CObject", 1)

namespace {
constexpr int kCircleSchema = 1;
}

MSimpleCircle::MSimpleCircle(const CString& name)
    : MGeometryElement(name)
{
}

MSimpleCircle::MSimpleCircle(const MPoint& centre, double radius, const CString& name)
    : MGeometryElement(name)
    , centre(centre)
    , radius(radius)
{
}

MSimpleCircle::MSimpleCircle(double cx, double cy, double radius, const CString& name)
    : MGeometryElement(name)
    , centre(cx, cy)
    , radius(radius)
{
}

MSimpleCircle::MSimpleCircle(const MSimpleCircle& other)
    : MGeometryElement(other)
    , centre(other.centre)
    , radius(other.radius)
{
}

MSimpleCircle::~MSimpleCircle() = default;

void MSimpleCircle::Serialize(CArchive& ar)
{
    MGeometryElement::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kCircleSchema << radius;
    } else {
        readSchema(ar, kCircleSchema);
        // The size of the one double read next; it has to change with the fields. The centre
        // follows in both directions, so its place after the radius is part of the stored form.
        requireArchiveBytes(ar, 8);
        ar >> radius;
    }
    centre.Serialize(ar);
}

void MSimpleCircle::scale(double factor)
{
    centre *= factor;
    radius *= factor;
}

void MSimpleCircle::rotate(MPoint about, double degrees)
{
    pointops::rotate(centre, about, degrees);
}

void MSimpleCircle::translate(double dx, double dy)
{
    centre += MVector(dx, dy);
}

void MSimpleCircle::reflect(const MSimpleLineSegment& mirror)
{
    pointops::reflect(centre, mirror);
}

void MSimpleCircle::project3D(double depth, double tilt, double turn)
{
    pointops::project3D(centre, depth, tilt, turn);
}

// Only the centre is carried along: a sheared circle would be an ellipse, which this class cannot
// hold.
void MSimpleCircle::transform(const MVector& u, const MVector& v)
{
    pointops::transform(centre, u, v);
}

MIntSize* MSimpleCircle::draw(MIntSize* size, MDrawContext* context, const MIntPoint* offset, int measureOnly)
{
    *size = this->size();
    if (measureOnly)
        return size;
    const QPen pen = style.pen();
    double r = radius;
    // A circle smaller than its pen is painted as a dot of half the pen width.
    if (pen.width() > 2 * radius)
        r = pen.width() / 2;
    context->save();
    context->setPen(pen);
    context->setBrush(Qt::NoBrush);
    // Unlike an arc, a circle looks the same upside down, so no flip of y is needed here.
    context->drawEllipse(QRectF(offset->x + centre.x - r, offset->y + centre.y - r, 2 * r, 2 * r));
    context->restore();
    return size;
}

bool MSimpleCircle::getBounds(MIntPoint origin, int& left, int& right, int& bottom, int& top, int ink) const
{
    // Bottom is the smaller y. A centre of (10, 20) with radius 5 and no origin shift gives 5 to
    // 15 across and 15 to 25 up.
    left = toInt32(origin.x + centre.x - radius);
    right = toInt32(origin.x + centre.x + radius);
    bottom = toInt32(origin.y + centre.y - radius);
    top = toInt32(origin.y + centre.y + radius);
    // The stroke lies half outside the outline, hence half the width.
    if (ink)
        pointops::widenAll(left, right, bottom, top, style.width / 2);
    return true;
}

qint32 MSimpleCircle::signature() const
{
    // Rounding first lets tiny differences in position mostly vanish. Centre (2, 3) with radius 5
    // gives 5 + 2739 + 3420006 = 3422750.
    const MPoint s = snapToGrid(centre, 1, 1);
    const double r = roundToMultiple(radius, 1);
    return roundToInt(r + s.y * 913 + s.x * 1710003);
}

bool MSimpleCircle::isSameAs(const MSimpleCircle& other) const
{
    return radius == other.radius && centre == other.centre;
}
