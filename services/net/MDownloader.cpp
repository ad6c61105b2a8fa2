/*
 * Shows the state of one network reply and waits for its end. The constructor builds the form and
 * connects the reply's signals; the progress signals feed showProgress, and the finished signal
 * sets m_finished, which ends the wait in exec. While the dialog is hidden exec handles events
 * itself, and once showDelay has passed it hands over to the modal loop. Cancel only aborts the
 * reply, so a cancelled transfer also ends through replyFinished.
 */
#include "services/net/MDownloader.h"

#include "app/online/net/NetworkReplies.h"
#include "app/services/DialogSeams.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace {

QString downloaderText(const char* text)
{
    return QCoreApplication::translate("MDownloader", text);
}

} // namespace

MDownloader::MDownloader(QNetworkReply* reply, QWidget* parent)
    : MFixedSizeDialog(parent)
    , m_reply(reply)
    , m_observer(reply, nullptr, false)
{
    buildForm();
    // Connects the slots of cancelButton and okButton by object name; the reply's slots follow
    // another naming and are connected by hand below.
    QMetaObject::connectSlotsByName(this);
    // Without a reply exec returns at once, and result() is still Rejected.
    if (!reply)
        return;
    // This signal belongs to the manager, not to the reply.
    if (reply->manager())
        connect(reply->manager(), &QNetworkAccessManager::authenticationRequired, this, &MDownloader::authenticate);
    connect(reply, &QNetworkReply::uploadProgress, this, &MDownloader::replyUploadProgress);
    connect(reply, &QNetworkReply::downloadProgress, this, &MDownloader::replyDownloadProgress);
    connect(reply, &QNetworkReply::errorOccurred, this, &MDownloader::replyError);
    connect(reply, &QNetworkReply::sslErrors, this, &MDownloader::replySslErrors);
    connect(reply, &QNetworkReply::finished, this, &MDownloader::replyFinished);
}

void MDownloader::buildForm()
{
    setObjectName(QStringLiteral("MDownloader"));
    resize(330, 143);
    setMinimumSize(330, 140);
    setWindowTitle(downloaderText("Downloading..."));
    auto* layout = new QVBoxLayout(this);
    m_status = new QLabel(downloaderText("Connecting..."), this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_status);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setTextVisible(false);
    m_progressBar->setRange(0, 0);
    layout->addWidget(m_progressBar);
    m_details = new QLabel(this);
    m_details->setObjectName(QStringLiteral("details"));
    m_details->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_details);
    auto* buttons = new QHBoxLayout();
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_cancelButton = new QPushButton(downloaderText("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    // Without autoDefault, Enter in the dialog does not press the button.
    m_cancelButton->setAutoDefault(false);
    buttons->addWidget(m_cancelButton);
    m_okButton = new QPushButton(downloaderText("OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setAutoDefault(false);
    m_okButton->hide();
    buttons->addWidget(m_okButton);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(buttons);
}

// Waits for the finished signal, so the reply must not have emitted it before this object was
// connected. With a showDelay of 2000, a reply that ends after 1500 ms never brings up the dialog;
// 0 shows it at once.
int MDownloader::exec()
{
    QElapsedTimer clock;
    clock.start();
    while (m_reply && !m_finished) {
        if (showDelay >= 0 && clock.elapsed() >= showDelay)
            return DialogSeams::exec(this);
        // User input is held back, not lost, so the window behind cannot start something else
        // while no dialog is in sight.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 100);
    }
    return result();
}

// Fills in no credentials, so a reply that needs them ends with an error.
void MDownloader::authenticate(QNetworkReply*, QAuthenticator*) { }

void MDownloader::replyEncrypted() { }

void MDownloader::replyUploadProgress(std::int64_t bytesSent, std::int64_t bytesTotal)
{
    showProgress(downloaderText("Sending request..."), bytesSent, bytesTotal);
}

void MDownloader::replyMetaDataChanged() { }

void MDownloader::replyReadyRead() { }

void MDownloader::replyDownloadProgress(std::int64_t bytesReceived, std::int64_t bytesTotal)
{
    showProgress(downloaderText("Downloading..."), bytesReceived, bytesTotal);
}

// The total is zero or negative when the length is not known; then only the byte count is shown.
// Otherwise 512 of 2048 bytes gives 512 * 100 / 2048 = 25 percent, rounded down.
void MDownloader::showProgress(const QString& status, std::int64_t done, std::int64_t total)
{
    QString details = total > 0
        ? downloaderText("%1 / %2 (%3%)").arg(formatByteSize(done), formatByteSize(total)).arg(done * 100 / total)
        : downloaderText("%1").arg(formatByteSize(done));
    const QString speed = m_observer.speedText();
    if (!speed.isEmpty())
        details += downloaderText(" at ") + speed;
    m_progressBar->setMinimum(0);
    if (total > 0)
        m_progressBar->setValue(int(done));
    // A range of 0 to 0 is Qt's busy indicator, used here for an unknown length.
    m_progressBar->setMaximum(total > 0 ? int(total) : 0);
    m_status->setText(status);
    m_details->setText(details);
}

void MDownloader::replyError(QNetworkReply::NetworkError)
{
    m_status->setText(downloaderText("Error"));
    m_details->setText(m_reply->errorString());
}

// Only shows the errors. Nothing tells the reply to ignore them, so Qt ends it with an error.
void MDownloader::replySslErrors(QList<QSslError> errors)
{
    QStringList texts;
    for (const QSslError& error : errors)
        texts.append(error.errorString());
    m_status->setText(downloaderText("SSL Error"));
    m_details->setText(texts.join(QLatin1Char('\n')));
}

void MDownloader::replyReadChannelFinished() { }

bool MDownloader::replyFailed() const
{
    return m_reply && m_reply->error() != QNetworkReply::NoError;
}

// Swaps Cancel for OK and shows the outcome, replacing what replyError wrote. With autoClose, done
// ends the modal loop; if the dialog was never shown, it just sets the result that exec returns.
void MDownloader::replyFinished()
{
    m_finished = true;
    m_cancelButton->hide();
    m_okButton->show();
    if (replyFailed()) {
        m_status->setText(downloaderText("Error"));
        m_details->setText(replyFailureText(m_reply));
    } else {
        m_status->setText(downloaderText("Done"));
        m_details->clear();
    }
    if (autoClose)
        done(replyFailed() ? QDialog::Rejected : QDialog::Accepted);
}

// abort makes the reply finish with an error, so the dialog closes through replyFinished as
// Rejected.
void MDownloader::on_cancelButton_clicked()
{
    if (m_reply)
        m_reply->abort();
}

void MDownloader::on_okButton_clicked()
{
    done(replyFailed() ? QDialog::Rejected : QDialog::Accepted);
}
