/*
 * Turns the signals of one network reply into a phase, a transfer speed and, in verbose mode, log
 * lines. The progress handlers move the state forward only, from Connecting towards Finished, and
 * a phase may be skipped. They also collect timed byte counts in one sample list, which starts
 * afresh when the direction changes from sending to receiving. The speed is worked out from that
 * list only when asked for, against a clock started in the constructor.
 */
#include "services/net/MNetworkReplyInfo.h"

#include "app/online/net/NetworkReplies.h"
#include "core/util/MGlobalObject.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslCipher>
#include <QtNetwork/QSslConfiguration>
#include <iterator>

namespace {

// The log takes printf-style arguments, so callers pass constData() of this result. The temporary
// array lives until the end of the full logging statement, which keeps the pointer valid for the
// call.
QByteArray logText(const QString& text)
{
    return text.toLocal8Bit();
}

// Qt 6.4 does not register QSsl::SslProtocol with the meta-object system, so the names of
// its values are kept here, in the enum's order from 0.
const char* sslProtocolName(int protocol)
{
    // The position is the enum value, so an entry may not be moved or left out: 2 gives "TlsV1_2"
    // and 12 gives "TlsV1_3".
    static const char* const names[] = { "TlsV1_0", "TlsV1_1", "TlsV1_2", "AnyProtocol", "SecureProtocols",
        "TlsV1_0OrLater", "TlsV1_1OrLater", "TlsV1_2OrLater", "DtlsV1_0", "DtlsV1_0OrLater", "DtlsV1_2",
        "DtlsV1_2OrLater", "TlsV1_3", "TlsV1_3OrLater" };
    if (protocol == -1)
        return "UnknownProtocol";
    // Null tells the caller that the value has no name here, so that it can print the number
    // instead.
    return protocol >= 0 && protocol < int(std::size(names)) ? names[protocol] : nullptr;
}

} // namespace

// With a null reply nothing is connected, so the state stays Connecting and the requests for bytes
// or speed give their failure values. The reply must outlive later calls that read from it.
MNetworkReplyInfo::MNetworkReplyInfo(QNetworkReply* reply, QObject* parent, bool verbose)
    : QObject(parent)
    , m_reply(reply)
    , m_verbose(verbose)
{
    m_clock.start();
    if (!reply)
        return;
    connect(reply, &QNetworkReply::uploadProgress, this, &MNetworkReplyInfo::replyUploadProgress);
    connect(reply, &QNetworkReply::metaDataChanged, this, &MNetworkReplyInfo::replyMetaDataChanged);
    connect(reply, &QNetworkReply::downloadProgress, this, &MNetworkReplyInfo::replyDownloadProgress);
    connect(reply, &QNetworkReply::finished, this, &MNetworkReplyInfo::replyFinished);
    if (verbose) {
        connect(reply, &QNetworkReply::errorOccurred, this, &MNetworkReplyInfo::replyErrorOccurred);
        connect(reply, &QNetworkReply::redirected, this, &MNetworkReplyInfo::replyRedirected);
        connect(reply, &QNetworkReply::encrypted, this, &MNetworkReplyInfo::replyEncrypted);
        connect(reply, &QNetworkReply::sslErrors, this, &MNetworkReplyInfo::replySslErrors);
        // Connected before outside code can connect to the signal, so with direct connections the
        // log line comes ahead of what other listeners do.
        connect(this, &MNetworkReplyInfo::stateChanged, this, &MNetworkReplyInfo::replyStateChanged);
    }
}

QString MNetworkReplyInfo::stateText() const
{
    return stateText(m_state);
}

QString MNetworkReplyInfo::stateText(int state)
{
    switch (state) {
    case Connecting:
        return QCoreApplication::translate("MNetworkReplyInfo", "Connecting");
    case Uploading:
        return QCoreApplication::translate("MNetworkReplyInfo", "Uploading");
    case Waiting:
        return QCoreApplication::translate("MNetworkReplyInfo", "Waiting");
    case Downloading:
        return QCoreApplication::translate("MNetworkReplyInfo", "Downloading");
    case Finished:
        return QCoreApplication::translate("MNetworkReplyInfo", "Finished");
    default:
        return QCoreApplication::translate("MNetworkReplyInfo", "Unknown");
    }
}

// The state is checked first because the samples of a finished direction stay in the list and
// would still give a speed while Waiting or Finished.
QString MNetworkReplyInfo::speedText() const
{
    if (m_state != Uploading && m_state != Downloading)
        return {};
    const qint64 speed = currentSpeed();
    if (speed < 0)
        return {};
    return formatByteSize(speed)
        + QCoreApplication::translate("MNetworkReplyInfo", "/s", "Per second; for download speed like 4.1 MB/s");
}

qint64 MNetworkReplyInfo::currentSpeed() const
{
    return speedOfSamples(m_samples, m_clock.elapsed());
}

// The base is the newest sample, other than the last, that is at least 1500 ms old, or the oldest
// one if none is. For samples (0, 0), (1000, 500), (4000, 2000) at 2100, the second is 1600 ms
// old, so the result is 3000 * 1000 / 1600 = 1875 bytes per second.
qint64 MNetworkReplyInfo::speedOfSamples(const QList<Sample>& samples, qint64 now)
{
    if (samples.size() < 2)
        return -1;
    const Sample& last = samples.last();
    qsizetype baseIndex = 0;
    for (qsizetype i = samples.size() - 2; i >= 0; --i) {
        if (now - samples.at(i).second >= 1500) {
            baseIndex = i;
            break;
        }
    }
    const Sample& base = samples.at(baseIndex);
    // The span runs to now and not to the last sample, so the speed sinks while a transfer stalls:
    // the same three samples at 10000 give 3000 * 1000 / 9500 = 315.
    const qint64 span = now - base.second;
    if (span <= 0)
        return -1;
    return (last.first - base.first) * 1000 / span;
}

