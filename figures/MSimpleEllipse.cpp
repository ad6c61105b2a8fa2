/*
 * Keeps an ellipse as four joined cubic Bezier curves in one array of 13 points, and builds,
 * stores, moves, measures and draws it from that array. The transformations change the points in
 * place, while centre(), width() and height() measure them anew on each call. Drawing uses a
 * native ellipse where the outline allows it and strokes the four curves otherwise. The code
 * relies on the quarter ends standing at indices 0, 3, 6 and 9, and on point 12 repeating point 0
 * to close the outline.
 */
#include "figures/MSimpleEllipse.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/util/GeometryUtils.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/util/MGlobalObject.h"
#include "core/util/NumericUtils.h"
#include "figures/PointOps.h"

#include <QtGui/QPainterPath>
#include <algorithm>

ZV_IMPLEMENT_SERIAL(MSimpleEllipse, "CObject", 1)

namespace {

constexpr int kEllipseSchema = 1;
// Half of the quarter-circle control distance (4/3)(sqrt 2 - 1), applied to full diameters.
constexpr double kControl = 0.2761423749153967;

} // namespace

MSimpleEllipse::MSimpleEllipse(const CString& name)
    : MGeometryElement(name)
{
}

MSimpleEllipse::MSimpleEllipse(MPoint c, double h, double w, const CString& name)
    : MGeometryElement(name)
{
    const double cx = c.x, cy = c.y, k = kControl;
    // For centre (0, 0), h = 100 and w = 200 the first quarter is (-100, 0), (-100, 27.6), (-55.2,
    // 50), (0, 50).
    points = { MPoint(cx - w / 2, cy), MPoint(cx - w / 2, cy + k * h), MPoint(cx - k * w, cy + h / 2),
        MPoint(cx, cy + h / 2), MPoint(cx + k * w, cy + h / 2), MPoint(cx + w / 2, cy + k * h), MPoint(cx + w / 2, cy),
        MPoint(cx + w / 2, cy - k * h), MPoint(cx + k * w, cy - h / 2), MPoint(cx, cy - h / 2),
        MPoint(cx - k * w, cy - h / 2), MPoint(cx - w / 2, cy - k * h), MPoint(cx - w / 2, cy) };
}

MSimpleEllipse::MSimpleEllipse(const MSimpleEllipse& other)
    : MGeometryElement(other)
    , points(other.points)
{
}

MSimpleEllipse::~MSimpleEllipse() = default;

void MSimpleEllipse::Serialize(CArchive& ar)
{
    MGeometryElement::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kEllipseSchema;
    } else {
        readSchema(ar, kEllipseSchema);
    }
    // No count is stored, so the number and order of the points are part of the archive format.
    for (MPoint& p : points)
        p.Serialize(ar);
}

void MSimpleEllipse::scale(double factor)
{
    // Scaling is about the origin, so the centre moves too: with factor 2 a centre at (10, 0) goes
    // to (20, 0).
    for (MPoint& p : points)
        p *= factor;
}

void MSimpleEllipse::rotate(MPoint about, double degrees)
{
    for (MPoint& p : points)
        pointops::rotate(p, about, degrees);
}

void MSimpleEllipse::translate(double dx, double dy)
{
    for (MPoint& p : points)
        p += MVector(dx, dy);
}

void MSimpleEllipse::reflect(const MSimpleLineSegment& mirror)
{
    for (MPoint& p : points)
        pointops::reflect(p, mirror);
}

void MSimpleEllipse::project3D(double depth, double tilt, double turn)
{
    for (MPoint& p : points)
        pointops::project3D(p, depth, tilt, turn);
}

void MSimpleEllipse::transform(const MVector& u, const MVector& v)
{
    for (MPoint& p : points)
        pointops::transform(p, u, v);
}

