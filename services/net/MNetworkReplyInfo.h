#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QSslError>

class QSslConfiguration;

// Watches one reply from the moment it is issued until it finishes: its phase, the speed of
// the current direction over the last second and a half, and its bytes on request. In
// verbose mode it also logs errors, redirects and the TLS session.
class MNetworkReplyInfo : public QObject
{
    Q_OBJECT
public:
    enum State
    {
        Connecting = 0,
        Uploading = 1,
        Waiting = 2,
        Downloading = 3,
        Finished = 4
    };
    Q_ENUM(State)

    // One progress reading: bytes so far and the clock's milliseconds.
    using Sample = QPair<qint64, qint64>;

    // reply: watched, not owned.
    MNetworkReplyInfo(QNetworkReply* reply, QObject* parent, bool verbose);

    State state() const { return m_state; }
    QString stateText() const;
    static QString stateText(int state);
    // A byte size and "/s" while sending or receiving, else empty.
    QString speedText() const;
    // Bytes per second over the last 1.5 seconds, or -1.
    qint64 currentSpeed() const;
    // The speed the samples give at the time now, or -1.
    static qint64 speedOfSamples(const QList<Sample>& samples, qint64 now);

signals:
    void stateChanged(MNetworkReplyInfo::State s);

public slots:
    // Saves what the reply holds now; false when nothing is there or the file fails.
    bool writeToFile(QString filePathName);
    void replyUploadProgress(qint64 bytesSent, qint64 bytesTotal);
    void replyMetaDataChanged();
    void replyDownloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void replyFinished();
    void replyErrorOccurred(QNetworkReply::NetworkError code);
    void replyRedirected(QUrl url);
    void replyEncrypted();
    void replySslErrors(QList<QSslError> errors);
    void replyStateChanged(MNetworkReplyInfo::State s);

private:
    void enter(State state);
    void logSession();

    QNetworkReply* m_reply = nullptr; // not owned
    QElapsedTimer m_clock;
    QList<Sample> m_samples;
    State m_state = Connecting;
    bool m_verbose = false;
};

// The lines that describe a TLS session for the log: protocol, cipher and peer chain.
QString sslSessionReport(const QSslConfiguration& configuration);
