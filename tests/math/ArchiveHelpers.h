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

// The bytes an object's own Serialize writes (no class reference in front).
template <class T> QByteArray serializedBytes(T& object)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    object.Serialize(ar);
    ar.Close();
    return bytes;
}

// Reads bytes through the object's own Serialize; the archive's exceptions pass through.
template <class T> void loadSerialized(QByteArray bytes, T& object)
{
    CArchive ar(&bytes, CArchive::load);
    object.Serialize(ar);
    ar.Close();
}

} // namespace zvtest
