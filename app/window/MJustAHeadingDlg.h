#pragma once

#include "app/widgets/MFixedSizeDialog.h"

class QCheckBox;

// "Not a Topic": told when a chapter heading of the topic list is activated; its box turns
// the notice off for good.
class MJustAHeadingDlg : public MFixedSizeDialog
{
    Q_OBJECT
public:
    explicit MJustAHeadingDlg(QWidget* parent);

private slots:
    // Stores the box's choice in WarnOnHeadingClick and saves the preferences when it changed.
    void dialogAccepted();

private:
    QCheckBox* m_dontShowAgain; // owned by the dialog
};
