#pragma once

#include "core/model/CArchive.h"
#include "core/model/MException.h"

// The archive reads missing bytes as zeros, which would turn a record cut short into
// plausible values; a reader asks for its fixed fields first and refuses what is missing.
inline void requireArchiveBytes(CArchive& ar, qint64 n)
{
    if (ar.IsBuffered() && ar.BytesRemaining() < n)
        MArchiveCorruptData().raise();
}

// The schema word of a record, refused when cut short or newer than this build reads.
inline qint32 readSchema(CArchive& ar, qint32 newest)
{
    requireArchiveBytes(ar, 4);
    qint32 schema = 0;
    ar >> schema;
    if (schema > newest)
        throwLoadingFutureVersion();
    return schema;
}
