/*
 * Moves option values between a dialog's variables and its Qt controls in one pass, whose
 * direction is a flag in the exchange record. Accepting the dialog runs that pass in the store
 * direction, through whatever doDataExchange the derived class supplies.
 */
#include "app/options/MMFCDialog.h"

#include "app/forms/ZvDataExchange.h"
#include "core/model/CString.h"
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

MMFCDialog::MMFCDialog(QWidget* parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(this, &QDialog::accepted, this, &MMFCDialog::onAccepted);
}

void MMFCDialog::updateData(bool store)
{
    ZvDataExchange dx;
    dx.store = store;
    doDataExchange(&dx);
}

void MMFCDialog::doDataExchange(ZvDataExchange*) {}

void MMFCDialog::onAccepted() { updateData(true); }

void exchangeLineEditInt(ZvDataExchange* dx, QLineEdit* edit, int* value)
{
    if (!edit)
        return;
    bool ok = false;
    const int number = edit->text().trimmed().toInt(&ok, 10);
    // " 12 " reads as 12; "", "abc" and a number too large for an int read as 0.
    const int shown = ok ? number : 0;
    if (dx->store) {
        *value = shown;
        return;
    }
    // Dialogs load their controls again after reading them; a text that already reads as the
    // value stays as the teacher left it, so an empty field is not filled with "0".
    if (shown != *value)
        edit->setText(QString::number(*value));
}

void exchangeRadioButton(ZvDataExchange* dx, QRadioButton* button, int* value)
{
    if (!button)
        return;
    if (!dx->store) {
        checkRadioAt(button, *value);
        return;
    }
    const int index = checkedRadioIndex(button);
    // A negative index, no position in the group, leaves the variable as it was.
    if (index >= 0)
        *value = index;
}

void setComboIndexSilently(QComboBox* combo, int index)
{
    // Restoring the former state, not plain false, keeps signals blocked for a caller that had
    // blocked them already.
    const bool was = combo->blockSignals(true);
    combo->setCurrentIndex(index);
    combo->blockSignals(was);
}

void setLineEditTextSilently(QLineEdit* edit, const CString& text)
{
    const bool was = edit->blockSignals(true);
    edit->setText(text.ToQString());
    edit->blockSignals(was);
}
