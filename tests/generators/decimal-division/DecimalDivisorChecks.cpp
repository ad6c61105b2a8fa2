#include "tests/generators/decimal-division/DecimalDivisorChecks.h"

#include "document/MExpQuestion.h"

namespace divisioncheck {

QString decimalDivisorFailure(
    const DecimalDivisorFields& f, const MExpQuestion& q, Scaled& dividend, Scaled& divisor, Scaled& quotient)
{
    if (!readDivisionQuestion(q, dividend, divisor))
        return QStringLiteral("the question is not a division of two plain numbers");
    if (!readPlainNumber(answerText(q), quotient))
        return QStringLiteral("the answer is not a plain number");
    // 0.X and 0.0X: one digit 2 to 9; X.Y and 0.XY: two digits 1 to 9.
    const bool twoDigits = f.digitsDivisorOption >= 2;
    const Wide low = twoDigits ? 11 : 2;
    const Wide high = twoDigits ? 99 : 9;
    if (divisor.places != (f.digitsDivisorOption % 2 == 1 ? 2 : 1) || divisor.digits < low || divisor.digits > high
        || divisor.digits % 10 == 0)
        return QStringLiteral("divisor of the wrong form");
    if (quotient.digits * divisor.digits * power10(dividend.places)
        != dividend.digits * power10(quotient.places + divisor.places))
        return QStringLiteral("quotient times divisor is not the dividend");
    QString digits = QString::number(quint64(quotient.digits));
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    if (!f.allowZeros && digits.mid(1, digits.size() - 2).contains(QLatin1Char('0')))
        return QStringLiteral("a 0 inside the quotient");
    // The layout divides the quotient's digits times the divisor's by the divisor's digits:
    // both numbers moved by the divisor's places, the quotient's point where the answer has it.
    const QString layout = checkLongDivision(q, quotient.digits, divisor.digits, quotient.places, f.strategy,
        f.complexity, f.showRightZeros, f.dashLine && quotient.places > 0);
    if (!layout.isEmpty())
        return layout;
    if (q.answerFormat() == MQuestion::MultipleChoice)
        return q.spaceAfter() == 250 ? checkLastDigitSlips(q) : QStringLiteral("space after");
    return q.spaceAfter() > 400 ? QString() : QStringLiteral("space after");
}

} // namespace divisioncheck
