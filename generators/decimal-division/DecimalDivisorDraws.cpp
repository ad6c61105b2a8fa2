/*
 * Turns a divisor form into its decimal places and digit count, and draws matching quotient and
 * divisor digits as integers without a point.
 */
#include "generators/decimal-division/DecimalDivisorDraws.h"

#include "generators/decimal-division/DecimalDivisionSteps.h"

#include <algorithm>

int decimalDivisorPlaces(int form) { return form == 1 || form == 3 ? 2 : 1; }

bool decimalDivisorHasTwoDigits(int form) { return form == 2 || form == 3; }

void drawDecimalDivisorDigits(int count, bool allowZeros, int form, quint64& quotient, quint64& divisor)
{
    const int n = std::max(count, 1);
    // A one-digit quotient starts at 2, so it is never 1.
    quotient = drawDivisionDigits(n, n == 1 ? 2 : 1, allowZeros ? 0 : 1);
    divisor = decimalDivisorHasTwoDigits(form) ? drawDivisionDigits(2, 1, 1) : drawDivisionDigits(1, 2, 2);
}
