#pragma once

#include <QtWidgets/QDialog>

class CString;
class QComboBox;
class QLineEdit;
class QRadioButton;
struct ZvDataExchange;

// A dialog with one data-exchange pass: doDataExchange moves every option between the
// member variables and the controls, in the direction updateData chooses. Accepting the
// dialog stores the controls.
class MMFCDialog : public QDialog
{
    Q_OBJECT
public:
    explicit MMFCDialog(QWidget* parent);

    // true reads the controls into the variables; false shows the variables in the controls.
    virtual void updateData(bool store);
    virtual void doDataExchange(ZvDataExchange* dx);

public slots:
    void onAccepted();
};

// Exchanges for Qt widgets that have no form node.
// Store reads the text as a decimal integer, 0 when it is not one; load writes the value as
// decimal text unless the text already reads as it.
void exchangeLineEditInt(ZvDataExchange* dx, QLineEdit* edit, int* value);
void exchangeRadioButton(ZvDataExchange* dx, QRadioButton* button, int* value);
void setComboIndexSilently(QComboBox* combo, int index);
void setLineEditTextSilently(QLineEdit* edit, const CString& text);
