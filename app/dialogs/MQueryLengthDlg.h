#pragma once

#include "app/widgets/MFixedSizeDialog.h"

class QAbstractButton;
class QDialogButtonBox;
class QLabel;

// "Assignment Length": the teacher asked for fewer pages than the questions need even with
// the least spacing. Offers the shortest length or a whole number of pages; exec() gives
// 911 to round up, 910 to keep the shortest length, 0 to cancel.
class MQueryLengthDlg : public MFixedSizeDialog
{
    Q_OBJECT
public:
    enum Result : int
    {
        Cancel = 0,
        KeepShortest = 910,
        RoundUp = 911
    };

    explicit MQueryLengthDlg(QWidget* parent);

    // The shortest possible length in pages (a fraction) and the whole page count offered.
    void setLengths(double shortestPages, int wholePages);

    // Asks over the main window; start-up installs it as the document's length question.
    static int ask(double shortestPages, int wholePages);

private slots:
    void onButtonClicked(QAbstractButton* button);

private:
    QLabel* m_label; // owned by the dialog
    QDialogButtonBox* m_buttonBox; // owned by the dialog
};
