/*
 * Moves values between option variables and form nodes, in the direction given by the store flag.
 * exchangeOptionField finds the node by name and picks the exchange function that suits its kind.
 * Radio buttons need the most work: a bound one is resolved through its real button group or its
 * neighbouring siblings, an unbound one through the form's own group list. Where a name or index
 * finds nothing, the target is left unchanged.
 */
#include "app/forms/ZvDataExchange.h"

#include "app/forms/ZvWidget.h"
#include "core/model/CString.h"
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QRadioButton>

namespace {

// The run of consecutive radio-button siblings that holds the button.
QList<QRadioButton*> radioSiblingRun(QRadioButton* button)
{
    QList<QRadioButton*> run;
    const QObject* parent = button->parent();
    if (!parent)
        return { button };
    // Set once the wanted button has been met, so the next child that is no radio button ends the
    // run. For children label, A, B, label, C, asking for B gives A and B; asking for C drops that
    // run at the second label and gives C.
    bool holds = false;
    for (QObject* child : parent->children()) {
        auto* radio = qobject_cast<QRadioButton*>(child);
        if (radio) {
            run.append(radio);
            holds = holds || radio == button;
            continue;
        }
        if (holds)
            break;
        run.clear();
    }
    return run;
}

// Loads with the bound widget's signals blocked, as a programmatic change must not look
// like the user's.
template <class F> void silently(ZvWidget* node, F set)
{
    // The former state is put back afterwards, so a node that was already blocked stays blocked.
    const bool was = node->blockSignals(true);
    set();
    node->blockSignals(was);
}

} // namespace

int checkedRadioIndex(QRadioButton* button)
{
    if (QButtonGroup* group = button->group()) {
        QAbstractButton* checked = group->checkedButton();
        if (!checked)
            return -3;
        // The position follows the order in which buttons joined the group, not their ids.
        const qsizetype index = group->buttons().indexOf(checked);
        return index < 0 ? -4 : static_cast<int>(index);
    }
    const QList<QRadioButton*> run = radioSiblingRun(button);
    int found = -2;
    for (int i = 0; i < run.size(); ++i) {
        if (!run.at(i)->isChecked())
            continue;
        // A second checked button makes the answer ambiguous, which can happen when the siblings
        // are not exclusive.
        if (found >= 0)
            return -1;
        found = i;
    }
    return found;
}

bool checkRadioAt(QRadioButton* button, int index)
{
    QAbstractButton* target = nullptr;
    if (QButtonGroup* group = button->group()) {
        const QList<QAbstractButton*> buttons = group->buttons();
        if (index >= 0 && index < buttons.size())
            target = buttons.at(index);
    } else {
        const QList<QRadioButton*> run = radioSiblingRun(button);
        if (index >= 0 && index < run.size())
            target = run.at(index);
    }
    // An index outside the group, such as a negative code from checkedRadioIndex, leaves the
    // present choice alone.
    if (!target)
        return false;
    if (!target->isChecked())
        target->setChecked(true);
    return true;
}

void exchangeIndex(ZvDataExchange* dx, ZvWidget* node, int* value)
{
    if (dx->store)
        *value = node->currentIndex();
    else
        silently(node, [&] { node->setCurrentIndex(*value); });
}

// Any nonzero value loads as checked but is stored back as 1, so a 5 does not survive a round
// trip.
void exchangeCheckInt(ZvDataExchange* dx, ZvWidget* node, int* value)
{
    if (dx->store)
        *value = node->isChecked() ? 1 : 0;
    else
        node->setChecked(*value != 0);
}

void exchangeCheck(ZvDataExchange* dx, ZvWidget* node, bool* value)
{
    if (dx->store)
        *value = node->isChecked();
    else
        node->setChecked(*value);
}

void exchangeRadio(ZvDataExchange* dx, ZvWidget* node, int* value)
{
    if (auto* button = qobject_cast<QRadioButton*>(node->boundWidget())) {
        if (!dx->store) {
            checkRadioAt(button, *value);
            return;
        }
        const int index = checkedRadioIndex(button);
        // Negative codes mean no single choice could be read; the variable then keeps its old
        // value instead of receiving the code.
        if (index >= 0)
            *value = index;
        return;
    }
    // Without a bound radio button the form's list stands in for the group, and a node outside a
    // form gets an empty list, so nothing is exchanged.
    const QList<ZvWidget*> members = node->form() ? node->form()->radioGroup(node->radioGroup()) : QList<ZvWidget*>();
    if (!dx->store) {
        if (*value >= 0 && *value < members.size())
            members.at(*value)->setChecked(true);
        return;
    }
    for (int i = 0; i < members.size(); ++i) {
        if (members.at(i)->isChecked()) {
            *value = i;
            return;
        }
    }
}

void exchangeValue(ZvDataExchange* dx, ZvWidget* node, int* value)
{
    if (dx->store)
        *value = node->value();
    else
        node->setValue(*value);
}

void exchangeTextInt(ZvDataExchange* dx, ZvWidget* node, int* value)
{
    if (!dx->store) {
        node->setText(QString::number(*value));
        return;
    }
    // Surrounding blanks are ignored, so " 12 " gives 12; an empty field, "12a" or a number too
    // large for an int gives 0.
    bool ok = false;
    const int number = node->text().trimmed().toInt(&ok, 10);
    *value = ok ? number : 0;
}

void exchangeTextString(ZvDataExchange* dx, ZvWidget* node, CString* value)
{
    if (dx->store)
        *value = CString(node->text());
    else
        silently(node, [&] { node->setText(value->ToQString()); });
}

void exchangeOptionField(ZvDataExchange* dx, ZvForm& form, const QString& name, int* value)
{
    ZvWidget* node = form.root().find(name);
    if (!node) {
        // A field may carry the name of a radio group and not of a node. Its first member stands
        // for the whole group, as exchangeRadio expects.
        const QList<ZvWidget*> members = form.radioGroup(name);
        if (!members.isEmpty())
            exchangeRadio(dx, members.first(), value);
        return;
    }
    switch (node->kind()) {
    case ZvWidget::ComboBox:
    case ZvWidget::ListWidget:
    case ZvWidget::StackedWidget: exchangeIndex(dx, node, value); break;
    case ZvWidget::CheckBox:
    case ZvWidget::GroupBox:
    case ZvWidget::PushButton:
    case ZvWidget::ToolButton: exchangeCheckInt(dx, node, value); break;
    case ZvWidget::RadioButton: exchangeRadio(dx, node, value); break;
    case ZvWidget::Slider:
    case ZvWidget::SpinBox:
    case ZvWidget::DoubleSpinBox: exchangeValue(dx, node, value); break;
    case ZvWidget::LineEdit: exchangeTextInt(dx, node, value); break;
    // Kinds without a value to exchange, such as labels, are passed over.
    default: break;
    }
}
