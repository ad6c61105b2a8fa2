#pragma once

#include <QtCore/QtGlobal>

class QByteArray;
class QString;

// CRC-16/X-25 of the bytes (0x906E for "123456789"; 0 for no bytes). The assignment file
// keeps it ahead of its payload.
quint16 crc16(const void* bytes, qsizetype length);

// Overwrite credentials before they are released. The buffer is detached first, so an
// implicitly shared copy elsewhere keeps its own bytes and only this one is overwritten;
// afterwards the value is empty.
void wipeBytes(QByteArray& bytes);
void wipeString(QString& text);

// Moves the bytes one step backward along the cycle through `start` of the index map
// i -> (offset + multiplier * i) mod n. The map is a permutation only when multiplier and
// n are coprime; a cycle that does not come back to `start` is followed for at most n
// steps. Out-of-range starts and empty arrays are left alone.
void permuteBytesCyclic(QByteArray& bytes, int multiplier, int offset, int start);
