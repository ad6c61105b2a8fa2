#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtNetwork/QTcpServer>

// A one-answer-per-connection HTTP server on 127.0.0.1 for the service doubles of the
// tests: every request gets the status and body set here, and the request heads are kept.
class LocalHttpServer : public QTcpServer
{
    Q_OBJECT
public:
    LocalHttpServer();

    // "127.0.0.1:port", to stand for a host name.
    QString hostAndPort() const;

    int status = 200;
    QByteArray body;
    // Answers by path ("/a/b.png"), before the status and body above.
    struct Answer
    {
        int status = 200;
        QByteArray body;
    };
    QHash<QByteArray, Answer> routes;
    // While set, requests are read but never answered.
    bool silent = false;
    QList<QByteArray> requests;

private:
    void answer(QTcpSocket* socket);

    QHash<QTcpSocket*, QByteArray> m_pending;
};
