/*
 * Puts limits on running replies and judges and reads finished ones. guardReply() aborts a reply
 * that grows too large or takes too long and leaves a property on it. replySucceeded() and
 * replyFailureText() look at those properties as well as at Qt's own error, so a stopped reply
 * never counts as a success and its real cause is reported.
 */
#include "app/online/net/NetworkReplies.h"

#include <QtCore/QTimer>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <array>

// The codes are the values of QNetworkReply::NetworkError, grouped by hundreds: connection below
// 100, then proxy, content, protocol and server. A code without a text keeps its number in the
// message.
QString networkErrorText(int code)
{
    switch (code) {
    case 0:
        return QStringLiteral("No error");
    case 1:
        return QStringLiteral("Connection refused");
    case 2:
        return QStringLiteral("Remote host closed");
    case 3:
        return QStringLiteral("Host not found");
    case 4:
        return QStringLiteral("Timeout");
    case 5:
        return QStringLiteral("Operation canceled");
    case 6:
        return QStringLiteral("SSL handshake failed");
    case 7:
        return QStringLiteral("Temporary network failure");
    case 8:
        return QStringLiteral("Network session failed");
    case 9:
        return QStringLiteral("Background request not allowed");
    case 10:
        return QStringLiteral("Too many redirects");
    case 11:
        return QStringLiteral("Insecure redirect (from https to http)");
    case 99:
        return QStringLiteral("Unknown network error");
    case 101:
        return QStringLiteral("Proxy connection refused");
    case 102:
        return QStringLiteral("Proxy connection closed");
    case 103:
        return QStringLiteral("Proxy not found");
    case 104:
        return QStringLiteral("Proxy timeout");
    case 105:
        return QStringLiteral("Proxy authentication required");
    case 199:
        return QStringLiteral("Unknown proxy error");
    case 201:
        return QStringLiteral("Content access denied");
    case 202:
        return QStringLiteral("Content operation not permitted");
    case 203:
        return QStringLiteral("Content not found");
    case 204:
        return QStringLiteral("Authentication required");
    case 205:
        return QStringLiteral("Content resend error");
    case 206:
        return QStringLiteral("Content conflict error");
    case 207:
        return QStringLiteral("Content gone error");
    case 299:
        return QStringLiteral("Unknown content error");
    case 301:
        return QStringLiteral("Protocol unknown");
    case 302:
        return QStringLiteral("Protocol invalid operation");
    case 399:
        return QStringLiteral("Protocol failure");
    case 401:
        return QStringLiteral("Internal server error");
    case 402:
        return QStringLiteral("Operation not implemented error");
    case 403:
        return QStringLiteral("Service unavailable");
    case 499:
        return QStringLiteral("Unknown server error");
    default:
        return QStringLiteral("Unknown error code (%1)").arg(code);
    }
}

namespace {

// Set on a reply that was stopped for its size: the last chunk may arrive together with the
// end, when aborting no longer changes the reply's error.
const char* const kTooLarge = "zvReplyTooLarge";
// Set on a reply that was stopped at its overall deadline.
const char* const kPastDeadline = "zvReplyPastDeadline";

void stopOversized(QNetworkReply* reply)
{
    // Set before the abort, because abort() can emit finished() at once and the handlers then
    // already ask for the cause.
    reply->setProperty(kTooLarge, true);
    reply->abort();
}

} // namespace

bool replySucceeded(QNetworkReply* reply)
{
    // Only status 200 passes. A 204 fails although Qt reports no error, and a reply without a
    // status reads as 0 and fails too.
    return reply && reply->error() == QNetworkReply::NoError && !reply->property(kTooLarge).toBool()
        && !reply->property(kPastDeadline).toBool()
        && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
}

std::optional<QByteArray> readReplyBody(QNetworkReply* reply, qint64 maxBytes)
{
    // A body of exactly maxBytes is still accepted. An empty body gives an empty array, which
    // callers can tell apart from the refusal here.
    if (!reply || !reply->isFinished() || reply->bytesAvailable() > maxBytes)
        return std::nullopt;
    return reply->read(maxBytes);
}

