#pragma once

#include "generators/decimal-division/DecimalDivisorDraws.h"
#include "tests/generators/decimal-division/DivisionChecks.h"

class MExpQuestion;

namespace divisioncheck {

// What a question of either decimal-divisor topic must show, read from its own numbers: the
// divisor in the chosen form, quotient × divisor = dividend exactly, inner quotient zeros only
// when allowed, the long division with both points moved by the divisor's places (every row
// against digits the check computes), the space after, and wrong choices that are last-digit
// slips of other values. Gives the three numbers read; empty when right.
QString decimalDivisorFailure(
    const DecimalDivisorFields& f, const MExpQuestion& q, Scaled& dividend, Scaled& divisor, Scaled& quotient);

} // namespace divisioncheck
