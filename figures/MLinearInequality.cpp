/*
 * Adds a relation code to the stored line and archives it behind the line's own data.
 */
#include "figures/MLinearInequality.h"

#include "core/model/CArchive.h"
#include "core/model/MException.h"
#include "core/model/ArchiveChecks.h"

ZV_IMPLEMENT_SERIAL(MLinearInequality, "MLinearEquation", 1)

namespace {

constexpr qint32 kLinearInequalitySchema = 1;

} // namespace

MLinearInequality::MLinearInequality() = default;

MLinearInequality::~MLinearInequality() = default;

void MLinearInequality::Serialize(CArchive& ar)
{
    MLinearEquation::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kLinearInequalitySchema << relation;
        return;
    }
    // The base has already read its own schema number and coefficients; this second number
    // versions the relation alone.
    requireArchiveBytes(ar, 4);
    readSchema(ar, kLinearInequalitySchema);
    requireArchiveBytes(ar, 4);
    ar >> relation;
}
