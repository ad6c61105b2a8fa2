/*
 * Runs a controller behind a modal progress display and turns its outcome into the dialog's
 * result. The controller has to be set before the dialog is shown, because the first show event
 * starts the run. Progress signals then update the label and bar, and the finished signal either
 * accepts the dialog or asks the user what to do about a shortfall.
 */
#include "services/classroom/MNimbraGenerateAdditionalQuestionsDialog.h"

#include "app/dialogs/ProgressDialogForm.h"
#include "app/services/DialogSeams.h"
#include "core/util/MGlobalObject.h"
#include "services/classroom/MNimbraGenerateAdditionalQuestionsThreadController.h"
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

MNimbraGenerateAdditionalQuestionsDialog::MNimbraGenerateAdditionalQuestionsDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MNimbraGenerateAdditionalQuestionsDialog"));
    resize(304, 64);
    setWindowTitle(tr("Additional Questions"));
    const ProgressDialogForm form
        = ProgressDialogForm::build(this, QStringLiteral("status"), tr("Generating additional question #1..."));
    m_status = form.label;
    m_progressBar = form.progressBar;
}

MNimbraGenerateAdditionalQuestionsDialog::~MNimbraGenerateAdditionalQuestionsDialog() = default;

// The queued connections deliver both signals through the dialog's event loop, so its widgets are
// touched only in its own thread, and a signal sent while a run is being started is handled after
// that call returns.
void MNimbraGenerateAdditionalQuestionsDialog::setController(MNimbraGenerateAdditionalQuestionsThreadController* controller)
{
    m_controller = controller;
    connect(m_controller, &MGeneratorThreadController::progress, this,
        &MNimbraGenerateAdditionalQuestionsDialog::onProgress, Qt::QueuedConnection);
    connect(m_controller, &MGeneratorThreadController::finished, this,
        &MNimbraGenerateAdditionalQuestionsDialog::onFinished, Qt::QueuedConnection);
}

void MNimbraGenerateAdditionalQuestionsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can receive several show events, for example when it is hidden and shown again; the
    // flag keeps the run from starting twice.
    if (m_started || !m_controller)
        return;
    m_started = true;
    onProgress(0, startRunBehindDialog(this, m_controller));
}

void MNimbraGenerateAdditionalQuestionsDialog::reject() {}

void MNimbraGenerateAdditionalQuestionsDialog::onProgress(int done, int total)
{
    // The label names the question being worked on, one past those done, limited to the total: 0
    // of 5 done shows #1, and 5 of 5 shows #5 instead of #6. With a total of 0 it shows #0.
    const int shown = std::max(0, std::min(total, done + 1));
    m_status->setText(tr("Generating additional question #%1 of %2...").arg(shown).arg(total));
    m_progressBar->setMaximum(total);
    m_progressBar->setValue(done);
}

void MNimbraGenerateAdditionalQuestionsDialog::onFinished(int made, int total)
{
    // A total of 0 also counts as complete and is accepted at once.
    if (made >= total) {
        accept();
        return;
    }
    // Brings the bar to the final count before the message box opens, as it stays visible behind
    // the box.
    onProgress(made, total);
    QMessageBox box(this);
    box.setIcon(QMessageBox::Information);
    box.setWindowTitle(tr("Zavo Works"));
    box.setText(tr("Couldn't generate as many additional questions as intended."));
    box.setInformativeText(tr("Generated %1 of %2.").arg(made).arg(total));
    box.setDetailedText(m_controller->missingReport().join(QLatin1Char('\n')));
    box.setAccessibleName(tr("Zavo Works Couldn't generate as many additional questions as intended."));
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Retry | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Ok);
    const int answer = DialogSeams::exec(&box);
    if (answer == QMessageBox::Retry) {
        // The retry pass ends with another finished, which comes back here.
        retryRun(m_controller);
        return;
    }
    // Cancel closes through done(0), the value of QDialog::Rejected, because reject does nothing
    // in this class.
    if (answer == QMessageBox::Ok)
        accept();
    else
        done(0);
}
