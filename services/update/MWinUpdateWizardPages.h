#pragma once

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtWidgets/QWizardPage>
#include <cstdint>

#ifndef Q_MOC_RUN
#include "services/net/MNetworkReplyInfo.h"
#endif

class MWinUpdateCheckTask;
class MWinUpdateWizard;
class QLabel;
class QNetworkReply;
class QProgressBar;

// The pages of the update wizard; each reaches the task, the installer path and the
// buttons through its wizard.
class MWinUpdateWizardPage : public QWizardPage
{
    Q_OBJECT
public:
    explicit MWinUpdateWizardPage(QWidget* parent = nullptr);
    virtual MWinUpdateWizard* updateWizard() const;

protected:
    // The page's vertical layout with the common margins, and the title.
    QLayout* pageLayout() const;
};

class MWinUpdateWizardPageCheck : public MWinUpdateWizardPage
{
    Q_OBJECT
public:
    explicit MWinUpdateWizardPageCheck(QWidget* parent = nullptr);
    void initializePage() override;
    bool isComplete() const override;
    int nextId() const override;
    MWinUpdateCheckTask* checkTask() const { return m_task; }

public slots:
    void beginTask();
    void taskFinished();

private:
    MWinUpdateCheckTask* m_task; // child of the page
    int m_nextId = 4;
};

class MWinUpdateWizardPageUpdateAvailable : public MWinUpdateWizardPage
{
    Q_OBJECT
public:
    explicit MWinUpdateWizardPageUpdateAvailable(QWidget* parent = nullptr);
    void initializePage() override;
    int nextId() const override { return 3; }

public slots:
    void on_details_linkActivated(const QString& link);

private:
    QLabel* m_newVersion; // child
    QLabel* m_currentVersion; // child
};

class MWinUpdateWizardPageUpToDate : public MWinUpdateWizardPage
{
    Q_OBJECT
public:
    explicit MWinUpdateWizardPageUpToDate(QWidget* parent = nullptr);
    int nextId() const override { return -1; }
};

class MWinUpdateWizardPageDownload : public MWinUpdateWizardPage
{
    Q_OBJECT
public:
    explicit MWinUpdateWizardPageDownload(QWidget* parent = nullptr);
    void initializePage() override;
    bool isComplete() const override;
    int nextId() const override { return m_nextId; }

    // An installer is not larger than this; a longer transfer is aborted as it arrives.
    static constexpr std::int64_t kMaxInstallerBytes = std::int64_t(512) * 1024 * 1024;
    // An installer is large: its download gets an hour before it is given up.
    static int installerDeadlineMs;

public slots:
    void beginDownload();
    void stateChanged(MNetworkReplyInfo::State s);
    void downloadProgress(std::int64_t bytesReceived, std::int64_t bytesTotal);
    void downloadFinished();

private:
    // Checks the body against the published digest and saves it under the fixed name in
    // the private folder; the saved path, or empty with the reason logged.
    QString saveCheckedInstaller();
    void moveOn(int nextId);

    QProgressBar* m_progressBar; // child
    QLabel* m_state; // child
    QLabel* m_speed; // child
    QPointer<QNetworkReply> m_reply; // child of the page, released once finished
    MNetworkReplyInfo* m_info = nullptr; // child of the page
    QUrl m_url;
    int m_nextId = 4;
};

class MWinUpdateWizardPageCannotConnect : public MWinUpdateWizardPage
{
    Q_OBJECT
public:
    explicit MWinUpdateWizardPageCannotConnect(QWidget* parent = nullptr);
    void initializePage() override;
    int nextId() const override { return -1; }

public slots:
    void on_updateAvailable_linkActivated(const QString& link);
    void on_knowNothing_linkActivated(const QString& link);

private:
    QLabel* m_knowNothing; // child
    QLabel* m_version; // child
    QLabel* m_updateAvailable; // child
};

class MWinUpdateWizardPageSuccess : public MWinUpdateWizardPage
{
    Q_OBJECT
public:
    explicit MWinUpdateWizardPageSuccess(QWidget* parent = nullptr);
    void initializePage() override;
    int nextId() const override { return -1; }
};
