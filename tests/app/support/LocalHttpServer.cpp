/*
 * Answers HTTP requests on the local machine with prepared replies, over plain TCP or TLS. A new
 * connection's bytes are gathered per socket until the head and the announced body are complete;
 * the request is then recorded, a reply is chosen by path and the connection is closed after it.
 * Everything runs from the event loop of the server's thread, so a test must keep that loop
 * turning while it waits. TLS has to be switched on before a connection arrives, since each
 * socket's kind is fixed at that moment.
 */
#include "tests/app/support/LocalHttpServer.h"

#include "tests/support/TestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslKey>
#include <QtNetwork/QSslSocket>
#include <memory>

namespace {

struct TestCertificate
{
    QSslCertificate certificate;
    QSslKey key;
};

// One self-signed certificate for 127.0.0.1 per test process, made with openssl and added to
// the process's trusted authorities so that the program's own requests accept it.
const TestCertificate* testCertificate()
{
    // The static makes the work run once. A null result is kept as well, so a failed attempt is
    // not repeated by later calls.
    static const TestCertificate* made = []() -> const TestCertificate* {
        if (!QSslSocket::supportsSsl() || QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
            return nullptr;
        // The folder and both files vanish when the lambda returns, so their contents must be read
        // into memory before that.
        QTemporaryDir dir;
        const QString keyPath = dir.filePath(QStringLiteral("key.pem"));
        const QString certificatePath = dir.filePath(QStringLiteral("cert.pem"));
        // The key is written without a passphrase because it is loaded below without one. The
        // alternative name carries the address that clients connect to, which they check against
        // the certificate.
        const zvtest::ProgramRun openssl = zvtest::runProgram(QStandardPaths::findExecutable(QStringLiteral("openssl")),
            { QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"), keyPath,
                QStringLiteral("-out"), certificatePath });
        if (!openssl.finished || openssl.exitCode != 0)
            return nullptr;
        QFile keyFile(keyPath);
        QFile certificateFile(certificatePath);
        if (!keyFile.open(QIODevice::ReadOnly) || !certificateFile.open(QIODevice::ReadOnly))
            return nullptr;
        // Static, because the returned pointer must stay valid after the lambda has ended.
        static TestCertificate kept { QSslCertificate(certificateFile.readAll()), QSslKey(&keyFile, QSsl::Rsa) };
        const TestCertificate* result = &kept;
        if (result->certificate.isNull() || result->key.isNull())
            return nullptr;
        // Extends a copy of the current default and sets it back, so the authorities already in it
        // stay.
        QSslConfiguration trusted = QSslConfiguration::defaultConfiguration();
        trusted.addCaCertificate(result->certificate);
        QSslConfiguration::setDefaultConfiguration(trusted);
        return result;
    }();
    return made;
}

// A status outside the list, such as the 599 of fromFile, gets a neutral phrase; clients go by the
// number.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

LocalHttpServer::LocalHttpServer()
{
    // Port 0 lets the system pick a free port, so servers running side by side do not collide.
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, [this] {
        // Takes every waiting connection, as more than one may be queued by the time the signal is
        // handled.
        while (QTcpSocket* socket = nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        }
    });
}

QString LocalHttpServer::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(serverPort());
}

QString LocalHttpServer::url(const QString& path) const
{
    // The scheme follows the current mode, so an address built before enableTls still says http.
    return (m_tls ? QStringLiteral("https://") : QStringLiteral("http://")) + hostAndPort() + path;
}

bool LocalHttpServer::enableTls()
{
    m_tls = testCertificate() != nullptr;
    return m_tls;
}

void LocalHttpServer::incomingConnection(qintptr descriptor)
{
    if (!m_tls) {
        QTcpServer::incomingConnection(descriptor);
        return;
    }
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    // The certificate and key must be in place before encryption starts, as the handshake presents
    // them.
    socket->setLocalCertificate(testCertificate()->certificate);
    socket->setPrivateKey(testCertificate()->key);
    addPendingConnection(socket);
    socket->startServerEncryption();
}

