/*
 * Supplies digests, keyed signatures and text encodings as free functions. nimbraSignature and
 * transformCredential read their configuration on each call, so a changed setting takes effect at
 * the next call without any cache to refresh.
 */
#include "document/online/NimbraSigning.h"

#include "core/util/ByteUtils.h"
#include "core/util/NumericUtils.h"

#include <QtCore/QByteArray>
#include <QtCore/QCryptographicHash>
#include <QtCore/QMessageAuthenticationCode>
#include <QtCore/QSettings>
#include <QtCore/QString>

QByteArray sha256Digest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

QByteArray hmacSha256(const QByteArray& key, const QByteArray& message)
{
    // Qt takes the message first and the key second, the reverse of this function's own
    // parameters.
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256);
}

QByteArray nimbraSignature(const QByteArray& bytes)
{
    // A fresh settings object per call: workers sign pictures at the same time.
    const QSettings settings;
    const QByteArray key
        = QByteArray::fromBase64(settings.value(QStringLiteral("NimbraService/SigningKey")).toString().toLatin1());
    const QByteArray suffix
        = QByteArray::fromBase64(settings.value(QStringLiteral("NimbraService/SigningSuffix")).toString().toLatin1());
    return hmacSha256(key, bytes + suffix);
}

QString toBase64UrlText(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString transformCredential(const QString& text)
{
    QByteArray matrix = QByteArray::fromBase64(
        QSettings().value(QStringLiteral("NimbraService/CredentialMatrix")).toString().toLatin1());
    // The scrambling needs a 5 by 5 matrix of single bytes, so any other length, including that of
    // an absent setting, ends in an empty result.
    if (matrix.size() != 25) {
        wipeBytes(matrix);
        return QString();
    }
    QByteArray plain = text.toUtf8();
    QByteArray scrambled = scrambleBytes5x5(plain, matrix);
    // The readable bytes and the matrix are wiped as soon as the scrambled form exists.
    wipeBytes(plain);
    wipeBytes(matrix);
    const QString hex = QString::fromLatin1(scrambled.toHex());
    wipeBytes(scrambled);
    return hex;
}
