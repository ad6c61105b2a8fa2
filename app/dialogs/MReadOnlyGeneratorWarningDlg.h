#pragma once

#include "app/widgets/MFixedSizeDialog.h"

class QCheckBox;

// "Read-Only Questions": shown after an assignment is opened that holds question sets of
// another edition or a newer version, saying what can still be done with them; its box
// turns the notice off for good.
class MReadOnlyGeneratorWarningDlg : public MFixedSizeDialog
{
    Q_OBJECT
public:
    explicit MReadOnlyGeneratorWarningDlg(QWidget* parent);

    // Runs the notice modally over the main window; start-up installs it as the document's
    // read-only notice.
    static void showNotice();

private slots:
    // Stores the box's choice in ShowReadOnlyNotice and saves the preferences when it changed.
    void on_MReadOnlyGeneratorWarningDlg_accepted();

private:
    QCheckBox* m_dontShowAgain; // owned by the dialog
};
