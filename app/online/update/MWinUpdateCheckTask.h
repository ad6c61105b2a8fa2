#pragma once

// moc cannot read <compare>, which the version record needs.
#ifndef Q_MOC_RUN
#include "core/util/MVersion.h"
#endif
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>

class QNetworkReply;

// One check of the maker's update file for this edition: the newest version and where its
// installer lies. A finished task keeps what it read for the update notice and the wizard.
class MWinUpdateCheckTask : public QObject
{
    Q_OBJECT
public:
    enum Outcome : qint32
    {
        NotFinished = 0,
        UpdateAvailable = 1,
        UpToDate = 2,
        Cancelled = 3,
        Failed = 4
    };
    Q_ENUM(Outcome)

    explicit MWinUpdateCheckTask(QObject* parent);
    ~MWinUpdateCheckTask() override;

    // Starts the check on the shared network access manager; the result comes through
    // finished.
    void begin();
    // The installer for this machine; meaningful once an update was found.
    QUrl downloadUrl() const;
    // The SHA-256 digest (64 lower-case hexadecimal digits) that the update file publishes
    // for that installer: line 5 for the installer of lines 2 and 3, line 6 for the ARM64
    // one; empty when the file gives none, and then the download is refused.
    QString downloadDigest() const;
    // Where the update file lies: the edition's path on the maker's web host, plain http.
    static QUrl updateFileUrl();

    Outcome outcome() const { return m_outcome; }
    const MVersion& version() const { return m_version; }
    const QString& installerPath() const { return m_installerPath; }
    const QString& alternatePath() const { return m_alternatePath; }
    const QString& arm64Path() const { return m_arm64Path; }

    // An update file is a few short lines; more than this is not read.
    static constexpr qint64 kMaxFileBytes = 64 * 1024;

signals:
    void finished(MWinUpdateCheckTask::Outcome outcome);
    void updateAvailable();

public slots:
    void cancel();
    void requestFinished();

private:
    void finish(Outcome outcome);
    bool usesArm64Installer() const;

    bool m_cancelled = false;
    QPointer<QNetworkReply> m_reply; // owned: a child of the task
    Outcome m_outcome = NotFinished;
    MVersion m_version;
    QString m_installerPath;
    QString m_alternatePath;
    QString m_arm64Path;
    QString m_installerDigest;
    QString m_arm64Digest;
};
