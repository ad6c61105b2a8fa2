/*
 * Builds a JSON request, signs it and posts it to the configured service. Posting first has the
 * object stamped and signed, then sends exactly the bytes that were signed together with the
 * header value made from them. Problems found before sending come back as a refused reply, so
 * callers handle them through the same reply interface as a network failure.
 */
#include "services/net/SignedRequest.h"

#include "app/online/net/MNetworkRequestHelper.h"
#include "app/online/net/MRefusedReply.h"
#include "app/online/net/NetworkReplies.h"
#include "core/util/ByteUtils.h"
#include "core/util/MGlobalObject.h"
#include "core/util/ServiceUrl.h"
#include "document/online/NimbraSigning.h"
#include <QtCore/QDateTime>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>
#include <QtCore/QUuid>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace {

const char* const kEditionId = "QG6";
const QString kDefaultHost = QStringLiteral("services.zavo-software.example");
// The service answers with a short status; anything longer is not its answer.
constexpr qint64 kMaxReplyBytes = 64 * 1024;

} // namespace

QUrl signedRequestUrl()
{
    // The default applies only when the setting is absent; a stored empty value is used as it is.
    const QString host = QSettings().value(QStringLiteral("SignedRequestService/Host"), kDefaultHost).toString();
    return serviceUrl(QStringLiteral("https"), host.trimmed(), QStringLiteral("/desktop"));
}

// The object must not be null and is changed: insert replaces an earlier identifier and time, so
// signing the same object again gives a new request.
void signRequest(QJsonObject* object, QByteArray& authorization, QByteArray& body)
{
    object->insert(QStringLiteral("requestId"), QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    object->insert(QStringLiteral("timestamp"), QDateTime::currentSecsSinceEpoch());
    // Serialised after both inserts so that the signature covers them. The body must travel
    // unchanged, since even different spacing would give another HMAC.
    body = QJsonDocument(*object).toJson(QJsonDocument::Compact);
    QByteArray key = QByteArray::fromBase64(
        QSettings().value(QStringLiteral("SignedRequestService/SigningKey")).toString().toLatin1());
    const QByteArray signature = hmacSha256(key, body);
    // The decoded key is needed only for the one HMAC, so this copy is wiped straight after it.
    wipeBytes(key);
    authorization = QStringLiteral("HMAC-SHA256 id=%1;Signature=%2")
                        .arg(QLatin1String(kEditionId), QString::fromLatin1(signature.toBase64()))
                        .toLatin1();
}

QNetworkReply* postSignedRequest(QJsonObject* object, const QString& userAgent)
{
    QByteArray authorization;
    QByteArray body;
    signRequest(object, authorization, body);
    QNetworkRequest request(signedRequestUrl());
    MNetworkRequestHelper::prepareRequest(request);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    request.setRawHeader("Authorization", authorization);
    // Without this Qt asks for a compressed answer on its own.
    request.setRawHeader("Accept-Encoding", "identity");
    QNetworkAccessManager* manager = theGlobalObject.networkManager;
    if (!manager)
        return new MRefusedReply(request, QNetworkAccessManager::PostOperation, QStringLiteral("No network access"));
    if (request.url().isEmpty())
        return new MRefusedReply(
            request, QNetworkAccessManager::PostOperation, QStringLiteral("The service host is not a host name"));
    QNetworkReply* reply = manager->post(request, body);
    // Limits the answer to 65536 bytes and the wait to the shared request deadline.
    guardReply(reply, kMaxReplyBytes, MNetworkRequestHelper::requestDeadlineMs);
    return reply;
}
