#include "app/online/MWinUpdateCheckTask.h"

#include "app/network/MNetworkRequestHelper.h"
#include "app/network/NetworkReplies.h"
#include "core/util/MGlobalObject.h"
#include <QtCore/QDate>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace {

// A version line: up to four dotted numbers, a leading "." read as "0.", anything else 0.0.0.0.
MVersion readUpdateVersion(const QString& line)
{
    QByteArray text = line.toUtf8();
    // ".9.1" is parsed as "0.9.1".
    if (text.startsWith('.'))
        text.prepend('0');
    MVersion version;
    if (!version.parse(text.constData()))
        version = MVersion();
    return version;
}

QUrl hostUrl(const QString& host, const QString& path)
{
    return QUrl(QStringLiteral("http://") + host + path, QUrl::TolerantMode);
}

} // namespace

MWinUpdateCheckTask::MWinUpdateCheckTask(QObject* parent)
    : QObject(parent)
{
}

MWinUpdateCheckTask::~MWinUpdateCheckTask()
{
    if (m_reply) {
        // Disconnected first, because abort() emits finished and would run requestFinished on a
        // task that is being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
        delete m_reply;
    }
}

QUrl MWinUpdateCheckTask::updateFileUrl()
{
    const MProductInfo& product = theGlobalObject.productInfo;
    if (product.webSiteHost.isEmpty() || product.updateFile.isEmpty())
        return {};
    return hostUrl(product.webSiteHost, product.updateFile);
}

void MWinUpdateCheckTask::begin()
{
    theGlobalObject.log.log(MLogFile::Information, "Checking for software updates");
    MNetworkRequestHelper helper;
    helper.url = updateFileUrl();
    helper.upgradeToHttps();
    QNetworkAccessManager* manager = theGlobalObject.networkManager;
    if (!manager || !helper.url.isValid() || helper.url.isEmpty()) {
        finish(Failed);
        return;
    }
    QNetworkRequest request(helper.url);
    request.setHeader(QNetworkRequest::UserAgentHeader, theGlobalObject.productInfo.userAgent(QStringLiteral("Updater")));
    QNetworkReply* reply = manager->get(request);
    if (!reply) {
        finish(Failed);
        return;
    }
    reply->setParent(this);
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, &MWinUpdateCheckTask::requestFinished);
}

void MWinUpdateCheckTask::cancel()
{
    // A reply that has already finished is left alone, so its outcome stands.
    if (m_reply && !m_reply->isFinished()) {
        m_reply->abort();
        m_cancelled = true;
    }
}

void MWinUpdateCheckTask::requestFinished()
{
    // abort() may deliver finished before cancel() has set its flag.
    if (m_reply && m_reply->error() == QNetworkReply::OperationCanceledError)
        m_cancelled = true;
    if (!replySucceeded(m_reply)) {
        finish(m_cancelled ? Cancelled : Failed);
        return;
    }
    const QStringList lines = readReplyLines(m_reply, kMaxFileBytes);
    if (!lines.isEmpty())
        m_version = readUpdateVersion(lines.at(0));
    if (lines.size() >= 2)
        m_installerPath = lines.at(1);
    if (lines.size() >= 3)
        m_alternatePath = lines.at(2);
    if (lines.size() >= 4)
        m_arm64Path = lines.at(3);
    // A path under 5 characters counts as absent. Either the installer or the alternate path is
    // enough; an ARM64 path alone is not.
    if (m_version.isNull() || (m_installerPath.size() < 5 && m_alternatePath.size() < 5)) {
        finish(Failed);
        return;
    }
    // Recorded only after a usable file, so a failed or cancelled check leaves the date as it was.
    theGlobalObject.preferences.setLastUpdateCheck(QDate::currentDate());
    if (m_version > theGlobalObject.productInfo.version) {
        m_outcome = UpdateAvailable;
        theGlobalObject.log.log(MLogFile::Information, "New version available: %s", m_version.print(2).data());
        // Comes before finished; m_outcome is already set when either signal arrives.
        emit updateAvailable();
    } else {
        m_outcome = UpToDate;
        theGlobalObject.log.log(MLogFile::Information, "Software up to date");
    }
    emit finished(m_outcome);
}

void MWinUpdateCheckTask::finish(Outcome outcome)
{
    m_outcome = outcome;
    emit finished(outcome);
}

// Prefers the ARM64 path on an ARM64 machine, then the alternate path, then the installer path. An
// alternate path of "/a" has 2 characters, so the installer path is used.
QUrl MWinUpdateCheckTask::downloadUrl() const
{
    const MProductInfo& product = theGlobalObject.productInfo;
    if (MProductInfo::cpuArchitecture() == QLatin1String("ARM64") && m_arm64Path.size() >= 5)
        return hostUrl(product.downloadHost, m_arm64Path);
    if (m_alternatePath.size() < 5)
        return hostUrl(product.webSiteHost, m_installerPath);
    return hostUrl(product.downloadHost, m_alternatePath);
}
