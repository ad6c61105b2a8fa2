#pragma once

#include "core/model/CArchive.h"
#include "core/model/CObject.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QByteArray>

// Golden-byte pieces of the stored list forms, built by hand from the format.
namespace graphtest {

inline zvtest::Bytes& text(zvtest::Bytes& b, const char* s)
{
    return b.u8(unsigned(qstrlen(s))).raw(s);
}

// A class record on first use of a class.
inline zvtest::Bytes& classRecord(zvtest::Bytes& b, const char* name)
{
    return b.u16(0xFFFF).u16(1).u16(unsigned(qstrlen(name))).raw(name);
}

// A plain-text holder's own fields, default style.
inline zvtest::Bytes& textItem(zvtest::Bytes& b, const char* s)
{
    b.i32(3).i32(508);
    text(b, s);
    return b.i32(0).i32(0).i32(400).i32(0).i32(0);
}

inline QByteArray stored(CObject& object)
{
    return object.ToByteArray(false);
}

inline void load(CObject& object, QByteArray bytes)
{
    CArchive ar(&bytes, CArchive::load);
    object.Serialize(ar);
    ar.Close();
}

} // namespace graphtest
