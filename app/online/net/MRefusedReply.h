#pragma once

#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

// A reply to a request that the program would not send (credentials over plain http). It
// never touches the network and fails from the event loop, as a real reply would, so
// callers handle it on their ordinary failure path.
class MRefusedReply : public QNetworkReply
{
    Q_OBJECT
public:
    MRefusedReply(const QNetworkRequest& request, QNetworkAccessManager::Operation operation, const QString& reason);

    void abort() override { }
    qint64 bytesAvailable() const override { return 0; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
};
