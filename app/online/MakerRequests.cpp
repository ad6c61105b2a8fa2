/*
 * Builds URLs on the two configured hosts, decides which URLs may be fetched, sends GETs and reads
 * replies under a size cap. URLs start as http; get asks for https and only then applies mayFetch,
 * so under httpsOnly a URL that could not be switched is refused.
 */
#include "app/online/MakerRequests.h"

#include "app/network/MNetworkRequestHelper.h"
#include "core/util/MGlobalObject.h"
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace MakerRequests {

bool httpsOnly = true;
int transferTimeoutMs = 60000;

namespace {

QUrl onHost(const QString& host, const QString& path)
{
    if (host.isEmpty())
        return {};
    return QUrl(QStringLiteral("http://") + host + path, QUrl::TolerantMode);
}

// The host as the settings write it: a name, with ":port" when the URL names one.
QString hostAndPort(const QUrl& url)
{
    const QString host = url.host().toLower();
    // port() is -1 when the URL names none: "Example" gives "example", and with port 8080
    // "example:8080".
    return url.port() < 0 ? host : host + QLatin1Char(':') + QString::number(url.port());
}

} // namespace

QUrl webSiteUrl(const QString& path) { return onHost(theGlobalObject.productInfo.webSiteHost, path); }

QUrl downloadHostUrl(const QString& path) { return onHost(theGlobalObject.productInfo.downloadHost, path); }

bool mayFetch(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || (!httpsOnly && scheme == QLatin1String("http"));
}

bool isMakersPage(const QUrl& url)
{
    const QString webHost = theGlobalObject.productInfo.webSiteHost.toLower();
    // Compared as a whole, so a subdomain or another port does not match.
    return mayFetch(url) && !webHost.isEmpty() && hostAndPort(url) == webHost;
}

// Null means that nothing was sent, so callers must test the result before connecting to it.
QNetworkReply* get(const QUrl& url, const QString& purpose, QObject* owner)
{
    MNetworkRequestHelper helper;
    helper.url = url;
    helper.upgradeToHttps();
    QNetworkAccessManager* manager = theGlobalObject.networkManager;
    if (!manager || !mayFetch(helper.url))
        return nullptr;
    QNetworkRequest request(helper.url);
    request.setHeader(QNetworkRequest::UserAgentHeader, theGlobalObject.productInfo.userAgent(purpose));
    request.setTransferTimeout(transferTimeoutMs);
    // A redirect may not lead from https back to plain http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager->get(request);
    if (reply)
        reply->setParent(owner); // a task released early takes its reply along
    return reply;
}

bool readCappedBody(QNetworkReply* reply, qint64 maxBytes, QByteArray& body)
{
    // Stays empty on each false return, so a cut body cannot pass for a whole one.
    body.clear();
    if (!reply || reply->bytesAvailable() > maxBytes)
        return false;
    // Asks for one byte beyond the cap: with maxBytes 100, reading 101 bytes proves the body too
    // long, while exactly 100 pass.
    body = reply->read(maxBytes + 1);
    if (body.size() > maxBytes) {
        body.clear();
        return false;
    }
    return true;
}

} // namespace MakerRequests
