#include "app/online/MNimbraInterface.h"

#include "app/state/MSecretStore.h"
#include "core/util/ByteUtils.h"
#include "core/util/MGlobalObject.h"
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>

namespace {

// A name of its own: unity builds put this file in one batch with others.
const QString kOnlineSettingsGroup = QStringLiteral("Nimbra");

QString storedKey(const char* name) { return kOnlineSettingsGroup + QLatin1Char('/') + QLatin1String(name); }

QString secretKey() { return storedKey("token"); }

} // namespace

MNimbraInterface::MNimbraInterface(QObject* parent)
    : QObject(parent)
{
}

MNimbraInterface::~MNimbraInterface() { wipeString(token); }

void MNimbraInterface::restoreSignIn()
{
    QSettings settings;
    // An older store kept the token in the clear settings; it moves to the secret store.
    if (settings.contains(storedKey("token"))) {
        QString old = settings.value(storedKey("token")).toString();
        if (old.isEmpty() || MSecretStore::write(secretKey(), old))
            eraseStoredValue(QStringLiteral("token"));
        wipeString(old);
    }
    wipeString(token);
    token = MSecretStore::read(secretKey());
    email = settings.value(storedKey("email")).toString();
    if (!parseWebToken())
        signOut();
}

void MNimbraInterface::saveSignIn()
{
    if (theGlobalObject.preferences.NimbraAutoSignOut == 0) {
        if (token.isEmpty())
            MSecretStore::remove(secretKey());
        else
            MSecretStore::write(secretKey(), token);
    }
    if (theGlobalObject.preferences.NimbraRememberEmail != 0)
        QSettings().setValue(storedKey("email"), email);
}

void MNimbraInterface::applyPreferences()
{
    if (theGlobalObject.preferences.NimbraRememberEmail == 0) {
        wipeString(email);
        eraseStoredValue(QStringLiteral("email"));
    }
    if (theGlobalObject.preferences.NimbraAutoSignOut != 0)
        MSecretStore::remove(secretKey());
}

void MNimbraInterface::signOut()
{
    wipeString(token);
    tokenExpiry = QDateTime();
    MSecretStore::remove(secretKey());
    emit signedOut();
}

bool MNimbraInterface::isSignedIn() const
{
    return tokenExpiry.isValid() && tokenExpiry > QDateTime::currentDateTime();
}

bool MNimbraInterface::parseWebToken()
{
    tokenExpiry = QDateTime();
    if (token.isEmpty())
        return false;
    const QStringList parts = token.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() < 3) {
        failToken(QStringLiteral("Token has unexpected format, %1 part(s)").arg(parts.size()));
        return false;
    }
    const QByteArray decoded = QByteArray::fromBase64(
        parts[1].toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    const QString text = QString::fromUtf8(decoded);
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (!document.isObject()) {
        failToken(QStringLiteral("Failed to decode part[1] of token: %1 / %2").arg(text, error.errorString()));
        return false;
    }
    const QJsonObject claims = document.object();
    if (!claims.contains(QLatin1String("exp"))) {
        failToken(QStringLiteral("Failed to find exp in part[1] of token: ") + text);
        return false;
    }
    const QJsonValue exp = claims.value(QLatin1String("exp"));
    const double number = exp.toDouble(-1);
    const qint64 seconds = exp.isDouble() && number == static_cast<double>(static_cast<qint32>(number))
        ? static_cast<qint32>(number)
        : -1;
    if (seconds < 0) {
        failToken(QStringLiteral("Didn't understand exp value '%1'").arg(exp.isString() ? exp.toString() : QString()));
        return false;
    }
    // One second before the claimed expiry.
    tokenExpiry = QDateTime::fromMSecsSinceEpoch(seconds * 1000 - 1000);
    if (tokenExpiry < QDateTime::currentDateTime())
        return false;
    emit signedIn();
    return true;
}

void MNimbraInterface::eraseStoredValue(const QString& key)
{
    QSettings settings;
    settings.beginGroup(kOnlineSettingsGroup);
    settings.setValue(key, QStringLiteral("--------------------------------"));
    settings.sync();
    settings.setValue(key, QString());
    settings.sync();
    settings.remove(key);
    settings.sync();
}

void MNimbraInterface::failToken(const QString& message)
{
    tokenExpiry = QDateTime();
    theGlobalObject.log.log(MLogFile::Warning, "%s -- %s", "MNimbraInterface::parseWebToken", message.toLocal8Bit().constData());
}
