/*
 * Packs a whole buffer with a single deflate call: the output is allocated up front at the size
 * deflateBound promises, so no refill loop is needed. Sizes too large for zlib's counters give an
 * empty result.
 */
#include "core/util/GzipBytes.h"

#include <QtCore/QByteArray>
#include <limits>
#include <zlib.h>

QByteArray gzipBytes(const QByteArray& data, int level)
{
    if (static_cast<quint64>(data.size()) > std::numeric_limits<uInt>::max())
        return {};
    z_stream stream {};
    // Window bits 15 + 16 ask zlib for the gzip wrapper.
    if (deflateInit2(&stream, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // Asked only after deflateInit2, because the bound depends on the stream's window and wrapper
    // settings.
    const uLong bound = deflateBound(&stream, static_cast<uLong>(data.size()));
    if (bound > static_cast<uLong>(std::numeric_limits<int>::max()) || bound > std::numeric_limits<uInt>::max()) {
        deflateEnd(&stream);
        return {};
    }
    QByteArray out(static_cast<qsizetype>(bound), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(bound);
    const int finished = deflate(&stream, Z_FINISH);
    const uLong produced = stream.total_out;
    // deflateEnd stands first in the condition so the stream is released even when deflate did not
    // finish.
    if (deflateEnd(&stream) != Z_OK || finished != Z_STREAM_END)
        return {};
    out.truncate(static_cast<qsizetype>(produced));
    return out;
}