bool MNetworkReplyInfo::writeToFile(QString filePathName)
{
    if (!m_reply)
        return false;
    const qint64 available = m_reply->bytesAvailable();
    if (available <= 0)
        return false;
    // Reading takes the bytes out of the reply, so a later call saves only what has arrived since.
    const QByteArray bytes = m_reply->read(available);
    QFile file(filePathName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(bytes);
    file.close();
    return true;
}

// The state is stored before the signal goes out, because listeners such as replyStateChanged read
// it back from the object.
void MNetworkReplyInfo::enter(State state)
{
    m_state = state;
    emit stateChanged(state);
}

void MNetworkReplyInfo::replyUploadProgress(qint64 bytesSent, qint64 bytesTotal)
{
    if (m_state == Connecting) {
        enter(Uploading);
        m_samples.clear();
    }
    // Progress reported after the upload counted as complete is dropped, so it cannot bring
    // Waiting back to Uploading.
    if (m_state != Uploading)
        return;
    m_samples.append({ bytesSent, m_clock.elapsed() });
    // An unknown total is reported as -1 and an empty body as 0; neither leads to Waiting, and the
    // state then stays Uploading until headers arrive or the reply finishes.
    if (bytesTotal > 0 && bytesSent >= bytesTotal)
        enter(Waiting);
}

void MNetworkReplyInfo::replyMetaDataChanged()
{
    // Headers can be announced more than once; a repeat must not clear download samples already
    // taken. A request without upload progress comes here straight from Connecting.
    if (m_state >= Downloading)
        return;
    enter(Downloading);
    m_samples.clear();
}

void MNetworkReplyInfo::replyDownloadProgress(qint64 bytesReceived, qint64)
{
    m_samples.append({ bytesReceived, m_clock.elapsed() });
}

// Reached from any earlier phase, as when a connection fails before anything is sent.
void MNetworkReplyInfo::replyFinished()
{
    if (m_state < Finished)
        enter(Finished);
}

void MNetworkReplyInfo::replyErrorOccurred(QNetworkReply::NetworkError code)
{
    theGlobalObject.log.log(MLogFile::Information, "Network connection error (%i): %s -- %s", int(code),
        logText(networkErrorText(code)).constData(), logText(m_reply ? m_reply->errorString() : QString()).constData());
}

void MNetworkReplyInfo::replyRedirected(QUrl url)
{
    theGlobalObject.log.log(MLogFile::Information, "Server responded with a redirect to %s",
        logText(url.toString(QUrl::FullyEncoded)).constData());
}

void MNetworkReplyInfo::replyEncrypted()
{
    theGlobalObject.log.log(MLogFile::Information, "SSL/TLS session has successfully completed the initial handshake.");
    logSession();
}

// Only logs: nothing here tells the reply to ignore the errors. The casts match the int that %i
// expects.
void MNetworkReplyInfo::replySslErrors(QList<QSslError> errors)
{
    theGlobalObject.log.log(MLogFile::Information, "SSL/TLS session encountered %i %s:", int(errors.size()),
        errors.size() == 1 ? "error" : "errors");
    for (qsizetype i = 0; i < errors.size(); ++i)
        theGlobalObject.log.log(
            MLogFile::Information, "   Error %i: %s", int(i + 1), logText(errors.at(i).errorString()).constData());
    logSession();
}

void MNetworkReplyInfo::replyStateChanged(MNetworkReplyInfo::State s)
{
    Q_UNUSED(s)
    theGlobalObject.log.log(MLogFile::Information, "Connection state changed to: %s", logText(stateText()).constData());
}

void MNetworkReplyInfo::logSession()
{
    const QString report = m_reply ? sslSessionReport(m_reply->sslConfiguration()) : QString();
    theGlobalObject.log.log(MLogFile::Information, "SSL/TLS connection details:\n%s", logText(report).constData());
}

QString sslSessionReport(const QSslConfiguration& configuration)
{
    QString report;
    // A value without a name is still reported, for example 20 as "Unrecognized (20)".
    const int protocol = int(configuration.sessionProtocol());
    const char* protocolName = sslProtocolName(protocol);
    report += QStringLiteral("Session protocol: %1\n")
                  .arg(protocolName ? QString::fromLatin1(protocolName)
                                    : QStringLiteral("Unrecognized (%1)").arg(protocol));
    report += QStringLiteral("  Session cipher: %1\n").arg(configuration.sessionCipher().name());
    const QList<QSslCertificate> chain = configuration.peerCertificateChain();
    report += QStringLiteral("Peer certificate chain has %1 %2\n")
                  .arg(chain.size())
                  .arg(chain.size() == 1 ? QStringLiteral("certificate") : QStringLiteral("certificates"));
    for (qsizetype i = 0; i < chain.size(); ++i) {
        const QSslCertificate& certificate = chain.at(i);
        report += QStringLiteral("  Certificate %1\n").arg(i + 1);
        report += QStringLiteral("       Issued to: %1\n").arg(certificate.subjectDisplayName());
        report += QStringLiteral("       Issued by: %1\n").arg(certificate.issuerDisplayName());
        // Certificate dates are in UTC; they are converted so that they read in the computer's
        // local time.
        report += QStringLiteral("      Valid from: %1\n")
                      .arg(certificate.effectiveDate().toLocalTime().toString(Qt::ISODate));
        report += QStringLiteral("     Valid until: %1\n")
                      .arg(certificate.expiryDate().toLocalTime().toString(Qt::ISODate));
        if (certificate.isSelfSigned())
            report += QStringLiteral("     *** Certificate is self-signed ***\n");
    }
    return report;
}
