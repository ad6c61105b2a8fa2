#include "figures/MRoundedRect.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "figures/MCurvedFigureSupport.h"

ZV_IMPLEMENT_SERIAL(MRoundedRect, "MBezierFigure", 1)

namespace {
constexpr qint32 kRoundedRectFigureSchema = 1;
}

MRoundedRect::MRoundedRect() = default;

MRoundedRect::MRoundedRect(
    double left, double right, double top, double bottom, double radius, const CString& figureName)
    : MBezierFigure(figureName)
{
    setRoundedRect(left, right, top, bottom, radius);
}

MRoundedRect::~MRoundedRect() = default;

// The Bezier figure's part without its check that element 0 is the curve: a box whose
// outline was taken away is still a whole rounded rectangle figure.
void MRoundedRect::Serialize(CArchive& ar)
{
    MShape::Serialize(ar);
    curvedfig::serializeSchema(ar);
    if (ar.IsStoring()) {
        ar << kRoundedRectFigureSchema;
        return;
    }
    readSchema(ar, kRoundedRectFigureSchema);
}
