#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtNetwork/QTcpServer>
#include <utility>

class QTcpSocket;

// An HTTP server on 127.0.0.1 for the service doubles of the tests, one answer per
// connection: every request gets the answer of its path, else the status and body set here.
// Requests are kept as their heads and, parsed, with their bodies. The answers can also be
// the bad cases of a real service: a wrong content type, a body cut short, a redirect, a
// slow trickle, or no answer at all. With TLS switched on it speaks https under a
// certificate made for the test run and trusted by the process.
class LocalHttpServer : public QTcpServer
{
    Q_OBJECT
public:
    LocalHttpServer();

    // "127.0.0.1:port", to stand for a host name.
    QString hostAndPort() const;
    // "http://127.0.0.1:port" (or https) followed by the path.
    QString url(const QString& path) const;

    int status = 200;
    QByteArray body;
    // One answer, by path ("/a/b.png"), before the status and body above.
    struct Answer
    {
        // A status and a body: what almost every route needs.
        Answer(int status = 200, QByteArray body = {})
            : status(status)
            , body(std::move(body))
        {
        }

        int status = 200;
        QByteArray body;
        // Extra header lines; a Content-Type given here replaces the plain-text one.
        QList<QPair<QByteArray, QByteArray>> headers;
        // The Content-Length announced; -1 for the body's own size. A larger value with the
        // connection closed after the body makes a reply cut short; kNoLength announces none,
        // so that the body ends when the connection closes.
        qint64 contentLength = -1;
        static constexpr qint64 kNoLength = -2;
        // With a positive chunk size the body goes out in chunks of that size, one every
        // chunkIntervalMs, so that a transfer takes measurable time.
        int chunkBytes = 0;
        int chunkIntervalMs = 0;
        // The request is read but never answered.
        bool silent = false;

        // A recorded reply: a status line ("HTTP/1.1 200 OK"), header lines, an empty line
        // and the body. Line ends may be LF or CRLF in the head.
        static Answer fromRecording(const QByteArray& recording);
        static Answer fromFile(const QString& path);
    };
    QHash<QByteArray, Answer> routes;
    // While set, requests are read but never answered.
    bool silent = false;
    // The request heads (request line and header lines) in arrival order.
    QList<QByteArray> requests;

    struct Request
    {
        QByteArray method;
        QByteArray path;
        // Keys in lower case.
        QHash<QByteArray, QByteArray> headers;
        QByteArray body;
    };
    QList<Request> received;

    // Speaks https from the next connection on. False when the machine cannot make or use a
    // certificate; the test then says so and skips.
    bool enableTls();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void readFrom(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Answer& chosen);

    QHash<QTcpSocket*, QByteArray> m_pending;
    bool m_tls = false;
};
