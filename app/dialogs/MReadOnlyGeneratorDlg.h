#pragma once

#include "app/options/MQueryOptionsDialog.h"

// Stands in for the options dialog of a read-only question set: a notice that its questions
// cannot be regenerated here. It has none of the common controls, makes no samples, and
// OK changes nothing.
class MReadOnlyGeneratorDlg : public MQueryOptionsDialog
{
    Q_OBJECT
public:
    explicit MReadOnlyGeneratorDlg(QWidget* parent = nullptr);

protected:
    // Shown as it is: no exchange with controls it does not have and no sample run.
    void showEvent(QShowEvent* event) override;
};
