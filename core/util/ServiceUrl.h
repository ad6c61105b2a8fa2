#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

// Addresses of the maker's services are built from their parts on QUrl, never by joining
// texts: a host or a path that came from a setting or a downloaded file must not be able to
// change which host the address names.

// scheme://host[:port]path. Empty when hostAndPort is not a plain host name or IP address
// with an optional port ("127.0.0.1:8080"), or when the path does not begin with "/".
// Percent escapes in the path are kept as they are.
QUrl serviceUrl(const QString& scheme, const QString& hostAndPort, const QString& path);

// Whether the text names a host alone, with an optional port: letters, digits, "." and "-",
// then ":" and up to five digits.
bool isPlainHostAndPort(const QString& hostAndPort);
