#pragma once

#include "core/util/ZQtColorScheme.h"
#include <QtCore/QList>

class QByteArray;
class QNetworkProxy;
class QString;

// The pure rules behind the application state object's scheme and proxy operations.

// The style is "windows11", whatever the case.
bool isWindows11StyleName(const QString& styleName);

// The scheme for the "ColorScheme" choice: light on every style but "windows11" and for
// the choice 1; there dark for 2 and, for anything else, undetermined (the system decides).
ZQt::ColorScheme colorSchemeForChoice(const QString& styleName, int choice);

// The first SOCKS5 proxy of the system's answer, else the first HTTP proxy, else no proxy.
QNetworkProxy chooseSystemProxy(const QList<QNetworkProxy>& candidates);

// "Host: '…'  /  Port: …  /  Type: …  /  User Name: '…'  /  Password: '***'"; the password
// itself never appears.
QString proxyDescription(const QNetworkProxy& proxy);

// The password an older store kept under "Proxy/Design": its UTF-8 bytes, each XORed with a
// byte that steps with the position (0x5A + 7 * i). Read once, to move it to the secret store.
QString unscrambleLegacyProxyPassword(const QByteArray& stored);
