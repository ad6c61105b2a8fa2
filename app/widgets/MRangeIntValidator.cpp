#include "app/widgets/MRangeIntValidator.h"

#include <QtCore/QString>

namespace {

// More digits than any range here has, and few enough that the number still fits an int.
constexpr qsizetype kMostDigits = 9;

} // namespace

MRangeIntValidator::MRangeIntValidator(int bottom, int top, QObject* parent)
    : QIntValidator(bottom, top, parent)
{
}

QValidator::State MRangeIntValidator::validate(QString& input, int& pos) const
{
    const State state = QIntValidator::validate(input, pos);
    if (state != Invalid)
        return state;
    const QString& digits = input;
    if (digits.isEmpty() || digits.size() > kMostDigits)
        return Invalid;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return Invalid;
    }
    return Intermediate;
}

bool MRangeIntValidator::accepts(const QString& text) const
{
    QString copy = text;
    int pos = 0;
    return validate(copy, pos) == Acceptable;
}