MIntSize* MSimpleEllipse::draw(MIntSize* size, MDrawContext* context, const MIntPoint* offset, int measureOnly)
{
    *size = this->size();
    if (measureOnly)
        return size;
    const QPointF shift(offset->x, offset->y);
    if (theGlobalObject.unicodeSymbolOutput.load()) {
        // Pictures for the web: native shapes where the outline is a circle or axis-parallel.
        const double w = points[0].distanceTo(points[6]);
        const double h = points[3].distanceTo(points[9]);
        const QPointF c = QPointF((points[0].x + points[6].x) / 2, (points[0].y + points[6].y) / 2) + shift;
        // A negative radius means that no native shape fits, as for an ellipse lying at an oblique
        // angle; the Bezier path below then draws it.
        double rx = -1, ry = -1;
        if (nearlyEqual(w, h, 4)) {
            rx = ry = w / 2;
        } else {
            const double a1 = MVector(points[0], points[6]).angle();
            const double a2 = MVector(points[3], points[9]).angle();
            if (nearlyEqual(angleDifference(a1, a2), 90, 4)) {
                if (nearlyEqual(a1, 0, 4) || nearlyEqual(a1, 180, 4)) {
                    rx = w / 2;
                    ry = h / 2;
                } else if (nearlyEqual(a1, 90, 4) || nearlyEqual(a1, -90, 4)) {
                    // The diameter from P0 to P6 now stands upright, so the radii swap: w = 200
                    // and h = 100 give rx = 50 and ry = 100.
                    rx = h / 2;
                    ry = w / 2;
                }
            }
        }
        if (rx >= 0) {
            context->save();
            context->setPen(style.pen());
            context->setBrush(Qt::NoBrush);
            context->drawEllipse(c, rx, ry);
            context->restore();
            return size;
        }
    }
    QPainterPath path(points[0].toPointF() + shift);
    // i takes 1, 4, 7 and 10; each step adds two control points and an end point, and the last one
    // ends on P12.
    for (int i = 1; i + 2 < kPointCount; i += 3)
        path.cubicTo(points[i].toPointF() + shift, points[i + 1].toPointF() + shift, points[i + 2].toPointF() + shift);
    context->strokePath(path, style.pen());
    return size;
}

bool MSimpleEllipse::getBounds(MIntPoint origin, int& left, int& right, int& bottom, int& top, int ink) const
{
    // Neighbouring quarters share an end point, hence the step of 3; the i == 0 flag is true for
    // the first quarter only.
    for (int i = 0; i + 3 < kPointCount; i += 3) {
        pointops::addCubicBounds(
            points[i], points[i + 1], points[i + 2], points[i + 3], origin, i == 0, left, right, bottom, top);
    }
    // The pen is centred on the outline, so half of its width lies outside.
    if (ink)
        pointops::widenAll(left, right, bottom, top, style.width / 2);
    return true;
}

qint32 MSimpleEllipse::signature() const
{
    const MPoint s = snapToGrid(centre(), 1, 1);
    const double w = roundToMultiple(width(), 1);
    const double h = roundToMultiple(height(), 1);
    // Centre (0, 0), width 200 and height 100 give 200 + 100 * 337 = 33900.
    return roundToInt(w + (s.x * 177000310 + s.y * 91700 + h * 337));
}

MPoint MSimpleEllipse::centre() const
{
    // P12 is left out because it repeats P0, which would otherwise count twice and pull the mean
    // towards it.
    return MPoint((points[0].x + points[3].x + points[6].x + points[9].x) / 4,
        (points[0].y + points[3].y + points[6].y + points[9].y) / 4);
}

double MSimpleEllipse::width() const
{
    // This follows the figure, not the page: after a quarter turn it is the length of the now
    // upright diameter.
    return points[0].distanceTo(points[6]);
}

double MSimpleEllipse::height() const
{
    return points[3].distanceTo(points[9]);
}

bool MSimpleEllipse::tangentPoint(int quarter, MPoint from, MPoint& out, double& error) const
{
    int first;
    // Quarters are numbered counterclockwise from the top right, but the points run clockwise from
    // the left, hence the starts 3, 0, 9, 6. The numbers stay with the stored points when the
    // figure is turned.
    switch (quarter) {
    case 1:
        first = 3;
        break;
    case 2:
        first = 0;
        break;
    case 3:
        first = 9;
        break;
    case 4:
        first = 6;
        break;
    default:
        return false;
    }
    return bezierTangentThroughPoint(
        points[first], points[first + 1], points[first + 2], points[first + 3], from, out, error);
}

bool MSimpleEllipse::isSameAs(const MSimpleEllipse& other) const
{
    // Points are compared index by index, so a circle turned by 90 degrees differs although its
    // outline is the same.
    return points == other.points;
}
