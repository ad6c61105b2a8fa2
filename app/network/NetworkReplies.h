#pragma once

#include <QtCore/QStringList>

class QNetworkReply;

// Reading the maker's replies, which come from outside and are treated as untrusted.

// No network error and HTTP status 200.
bool replySucceeded(QNetworkReply* reply);
// The body's lines as UTF-8 text without their line ends, read up to maxBytes of the body
// (a longer body is cut there).
QStringList readReplyLines(QNetworkReply* reply, qint64 maxBytes);
