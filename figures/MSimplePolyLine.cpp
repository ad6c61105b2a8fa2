/*
 * Keeps an open chain of points in a point list and passes transformations, bounds and storage on
 * to that list. Its own work is drawing through a reusable buffer, handing the points over to a
 * polygon, and thinning out nearly straight runs. moveInto() and dropStraightPoints() both empty
 * the list first and work on the points taken from it. Drawing writes to the shared buffer, so one
 * object must not be drawn from two threads at once.
 */
#include "figures/MSimplePolyLine.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/util/GeometryUtils.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MPoint.h"
#include "figures/MSimplePolygon.h"

#include <QtGui/QPolygonF>

ZV_IMPLEMENT_SERIAL(MSimplePolyLine, "CObject", 1)

#include <memory>
#include <vector>

namespace {
constexpr int kPolyLineSchema = 1;
}

MSimplePolyLine::MSimplePolyLine(const CString& name)
    : MGeometryElement(name)
{
}

MSimplePolyLine::MSimplePolyLine(const MSimplePolyLine& other)
    : MGeometryElement(other)
    , points(other.points)
{
}

MSimplePolyLine::~MSimplePolyLine() = default;

void MSimplePolyLine::Serialize(CArchive& ar)
{
    MGeometryElement::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kPolyLineSchema;
    } else {
        readSchema(ar, kPolyLineSchema);
    }
    // The schema number stands between the base data and the points, and reading has to follow the
    // same order.
    points.Serialize(ar);
}

void MSimplePolyLine::scale(double factor)
{
    points.scale(factor);
}
void MSimplePolyLine::rotate(MPoint centre, double degrees)
{
    points.rotate(centre, degrees);
}
void MSimplePolyLine::translate(double dx, double dy)
{
    points.translate(dx, dy);
}
void MSimplePolyLine::reflect(const MSimpleLineSegment& mirror)
{
    points.reflect(mirror);
}
void MSimplePolyLine::project3D(double depth, double tilt, double turn)
{
    points.project3D(depth, tilt, turn);
}
void MSimplePolyLine::transform(const MVector& u, const MVector& v)
{
    points.transform(u, v);
}

MIntSize* MSimplePolyLine::draw(MIntSize* size, MDrawContext* context, const MIntPoint* offset, int measureOnly)
{
    *size = this->size();
    const int n = points.count();
    // The size has been set by now, so callers get it even when there is nothing to draw.
    if (measureOnly || n < 2)
        return size;
    if (drawBufferSize < n) {
        drawBuffer = std::make_unique<QPointF[]>(size_t(n));
        drawBufferSize = n;
    }
    // Only the first n entries are refilled; after a longer chain was drawn, the rest hold old
    // points and must not be used.
    for (int i = 0; i < n; ++i)
        drawBuffer[size_t(i)] = QPointF(points.at(i)->x + offset->x, points.at(i)->y + offset->y);
    // The list copies the points, so the buffer is free for the next drawing.
    const QPolygonF polyline(QList<QPointF>(drawBuffer.get(), drawBuffer.get() + n));
    context->save();
    context->setPen(style.pen());
    context->setBrush(Qt::NoBrush);
    context->drawPolyline(polyline);
    context->restore();
    return size;
}

bool MSimplePolyLine::getBounds(MIntPoint origin, int& left, int& right, int& bottom, int& top, int) const
{
    return points.truncatedBounds(origin, left, right, bottom, top);
}

void MSimplePolyLine::appendPoint(MPoint* point)
{
    // The caller must not delete the point afterwards or hand it over a second time.
    points.adopt(point);
}

void MSimplePolyLine::addPoint(const MPoint& p)
{
    points.add(p);
}

bool MSimplePolyLine::getPoint(int i, MPoint& out) const
{
    return points.get(i, out);
}

bool MSimplePolyLine::firstPoint(MPoint& out) const
{
    return points.first(out);
}

bool MSimplePolyLine::lastPoint(MPoint& out) const
{
    return points.last(out);
}

void MSimplePolyLine::moveInto(MSimplePolygon& polygon, int reversed)
{
    // The list is empty from here on, so the points live only in this local vector until they are
    // added to the polygon.
    std::vector<MPoint> moved = points.takeAll();
    polygon.points.reserve(polygon.points.count() + int(moved.size()));
    if (reversed) {
        // Reversed, a chain A, B, C added to a polygon ending in X gives X, C, B, A.
        for (auto it = moved.rbegin(); it != moved.rend(); ++it)
            polygon.points.add(*it);
    } else {
        for (const MPoint& p : moved)
            polygon.points.add(p);
    }
}

void MSimplePolyLine::dropStraightPoints(double limitDegrees)
{
    const int n = points.count();
    // With fewer than 3 points there is no inner point. Leaving before takeAll() keeps the list as
    // it is and ensures that all[0] exists below.
    if (n < 3)
        return;
    // One pass: each inner point is judged between the last point kept and its successor,
    // exactly as removing points one at a time would, without shifting the list each time
    // (sampled curves and shading outlines drop thousands of points).
    const std::vector<MPoint> all = points.takeAll();
    points.add(all[0]);
    size_t kept = 0;
    for (size_t i = 1; i + 1 < all.size(); ++i) {
        // A dropped point leaves kept alone, so a slow bend adds up until a point stays. With
        // limit 179, (0, 0), (1, 0), (2, 0), (2, 5) loses (1, 0) at 180 degrees and keeps (2, 0)
        // at 90.
        if (angleAtVertex(all[kept], all[i], all[i + 1]) > limitDegrees)
            continue;
        points.add(all[i]);
        kept = i;
    }
    // The loop stops one short of the last point, which is added here without a test.
    points.add(all.back());
}

bool MSimplePolyLine::isSameAs(const MSimplePolyLine& other) const
{
    const int n = points.count();
    // The counts are compared first, so n is valid for both lists.
    return n == other.points.count() && points.sameSequence(other.points, n);
}
