/*
 * Builds a rounded rectangle by handing its edges and radius to setRoundedRect() of the base
 * class, which also holds the curve data.
 */
#include "figures/MSimpleRoundedRect.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/model/MException.h"

ZV_IMPLEMENT_SERIAL(MSimpleRoundedRect, "MSimpleBezierFigure", 1)

namespace {
constexpr int kRoundedRectSchema = 1;
}

MSimpleRoundedRect::MSimpleRoundedRect() = default;

MSimpleRoundedRect::MSimpleRoundedRect(
    double left, double right, double top, double bottom, double radius, const CString& name)
    : MSimpleBezierFigure(name)
{
    setRoundedRect(left, right, top, bottom, radius);
}

// With y growing upwards, height becomes the top edge and 0 the bottom.
MSimpleRoundedRect::MSimpleRoundedRect(double height, double width, double radius, const CString& name)
    : MSimpleRoundedRect(0, width, height, 0, radius, name)
{
}

MSimpleRoundedRect::MSimpleRoundedRect(const MSimpleRoundedRect& other) = default;

MSimpleRoundedRect::~MSimpleRoundedRect() = default;

void MSimpleRoundedRect::Serialize(CArchive& ar)
{
    MSimpleBezierFigure::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kRoundedRectSchema;
        return;
    }
    // The class stores no fields of its own, but its schema number must still be read to keep the
    // archive in step.
    readSchema(ar, kRoundedRectSchema);
}
