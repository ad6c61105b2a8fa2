#pragma once

#include "core/model/CArchive.h"
#include "core/model/CObject.h"
#include "core/drawing/MLayoutBox.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QByteArray>

// Golden-byte pieces of the stored element forms, built by hand from the format.
namespace figtest {

inline zvtest::Bytes& text(zvtest::Bytes& b, const char* s)
{
    return b.u8(unsigned(qstrlen(s))).raw(s);
}

inline zvtest::Bytes& style(
    zvtest::Bytes& b, quint32 packed = 0, qint32 width = 10, quint32 bits = 0x2000, qint32 alpha = 255)
{
    return b.i32(2).u32(packed).i32(width).u32(bits).i32(alpha);
}

// The element part with the default style.
inline zvtest::Bytes elementPart(const char* name)
{
    zvtest::Bytes b;
    b.i32(1);
    text(b, name);
    return style(b);
}

inline zvtest::Bytes& point(zvtest::Bytes& b, double x, double y)
{
    return b.i32(1).f64(x).f64(y);
}

// A point list: the first point brings the class record, later ones name it by index.
inline zvtest::Bytes& pointList(zvtest::Bytes& b, std::initializer_list<std::pair<double, double>> points)
{
    b.u16(unsigned(points.size()));
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first)
            b.u16(0xFFFF).u16(1).u16(6).raw("MPoint");
        else
            b.u16(0x8001);
        first = false;
        point(b, x, y);
    }
    return b;
}

// What the object's own Serialize writes (an object, or a value stored as fields).
template <class T> QByteArray stored(T& object)
{
    QByteArray bytes;
    {
        CArchive ar(&bytes, CArchive::store);
        object.Serialize(ar);
        ar.Close();
    }
    return bytes;
}

// Reads bytes into the object through its own Serialize.
template <class T> void load(T& object, QByteArray bytes)
{
    CArchive ar(&bytes, CArchive::load);
    object.Serialize(ar);
    ar.Close();
}

} // namespace figtest
