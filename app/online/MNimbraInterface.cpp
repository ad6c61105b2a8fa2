/*
 * Keeps one bearer token for the classroom service usable across sessions. restoreSignIn loads it,
 * parseWebToken turns its exp claim into tokenExpiry, and scheduleRefresh arms a single-shot timer
 * from that. On timeout a GET goes out, and its finished handler stores the new token and runs the
 * same parse and schedule steps again. tokenExpiry is the shared state behind isSignedIn, so
 * parseWebToken must have set it before scheduleRefresh reads it. The timer has no effect until
 * restoreSignIn has connected it.
 */
#include "app/online/MNimbraInterface.h"

#include "app/state/MSecretStore.h"
#include "core/util/ByteUtils.h"
#include "core/util/MGlobalObject.h"
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <algorithm>
#include <iterator>
#include <limits>

namespace {

// A name of its own: unity builds put this file in one batch with others.
const QString kOnlineSettingsGroup = QStringLiteral("Nimbra");

QString storedKey(const char* name) { return kOnlineSettingsGroup + QLatin1Char('/') + QLatin1String(name); }

QString secretKey() { return storedKey("token"); }

// The service's paths by request index.
const char* const kServicePaths[] = { "/assignment_/queryimages", "/assignment_/uploadimages", "/assignment_/post",
    "/authentication_/signin", "/account_/refreshtoken", "/faculty_/zavogetcourses", "/faculty_/zavoaddcourse" };

// Whole seconds from now to the time, counted toward zero and held to 32 bits.
qint32 secondsUntil(const QDateTime& time)
{
    // The division drops the fraction: 1999 ms gives 1 and -500 ms gives 0. The clamp keeps a
    // far-off time from wrapping in the cast.
    const qint64 seconds = QDateTime::currentDateTime().msecsTo(time) / 1000;
    return static_cast<qint32>(std::clamp<qint64>(
        seconds, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

} // namespace

std::function<QNetworkReply*(const QNetworkRequest&)> MNimbraInterface::sendGet = [](const QNetworkRequest& request) {
    QNetworkAccessManager* manager = theGlobalObject.networkManager;
    return manager ? manager->get(request) : nullptr;
};

MNimbraInterface::MNimbraInterface(QObject* parent)
    : QObject(parent)
{
    refreshTimer.setSingleShot(true);
}

MNimbraInterface::~MNimbraInterface() { wipeString(token); }

void MNimbraInterface::restoreSignIn()
{
    m_restored = true;
    // UniqueConnection keeps a repeated call from making one timeout send two refreshes.
    connect(&refreshTimer, &QTimer::timeout, this, &MNimbraInterface::jwtRefreshTriggered, Qt::UniqueConnection);
    QSettings settings;
    // An older store kept the token in the clear settings; it moves to the secret store.
    if (settings.contains(storedKey("token"))) {
        QString old = settings.value(storedKey("token")).toString();
        // The clear copy is erased only once the secret store's write has returned true; otherwise
        // it stays for the next start to move.
        if (old.isEmpty() || MSecretStore::write(secretKey(), old))
            eraseStoredValue(QStringLiteral("token"));
        wipeString(old);
    }
    wipeString(token);
    token = MSecretStore::read(secretKey());
    email = settings.value(storedKey("email")).toString();
    // An empty, unreadable or expired token all end in signOut, which removes the stored copy too.
    if (parseWebToken())
        scheduleRefresh();
    else
        signOut();
}

void MNimbraInterface::saveSignIn()
{
    if (!m_restored)
        return;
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
    // Only the stored token goes; the one in memory and the timer are left alone, so the running
    // session stays signed in.
    if (theGlobalObject.preferences.NimbraAutoSignOut != 0)
        MSecretStore::remove(secretKey());
}

void MNimbraInterface::signOut()
{
    wipeString(token);
    tokenExpiry = QDateTime();
    refreshTimer.stop();
    MSecretStore::remove(secretKey());
    // Emitted last, so a slot that asks isSignedIn already gets false.
    emit signedOut();
}

void MNimbraInterface::scheduleRefresh()
{
    const qint32 seconds = secondsUntil(tokenExpiry);
    // A remainder under one second was cut to 0 and counts as run out.
    if (seconds <= 0) {
        signOut();
        return;
    }
    // A token valid for longer than the timer can count is refreshed at the timer's limit.
    const qint64 delay = seconds > 1200 ? (static_cast<qint64>(seconds) - 1200) * 1000 : 0;
    // With 3600 s left the delay is (3600 - 1200) * 1000 = 2400000 ms, or 40 minutes. With 1200 s
    // or less it is 0, and the refresh goes out as soon as the event loop runs.
    refreshTimer.start(static_cast<int>(std::min<qint64>(delay, std::numeric_limits<int>::max())));
}

QString MNimbraInterface::userAgent() { return theGlobalObject.productInfo.userAgent(QStringLiteral("Classroom")); }

QNetworkRequest MNimbraInterface::makeRequest(int index) const
{
    QUrl url;
    // Every request of the service carries the token or the teacher's data: https only.
    url.setScheme(QStringLiteral("https"));
    url.setHost(theGlobalObject.productInfo.classroomApiHost, QUrl::DecodedMode);
    // An index outside the table leaves the path empty instead of reading past the array.
    if (index >= 0 && index < static_cast<int>(std::size(kServicePaths)))
        url.setPath(QLatin1String(kServicePaths[index]), QUrl::DecodedMode);
    QNetworkRequest request(url);
    request.setRawHeader("Zavo-Client", QStringLiteral("%1 Desktop/%2.%3").arg(theGlobalObject.osName).arg(1).arg(1).toLatin1());
    if (index != kSignInPath)
        request.setRawHeader("Authorization", QByteArray("Bearer ") + token.toLatin1());
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    return request;
}

// Only starts the exchange. The timer is single-shot, so after the GET no further refresh is
// pending until replyFinishedRefreshToken arms it again.
void MNimbraInterface::jwtRefreshTriggered()
{
    QNetworkReply* reply = sendGet(makeRequest(kRefreshTokenPath));
    if (!reply) {
        // No network layer: the same rule as a failed refresh.
        const qint32 left = tokenExpiry.isValid() ? secondsUntil(tokenExpiry) : 0;
        // The retry comes after 120 s, so with 130 s left the token still has about 10 s when it
        // runs. With less, waiting could outlast the token.
        if (left < 130)
            emit signedOut();
        else
            refreshTimer.start(kRefreshRetryMs);
        return;
    }
    connect(reply, &QNetworkReply::finished, this, &MNimbraInterface::replyFinishedRefreshToken);
}

void MNimbraInterface::replyFinishedRefreshToken()
{
    // sender() names the reply only while a signal is being delivered; a direct call returns here.
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    // Deferred, because the reply is still emitting finished and is read below.
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // "Application/JSON; charset=utf-8" is reduced to "application/json" before the comparison.
    const QString contentType
        = reply->header(QNetworkRequest::ContentTypeHeader).toString().section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    // Stays empty when a condition below fails, so a bad status or content type reaches the same
    // retry decision as a network error.
    QJsonObject object;
    if (reply->error() == QNetworkReply::NoError && (status == 200 || status == 201)
        && contentType == QLatin1String("application/json")) {
        // A token is a few hundred bytes; a reply far beyond that is not read.
        const QJsonDocument document = QJsonDocument::fromJson(reply->read(kMaxReplyBytes));
        object = document.object();
    }
    if (object.contains(QLatin1String("Token"))) {
        wipeString(token);
        token = object.value(QLatin1String("Token")).toString();
        // The old token is already wiped here. If the new one does not parse or has expired,
        // tokenExpiry is invalid or past, which puts the time left below 130 and leads to
        // signedOut.
        if (parseWebToken()) {
            scheduleRefresh();
            return;
        }
    }
    const qint32 left = tokenExpiry.isValid() ? secondsUntil(tokenExpiry) : 0;
    if (left < 130)
        emit signedOut();
    else
        refreshTimer.start(kRefreshRetryMs);
}

bool MNimbraInterface::isSignedIn() const
{
    return tokenExpiry.isValid() && tokenExpiry > QDateTime::currentDateTime();
}

bool MNimbraInterface::parseWebToken()
{
    // Cleared first, so that the early returns below leave isSignedIn false.
    tokenExpiry = QDateTime();
    if (token.isEmpty())
        return false;
    const QStringList parts = token.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    // A JSON Web Token is header.claims.signature; only the middle part, the claims, is decoded
    // here.
    if (parts.size() < 3) {
        failToken(QStringLiteral("Token has unexpected format, %1 part(s)").arg(parts.size()));
        return false;
    }
    // The claims use '-' and '_' where plain Base64 has '+' and '/'. Without the URL option the
    // decoder would skip those characters and garble the JSON.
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
    // A whole number such as 1700000000 survives the round trip through qint32. 1700000000.5 does
    // not, and a string is no double, so both become -1.
    const qint64 seconds = exp.isDouble() && number == static_cast<double>(static_cast<qint32>(number))
        ? static_cast<qint32>(number)
        : -1;
    if (seconds < 0) {
        failToken(QStringLiteral("Didn't understand exp value '%1'").arg(exp.isString() ? exp.toString() : QString()));
        return false;
    }
    // One second before the claimed expiry.
    tokenExpiry = QDateTime::fromMSecsSinceEpoch(seconds * 1000 - 1000);
    // An expired token is no format error: nothing is logged, and tokenExpiry keeps the past time.
    if (tokenExpiry < QDateTime::currentDateTime())
        return false;
    // Emitted on each successful parse, so after a refresh as well as at the first sign-in.
    emit signedIn();
    return true;
}

void MNimbraInterface::eraseStoredValue(const QString& key)
{
    QSettings settings;
    settings.beginGroup(kOnlineSettingsGroup);
    settings.setValue(key, QStringLiteral("--------------------------------"));
    // Each sync writes its step out before the next one; without them the three changes could
    // merge in memory and only the removal would reach the store.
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
