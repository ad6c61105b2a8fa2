/*
 * Keeps a closed polygon as a list of vertices plus a fill flag, and passes transformations,
 * bounds and storage of the vertices on to the list. The closing edge is not stored as a repeated
 * vertex; drawPolygon() supplies it. signature() and isSameAs() both disregard the order of the
 * vertices, so a change to one has to keep in step with the other.
 */
#include "figures/MSimplePolygon.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MPoint.h"
#include "core/util/NumericUtils.h"

#include <QtGui/QPolygonF>

ZV_IMPLEMENT_SERIAL(MSimplePolygon, "CObject", 1)

namespace {
constexpr int kSimplePolygonSchema = 1;
}

MSimplePolygon::MSimplePolygon(int filled, const CString& name)
    : MGeometryElement(name)
    , filled(filled)
{
}

MSimplePolygon::MSimplePolygon(int sides, double sideLength, int filled, const CString& name)
    : MGeometryElement(name)
    , filled(filled)
{
    MPoint current(0, 0);
    // The first edge is turned before it is used, so the start value points along the closing
    // edge. For 4 sides, (-L, 0) turned by -90 degrees becomes (0, L), the first side.
    MVector edge(-sideLength, 0);
    for (int i = 0; i < sides; ++i) {
        points.add(current);
        // 360.0 keeps the fraction: 7 sides turn by about 51.43 degrees, not 51. With 0 or fewer
        // sides the loop does not run, so there is no division by zero and no vertex.
        edge = edge.rotated(-(360.0 / sides));
        current += edge;
    }
}

MSimplePolygon::MSimplePolygon(const MSimplePolygon& other)
    : MGeometryElement(other)
    , points(other.points)
    , filled(other.filled)
{
}

MSimplePolygon::~MSimplePolygon() = default;

void MSimplePolygon::Serialize(CArchive& ar)
{
    MGeometryElement::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kSimplePolygonSchema;
        points.Serialize(ar);
        // The flag follows the vertices and is written as an int, the same type that the reading
        // branch uses.
        ar << int(filled);
        return;
    }
    readSchema(ar, kSimplePolygonSchema);
    points.Serialize(ar);
    int flag = 0;
    ar >> flag;
    filled = flag;
}

void MSimplePolygon::scale(double factor)
{
    points.scale(factor);
}
void MSimplePolygon::rotate(MPoint centre, double degrees)
{
    points.rotate(centre, degrees);
}
void MSimplePolygon::translate(double dx, double dy)
{
    points.translate(dx, dy);
}
void MSimplePolygon::reflect(const MSimpleLineSegment& mirror)
{
    points.reflect(mirror);
}
void MSimplePolygon::project3D(double depth, double tilt, double turn)
{
    points.project3D(depth, tilt, turn);
}
void MSimplePolygon::transform(const MVector& u, const MVector& v)
{
    points.transform(u, v);
}

MIntSize* MSimplePolygon::draw(MIntSize* size, MDrawContext* context, const MIntPoint* offset, int measureOnly)
{
    *size = this->size();
    // Fewer than 3 vertices enclose no area; the size is still reported.
    if (measureOnly || points.count() < 3)
        return size;
    QPolygonF polygon;
    polygon.reserve(points.count());
    for (int i = 0; i < points.count(); ++i)
        polygon << QPointF(points.at(i)->x + offset->x, points.at(i)->y + offset->y);
    context->save();
    context->setPen(style.pen());
    if (filled)
        context->setBrush(style.brush());
    else
        context->setBrush(Qt::NoBrush);
    context->drawPolygon(polygon);
    context->restore();
    return size;
}

bool MSimplePolygon::getBounds(MIntPoint origin, int& left, int& right, int& bottom, int& top, int) const
{
    return points.truncatedBounds(origin, left, right, bottom, top);
}

qint32 MSimplePolygon::signature() const
{
    // Unsigned arithmetic makes the product wrap round in a defined way for large counts.
    quint32 s = quint32(points.count()) * 110117u;
    for (int i = 0; i < points.count(); ++i) {
        const MPoint snapped = snapToGrid(*points.at(i), 1, 1);
        // Exclusive or gives the same result in whatever order the vertices come. One vertex (1,
        // 2) contributes 214702, which with the count term 110117 gives 190603.
        s ^= quint32(roundToInt(snapped.x * 214700 + snapped.y));
    }
    // Inverting the bits gives the filled and the outlined form of the same polygon different
    // signatures.
    return static_cast<qint32>(filled ? ~s : s);
}

void MSimplePolygon::addPoint(const MPoint& p)
{
    points.add(p);
}

void MSimplePolygon::addPoint(double x, double y)
{
    points.add(MPoint(x, y));
}

bool MSimplePolygon::getPoint(int i, MPoint& out) const
{
    return points.get(i, out);
}

bool MSimplePolygon::setPoint(int i, const MPoint& p)
{
    return points.set(i, p);
}

bool MSimplePolygon::isSameAs(const MSimplePolygon& other) const
{
    if (points.count() != other.points.count())
        return false;
    // The inner search stops at the first match, yet the effort can still grow with the square of
    // the vertex count.
    for (int i = 0; i < points.count(); ++i) {
        bool found = false;
        for (int j = 0; j < other.points.count() && !found; ++j)
            found = *points.at(i) == *other.points.at(j);
        if (!found)
            return false;
    }
    return true;
}
