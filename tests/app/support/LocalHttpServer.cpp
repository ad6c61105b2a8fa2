#include "tests/app/support/LocalHttpServer.h"

#include <QtNetwork/QTcpSocket>

LocalHttpServer::LocalHttpServer()
{
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        }
    });
}

QString LocalHttpServer::hostAndPort() const { return QStringLiteral("127.0.0.1:%1").arg(serverPort()); }

void LocalHttpServer::answer(QTcpSocket* socket)
{
    QByteArray& pending = m_pending[socket];
    pending += socket->readAll();
    if (pending.startsWith('\x16')) { // a TLS handshake: this server speaks plain HTTP only
        m_pending.remove(socket);
        socket->abort();
        return;
    }
    const qsizetype end = pending.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    requests.append(pending.left(end));
    m_pending.remove(socket);
    if (silent)
        return;
    const QByteArray path = requests.last().split(' ').value(1);
    const Answer chosen = routes.value(path, Answer { status, body });
    const QByteArray reason = chosen.status == 200 ? QByteArray("OK") : QByteArray("Status");
    socket->write("HTTP/1.1 " + QByteArray::number(chosen.status) + ' ' + reason
        + "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(chosen.body.size())
        + "\r\nConnection: close\r\n\r\n" + chosen.body);
    socket->disconnectFromHost();
}
