#include "services/update/MWinUpdateWizard.h"

#include "app/online/update/MWinUpdateCheckTask.h"
#include "app/services/DialogSeams.h"
#include "app/window/MainWindow.h"
#include "services/update/MWinUpdateWizardPages.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QAbstractButton>
#include <memory>

const char* const MWinUpdateWizard::kInstallerFileName = "update-installer.msi";

MWinUpdateWizard::MWinUpdateWizard(QWidget* parent, MWinUpdateCheckTask* task)
    : MDarkableWizard(parent)
    , m_task(task)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MWinUpdateWizard"));
    resize(410, 300);
    setWindowTitle(QCoreApplication::translate("MWinUpdateWizard", "Software Update"));
    QMetaObject::connectSlotsByName(this);
    setColors(true);
    setPage(CheckPage, new MWinUpdateWizardPageCheck(this));
    setPage(UpdateAvailablePage, new MWinUpdateWizardPageUpdateAvailable(this));
    setPage(DownloadPage, new MWinUpdateWizardPageDownload(this));
    setPage(SuccessPage, new MWinUpdateWizardPageSuccess(this));
    setPage(UpToDatePage, new MWinUpdateWizardPageUpToDate(this));
    setPage(CannotConnectPage, new MWinUpdateWizardPageCannotConnect(this));
    setStartId(task && task->outcome() == MWinUpdateCheckTask::UpdateAvailable ? DownloadPage : CheckPage);
}

void MWinUpdateWizard::disableBackButton()
{
    if (QAbstractButton* back = button(QWizard::BackButton))
        back->setEnabled(false);
}

QString MWinUpdateWizard::downloadFolder()
{
    // QTemporaryDir makes a fresh folder of a random name that only the user may enter, so
    // no one else can plant or swap the file between the check and its use.
    static std::unique_ptr<QTemporaryDir> folder;
    if (!folder || !folder->isValid())
        folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zavo-update-XXXXXX"));
    return folder->isValid() ? folder->path() : QString();
}

namespace {

// The main window (a lower layer) runs the wizard through its hook.
const bool updateWizardHooked = [] {
    MainWindow::runUpdateWizard() = [](QWidget* parent, MWinUpdateCheckTask* task) {
        MWinUpdateWizard wizard(parent, task);
        if (DialogSeams::exec(&wizard) == QDialog::Rejected)
            return QString();
        return wizard.installerPath();
    };
    return true;
}();

} // namespace
