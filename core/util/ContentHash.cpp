/*
 * Qt's one-shot call hashes the array; an empty one still yields 32 bytes.
 */
#include "core/util/ContentHash.h"

#include <QtCore/QCryptographicHash>

QByteArray computeSha256(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
}