LocalHttpServer::Answer LocalHttpServer::Answer::fromRecording(const QByteArray& recording)
{
    Answer answer;
    // Looks for a CRLF empty line first, then for an LF one. If there is neither, the whole
    // recording is the head and the body is empty.
    qsizetype headEnd = recording.indexOf("\r\n\r\n");
    qsizetype bodyStart = headEnd + 4;
    if (headEnd < 0) {
        headEnd = recording.indexOf("\n\n");
        bodyStart = headEnd < 0 ? recording.size() : headEnd + 2;
        if (headEnd < 0)
            headEnd = recording.size();
    }
    const QList<QByteArray> lines = recording.left(headEnd).split('\n');
    // From "HTTP/1.1 404 Not Found" the second word gives 404. With a missing or unreadable word
    // the status becomes 0, without an out-of-range access.
    answer.status = lines.value(0).trimmed().split(' ').value(1).toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        // The length is kept apart from the other headers so that answer writes it just once. It
        // may differ from the body: a recording that announces 100 bytes and holds 40 replays as a
        // reply cut short.
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            answer.contentLength = value.toLongLong();
        else
            answer.headers.append({ name, value });
    }
    answer.body = recording.mid(bodyStart);
    return answer;
}

LocalHttpServer::Answer LocalHttpServer::Answer::fromFile(const QString& path)
{
    QFile file(path);
    // A missing file still gives a reply, so the test sees an odd status and the path instead of
    // waiting.
    if (!file.open(QIODevice::ReadOnly))
        return Answer { 599, "missing fixture " + path.toUtf8() };
    return fromRecording(file.readAll());
}

void LocalHttpServer::readFrom(QTcpSocket* socket)
{
    // A request may arrive in several pieces, so the bytes are collected here between calls. The
    // reference points into the hash and is invalid once the entry is removed.
    QByteArray& pending = m_pending[socket];
    pending += socket->readAll();
    if (!m_tls && pending.startsWith('\x16')) { // a TLS handshake while this server speaks plain HTTP
        m_pending.remove(socket);
        socket->abort();
        return;
    }
    const qsizetype end = pending.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    Request request;
    const QList<QByteArray> lines = pending.left(end).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    // Without the header the length is 0 and the request is complete at the end of its head. With
    // a head of 60 bytes and a length of 10, 70 bytes leave 6 after the empty line and the method
    // waits; at 74 it goes on.
    const qint64 bodyLength = request.headers.value("content-length").toLongLong();
    if (pending.size() - (end + 4) < bodyLength)
        return; // the rest of the body is still on its way
    request.body = pending.mid(end + 4, bodyLength);
    // The head is copied before the entry is removed below, because pending refers to that entry.
    requests.append(pending.left(end));
    received.append(request);
    m_pending.remove(socket);
    // The path is compared as sent, including a query: "/a?x=1" does not match a route for "/a".
    const Answer chosen = routes.value(request.path, Answer { status, body });
    // The request has been recorded by now, so a test can still inspect it. The socket stays open
    // and the client has to give up by itself.
    if (silent || chosen.silent)
        return;
    answer(socket, chosen);
}

void LocalHttpServer::answer(QTcpSocket* socket, const Answer& chosen)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(chosen.status) + ' ' + reasonPhrase(chosen.status) + "\r\n";
    bool typed = false;
    for (const auto& [name, value] : chosen.headers) {
        typed = typed || name.compare("Content-Type", Qt::CaseInsensitive) == 0;
        head += name + ": " + value + "\r\n";
    }
    if (!typed)
        head += "Content-Type: text/plain\r\n";
    // With -1 the body's own size is announced; a given 5000 is announced even for a body of 100
    // bytes. For kNoLength the value computed here goes unused.
    const qint64 length = chosen.contentLength >= 0 ? chosen.contentLength : chosen.body.size();
    if (chosen.contentLength != Answer::kNoLength)
        head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (chosen.chunkBytes <= 0) {
        socket->write(head + chosen.body);
        // Qt closes the connection after the written data has gone out, so the body is not cut off
        // here.
        socket->disconnectFromHost();
        return;
    }
    socket->write(head);
    auto* timer = new QTimer(socket);
    // The closure needs a count that lasts from tick to tick. The reply is captured as a copy
    // because the one passed in ends with readFrom.
    auto sent = std::make_shared<qsizetype>(0);
    QPointer<QTcpSocket> guarded(socket);
    connect(timer, &QTimer::timeout, socket, [guarded, timer, sent, chosen] {
        if (!guarded || guarded->state() != QAbstractSocket::ConnectedState) {
            timer->stop();
            return;
        }
        // The last piece is cut to what is left: 10 bytes in chunks of 4 go out as 4, 4 and 2. The
        // count then stands at 12, which ends the transfer.
        guarded->write(chosen.body.mid(*sent, chosen.chunkBytes));
        *sent += chosen.chunkBytes;
        if (*sent >= chosen.body.size()) {
            timer->stop();
            guarded->disconnectFromHost();
        }
    });
    // The first piece leaves one interval after the head. An empty body writes nothing at that
    // tick and just closes the connection.
    timer->start(chosen.chunkIntervalMs);
}