// A refused reply and an empty body both give an empty list, so success has to be checked
// separately.
QStringList readReplyLines(QNetworkReply* reply, qint64 maxBytes)
{
    QStringList lines;
    if (!reply || !reply->isFinished() || reply->bytesAvailable() > maxBytes)
        return lines;
    std::array<char, 2048> buffer {};
    while (!reply->atEnd()) {
        // Reads at most 2047 bytes, as the last place is for the terminating zero. A longer line
        // arrives in pieces: 3000 bytes become entries of 2047 and 953.
        const qint64 length = reply->readLine(buffer.data(), qint64(buffer.size()));
        // A failing read would fail again: stop rather than spin.
        if (length < 0)
            break;
        QString line = QString::fromUtf8(buffer.data(), length);
        // Handles both "\n" and "\r\n" endings. A blank line stays in the list as an empty string.
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        lines.append(line);
    }
    return lines;
}

void limitReplySize(QNetworkReply* reply, qint64 maxBytes)
{
    if (!reply)
        return;
    // Stops an oversized reply by its announced length before the body arrives. Without that
    // header the value is 0 and the reply passes on to the next check.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBytes] {
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maxBytes)
            stopOversized(reply);
    });
    // Counts what really arrives, which covers replies with no announced length.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxBytes](qint64 received, qint64) {
        if (received > maxBytes)
            stopOversized(reply);
    });
}

void guardReply(QNetworkReply* reply, qint64 maxBytes, int deadlineMs)
{
    if (!reply)
        return;
    limitReplySize(reply, maxBytes);
    // A negative deadline leaves only the size limit in force.
    if (deadlineMs < 0 || reply->isFinished())
        return;
    // The timer is the reply's child: it goes with the reply.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, [reply] {
        if (reply->isFinished())
            return;
        reply->setProperty(kPastDeadline, true);
        reply->abort();
    });
    // Stops the timer once the reply is done, since the caller may keep the reply well past the
    // deadline.
    QObject::connect(reply, &QNetworkReply::finished, deadline, &QTimer::stop);
    deadline->start(deadlineMs);
}

// An empty text means success. The two properties are asked first, because an aborted reply would
// otherwise read only as "Operation canceled".
QString replyFailureText(QNetworkReply* reply)
{
    if (!reply)
        return networkErrorText(QNetworkReply::UnknownNetworkError);
    if (reply->property(kTooLarge).toBool())
        return QStringLiteral("Reply too large");
    if (reply->property(kPastDeadline).toBool())
        return QStringLiteral("No complete answer in time");
    // Requests follow redirects only within the host they were sent to (and never from
    // https to http); Qt reports every other redirect as insecure.
    if (reply->error() == QNetworkReply::InsecureRedirectError)
        return QStringLiteral("Redirect to another host refused");
    if (reply->error() != QNetworkReply::NoError)
        return networkErrorText(reply->error());
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Reached when Qt saw no error, so a 204 gives "HTTP Code 204".
    return status == 200 ? QString() : QStringLiteral("HTTP Code %1").arg(status);
}

QString formatByteSize(qint64 bytes)
{
    static const char* const units[] = { "KB", "MB", "GB", "TB", "PB", "EB" };
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes);
    int unit = 0;
    double divisor = 1024.0;
    // Moves up a unit while the size reaches the next one: 1536 stays at "1.5 KB", and 1048576
    // becomes "1.0 MB". The bound of 5 keeps the index inside the table and the largest shift at
    // 60, which still fits a qint64.
    while (unit < 5 && bytes >= qint64(1) << (10 * (unit + 2))) {
        ++unit;
        divisor *= 1024.0;
    }
    return QStringLiteral("%1 %2").arg(double(bytes) / divisor, 0, 'f', 1).arg(QLatin1String(units[unit]));
}
