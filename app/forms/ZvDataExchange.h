#pragma once

#include "app/forms/ZvForm.h"
#include "document/MOptionTable.h"

class CString;
class ZvWidget;

// One pass of data exchange between a dialog's member variables and its controls.
struct ZvDataExchange
{
    // false: load (variable to control); true: store (control to variable).
    bool store = false;
};

// One call per option field, in the same order for both directions.
void exchangeIndex(ZvDataExchange* dx, ZvWidget* node, int* value);
void exchangeCheckInt(ZvDataExchange* dx, ZvWidget* node, int* value);
void exchangeCheck(ZvDataExchange* dx, ZvWidget* node, bool* value);
// The node is the first radio of its group; the variable is the index within the group.
void exchangeRadio(ZvDataExchange* dx, ZvWidget* node, int* value);
void exchangeValue(ZvDataExchange* dx, ZvWidget* node, int* value);
void exchangeTextInt(ZvDataExchange* dx, ZvWidget* node, int* value);
void exchangeTextString(ZvDataExchange* dx, ZvWidget* node, CString* value);

class QRadioButton;
// The index of the checked button of a bound radio button's group: within its button group
// (-3 none checked, -4 checked one not listed), else within the run of consecutive radio
// siblings holding it (-2 none checked, -1 more than one).
int checkedRadioIndex(QRadioButton* button);
// Checks the button at that index of the same group; false when there is none.
bool checkRadioAt(QRadioButton* button, int index);

// Exchanges one field with the node of its name, by the node's kind: an index for combo
// boxes, lists and stacks, the checked state for check boxes and group boxes, the index of
// the checked member for a radio group, the value for sliders and spin boxes, the number
// for line edits. A field without a node is left alone.
void exchangeOptionField(ZvDataExchange* dx, ZvForm& form, const QString& name, int* value);

// Exchanges every field of a table with the form. Stored values pass through the table's
// clamp, so a control can never hand a field a value the field cannot hold.
template <class Fields>
void exchangeOptions(ZvDataExchange* dx, ZvForm& form, const MOptionTable<Fields>& table, Fields& values)
{
    for (const auto& f : table.fields())
        exchangeOptionField(dx, form, QLatin1String(f.name), &(values.*f.member));
    if (dx->store)
        table.clamp(values);
}

// Gives every spin box and slider of the table its field's range.
template <class Fields> void applyOptionRanges(ZvForm& form, const MOptionTable<Fields>& table)
{
    for (const auto& f : table.fields()) {
        ZvWidget* node = form.root().find(QLatin1String(f.name));
        if (node && (node->kind() == ZvWidget::Slider || node->kind() == ZvWidget::SpinBox
                        || node->kind() == ZvWidget::DoubleSpinBox))
            node->setRange(f.minimum, f.maximum);
    }
}
