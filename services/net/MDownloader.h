#pragma once

#include "services/net/MNetworkReplyInfo.h"
#include "app/widgets/MFixedSizeDialog.h"
#include <QtNetwork/QAuthenticator>
#include <QtNetwork/QSslError>
#include <cstdint>

class QLabel;
class QNetworkReply;
class QProgressBar;
class QPushButton;

// The progress of one reply that is already under way. exec() waits for the reply and shows
// the dialog only when the wait outlasts showDelay; with autoClose the dialog closes itself
// when the reply finishes, accepted exactly when the reply has no error.
class MDownloader : public MFixedSizeDialog
{
    Q_OBJECT
public:
    // reply: watched, not owned; may be null.
    MDownloader(QNetworkReply* reply, QWidget* parent);

    bool autoClose = true;
    // Milliseconds before the dialog shows; negative: never.
    int showDelay = 0;

public slots:
    int exec() override;
    void authenticate(QNetworkReply* pReply, QAuthenticator* pAuthenticator);
    void replyEncrypted();
    void replyUploadProgress(std::int64_t bytesSent, std::int64_t bytesTotal);
    void replyMetaDataChanged();
    void replyReadyRead();
    void replyDownloadProgress(std::int64_t bytesReceived, std::int64_t bytesTotal);
    void replyError(QNetworkReply::NetworkError code);
    void replySslErrors(QList<QSslError> errors);
    void replyReadChannelFinished();
    void replyFinished();
    void on_cancelButton_clicked();
    void on_okButton_clicked();

private:
    void buildForm();
    void showProgress(const QString& status, std::int64_t done, std::int64_t total);
    bool replyFailed() const;

    QNetworkReply* m_reply = nullptr; // not owned
    bool m_finished = false;
    MNetworkReplyInfo m_observer;
    // Children of the dialog, owned through the widget tree.
    QLabel* m_status = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QLabel* m_details = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_okButton = nullptr;
};
