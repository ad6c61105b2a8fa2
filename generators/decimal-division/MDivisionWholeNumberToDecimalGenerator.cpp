/*
 * Builds a whole-number division with a decimal quotient by working backwards from whole numbers.
 * drawDivision has chooseDigitStrings draw quotient digits and a divisor until their product fits
 * the wanted dividend length, then cuts the product's trailing zeros to get the dividend. The
 * output texts are filled in once a pair has passed.
 */
#include "generators/decimal-division/MDivisionWholeNumberToDecimalGenerator.h"

#include "core/util/RandomHelpers.h"
#include "kit/diagrams/MDiagramMaker.h"
#include "kit/values/DrawLimit.h"

ZV_IMPLEMENT_SERIAL(MDivisionWholeNumberToDecimalGenerator, "CObject", 1)

MDivisionWholeNumberToDecimalGenerator::MDivisionWholeNumberToDecimalGenerator()
    : MDecimalDivisionGenerator(
          kDivisionWholeNumberToDecimalTable, kKindCode, "Dividing Whole Numbers that Result in Decimals")
{
}

void MDivisionWholeNumberToDecimalGenerator::chooseDigitStrings(quint64& quotient, quint64& divisor) const
{
    const DivisionWholeNumberToDecimalFields& f = fields;
    const int m = f.numDigitsDividend;
    const int k = f.digitsDivisor;
    int count = m - k;
    // The chained draws give the four lengths about a quarter each: 25 percent, 33 percent of the
    // remaining 75, then half of what is left.
    if (randomChance(25))
        count = m + 3 - k;
    else if (randomChance(33))
        count = m + 2 - k;
    else if (randomChance(50))
        count = m + 1 - k;
    quotient = drawDivisionDigits(count, 1, f.allowZeros ? 0 : 1);
    divisor = k == 0 ? drawDivisionDigits(1, 2, 2) : drawDivisionDigits(k + 1, 1, 0);
}

bool MDivisionWholeNumberToDecimalGenerator::drawDivision(DecimalDivision& out)
{
    const DivisionWholeNumberToDecimalFields& f = fields;
    // The quotient has `places` decimals when its digits times the divisor are the
    // dividend's digits followed by that many zeros.
    const int places = f.quotientPlace + 1;
    quint64 shift = 1;
    for (int i = 0; i < places; ++i)
        shift *= 10;
    quint64 quotient = 0;
    quint64 divisor = 0;
    bool found = false;
    for (int draw = 0; draw < kMaxKitDraws && !found; ++draw) {
        chooseDigitStrings(quotient, divisor);
        const quint64 product = quotient * divisor;
        // With places 1 and numDigitsDividend 1, 25 times 4 is 100, which divides by 10 and has 1
        // + 1 + 1 digits, so the question becomes 10 / 4 = 2.5.
        found = product % shift == 0 && decimalLength(product) == f.numDigitsDividend + 1 + places;
    }
    if (!found)
        return false;
    out.quotientDigits = digitStringOf(quotient);
    out.divisorDigits = digitStringOf(divisor);
    CString product;
    MDiagramMaker().multiplyAdd(out.quotientDigits, out.divisorDigits, CString("0"), product);
    out.layoutPlaces = places;
    out.dashLine = f.dashLine != 0;
    // The remainder test above guarantees that the characters cut here are zeros.
    out.dividendText = product.Left(product.GetLength() - places);
    out.divisorText = out.divisorDigits;
    out.quotientText = withDecimalPoint(out.quotientDigits, places);
    return true;
}
