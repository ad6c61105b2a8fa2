#pragma once

#include "core/util/MPreferences.h"
#include <QtWidgets/QDialog>

class QCheckBox;
class QRadioButton;

// The small modal "Merge Method" dialog: how merged assignments join the current one, and
// whether that becomes the standing preference.
class MQueryMergeBehaviorDlg : public QDialog
{
    Q_OBJECT
public:
    explicit MQueryMergeBehaviorDlg(QWidget* parent);

    // 1 when the assignments go end to end, else 0 (similar topics together).
    int selectedMethod() const;
    // The selected method when it is to be remembered, else 2 (ask each time).
    int methodToRemember() const;

    // Runs the dialog modally over the parent and gives its answer; start-up installs it
    // as the preferences' merge question.
    static MPreferences::MergeAnswer ask(QWidget* parent);

private:
    QRadioButton* m_organize; // owned by the dialog, as are the others
    QRadioButton* m_append;
    QCheckBox* m_remember;
};
