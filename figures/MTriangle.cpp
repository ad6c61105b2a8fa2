/*
 * Builds a triangle as a polygon with three vertices and finds its altitudes. The constructors
 * that take measurements or points all reduce their input to three points and pass them through
 * addVertices, whose order fixes the numbering of vertices, sides and angles. The altitude methods
 * and the foot ratio rely on that numbering, and give null or 0 unless the count is three.
 */
#include "figures/MTriangle.h"

#include "core/model/CArchive.h"
#include "core/util/GeometryUtils.h"
#include "core/drawing/MPoint.h"
#include "core/util/NumericUtils.h"
#include "figures/MLineSegment.h"

#include <algorithm>
#include <cmath>

ZV_IMPLEMENT_SERIAL(MTriangle, "MPolygon", 1)

namespace {

constexpr int kTriangleSchema = 1;

} // namespace

MTriangle::MTriangle(const CString& name)
    : MPolygon(name)
{
}

MTriangle::MTriangle(double a, double b, double c, int /*unused*/, const CString& name)
    : MPolygon(name)
{
    // Flat triangles are refused too, and a zero a never reaches the division below, since then b
    // >= c or c >= b holds.
    if (a >= b + c || b >= a + c || c >= a + b) {
        addVertices(MPoint(0, 0), MPoint(0, 100), MPoint(100, 0));
        return;
    }
    // Law of cosines, with side a on the x axis: a = 5, b = 3, c = 4 gives x = 18 / 10 = 1.8 and y
    // = 2.4.
    const double x = (a * a + b * b - c * c) / (2 * a);
    // Rounding can leave a hair below zero for a nearly flat triangle.
    const double y = std::sqrt(std::max(0.0, b * b - x * x));
    addVertices(MPoint(0, 0), MPoint(x, y), MPoint(a, 0));
}

MTriangle::MTriangle(double x1, double y1, double x2, double y2, double x3, double y3, const CString& name)
    : MPolygon(name)
{
    addVertices(MPoint(x1, y1), MPoint(x2, y2), MPoint(x3, y3));
}

MTriangle::MTriangle(double a, double includedAngle, double b, const CString& name)
    : MPolygon(name)
{
    const double r = includedAngle * M_PI / 180;
    addVertices(MPoint(0, 0), MPoint(b * std::cos(r), b * std::sin(r)), MPoint(a, 0));
}

MTriangle::MTriangle(const MPoint& p1, const MPoint& p2, const MPoint& p3, const CString& name)
    : MPolygon(name)
{
    addVertices(p1, p2, p3);
}

MTriangle::MTriangle(const MTriangle& other)
    : MPolygon(CString())
{
    assign(other);
}

MTriangle& MTriangle::operator=(const MTriangle& other)
{
    assign(other);
    return *this;
}

MTriangle::~MTriangle() = default;

void MTriangle::Serialize(CArchive& ar)
{
    // The schema word goes ahead of the polygon's data, so moving it would change the archive
    // layout.
    serializeSchemaWord(ar, kTriangleSchema);
    MPolygon::Serialize(ar);
}

void MTriangle::addVertices(const MPoint& p1, const MPoint& p2, const MPoint& p3)
{
    addVertex(p1);
    addVertex(p2);
    addVertex(p3);
}

MPoint MTriangle::point1() const
{
    return vertex(1);
}

MPoint MTriangle::point2() const
{
    return vertex(2);
}

MPoint MTriangle::point3() const
{
    return vertex(3);
}

double MTriangle::area() const
{
    if (count != 3)
        return 0;
    return MPolygon::area();
}

namespace {

// Side k starts at vertex k, and side 3 closes back to vertex 1. For apex 1 the base is therefore
// side 2, and a right angle at vertex 3 makes side 3 the altitude.
struct AltitudeRule
{
    int apex;
    // A right angle at the first vertex makes the first side the altitude, and so on.
    int rightAt[2];
    int existingSide[2];
    int base;
    const char* suffix;
    bool alwaysMark;
};

MGeometryElement* addAltitude(MTriangle& t, const AltitudeRule& rule, int bracket)
{
    if (t.count != 3)
        return nullptr;
    for (int k = 0; k < 2; ++k) {
        if (!isRightAngle(t.angleAt(rule.rightAt[k])))
            continue;
        // Without alwaysMark, the mark depends on the caller's bracket argument.
        if (rule.alwaysMark || bracket)
            t.addRightAngleBracket(rule.rightAt[k], 1.0, MElementStyle::kPackedRed);
        return t.side(rule.existingSide[k]);
    }
    return t.side(rule.base)->addAltitudeFrom(t.vertex(rule.apex), bracket, t.name + rule.suffix, 1.0);
}

} // namespace

MGeometryElement* MTriangle::addAltitudeFromPoint1(int bracket)
{
    return addAltitude(*this, { 1, { 3, 2 }, { 3, 1 }, 2, " Point 1 Altitude", true }, bracket);
}

MGeometryElement* MTriangle::addAltitudeFromPoint2(int bracket)
{
    return addAltitude(*this, { 2, { 1, 3 }, { 1, 2 }, 3, " Point 2 Altitude", true }, bracket);
}

MGeometryElement* MTriangle::addAltitudeFromPoint3(int bracket)
{
    return addAltitude(*this, { 3, { 2, 1 }, { 2, 3 }, 1, " Point 3 Altitude", false }, bracket);
}

double MTriangle::altitudeFootRatio(int i) const
{
    if (count != 3 || i < 1 || i > 3)
        return 0;
    // The side opposite vertex i: 1 gives 2, 2 gives 3, 3 gives 1.
    const MLineSegment* s = side(i % 3 + 1);
    const MPoint apex = vertex(i);
    const MPoint foot = apex + s->direction().rotated(90) * s->distanceTo(apex);
    const double e = foot.distanceTo(s->startPoint());
    const double f = foot.distanceTo(s->endPoint());
    // Negated so that a NaN sum also returns 0.
    if (!(e + f > 0))
        return 0;
    const double ratio = e / (e + f);
    // On a side of length 4, e = 1 and f = 3 give 0.25, while a foot 1 before the start has f = 5
    // and gives -1/6. A foot far past the end also has f >= length; f > e keeps it positive.
    return (f >= s->length() && f > e) ? -ratio : ratio;
}

MTriangle* randomTriangleBySides(int low, int high, int step, const CString& name, double minAngle)
{
    int a = 0, b = 0, c = 0;
    if (!randomTriangleSides(low, high, step, minAngle, a, b, c))
        return nullptr;
    // The 1 only selects the constructor by sides; without it the middle number would be read as
    // an angle.
    return new MTriangle(a, b, c, 1, name);
}
