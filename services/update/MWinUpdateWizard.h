#pragma once

#include "app/widgets/MDarkableWizard.h"
#include <QtCore/QString>

class MWinUpdateCheckTask;

// "Software Update": checks for a newer version (unless a finished check is given),
// downloads its installer into a private folder, checks it against the digest that the
// update file publishes and hands its path to the main window. It never starts the
// installer itself.
class MWinUpdateWizard : public MDarkableWizard
{
    Q_OBJECT
public:
    enum PageId
    {
        CheckPage = 0,
        UpdateAvailablePage = 1,
        UpToDatePage = 2,
        DownloadPage = 3,
        CannotConnectPage = 4,
        SuccessPage = 5
    };

    // task: a finished start-up check, or null; not owned.
    MWinUpdateWizard(QWidget* parent, MWinUpdateCheckTask* task);

    MWinUpdateCheckTask* task() const { return m_task; }
    void setTask(MWinUpdateCheckTask* task) { m_task = task; }
    // The checked installer; empty until a download was saved.
    const QString& installerPath() const { return m_installerPath; }
    void setInstallerPath(const QString& path) { m_installerPath = path; }

    // The private folder (owner only) that downloads go to, made on first use and removed
    // when the program ends; empty when it cannot be made.
    static QString downloadFolder();
    // Every download is saved under this name, never under a name the server chose.
    static const char* const kInstallerFileName;

public slots:
    void disableBackButton();

private:
    MWinUpdateCheckTask* m_task; // not owned
    QString m_installerPath;
};
