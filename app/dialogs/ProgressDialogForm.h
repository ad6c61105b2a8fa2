#pragma once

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

    // Builds the form on the dialog; the label gets the object name labelName.
    static ProgressDialogForm build(QDialog* dialog, const QString& labelName, const QString& text);
};
