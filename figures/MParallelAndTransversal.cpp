/*
 * Gives a plain shape its own archived class, with copying that also carries the extra field.
 */
#include "figures/MParallelAndTransversal.h"

ZV_IMPLEMENT_SERIAL(MParallelAndTransversal, "MShape", 1)

MParallelAndTransversal::MParallelAndTransversal()
    : MShape(CString(" Group"))
{
}

MParallelAndTransversal::MParallelAndTransversal(const MParallelAndTransversal& other)
    : MShape(CString())
{
    MShape::operator=(other);
    // The base assignment does not cover this field, so both copy paths must carry it themselves.
    variant = other.variant;
}

MParallelAndTransversal& MParallelAndTransversal::operator=(const MParallelAndTransversal& other)
{
    MShape::operator=(other);
    variant = other.variant;
    return *this;
}

MParallelAndTransversal::~MParallelAndTransversal() = default;

void MParallelAndTransversal::Serialize(CArchive& ar)
{
    MShape::Serialize(ar);
}
