#pragma once

#include "document/MGeneratorThreadController.h"

#include <QtWidgets/QDialog>
#include <memory>

struct ProgressDialogForm;
class QLabel;
class QProgressBar;

// The modal progress of a generation run. Showing it starts the run (on the worker threads
// or, with "MultiThreaded" off, step by step on the GUI thread); it follows the run's
// progress and closes itself when the run has finished. A run that ends short may be
// retried, when the caller allows it, with the dialog still up.
class MGenerateProgress : public QDialog
{
    Q_OBJECT
public:
    // The caller owns the controller and keeps it alive past the dialog.
    MGenerateProgress(MGeneratorThreadController* controller, QWidget* parent, bool allowRetry);
    ~MGenerateProgress() override;

    // Runs a whole generation behind the dialog, over the main window; the application's
    // generation runners of the document layer.
    static void run(MGeneratorThreadController& controller, bool allowRetry);
    static void install();
    // The words naming the setting that widens the choice of the first set the run left short
    // and whose topic names one; empty when none does.
    static QString widerChoiceSetting(const MGeneratorThreadController& controller);
    // What ended the first set the run left short.
    static MGeneratorJob::ShortCause shortCause(const MGeneratorThreadController& controller);

    QLabel* label() const;
    QProgressBar* progressBar() const;

public slots:
    // Escape must not close the dialog while questions are being made.
    void reject() override;
    void onProgress(int done, int total);
    void onFinished(int done, int total);

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<ProgressDialogForm> m_form;
    MGeneratorThreadController* m_controller; // not owned
    bool m_allowRetry;
    bool m_started = false;
};
