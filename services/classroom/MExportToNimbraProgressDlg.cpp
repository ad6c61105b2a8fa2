/*
 * Shows how far a controller's run has got and starts that run from the dialog's first show event.
 * The controller's signals move the bar and accept the dialog, while a 100 ms timer polls the
 * controller as a second way to the same end.
 */
#include "services/classroom/MExportToNimbraProgressDlg.h"

#include "app/dialogs/ProgressDialogForm.h"
#include "core/util/MGlobalObject.h"
#include "services/classroom/MExportToNimbraThreadController.h"
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>

MExportToNimbraProgressDlg::MExportToNimbraProgressDlg(MExportToNimbraThreadController* controller, QWidget* parent)
    : QDialog(parent)
    , m_controller(controller)
{
    setObjectName(QStringLiteral("MExportToNimbraProgressDlg"));
    resize(298, 58);
    setWindowTitle(tr("Zavo Works"));
    const ProgressDialogForm form = ProgressDialogForm::build(this, QStringLiteral("label"), tr("Preparing assignment..."));
    m_label = form.label;
    m_progressBar = form.progressBar;

    // Automatic connections: signals from pool workers arrive queued.
    connect(m_controller, &MExportToNimbraThreadController::progress, this, &MExportToNimbraProgressDlg::progress);
    connect(m_controller, &MExportToNimbraThreadController::finished, this, &MExportToNimbraProgressDlg::finished);
    // Closes the dialog even should no signal reach it.
    connect(&m_timer, &QTimer::timeout, this, &MExportToNimbraProgressDlg::checkFinished);
    m_timer.start(100);
}

MExportToNimbraProgressDlg::~MExportToNimbraProgressDlg() = default;

void MExportToNimbraProgressDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Shown again after being minimised: the run starts only once.
    if (m_started)
        return;
    m_started = true;
    // The zero timer puts the synchronous run off until control is back in the event loop, so
    // showing the dialog is not held up by the conversions.
    if (generatesOnWorkerThreads())
        m_controller->start();
    else
        QTimer::singleShot(0, this, [this] { m_controller->startSync(); });
}

// In a synchronous run this is called directly from nextJob with the controller's mutex held, so
// calling isFinished here would deadlock.
void MExportToNimbraProgressDlg::progress(int done, int total)
{
    // The maximum goes first, since QProgressBar ignores a value above its current maximum.
    m_progressBar->setMaximum(total);
    m_progressBar->setValue(done);
}

void MExportToNimbraProgressDlg::finished(int done, int total)
{
    progress(done, total);
    accept();
}

void MExportToNimbraProgressDlg::checkFinished()
{
    if (m_controller->isFinished())
        accept();
}

// Escape and the window's close button both end up here; doing nothing keeps the dialog open until
// accept.
void MExportToNimbraProgressDlg::reject() {}
