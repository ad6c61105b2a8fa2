/*
 * Builds, draws, measures and stores a chain of cubic Bezier pieces kept in one flat point list,
 * where each piece shares its first point with the end of the one before. The building methods
 * append points in that order, and geometric changes are handed on to the list, so an unfinished
 * control point moves with the rest. Drawing, bounds and comparison go by the usable count
 * instead, which leaves that point out. The role of a point follows from its index alone, so code
 * that adds points has to keep the rhythm of three.
 */
#include "figures/MSimpleBezierFigure.h"

#include "core/model/CArchive.h"
#include "core/util/GeometryUtils.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MPoint.h"
#include "core/util/NumericUtils.h"
#include "figures/PointOps.h"

#include <QtGui/QPainterPath>
#include <algorithm>

ZV_IMPLEMENT_SERIAL(MSimpleBezierFigure, "CObject", 1)

namespace {

constexpr int kOutlineSchema = 1;
constexpr int kFilledSchema = 2;
// g = q × kRoundCorner is the control distance of a quarter circle of radius q.
constexpr double kRoundCorner = 2 * 0.2761423749153967;

} // namespace

MSimpleBezierFigure::MSimpleBezierFigure(const CString& name)
    : MGeometryElement(name)
{
}

// Fields are listed by hand: a new one must be added here too, or copies start with its default
// value.
MSimpleBezierFigure::MSimpleBezierFigure(const MSimpleBezierFigure& other)
    : MGeometryElement(other)
    , points(other.points)
    , filled(other.filled)
{
}

MSimpleBezierFigure::~MSimpleBezierFigure() = default;

void MSimpleBezierFigure::Serialize(CArchive& ar)
{
    MGeometryElement::Serialize(ar);
    if (ar.IsStoring()) {
        // The flag arrived later: outline figures keep the older, shorter form.
        ar << (filled ? kFilledSchema : kOutlineSchema);
        points.Serialize(ar);
        if (filled)
            ar << int(filled);
        return;
    }
    int schema = 0;
    ar >> schema;
    if (schema != kOutlineSchema && schema != kFilledSchema)
        throwLoadingFutureVersion();
    points.Serialize(ar);
    // Stays 0 for the older form, which has no flag to read, so such figures load as outlines.
    int flag = 0;
    if (schema == kFilledSchema)
        ar >> flag;
    filled = flag;
}

void MSimpleBezierFigure::scale(double factor)
{
    points.scale(factor);
}
void MSimpleBezierFigure::rotate(MPoint centre, double degrees)
{
    points.rotate(centre, degrees);
}
void MSimpleBezierFigure::translate(double dx, double dy)
{
    points.translate(dx, dy);
}
void MSimpleBezierFigure::reflect(const MSimpleLineSegment& mirror)
{
    points.reflect(mirror);
}
void MSimpleBezierFigure::project3D(double depth, double tilt, double turn)
{
    points.project3D(depth, tilt, turn);
}
void MSimpleBezierFigure::transform(const MVector& u, const MVector& v)
{
    points.transform(u, v);
}

// One point is only a start and four make a piece; five stored points count as four, since the
// fifth has no piece to belong to yet.
int MSimpleBezierFigure::pointCount() const
{
    const int n = points.count();
    return n % 3 == 2 ? n - 1 : n;
}

// Nodes are the points the curve passes through, at indexes 0, 3, 6 and so on: 4 points give 2
// nodes and 25 give 9.
int MSimpleBezierFigure::nodeCount() const
{
    return (pointCount() + 2) / 3;
}

int MSimpleBezierFigure::pieceCount() const
{
    // An empty list gives -1 / 3, which C++ cuts to 0, so callers need no separate test for it.
    return (pointCount() - 1) / 3;
}

MIntSize* MSimpleBezierFigure::draw(MIntSize* size, MDrawContext* context, const MIntPoint* offset, int measureOnly)
{
    *size = this->size();
    const int pieces = pieceCount();
    // Without a complete piece there may be no point 0 to start the path from. When only
    // measuring, neither the context nor the offset is touched.
    if (measureOnly || pieces == 0)
        return size;
    const QPointF shift(offset->x, offset->y);
    QPainterPath path(points.at(0)->toPointF() + shift);
    for (int k = 0; k < pieces; ++k) {
        const int i = 3 * k;
        path.cubicTo(points.at(i + 1)->toPointF() + shift, points.at(i + 2)->toPointF() + shift,
            points.at(i + 3)->toPointF() + shift);
    }
    if (filled)
        context->fillPath(path, style.brush());
    else
        context->strokePath(path, style.pen());
    return size;
}

