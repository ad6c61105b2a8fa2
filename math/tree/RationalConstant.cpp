/*
 * Evaluates a tree from the leaves up: a leaf yields its coefficient, and a quotient recurses into
 * both children and divides, so nested quotients work too.
 */
#include "math/tree/RationalConstant.h"

#include "math/numbers/MTerm.h"
#include "math/tree/MExpression.h"

bool rationalConstant(const MExpression& e, MNumber& value)
{
    if (e.kind == MExpression::Leaf) {
        const MNumber c = e.term.coefficient();
        if (e.term.variables().count() != 0 || c.isImaginary()
            || (c.kind != MNumber::Integer && c.kind != MNumber::Fraction && c.kind != MNumber::Mixed))
            return false;
        value = c;
        return true;
    }
    MNumber top, bottom;
    if (e.kind != MExpression::Quotient || e.childCount() != 2 || !rationalConstant(*e.childAt(0), top)
        || !rationalConstant(*e.childAt(1), bottom) || bottom.isZero())
        return false;
    // For (1/2)/3 the children give 1/2 and 3, hence 1/6. The caller's value may be overwritten
    // here even when the result is false.
    top.divide(bottom, value);
    value.reduce();
    return value.isDefined() && value.kind != MNumber::Decimal;
}
