#include "core/util/ServiceUrl.h"

#include <QtCore/QRegularExpression>

bool isPlainHostAndPort(const QString& hostAndPort)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?(?::[0-9]{1,5})?$"));
    return plain.match(hostAndPort).hasMatch();
}

QUrl serviceUrl(const QString& scheme, const QString& hostAndPort, const QString& path)
{
    if (!isPlainHostAndPort(hostAndPort) || !path.startsWith(QLatin1Char('/')))
        return {};
    QUrl url;
    url.setScheme(scheme);
    const qsizetype colon = hostAndPort.indexOf(QLatin1Char(':'));
    url.setHost(hostAndPort.left(colon), QUrl::StrictMode);
    if (colon >= 0) {
        const int port = hostAndPort.mid(colon + 1).toInt();
        if (port < 1 || port > 65535)
            return {};
        url.setPort(port);
    }
    // Tolerant: an escape the file already wrote ("%20") stays one; a "?" or "#" becomes part
    // of the path rather than starting a query.
    url.setPath(path, QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    return url;
}
