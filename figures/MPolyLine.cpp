/*
 * Wraps one simple polyline as a figure that can also carry arrow heads. The constructors put the
 * polyline in as element 0, and the point operations look it up there on each call and forward to
 * it, so no separate pointer has to be kept in step when the elements are copied or loaded. The
 * arrow methods read the end points and the line width without changing them.
 */
#include "figures/MPolyLine.h"

#include "core/drawing/MPoint.h"
#include "figures/MCurvedFigureSupport.h"
#include "figures/MSimplePolyLine.h"
#include "figures/MSimplePolygon.h"

#include <memory>

ZV_IMPLEMENT_SERIAL(MPolyLine, "MShape", 1)

namespace {

// Room between the line's end and the arrow's tip, per twip of line width.
constexpr double kPolyArrowGapPerWidth = 1.75;

} // namespace

MPolyLine::MPolyLine()
    : MShape(curvedfig::kGroupSuffix)
{
    addElement(new MSimplePolyLine(CString()));
}

MPolyLine::MPolyLine(const CString& name)
    : MShape(name + curvedfig::kGroupSuffix)
{
    addElement(new MSimplePolyLine(name));
}

// Starts from a bare MShape: the default constructor would add an empty polyline before the
// assignment brings in the other figure's content.
MPolyLine::MPolyLine(const MPolyLine& other)
    : MShape(CString())
{
    MShape::operator=(other);
}

MPolyLine& MPolyLine::operator=(const MPolyLine& other)
{
    MShape::operator=(other);
    return *this;
}

MPolyLine::~MPolyLine() = default;

void MPolyLine::Serialize(CArchive& ar)
{
    MShape::Serialize(ar);
    curvedfig::serializeSchema(ar);
    if (ar.IsLoading())
        curvedfig::requireFirst<MSimplePolyLine>(*this);
}

MSimplePolyLine* MPolyLine::polyLine() const
{
    return dynamic_cast<MSimplePolyLine*>(elementAt(0));
}

void MPolyLine::addPoint(const MPoint& point)
{
    if (MSimplePolyLine* p = polyLine())
        p->addPoint(point);
}

void MPolyLine::appendPoint(MPoint* point)
{
    // Owning the point at once means it is deleted, not leaked, when there is no polyline to take
    // it over.
    std::unique_ptr<MPoint> owned(point);
    if (MSimplePolyLine* p = polyLine())
        p->appendPoint(owned.release());
}

int MPolyLine::pointCount() const
{
    const MSimplePolyLine* p = polyLine();
    return p ? p->points.count() : 0;
}

bool MPolyLine::firstPoint(MPoint& out) const
{
    const MSimplePolyLine* p = polyLine();
    return p && p->firstPoint(out);
}

bool MPolyLine::lastPoint(MPoint& out) const
{
    const MSimplePolyLine* p = polyLine();
    return p && p->lastPoint(out);
}

void MPolyLine::dropStraightPoints(double limitDegrees)
{
    if (MSimplePolyLine* p = polyLine())
        p->dropStraightPoints(limitDegrees);
}

MGeometryElement* MPolyLine::addStartArrow(double factor)
{
    const MSimplePolyLine* p = polyLine();
    if (!p || p->points.count() < 2)
        return nullptr;
    const MPoint end = *p->points.at(0);
    // Runs from the second point to the first, so it leads out of the line. With points (0, 0) and
    // (100, 0) and width 20 the gap is 1.75 * 20 = 35 and the tip lands at (-35, 0).
    const MVector d(*p->points.at(1), end);
    const MPoint tip = end + d.unit() * (kPolyArrowGapPerWidth * int(p->style.width));
    return addArrowHead(tip, d, factor, CString());
}

MGeometryElement* MPolyLine::addEndArrow(double factor)
{
    const MSimplePolyLine* p = polyLine();
    const int n = p ? p->points.count() : 0;
    // With one point at(n - 2) would be null.
    if (n < 2)
        return nullptr;
    const MPoint end = *p->points.at(n - 1);
    const MVector d(*p->points.at(n - 2), end);
    const MPoint tip = end + d.unit() * (kPolyArrowGapPerWidth * int(p->style.width));
    return addArrowHead(tip, d, factor, CString());
}
