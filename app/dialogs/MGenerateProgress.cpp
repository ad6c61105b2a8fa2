/*
 * Keeps a modal dialog open over a generation run. The first show event starts the run, progress
 * reports move the label and the bar, and the finished report either offers a retry or finishes
 * the run and accepts the dialog. The controller's signals are connected in the constructor,
 * before the run can start, so that no report is missed. The document layer reaches the dialog
 * through the two runners that install sets.
 */
#include "app/dialogs/MGenerateProgress.h"

#include "app/dialogs/MRegenerateFailedDlg.h"
#include "app/dialogs/ProgressDialogForm.h"
#include "app/services/DialogSeams.h"
#include "core/util/MGlobalObject.h"
#include "document/MGenerator.h"
#include "document/MGeneratorThreadController.h"
#include "document/MRegenerateThreadController.h"
#include "document/assignment/MDocument.h"
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>

MGenerateProgress::MGenerateProgress(MGeneratorThreadController* controller, QWidget* parent, bool allowRetry)
    : QDialog(parent)
    , m_form(std::make_unique<ProgressDialogForm>())
    , m_controller(controller)
    , m_allowRetry(allowRetry)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MGenerateProgress"));
    setMinimumSize(304, 64);
    setWindowTitle(tr("Generating..."));
    *m_form = ProgressDialogForm::build(this, QStringLiteral("label"), tr("Generating 1 of 10..."));
    m_form->label->setWordWrap(true);
    // Queued delivery runs the slots from the event loop, not inside the emitting call, so the
    // widgets are touched on the dialog's own thread.
    connect(m_controller, &MGeneratorThreadController::progress, this, &MGenerateProgress::onProgress,
        Qt::QueuedConnection);
    connect(m_controller, &MGeneratorThreadController::finished, this, &MGenerateProgress::onFinished,
        Qt::QueuedConnection);
}

MGenerateProgress::~MGenerateProgress() = default;

QLabel* MGenerateProgress::label() const { return m_form->label; }

QProgressBar* MGenerateProgress::progressBar() const { return m_form->progressBar; }

void MGenerateProgress::showEvent(QShowEvent*)
{
    // The window shows again after being minimised; the run must start only once.
    if (m_started)
        return;
    m_started = true;
    onProgress(0, startRunBehindDialog(this, m_controller));
}

// QDialog sends the window's close button here as well, so the empty body blocks that too; accept
// in onFinished ends the dialog.
void MGenerateProgress::reject() {}

void MGenerateProgress::onProgress(int done, int total)
{
    // Names the question being worked on, not the number finished: 3 done of 10 shows #4, 10 of 10
    // stays at #10, and a total of 0 shows #0.
    int shown = std::min(done + 1, total);
    if (shown < 1)
        shown = 0;
    m_form->label->setText(tr("Generating question #%1 of %2...").arg(shown).arg(total));
    // The maximum goes first, because QProgressBar ignores a value outside its range.
    m_form->progressBar->setMaximum(total);
    m_form->progressBar->setValue(done);
}

void MGenerateProgress::onFinished(int done, int total)
{
    if (m_allowRetry && done < total) {
        onProgress(done, total);
        MRegenerateFailedDlg failed(this);
        failed.setNumGenerated(done, widerChoiceSetting(*m_controller), shortCause(*m_controller));
        if (DialogSeams::exec(&failed) == MRegenerateFailedDlg::kKeepTrying) {
            // The retry pass ends with another finished, which comes back here.
            retryRun(m_controller);
            return;
        }
    }
    // Reached when the run is complete, retry is not allowed or the user declines it. The run is
    // finished before accept lets the caller of run continue.
    m_controller->finishRun();
    accept();
}

QString MGenerateProgress::widerChoiceSetting(const MGeneratorThreadController& controller)
{
    // The run is over: no worker touches the sets any more.
    for (const MGeneratorJob* job : controller.jobs()) {
        // A short set without a setting is passed over, so the words may belong to a later set
        // than the one shortCause reports on.
        if (job->done < job->wanted && !job->generator->widerChoiceSetting().isEmpty())
            return job->generator->widerChoiceSetting();
    }
    return QString();
}

MGeneratorJob::ShortCause MGenerateProgress::shortCause(const MGeneratorThreadController& controller)
{
    for (const MGeneratorJob* job : controller.jobs()) {
        if (job->done < job->wanted)
            return job->shortCause;
    }
    // Also the answer when no set is short.
    return MGeneratorJob::ShortCause::Repeats;
}

void MGenerateProgress::run(MGeneratorThreadController& controller, bool allowRetry)
{
    MGenerateProgress dialog(&controller, theGlobalObject.mainWindow, allowRetry);
    dialog.exec();
}

void MGenerateProgress::install()
{
    // Regeneration always offers a retry; the other runner leaves that to its caller.
    MGenerator::regenerateWithProgress = [](MRegenerateThreadController& controller) { run(controller, true); };
    MDocument::generationRunner = [](MGeneratorThreadController& controller, bool allowRetry) {
        run(controller, allowRetry);
    };
}
