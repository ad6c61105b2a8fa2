/*
 * Fits a range validator to the field of a standard text input dialog and keeps OK enabled only
 * while the text is acceptable. On cancel, or when the field or the OK button cannot be found, it
 * gives false and leaves value unchanged.
 */
#include "app/widgets/NumberInputDialog.h"

#include "app/services/DialogSeams.h"
#include "app/widgets/MRangeIntValidator.h"
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

bool askNumberInRange(QWidget* parent, const QString& title, const QString& label, int& value, int minimum,
    int maximum, Qt::WindowFlags flags)
{
    QInputDialog dialog(parent, flags);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(QString::number(value));
    // The dialog makes its field and buttons when it is first measured.
    dialog.minimumSizeHint();
    auto* field = dialog.findChild<QLineEdit*>();
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QPushButton* ok = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
    if (!field || !ok)
        return false;
    // A child of the dialog, so it lives as long as the field that uses it.
    auto* range = new MRangeIntValidator(minimum, maximum, &dialog);
    field->setValidator(range);
    field->setToolTip(QInputDialog::tr("Enter %1 to %2").arg(minimum).arg(maximum));
    QObject::connect(field, &QLineEdit::textChanged, ok, [ok, range](const QString& text) { ok->setEnabled(range->accepts(text)); });
    // The signal tells only of later changes, so the offered value is checked here.
    ok->setEnabled(range->accepts(field->text()));
    field->selectAll();
    // The text is checked once more, whatever way the dialog was accepted.
    if (DialogSeams::exec(&dialog) != QDialog::Accepted || !range->accepts(dialog.textValue()))
        return false;
    value = dialog.textValue().toInt();
    return true;
}
