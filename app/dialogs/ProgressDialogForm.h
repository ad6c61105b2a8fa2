#pragma once

#include <QtCore/QTimer>

class QDialog;
class QLabel;
class QProgressBar;
class QString;
class QVBoxLayout;

// The form every progress dialog of a long run shares: a label over a bar without text, in
// a fixed-size window whose title bar has no close button, so the run is left only by its
// own end or buttons. The widgets belong to the dialog.
struct ProgressDialogForm
{
    QVBoxLayout* verticalLayout = nullptr;
    QLabel* label = nullptr;
    QProgressBar* progressBar = nullptr;

    // Builds the form on the dialog, which has its title by now (the form is made wide enough
    // for it); the label gets the object name labelName.
    static ProgressDialogForm build(QDialog* dialog, const QString& labelName, const QString& text);
};

// Whether runs behind a progress dialog use the worker threads ("MultiThreaded" on) or go
// step by step on the GUI thread.
bool generatesOnWorkerThreads();

// Starts a run once its dialog is on screen and returns the total to show first. The
// step-by-step run is queued so that the dialog paints before the GUI thread gets busy.
template <class Controller>
int startRunBehindDialog(QObject* dialog, Controller* controller)
{
    if (generatesOnWorkerThreads())
        return controller->start();
    QTimer::singleShot(0, dialog, [controller] { controller->startSync(); });
    return controller->total();
}

// Runs the pass for what a run left short, the same way the run went.
template <class Controller>
void retryRun(Controller* controller)
{
    if (generatesOnWorkerThreads())
        controller->retry();
    else
        controller->retrySync();
}
