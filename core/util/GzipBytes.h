#pragma once

class QByteArray;

// The data as one gzip member at the zlib level given (0..9). The header carries no name
// and no time, so equal data at an equal level gives equal bytes. Empty on any failure.
QByteArray gzipBytes(const QByteArray& data, int level);
