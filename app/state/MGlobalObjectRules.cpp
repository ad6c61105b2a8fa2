/*
 * Decides the colour scheme and the proxy from the values passed in, and puts a proxy into words
 * for the log, keeping no state between calls. The application state object supplies the style
 * name, the system's proxy list and the stored bytes, and acts on the results.
 */
#include "app/state/MGlobalObjectRules.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtNetwork/QNetworkProxy>

bool isWindows11StyleName(const QString& styleName)
{
    return styleName.compare(QLatin1String("windows11"), Qt::CaseInsensitive) == 0;
}

ZQt::ColorScheme colorSchemeForChoice(const QString& styleName, int choice)
{
    if (!isWindows11StyleName(styleName) || choice == 1)
        return ZQt::ColorScheme::Light;
    return choice == 2 ? ZQt::ColorScheme::Dark : ZQt::ColorScheme::Unknown;
}

QNetworkProxy chooseSystemProxy(const QList<QNetworkProxy>& candidates)
{
    // The type loop is the outer one, so a SOCKS5 proxy wins even when an HTTP proxy stands before
    // it in the list.
    for (const QNetworkProxy::ProxyType type : { QNetworkProxy::Socks5Proxy, QNetworkProxy::HttpProxy }) {
        for (const QNetworkProxy& proxy : candidates)
            if (proxy.type() == type)
                return proxy;
    }
    return QNetworkProxy(QNetworkProxy::NoProxy, QString(), 0, QString(), QString());
}

QString proxyDescription(const QNetworkProxy& proxy)
{
    static const char* const typeWords[] = { "Default", "SOCKS5", "None", "HTTP", "Http-caching", "Ftp-caching" };
    const int type = static_cast<int>(proxy.type());
    // The words stand in the numeric order of QNetworkProxy::ProxyType; the range check keeps an
    // unlisted value from reading past the table.
    const QString typeWord = QLatin1String(type >= 0 && type < 6 ? typeWords[type] : "Unknown");
    return QStringLiteral("Host: '%1'  /  Port: %2  /  Type: %3  /  User Name: '%4'  /  Password: '%5'")
        .arg(proxy.hostName(), QString::number(proxy.port()), typeWord, proxy.user(),
            proxy.password().isEmpty() ? QString() : QStringLiteral("***"));
}

QString unscrambleLegacyProxyPassword(const QByteArray& stored)
{
    QByteArray bytes(stored.size(), '\0');
    // The cast keeps the low byte once the sum passes 255: at i = 24 it is 90 + 168 = 258, which
    // gives 2.
    for (qsizetype i = 0; i < stored.size(); ++i)
        bytes[i] = static_cast<char>(static_cast<uchar>(stored[i]) ^ static_cast<uchar>(0x5A + 7 * i));
    QString password = QString::fromUtf8(bytes);
    bytes.fill('\0');
    return password;
}
