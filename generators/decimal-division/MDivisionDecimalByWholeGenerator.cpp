/*
 * Makes divisions of a decimal by a whole number by working backwards from the answer.
 * drawDivision asks chooseDigitStrings for a quotient and a divisor until their product is the
 * dividend's digits followed by an accepted number of zeros, giving up after kMaxKitDraws tries. A
 * single count of decimal places then sets the point in both dividend and quotient, as a whole
 * divisor shifts nothing. When no draw fits, it returns false before writing to the result.
 */
#include "generators/decimal-division/MDivisionDecimalByWholeGenerator.h"

#include "core/util/RandomHelpers.h"
#include "kit/diagrams/MDiagramMaker.h"
#include "kit/values/DrawLimit.h"

ZV_IMPLEMENT_SERIAL(MDivisionDecimalByWholeGenerator, "CObject", 1)

MDivisionDecimalByWholeGenerator::MDivisionDecimalByWholeGenerator()
    : MDecimalDivisionGenerator(kDivisionDecimalByWholeTable, kKindCode, "Dividing Decimals by Whole Numbers")
{
}

void MDivisionDecimalByWholeGenerator::chooseDigitStrings(quint64& quotient, quint64& divisor) const
{
    const DivisionDecimalByWholeFields& f = fields;
    // A three-digit dividend (field 2) with the quotient ending one place further right gives 3 or
    // 4 quotient digits. For field 0 and place 0 the sum can be 0, which the lower bound lifts to
    // 1.
    const int count = std::max(1, f.numDigitsDividend + f.quotientPlace + (randomChance(50) ? 0 : 1));
    // A one-digit quotient of 1 would make the division trivial.
    quotient = drawDivisionDigits(count, count == 1 ? 2 : 1, f.allowZeros ? 0 : 1);
    if (f.digitsDivisor == 0)
        divisor = drawDivisionDigits(1, 2, 2);
    else
        divisor = drawDivisionDigits(2, 1, 1);
}

bool MDivisionDecimalByWholeGenerator::drawDivision(DecimalDivision& out)
{
    const DivisionDecimalByWholeFields& f = fields;
    const int significant = f.numDigitsDividend + 1;
    // The quotient's last digit stands as many places right of the dividend's as the
    // product of quotient and divisor has zeros after the dividend's digits.
    const int minZeros = f.quotientPlace;
    const int maxZeros = f.quotientPlace == 2 ? 3 : f.quotientPlace;
    quint64 quotient = 0;
    quint64 divisor = 0;
    int zeros = -1;
    for (int draw = 0; draw < kMaxKitDraws && zeros < 0; ++draw) {
        chooseDigitStrings(quotient, divisor);
        // A negative result means the product does not fit and the loop goes on. 235 times 6 is
        // 1410: three digits, 141, and one zero, so zeros becomes 1.
        zeros = trailingZerosAfter(quotient * divisor, significant, minZeros, maxZeros);
    }
    if (zeros < 0)
        return false;
    out.quotientDigits = digitStringOf(quotient);
    out.divisorDigits = digitStringOf(divisor);
    CString product;
    MDiagramMaker().multiplyAdd(out.quotientDigits, out.divisorDigits, CString("0"), product);
    // For the digits 141 the first range puts the point before all of them (0.141 or 0.0141), the
    // second leaves a digit in front (14.1 or 1.41). The zeros are added because the product still
    // carries them: 1410 with 2 places is 14.1, and 235 with 2 places is 2.35.
    const int places = f.allowDividendsLessThanOne && randomChance(50) ? significant + randomInt(0, 1) + zeros
                                                                        : randomInt(1, f.numDigitsDividend) + zeros;
    out.layoutPlaces = places;
    out.dashLine = f.dashLine != 0;
    out.dividendText = plainDecimalDigits(product, places);
    out.divisorText = out.divisorDigits;
    out.quotientText = withDecimalPoint(out.quotientDigits, places);
    return true;
}
