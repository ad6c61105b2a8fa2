#include "generators/decimal-division/MDivisionWholeNumberByDecimalGenerator.h"

#include "core/util/RandomHelpers.h"
#include "kit/diagrams/MDiagramMaker.h"
#include "kit/values/DrawLimit.h"

ZV_IMPLEMENT_SERIAL(MDivisionWholeNumberByDecimalGenerator, "CObject", 1)

MDivisionWholeNumberByDecimalGenerator::MDivisionWholeNumberByDecimalGenerator()
    : MDecimalDivisionGenerator(kDivisionWholeNumberByDecimalTable, kKindCode, "Dividing Whole Numbers by Decimals")
{
}

void MDivisionWholeNumberByDecimalGenerator::chooseDigitStrings(bool decimal, quint64& quotient, quint64& divisor) const
{
    const DecimalDivisorFields& f = fields;
    const int count = f.numDigitsDividend + (randomChance(50) ? 0 : 1) + (decimal ? 2 : randomInt(0, 2));
    drawDecimalDivisorDigits(count, f.allowZeros != 0, f.digitsDivisorOption, quotient, divisor);
}

bool MDivisionWholeNumberByDecimalGenerator::drawDivision(DecimalDivision& out)
{
    const DecimalDivisorFields& f = fields;
    const bool decimal = f.quotients == 2 ? randomInt(0, 1) == 1 : f.quotients == 1;
    // The product of quotient and divisor digits is the dividend's digits followed by t
    // zeros. A decimal quotient needs two of them: one that the divisor's tenth moves into
    // the dividend, one that becomes the quotient's tenth.
    quint64 quotient = 0;
    quint64 divisor = 0;
    int t = -1;
    for (int draw = 0; draw < kMaxKitDraws && t < 0; ++draw) {
        chooseDigitStrings(decimal, quotient, divisor);
        t = trailingZerosAfter(quotient * divisor, f.numDigitsDividend + 1, decimal ? 2 : 0, 2);
    }
    if (t < 0)
        return false;
    out.quotientDigits = digitStringOf(quotient);
    out.divisorDigits = digitStringOf(divisor);
    CString product;
    MDiagramMaker().multiplyAdd(out.quotientDigits, out.divisorDigits, CString("0"), product);
    // The dividend is whole, so every place of the divisor must come from those zeros; the
    // missing ones go behind both the product and the quotient.
    const int u = decimalDivisorPlaces(f.digitsDivisorOption);
    for (; t < u; ++t) {
        out.quotientDigits += '0';
        product += '0';
    }
    out.layoutPlaces = t - u;
    out.dashLine = f.dashLine != 0 && decimal;
    out.dividendText = plainDecimalDigits(product, t);
    out.divisorText = withDecimalPoint(out.divisorDigits, u);
    out.quotientText = plainDecimalDigits(out.quotientDigits, t - u);
    // The draw fixes the digits, not whether a point stays in the quotient: a quotient of
    // the other kind is drawn again.
    return (out.quotientText.Find('.') >= 0) == decimal;
}
