#include "core/util/ByteUtils.h"

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>

namespace {
// Any fixed printable triple.
constexpr char filler[3] = { 'z', 'v', '#' };
} // namespace

quint16 crc16(const void* bytes, qsizetype length)
{
    if (!bytes || length <= 0)
        return 0;
    return qChecksum(QByteArrayView(static_cast<const char*>(bytes), length), Qt::ChecksumIso3309);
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
