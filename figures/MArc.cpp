/*
 * Builds an arc as a group whose first element is the arc itself, with the radii to its ends added
 * behind it. The parts live in the base class's element list, so assignment and storing go through
 * the base. The side builders find the arc through its position and type, take its current end
 * points and draw from its centre.
 */
#include "figures/MArc.h"

#include "core/model/ArchiveChecks.h"
#include "core/drawing/MPoint.h"
#include "figures/MLineSegment.h"
#include "figures/MSimpleArc.h"
#include "figures/MCurvedFigureSupport.h"

ZV_IMPLEMENT_SERIAL(MArc, "MShape", 1)

MArc::MArc()
    : MShape(curvedfig::kGroupSuffix)
{
    addElement(new MSimpleArc(CString()));
}

MArc::MArc(const MPoint& centre, double radius, double startAngle, double endAngle, int minorArc, const CString& name)
    : MShape(name + curvedfig::kGroupSuffix)
{
    addElement(new MSimpleArc(centre, radius, startAngle, endAngle, name, minorArc));
}

MArc::MArc(const MArc& other)
    : MShape(CString())
{
    MShape::operator=(other);
}

MArc& MArc::operator=(const MArc& other)
{
    MShape::operator=(other);
    return *this;
}

MArc::~MArc() = default;

void MArc::Serialize(CArchive& ar)
{
    MShape::Serialize(ar);
    curvedfig::serializeSchema(ar);
    // Has to follow the base's reading, which brings in the elements; the other methods rely on
    // the arc being first.
    if (ar.IsLoading())
        curvedfig::requireFirst<MSimpleArc>(*this);
}

MSimpleArc* MArc::arc() const
{
    return dynamic_cast<MSimpleArc*>(elementAt(0));
}

MLineSegment* MArc::addStartSide()
{
    const MSimpleArc* a = arc();
    if (!a)
        return nullptr;
    MPoint start, end;
    a->endPoints(start, end);
    return static_cast<MLineSegment*>(addElement(new MLineSegment(a->centre, start, name + " Start Side")));
}

MLineSegment* MArc::addEndSide()
{
    const MSimpleArc* a = arc();
    if (!a)
        return nullptr;
    MPoint start, end;
    a->endPoints(start, end);
    return static_cast<MLineSegment*>(addElement(new MLineSegment(a->centre, end, name + " End Side")));
}
