/*
 * Turns the filled members into one GET: the address is checked, the common limits and headers are
 * set, credentials are added if given, and the reply is put under a size and time guard once
 * issued. Raising the address to https is a separate step that the caller takes before get(),
 * which never does it itself.
 */
#include "app/online/net/MNetworkRequestHelper.h"

#include "app/online/net/MRefusedReply.h"
#include "app/online/net/NetworkReplies.h"
#include "core/util/ByteUtils.h"
#include "core/util/MGlobalObject.h"
#include <QtCore/QUrlQuery>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <QtNetwork/QSslSocket>

std::function<bool()> MNetworkRequestHelper::sslSupported = [] { return QSslSocket::supportsSsl(); };
int MNetworkRequestHelper::transferTimeoutMs = 60000;
int MNetworkRequestHelper::requestDeadlineMs = 180000;

MNetworkRequestHelper::MNetworkRequestHelper(QNetworkAccessManager* manager)
    : manager(manager)
{
}

MNetworkRequestHelper::~MNetworkRequestHelper()
{
    wipeString(password);
}

bool MNetworkRequestHelper::upgradeToHttps()
{
    // Credentials are tested first, so neither the preference nor missing SSL can keep such a
    // request on http.
    if (!carriesCredentials && (theGlobalObject.preferences.UseHttps == 2 || !sslSupported()))
        return false;
    url.setScheme(QStringLiteral("https"));
    return true;
}

QNetworkReply* MNetworkRequestHelper::get()
{
    if (url.isEmpty() || !url.isValid())
        return nullptr;
    // Looked up on each call, so a builder made before the shared manager exists still works.
    QNetworkAccessManager* issuer = manager ? manager : theGlobalObject.networkManager;
    if (!issuer)
        return nullptr;
    if (query)
        url.setQuery(*query);
    QNetworkRequest request(url);
    prepareRequest(request);
    if (!userAgent.isEmpty())
        request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    // Both parts are needed; a name without a password goes out with no Authorization header.
    if (!userName.isEmpty() && !password.isEmpty()) {
        // Basic credentials are readable by anyone on the way unless the channel is encrypted.
        if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
            return new MRefusedReply(
                request, QNetworkAccessManager::GetOperation, QStringLiteral("Credentials are sent only over https"));
        QByteArray authorization = basicAuthorization(userName, password);
        request.setRawHeader("Authorization", authorization);
        wipeBytes(authorization);
    }
    QNetworkReply* reply = issuer->get(request);
    guardReply(reply, maxReplyBytes, deadlineMs);
    return reply;
}

QByteArray MNetworkRequestHelper::basicAuthorization(const QString& userName, const QString& password)
{
    QString joined = userName + QLatin1Char(':') + password;
    QByteArray bytes = joined.toLocal8Bit();
    // For example the user "a" with the password "b" gives "Basic YTpi".
    const QByteArray value = "Basic " + bytes.toBase64();
    wipeString(joined);
    wipeBytes(bytes);
    return value;
}

void MNetworkRequestHelper::prepareRequest(QNetworkRequest& request)
{
    request.setTransferTimeout(transferTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
}
