/*
 * Builds addresses on the two configured hosts and issues GETs to them under one https rule.
 * Addresses start out as http, so get() has to raise them before mayFetch() will accept them while
 * httpsOnly is set.
 */
#include "app/online/net/MakerRequests.h"

#include "app/online/net/MNetworkRequestHelper.h"
#include "core/util/MGlobalObject.h"
#include "core/util/ServiceUrl.h"
#include <QtNetwork/QNetworkReply>

namespace MakerRequests {

bool httpsOnly = true;

namespace {

QUrl onHost(const QString& host, const QString& path)
{
    return serviceUrl(QStringLiteral("http"), host, path);
}

// The host as the settings write it: a name, with ":port" when the URL names one.
QString hostAndPort(const QUrl& url)
{
    // QUrl gives -1 when the address names no port; the name then stands alone.
    const QString host = url.host().toLower();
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
    // An unset web host matches nothing, and an http address fails while httpsOnly is set.
    return mayFetch(url) && !webHost.isEmpty() && hostAndPort(url) == webHost;
}

QNetworkReply* get(const QUrl& url, const QString& purpose, QObject* owner, qint64 maxBytes, int deadlineMs)
{
    MNetworkRequestHelper helper;
    helper.url = url;
    helper.upgradeToHttps();
    // Tested after the upgrade: an address that stayed on http is refused here and no request is
    // made.
    if (!theGlobalObject.networkManager || !mayFetch(helper.url))
        return nullptr;
    helper.userAgent = theGlobalObject.productInfo.userAgent(purpose);
    helper.maxReplyBytes = maxBytes;
    // Zero counts as a deadline of its own; only a negative value keeps the default.
    if (deadlineMs >= 0)
        helper.deadlineMs = deadlineMs;
    QNetworkReply* reply = helper.get();
    if (reply)
        reply->setParent(owner); // a task released early takes its reply along
    return reply;
}

} // namespace MakerRequests