bool MSimpleBezierFigure::getBounds(MIntPoint origin, int& left, int& right, int& bottom, int& top, int) const
{
    const int pieces = pieceCount();
    if (pieces <= 0)
        return false;
    // Rounding keeps order, so the pieces' extremes are gathered first and rounded once.
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int k = 0; k < pieces; ++k) {
        const int i = 3 * k;
        double x0, x1, y0, y1;
        cubicBezierBounds(*points.at(i), *points.at(i + 1), *points.at(i + 2), *points.at(i + 3), x0, x1, y0, y1, 100);
        // The first piece sets the extremes outright; taking minima with the initial zeros would
        // pull the origin into the bounds.
        minX = k == 0 ? x0 : std::min(minX, x0);
        maxX = k == 0 ? x1 : std::max(maxX, x1);
        minY = k == 0 ? y0 : std::min(minY, y0);
        maxY = k == 0 ? y1 : std::max(maxY, y1);
    }
    left = pointops::roundedShift(minX, origin.x);
    right = pointops::roundedShift(maxX, origin.x);
    bottom = pointops::roundedShift(minY, origin.y);
    top = pointops::roundedShift(maxY, origin.y);
    return true;
}

qint32 MSimpleBezierFigure::signature() const
{
    const quint32 s = 2u * quint32(MGeometryElement::signature()) + quint32(pointCount());
    return static_cast<qint32>(s);
}

void MSimpleBezierFigure::addCurve(MPoint start, MPoint c1, MPoint c2, MPoint end)
{
    if (points.isEmpty())
        points.add(start);
    points.add(c1);
    points.add(c2);
    points.add(end);
}

// Expects the list to end on the end point of a piece. After a leftover control point, c1 would
// become the second control point and c2 the end.
void MSimpleBezierFigure::continueCurve(MPoint c1, MPoint c2, MPoint end)
{
    if (points.isEmpty())
        return;
    points.add(c1);
    points.add(c2);
    points.add(end);
}

// On an empty figure this stores the start and the first control point of the next piece. Each
// later call stores second control point, end and next first control point, so two calls give 5
// points and one straight piece.
void MSimpleBezierFigure::lineTo(MPoint p)
{
    if (!points.isEmpty())
        points.add(p);
    points.add(p);
    points.add(p);
}

// Both vectors are offsets from p. The first call has no piece to finish, so it drops the incoming
// one and stores 2 points; the second brings the list to 5, of which 4 are usable.
void MSimpleBezierFigure::addSmoothPoint(MVector in, MPoint p, MVector out)
{
    if (!points.isEmpty())
        points.add(p + in);
    points.add(p);
    points.add(p + out);
}

void MSimpleBezierFigure::setRoundedRect(double l, double r, double t, double b, double q)
{
    // Needed first, because addCurve ignores its start point on a non-empty list.
    points.clear();
    points.reserve(25); // one curve of four points and seven of three
    const double g = q * kRoundCorner;
    // Starts at the left end of the bottom edge and runs clockwise with y upwards, corner and side
    // in turn. With q = 10, g is about 5.52, so the first control point lies at l + 4.48. The
    // sides are curves too, with control points on their ends, which makes them straight.
    addCurve(MPoint(l + q, b), MPoint(l + q - g, b), MPoint(l, b + q - g), MPoint(l, b + q));
    continueCurve(MPoint(l, b + q), MPoint(l, t - q), MPoint(l, t - q));
    continueCurve(MPoint(l, t - q + g), MPoint(l + q - g, t), MPoint(l + q, t));
    continueCurve(MPoint(l + q, t), MPoint(r - q, t), MPoint(r - q, t));
    continueCurve(MPoint(r - q + g, t), MPoint(r, t - q + g), MPoint(r, t - q));
    continueCurve(MPoint(r, t - q), MPoint(r, b + q), MPoint(r, b + q));
    continueCurve(MPoint(r, b + q - g), MPoint(r - q + g, b), MPoint(r - q, b));
    continueCurve(MPoint(r - q, b), MPoint(l + q, b), MPoint(l + q, b));
}

std::vector<MPoint> MSimpleBezierFigure::copyPoints() const
{
    std::vector<MPoint> copy;
    const int n = pointCount();
    copy.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        copy.push_back(*points.at(i));
    return copy;
}

MPoint MSimpleBezierFigure::pointAt(int i) const
{
    if (i < 0 || i > pointCount())
        return MPoint();
    const MPoint* p = points.at(i);
    return p ? *p : MPoint();
}

MPoint MSimpleBezierFigure::startPoint() const
{
    return pointAt(0);
}

bool MSimpleBezierFigure::firstPoint(MPoint& out) const
{
    return points.first(out);
}

bool MSimpleBezierFigure::lastPoint(MPoint& out) const
{
    return points.last(out);
}

bool MSimpleBezierFigure::isSameAs(const MSimpleBezierFigure& other) const
{
    // Both counts leave out a trailing control point, so a figure still being built can equal a
    // finished one. The filled flag is not compared.
    const int n = pointCount();
    return n == other.pointCount() && points.sameSequence(other.points, n);
}
