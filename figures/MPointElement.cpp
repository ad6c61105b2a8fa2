/*
 * Implements a dot: one position plus the inherited style, whose width serves as the diameter. The
 * geometric operations change only the position, so the dot keeps its size when its figure is
 * scaled or transformed. Drawing and bounds both cut the position to whole units before adding the
 * origin, and both derive their extent from the style width, so a change to one has to be matched
 * in the other.
 */
#include "figures/MPointElement.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/util/NumericUtils.h"
#include "figures/PointOps.h"

ZV_IMPLEMENT_SERIAL(MPointElement, "CObject", 1)

namespace {
constexpr int kPointElementSchema = 1;
}

MPointElement::MPointElement()
    : MPointElement(MPoint(0, 0), CString())
{
}

MPointElement::MPointElement(MPoint position, const CString& name)
    : MGeometryElement(name)
    , position(position)
{
    style.setWidth(kDefaultDiameter);
}

MPointElement::MPointElement(double x, double y, const CString& name)
    : MPointElement(MPoint(x, y), name)
{
    // The delegated constructor has already set the default width. Dots built from an MPoint, or
    // by the default constructor, do not get this line style.
    style.setLineStyle(0x2000);
}

MPointElement::MPointElement(const MPointElement& other)
    : MGeometryElement(other)
    , position(other.position)
{
}

MPointElement::~MPointElement() = default;

void MPointElement::Serialize(CArchive& ar)
{
    // Base form, schema number, position: loading must consume them in the order storing wrote
    // them.
    MGeometryElement::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kPointElementSchema;
    } else {
        readSchema(ar, kPointElementSchema);
    }
    position.Serialize(ar);
}

void MPointElement::scale(double factor)
{
    position *= factor;
}

void MPointElement::rotate(MPoint centre, double degrees)
{
    pointops::rotate(position, centre, degrees);
}

void MPointElement::translate(double dx, double dy)
{
    position += MVector(dx, dy);
}

void MPointElement::reflect(const MSimpleLineSegment& mirror)
{
    pointops::reflect(position, mirror);
}

void MPointElement::project3D(double depth, double tilt, double turn)
{
    pointops::project3D(position, depth, tilt, turn);
}

void MPointElement::transform(const MVector& u, const MVector& v)
{
    pointops::transform(position, u, v);
}

MIntSize* MPointElement::draw(MIntSize* size, MDrawContext* context, const MIntPoint* offset, int measureOnly)
{
    // The reported size comes out odd: width 72 gives 71 / 2 = 35, then 35 * 2 + 1 = 71. Width 0
    // still gives 1.
    const int d = style.width;
    // 64-bit: a stored width may be any int.
    const int s = int((qint64(d) - 1) / 2 * 2 + 1);
    *size = MIntSize(s, s);
    if (measureOnly)
        return size;
    const double cx = double(toInt32(position.x)) + offset->x;
    const double cy = double(toInt32(position.y)) + offset->y;
    // Only the pen and brush change: a full save of the painter's state costs more than the
    // dot, and a chart draws hundreds of them.
    const QPen previousPen = context->pen();
    const QBrush previousBrush = context->brush();
    context->setBrush(style.brush());
    // Without this the current pen would outline the disc and make it wider than the style width.
    context->setPen(Qt::NoPen);
    context->drawEllipse(QRectF(cx - d / 2.0, cy - d / 2.0, d, d));
    context->setPen(previousPen);
    context->setBrush(previousBrush);
    return size;
}

bool MPointElement::getBounds(MIntPoint origin, int& left, int& right, int& bottom, int& top, int) const
{
    // Width 72 gives 35, in step with the 71 = 2 * 35 + 1 that draw reports.
    const int r = int((qint64(style.width) - 1) / 2);
    const int cx = toInt32(double(toInt32(position.x)) + origin.x);
    const int cy = toInt32(double(toInt32(position.y)) + origin.y);
    left = right = cx;
    bottom = top = cy;
    pointops::widenAll(left, right, bottom, top, r);
    return true;
}

qint32 MPointElement::signature() const
{
    // A point snapped to (2, 5) gives 5 * 3 + 2 * 190000 = 380015.
    const MPoint s = snapToGrid(position, 1, 1);
    return roundToInt(s.y * 3 + s.x * 190000);
}

bool MPointElement::isSameAs(const MPointElement& other) const
{
    return position == other.position;
}
