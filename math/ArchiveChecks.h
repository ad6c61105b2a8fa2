#pragma once

#include "core/CArchive.h"
#include "core/MException.h"

// The archive reads missing bytes as zeros, which would turn a record cut short into
// plausible values; a reader asks for its fixed fields first and refuses what is missing.
inline void requireArchiveBytes(CArchive& ar, qint64 n)
{
    if (ar.IsBuffered() && ar.BytesRemaining() < n)
        MArchiveCorruptData().raise();
}
