#include "core/util/ByteUtils.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <array>
#include <cstddef>

namespace {
// Any fixed printable triple.
constexpr char filler[3] = { 'z', 'v', '#' };

// The X-25 CRC eight bytes at a time: table k gives the effect of a byte followed by k zero
// bytes, so eight lookups replace the sixteen of the half-byte table Qt's checksum walks.
// Saving checksums the whole compressed payload.
using Crc16Tables = std::array<std::array<quint16, 256>, 8>;

constexpr Crc16Tables makeCrc16Tables()
{
    Crc16Tables tables {};
    for (unsigned b = 0; b < 256; ++b) {
        unsigned crc = b;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0x8408u : crc >> 1;
        tables[0][b] = quint16(crc);
    }
    for (std::size_t k = 1; k < tables.size(); ++k) {
        for (unsigned b = 0; b < 256; ++b) {
            const unsigned previous = tables[k - 1][b];
            tables[k][b] = quint16((previous >> 8) ^ tables[0][previous & 0xFF]);
        }
    }
    return tables;
}

constexpr Crc16Tables kCrc16Tables = makeCrc16Tables();
} // namespace

quint16 crc16(const void* bytes, qsizetype length)
{
    if (!bytes || length <= 0)
        return 0;
    const auto* p = static_cast<const unsigned char*>(bytes);
    const auto& t = kCrc16Tables;
    unsigned crc = 0xFFFF;
    for (; length >= 8; length -= 8, p += 8) {
        crc = t[7][(crc ^ p[0]) & 0xFF] ^ t[6][((crc >> 8) ^ p[1]) & 0xFF] ^ t[5][p[2]] ^ t[4][p[3]] ^ t[3][p[4]]
            ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
    }
    for (; length > 0; --length, ++p)
        crc = (crc >> 8) ^ t[0][(crc ^ *p) & 0xFF];
    return quint16(~crc & 0xFFFF);
}

void wipeBytes(QByteArray& bytes)
{
    // data() detaches, so the overwrite reaches only this array's own buffer.
    char* data = bytes.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        data[i] = filler[i % 3];
    bytes.clear();
}

void wipeString(QString& text)
{
    QChar* data = text.data();
    for (qsizetype i = 0; i < text.size(); ++i)
        data[i] = QLatin1Char(filler[i % 3]);
    text.clear();
}

void permuteBytesCyclic(QByteArray& bytes, int multiplier, int offset, int start)
{
    const qint64 n = bytes.size();
    if (n == 0 || start < 0 || start >= n)
        return;
    char* data = bytes.data();
    const auto next = [&](qint64 i) {
        const qint64 d = (static_cast<qint64>(offset) + static_cast<qint64>(multiplier) * i) % n;
        return d < 0 ? d + n : d;
    };
    const char saved = data[start];
    qint64 e = start;
    // A map that is no permutation may never return to start; n steps bound the walk.
    for (qint64 step = 0; step < n; ++step) {
        const qint64 d = next(e);
        if (d == start)
            break;
        data[e] = data[d];
        e = d;
    }
    data[e] = saved;
}
