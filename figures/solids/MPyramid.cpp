/*
 * Draws a pyramid from a flat base polygon, a height and a tilt. build projects the base and the
 * point above its centroid, then joins each base vertex to that apex and marks what the solid
 * hides. The elements keep a fixed order, base first and edge i at index i, and baseFace, edge and
 * apex find their parts by it. The tests for narrow angles and for an apex over the base work on
 * those projected parts. The rectangular variant builds a temporary pyramid and takes over its
 * elements and tilt.
 */
#include "figures/solids/MPyramid.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/drawing/MPoint.h"
#include "core/util/GeometryUtils.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "figures/MLineSegment.h"
#include "figures/MQuadrilaterals.h"
#include "figures/solids/SolidMarks.h"

#include <cmath>

ZV_IMPLEMENT_SERIAL(MPyramid, "MShape", 1)
ZV_IMPLEMENT_SERIAL(MRectangularPyramid, "MPyramid", 1)

namespace {

constexpr int kPyramidSchema = 1;

bool pyramidBaseIsUsable(const MPolygon& polygon)
{
    if (polygon.count < 3)
        return false;
    for (int i = 1; i <= polygon.count; ++i) {
        const MPoint v = polygon.vertex(i);
        if (!std::isfinite(v.x) || !std::isfinite(v.y))
            return false;
    }
    return true;
}

} // namespace

MPyramid::MPyramid(const CString& name)
    : MShape(name)
{
}

MPyramid::MPyramid(const MPolygon& basePolygon, double h, double t, const CString& name)
    : MShape(name)
{
    build(basePolygon, h, t, name);
}

MPyramid::MPyramid(const MPyramid& other)
    : MShape(other)
    , height(other.height)
    , tilt(other.tilt)
    , base(other.base)
{
}

MPyramid& MPyramid::operator=(const MPyramid& other)
{
    if (this == &other)
        return *this;
    MShape::operator=(other);
    height = other.height;
    tilt = other.tilt;
    base.assign(other.base);
    return *this;
}

MPyramid::~MPyramid() = default;

void MPyramid::Serialize(CArchive& ar)
{
    MShape::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kPyramidSchema << height << tilt;
    } else {
        readSchema(ar, kPyramidSchema);
        height = solidmarks::readFiniteDouble(ar);
        tilt = solidmarks::readFiniteDouble(ar);
    }
    base.Serialize(ar);
}

bool MPyramid::build(const MPolygon& basePolygon, double h, double t, const CString& name)
{
    // A refusal comes before any field is set, element added or tilt drawn. The shape is expected
    // to hold no elements yet, because its parts are later found by index.
    if (!pyramidBaseIsUsable(basePolygon) || !solidmarks::isPositiveMeasure(h) || !std::isfinite(t))
        return false;
    height = h;
    // A tilt of about 0 is replaced by one from 20 to 65; a tilt of 35 stays 35.
    tilt = nearlyEqual(t, 0, 4) ? randomInt(20, 65) : t;
    base.assign(basePolygon);
    base.setName(CString());

    auto* b = new MPolygon(basePolygon);
    b->setName(name + " Base");
    // The centroid is read from the flat base, before project3D moves the vertices: projectPoint3D
    // applies the tilt itself, so a centroid taken later would be tilted twice.
    const MPoint g = b->centroid();
    const MPoint top = projectPoint3D(g.x, g.y, height, 0, tilt, 0);
    b->project3D(0, tilt, 0);
    addElement(b);

    const int n = b->count;
    for (int i = 1; i <= n; ++i) {
        auto* e = new MLineSegment(b->vertex(i), top, formatString("%s Edge %i", name.data(), i));
        addElement(e);
        // Left of a clockwise side is outside the base: an apex beyond both sides at a foot
        // hides the edge standing there.
        const int before = i == 1 ? n : i - 1;
        // For edge 1 of a four-sided base these are sides 1 and 4.
        if (b->side(i)->isPointOnLeft(top) && b->side(before)->isPointOnLeft(top))
            solidmarks::drawHidden(*e);
    }
    for (int j = 1; j <= n; ++j)
        if (b->side(j)->isPointOnLeft(top))
            solidmarks::drawHidden(*b->side(j));
    return true;
}

MPoint MPyramid::apex() const
{
    if (elements.GetCount() < 2)
        return MPoint(0, 0);
    // Edges run from base to apex, so the end point of edge 1 is the apex. The origin returned
    // without an edge can also be a real apex, so it is no sure sign of an empty shape.
    const auto* first = dynamic_cast<const MLineSegment*>(elementAt(1));
    return first ? first->endPoint() : MPoint(0, 0);
}

MPolygon* MPyramid::baseFace() const
{
    return dynamic_cast<MPolygon*>(elementAt(0));
}

MLineSegment* MPyramid::edge(int i) const
{
    if (i < 1)
        return nullptr;
    return dynamic_cast<MLineSegment*>(elementAt(i));
}

bool MPyramid::hasNarrowAngle(double limit) const
{
    const MPolygon* face = baseFace();
    if (!face)
        return false;
    const MPoint top = apex();
    const int n = face->count;
    for (int i = 1; i <= n; ++i) {
        const MPoint v = face->vertex(i);
        const MPoint next = face->vertex(i == n ? 1 : i + 1);
        const MPoint previous = face->vertex(i == 1 ? n : i - 1);
        // Each vertex gives two angles, the edge against the side after it and the side before it;
        // an angle equal to the limit counts as narrow.
        if (angleAtVertex(v, top, next) <= limit || angleAtVertex(v, top, previous) <= limit)
            return true;
    }
    return false;
}

bool MPyramid::isApexOverBase() const
{
    const MPolygon* face = baseFace();
    return face && face->isRightOfAllSides(apex());
}

// ---- rectangular pyramid

MRectangularPyramid::MRectangularPyramid(const CString& name)
    : MPyramid(name)
{
}

MRectangularPyramid::MRectangularPyramid(double rectangleHeight, double rectangleWidth, double pyramidHeight,
    double baseTurn, double t, const CString& name)
    : MPyramid(name)
{
    if (!solidmarks::isPositiveMeasure(rectangleHeight) || !solidmarks::isPositiveMeasure(rectangleWidth)
        || !std::isfinite(baseTurn))
        return;
    MRectangle r(rectangleHeight, rectangleWidth, name + " Intial Base");
    r.centreAtOrigin();
    r.rotate(MPoint(0, 0), baseTurn);
    MPyramid built(r, pyramidHeight, t, name);
    // build may have drawn the tilt at random, so it is read back from the finished pyramid.
    // height and base are not taken over.
    tilt = built.tilt;
    moveElementsFrom(built);
}

MRectangularPyramid::~MRectangularPyramid() = default;

void MRectangularPyramid::Serialize(CArchive& ar)
{
    // This schema number goes ahead of the whole MPyramid part, unlike in MPyramid, where the
    // MShape part comes first.
    if (ar.IsStoring())
        ar << kPyramidSchema;
    else
        readSchema(ar, kPyramidSchema);
    MPyramid::Serialize(ar);
}
