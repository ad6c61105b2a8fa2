#include "app/online/update/MWinUpdateCheckTask.h"

#include "app/online/net/NetworkReplies.h"
#include "app/online/net/MakerRequests.h"
#include "core/util/MGlobalObject.h"
#include <QtCore/QDate>
#include <QtCore/QRegularExpression>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace {

// A version line: up to four dotted numbers, a leading "." read as "0.", anything else 0.0.0.0.
MVersion readUpdateVersion(const QString& line)
{
    QByteArray text = line.toUtf8();
    if (text.startsWith('.'))
        text.prepend('0');
    MVersion version;
    if (!version.parse(text.constData()))
        version = MVersion();
    return version;
}

// A published SHA-256 digest: 64 hexadecimal digits, kept in lower case; anything else is
// no digest at all, so the download it belongs to cannot be offered.
QString readDigestLine(const QString& line)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{64}$"));
    const QString text = line.trimmed();
    return hex.match(text).hasMatch() ? text.toLower() : QString();
}

// An installer path is appended to the maker's host, so it begins with "/"; anything else
// (a text that would name a host of its own, "@evil.example/x.msi") is no path at all.
QString readPathLine(const QString& line)
{
    return line.startsWith(QLatin1Char('/')) ? line : QString();
}

} // namespace

MWinUpdateCheckTask::MWinUpdateCheckTask(QObject* parent)
    : QObject(parent)
{
}

MWinUpdateCheckTask::~MWinUpdateCheckTask()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        delete m_reply;
    }
}

QUrl MWinUpdateCheckTask::updateFileUrl()
{
    const MProductInfo& product = theGlobalObject.productInfo;
    if (product.updateFile.isEmpty())
        return {};
    return MakerRequests::webSiteUrl(product.updateFile);
}

void MWinUpdateCheckTask::begin()
{
    theGlobalObject.log.log(MLogFile::Information, "Checking for software updates");
    QNetworkReply* reply = MakerRequests::get(updateFileUrl(), QStringLiteral("Updater"), this, kMaxFileBytes);
    if (!reply) {
        finish(Failed);
        return;
    }
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, &MWinUpdateCheckTask::requestFinished);
}

void MWinUpdateCheckTask::cancel()
{
    if (m_reply && !m_reply->isFinished()) {
        // abort() may deliver finished at once, which must already see the flag.
        m_cancelled = true;
        m_reply->abort();
    }
}

void MWinUpdateCheckTask::requestFinished()
{
    if (!replySucceeded(m_reply)) {
        finish(m_cancelled ? Cancelled : Failed);
        return;
    }
    // An oversized body is not the update file: it gives no lines at all.
    const QStringList lines = readReplyLines(m_reply, kMaxFileBytes);
    if (!lines.isEmpty())
        m_version = readUpdateVersion(lines.at(0));
    if (lines.size() >= 2)
        m_installerPath = readPathLine(lines.at(1));
    if (lines.size() >= 3)
        m_alternatePath = readPathLine(lines.at(2));
    if (lines.size() >= 4)
        m_arm64Path = readPathLine(lines.at(3));
    m_installerDigest = readDigestLine(lines.value(4));
    m_arm64Digest = readDigestLine(lines.value(5));
    if (m_version.isNull() || (m_installerPath.size() < 5 && m_alternatePath.size() < 5)) {
        finish(Failed);
        return;
    }
    theGlobalObject.preferences.setLastUpdateCheck(QDate::currentDate());
    if (m_version > theGlobalObject.productInfo.version) {
        m_outcome = UpdateAvailable;
        theGlobalObject.log.log(MLogFile::Information, "New version available: %s", m_version.print(2).data());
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

bool MWinUpdateCheckTask::usesArm64Installer() const
{
    return MProductInfo::cpuArchitecture() == QLatin1String("ARM64") && m_arm64Path.size() >= 5;
}

QUrl MWinUpdateCheckTask::downloadUrl() const
{
    if (usesArm64Installer())
        return MakerRequests::downloadHostUrl(m_arm64Path);
    if (m_alternatePath.size() < 5)
        return MakerRequests::webSiteUrl(m_installerPath);
    return MakerRequests::downloadHostUrl(m_alternatePath);
}

QString MWinUpdateCheckTask::downloadDigest() const { return usesArm64Installer() ? m_arm64Digest : m_installerDigest; }
