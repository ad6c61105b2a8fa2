/*
 * Stores a mantissa and exponent behind a schema number and reads them back in the same order.
 */
#include "math/numbers/MSciNumber.h"

#include "core/model/CArchive.h"
#include "core/model/MException.h"
#include "core/model/ArchiveChecks.h"

ZV_IMPLEMENT_SERIAL(MSciNumber, "CObject", 1)

namespace {

constexpr qint32 kSciNumberSchema = 1;

} // namespace

MSciNumber::MSciNumber() = default;

MSciNumber::~MSciNumber() = default;

void MSciNumber::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kSciNumberSchema << mantissa << exponent;
        return;
    }
    requireArchiveBytes(ar, 4);
    qint32 schema = 0;
    ar >> schema;
    // Tested before the fields are touched, so a newer layout is not read as this one.
    if (schema > kSciNumberSchema)
        throwLoadingFutureVersion();
    // The double's 8 bytes plus the qint32's 4.
    requireArchiveBytes(ar, 8 + 4);
    ar >> mantissa >> exponent;
}
