/*
 * Sorts an expression into the form a student reads, taking one that does not evaluate to a number
 * as Other, and uses that to test whether a wrong value suits the right one.
 */
#include "kit/values/ValueForm.h"

#include "math/tree/MExpression.h"

ValueForm valueForm(const MExpression& value)
{
    double number = 0;
    if (!value.evaluate(number, 'x', 0))
        return ValueForm::Other;
    if (value.isLeaf()) {
        if (value.isDecimalConstant())
            return ValueForm::Decimal;
        if (value.isIntegerValued())
            return ValueForm::Whole;
        return value.isRational(true) ? ValueForm::Fraction : ValueForm::Other;
    }
    if (value.isFractionOfNumbers() || value.isConstantFraction())
        return ValueForm::Fraction;
    return ValueForm::Other;
}

bool inFormOf(const MExpression& wrong, const MExpression& right)
{
    const ValueForm form = valueForm(wrong);
    if (form == ValueForm::Other)
        return false;
    // A right value of 3 admits 5 but not 1/2; a right value of 1/2 admits 5 as well as 2/3.
    return valueForm(right) != ValueForm::Whole || form == ValueForm::Whole;
}
