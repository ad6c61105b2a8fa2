#pragma once

#include <QtCore/QStringList>
#include <optional>

class QNetworkReply;

// Reading the maker's replies, which come from outside and are treated as untrusted.

// The program's own English text for a QNetworkReply::NetworkError value.
QString networkErrorText(int code);
// No network error, HTTP status 200, and not stopped for its size.
bool replySucceeded(QNetworkReply* reply);
// The body of a finished reply, unless it is longer than maxBytes: then nothing.
std::optional<QByteArray> readReplyBody(QNetworkReply* reply, qint64 maxBytes);
// The body's lines as UTF-8 text without their line ends, a line longer than 2047 bytes
// arriving as several entries. Empty for an unfinished reply and for a body longer than
// maxBytes, which is refused rather than cut.
QStringList readReplyLines(QNetworkReply* reply, qint64 maxBytes);
// Aborts the reply as soon as it announces or delivers more than maxBytes of body; such a
// reply never counts as a success.
void limitReplySize(QNetworkReply* reply, qint64 maxBytes);
// What every request of the program gets once it is issued: the size cap above and an
// overall deadline. Qt's transfer timeout only measures silence, so a server that trickles
// one byte a second would otherwise keep the request open for ever; past deadlineMs the reply
// is aborted and fails.
void guardReply(QNetworkReply* reply, qint64 maxBytes, int deadlineMs);
// Why a finished reply failed, in the program's words: stopped for its size, past its
// deadline, a redirect to another host refused, or the network error's text.
QString replyFailureText(QNetworkReply* reply);
// "1023 B", "1.5 KB", "1.0 MB": units are powers of 1024, one decimal.
QString formatByteSize(qint64 bytes);
