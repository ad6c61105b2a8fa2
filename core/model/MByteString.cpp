/*
 * Converts MByteString to QByteArray and back so that a null array stays distinct from an empty
 * one, and compresses with qCompress by way of those conversions.
 */
#include "core/model/MByteString.h"

#include <QtCore/QByteArray>

QByteArray byteStringToQByteArray(const MByteString& source)
{
    if (source.isNull)
        return QByteArray();
    return QByteArray(source.bytes.data(), qsizetype(source.bytes.size()));
}

MByteString compressByteString(const MByteString& source, int level)
{
    const QByteArray compressed = qCompress(byteStringToQByteArray(source), level);
    MByteString result;
    result.isNull = compressed.isNull();
    result.bytes.assign(compressed.constData(), size_t(compressed.size()));
    return result;
}
