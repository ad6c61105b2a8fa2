#pragma once

#include <string>

class QByteArray;

// A plain byte sequence that remembers whether it came from a null array, so that the
// difference between a null and an empty buffer survives code that keeps plain bytes.
struct MByteString
{
    std::string bytes;
    bool isNull = true;
};

// A null flag gives a null array; otherwise the bytes.
QByteArray byteStringToQByteArray(const MByteString& source);
// The bytes through qCompress at the level (-1 for zlib's default); the result's flag
// tells whether the compressed array was null.
MByteString compressByteString(const MByteString& source, int level = -1);
