#pragma once

#include "core/model/ArchiveChecks.h"
#include "core/model/CString.h"
#include "figures/MShape.h"

// What the one-primitive figures (arc, circle, Bezier figure, spiral, polyline) share: the
// group suffix of their names, their schema word and the check that a loaded figure still
// holds its primitive as element 0.
namespace curvedfig {

inline const CString kGroupSuffix(" Group");
constexpr qint32 kSchema = 1;

inline void serializeSchema(CArchive& ar)
{
    if (ar.IsStoring())
        ar << kSchema;
    else
        readSchema(ar, kSchema);
}

// Other code reaches the primitive as element 0: a file that puts anything else there (or
// nothing) does not hold this figure.
template <class T> void requireFirst(const MShape& shape)
{
    if (!dynamic_cast<T*>(shape.elementAt(0)))
        MArchiveCorruptData().raise();
}

} // namespace curvedfig
