#pragma once

#include "core/model/CArchive.h"

#include <QtCore/QByteArray>

namespace zvtest {

// The bytes a value writes through an in-memory archive.
template <class T> QByteArray storeBytes(const T& value)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    ar << value;
    ar.Close();
    return bytes;
}

// Reads a value back from bytes; the archive's exceptions pass through.
template <class T> void loadBytes(QByteArray bytes, T& value)
{
    CArchive ar(&bytes, CArchive::load);
    ar >> value;
    ar.Close();
}

} // namespace zvtest
