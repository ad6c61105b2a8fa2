/*
 * Wraps a single circle primitive as element 0 of a named shape, leaving copying and storage to
 * MShape and adding a schema word after the shape's own data.
 */
#include "figures/MCircle.h"

#include "figures/MCurvedFigureSupport.h"
#include "figures/MSimpleCircle.h"

ZV_IMPLEMENT_SERIAL(MCircle, "MShape", 1)

MCircle::MCircle()
    : MShape(curvedfig::kGroupSuffix)
{
    addElement(new MSimpleCircle(CString()));
}

MCircle::MCircle(double cx, double cy, double radius, const CString& name)
    : MShape(name + curvedfig::kGroupSuffix)
{
    addElement(new MSimpleCircle(cx, cy, radius, name));
}

MCircle::MCircle(const MCircle& other)
    : MShape(CString())
{
    MShape::operator=(other);
}

MCircle& MCircle::operator=(const MCircle& other)
{
    MShape::operator=(other);
    return *this;
}

MCircle::~MCircle() = default;

void MCircle::Serialize(CArchive& ar)
{
    MShape::Serialize(ar);
    curvedfig::serializeSchema(ar);
    // Checked only after the shape is read, when element 0 exists; circle() relies on its type.
    if (ar.IsLoading())
        curvedfig::requireFirst<MSimpleCircle>(*this);
}

MSimpleCircle* MCircle::circle() const
{
    return dynamic_cast<MSimpleCircle*>(elementAt(0));
}
