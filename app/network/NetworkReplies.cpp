/*
 * Judges a reply by error and status, and splits its body into lines.
 */
#include "app/network/NetworkReplies.h"

#include <QtNetwork/QNetworkReply>

bool replySucceeded(QNetworkReply* reply)
{
    return reply && reply->error() == QNetworkReply::NoError
        && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
}

QStringList readReplyLines(QNetworkReply* reply, qint64 maxBytes)
{
    QStringList lines;
    if (!reply)
        return lines;
    const QByteArray body = reply->read(maxBytes);
    // "1.2\r\n/a\n" splits into "1.2\r", "/a" and "", and ends as two lines. An empty body still
    // gives one empty line, a null reply none.
    for (QByteArray line : body.split('\n')) {
        while (line.endsWith('\r'))
            line.chop(1);
        lines.append(QString::fromUtf8(line));
    }
    // A body ending in a line end has no further line.
    if (body.endsWith('\n'))
        lines.removeLast();
    return lines;
}
