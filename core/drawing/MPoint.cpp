/*
 * Does the arithmetic, tolerant comparison and archiving of positions and displacements. Both
 * value types pass their coordinates to one helper, which stores or loads by the archive's
 * direction, so their field layouts cannot drift apart. A listed point is wrapped in a temporary
 * record object for writing, while a vector is an archive object itself. Directions are degrees at
 * the interface and radians only inside the trigonometric calls.
 */
#include "core/drawing/MPoint.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/util/GeometryUtils.h"
#include "core/model/MException.h"
#include "core/drawing/MIntRect.h"
#include "core/util/NumericUtils.h"

#include <QtCore/QPointF>
#include <cmath>

// Registered under the point's own name: that is the class files name for it.
CObject* MPointRecord::CreateObject()
{
    return new MPointRecord;
}
CRuntimeClass MPointRecord::classMPoint("MPoint", "CObject", &MPointRecord::CreateObject, 1);
const CRuntimeClass* MPointRecord::GetRuntimeClass() const
{
    return &MPointRecord::classMPoint;
}
ZV_IMPLEMENT_SERIAL(MVector, "CObject", 1)

namespace {

constexpr int kPointSchema = 1;

// Points and vectors share one archive form: schema, x, y.
void serializeXY(CArchive& ar, double& x, double& y)
{
    if (ar.IsStoring()) {
        ar << kPointSchema << x << y;
        return;
    }
    // Fields come back in the order they were stored, and the 16 bytes of both doubles are asked
    // for before either coordinate is overwritten.
    readSchema(ar, kPointSchema);
    requireArchiveBytes(ar, 2 * 8);
    ar >> x >> y;
}

} // namespace

MPoint::MPoint(const MPoint& p, const MVector& v)
    : x(p.x + v.x)
    , y(p.y + v.y)
{
}

void MPoint::Serialize(CArchive& ar)
{
    serializeXY(ar, x, y);
}

void MPointRecord::Serialize(CArchive& ar)
{
    point.Serialize(ar);
}

void MPointRecord::write(CArchive& ar, const MPoint& point)
{
    // A point of a point list is that list's own value: nothing else can refer to it, so it
    // takes its object index without a place in the writer's table.
    MPointRecord record(point);
    ar.WriteUnsharedObject(&record);
}

bool MPoint::operator==(const MPoint& other) const
{
    // A tolerant equality is not transitive: a may equal b and b equal c while a differs from c,
    // so it does not suit hashing or sorted keys.
    return nearlyEqual(x, other.x, 4) && nearlyEqual(y, other.y, 4);
}

MIntPoint MPoint::toPoint() const
{
    return MIntPoint(toInt32(x), toInt32(y));
}

QPointF MPoint::toPointF() const
{
    return QPointF(x, y);
}

MPoint MPoint::operator+(const MVector& v) const
{
    return MPoint(x + v.x, y + v.y);
}

MPoint& MPoint::operator+=(const MVector& v)
{
    x += v.x;
    y += v.y;
    return *this;
}

MPoint& MPoint::operator-=(const MVector& v)
{
    x -= v.x;
    y -= v.y;
    return *this;
}

MPoint& MPoint::operator*=(double f)
{
    x *= f;
    y *= f;
    return *this;
}

double MPoint::distanceTo(const MPoint& q) const
{
    const double dx = x - q.x;
    const double dy = y - q.y;
    return std::sqrt(dx * dx + dy * dy);
}

void MPoint::swap(MPoint& q)
{
    std::swap(x, q.x);
    std::swap(y, q.y);
}

void MPoint::swapXY()
{
    std::swap(x, y);
}

MVector::MVector(double degrees)
{
    const double a = signedDegrees(degrees);
    // The tangent has no finite value at a right angle, so both verticals are set directly.
    if (nearlyEqual(a, 90, 4)) {
        x = 0;
        y = 1;
        return;
    }
    if (nearlyEqual(a, -90, 4)) {
        x = 0;
        y = -1;
        return;
    }
    x = 1;
    y = std::tan(a * M_PI / 180);
    // The tangent repeats every 180 degrees and cannot tell 135 from -45. For 135 it gives (1,
    // -1), which is flipped to (-1, 1) and then shortened to about (-0.707, 0.707).
    if (a > 90 || a < -90) {
        x = -x;
        y = -y;
    }
    *this = unit();
}

void MVector::Serialize(CArchive& ar)
{
    serializeXY(ar, x, y);
}

MVector MVector::operator/(double d) const
{
    if (nearlyEqual(d, 0, 4))
        return *this;
    return MVector(x / d, y / d);
}

MVector& MVector::operator*=(double f)
{
    x *= f;
    y *= f;
    return *this;
}

double MVector::length() const
{
    return std::sqrt(x * x + y * y);
}

double MVector::angle() const
{
    return std::atan2(y, x) * 180 / M_PI;
}

double MVector::angleTo(const MVector& w) const
{
    return angleDifference(angle(), w.angle());
}

MVector MVector::unit() const
{
    const double len = length();
    if (nearlyEqual(len, 0, 4))
        return MVector();
    return MVector(x / len, y / len);
}

MVector MVector::rotated(double degrees) const
{
    // The components are turned as a point about (0, 0), so vectors and points share one rotation
    // rule.
    const MPoint turned = rotatePointAbout(MPoint(x, y), MPoint(), degrees);
    return MVector(turned.x, turned.y);
}
