#pragma once

#include <QtGui/QIntValidator>

// The validator of every number field with a range. A plain integer validator refuses the
// keystroke that takes a number past its range, so "10000" typed into a field of 1 to 99
// stays "10" and Enter takes that cut value. Here every digit typed stays in the field, and
// a number outside the range is only not acceptable: the dialog refuses it as it refuses 0,
// and the teacher sees what was typed. Keystrokes that are no digit are still refused.
class MRangeIntValidator : public QIntValidator
{
    Q_OBJECT
public:
    MRangeIntValidator(int bottom, int top, QObject* parent);

    State validate(QString& input, int& pos) const override;
    // True when the text is a number in the range, as the dialog's OK takes it.
    bool accepts(const QString& text) const;
};
