#include "generators/decimal-division/MDivisionDecimalByDecimalGenerator.h"

#include "core/util/RandomHelpers.h"
#include "kit/diagrams/MDiagramMaker.h"
#include "kit/values/DrawLimit.h"

ZV_IMPLEMENT_SERIAL(MDivisionDecimalByDecimalGenerator, "CObject", 1)

namespace {

// Zeros the product of quotient and divisor has beyond the dividend's last digit: none for
// whole and easy decimal quotients, one for medium, two for hard.
int decimalByDecimalZeros(int kind) { return kind == 2 ? 1 : kind == 3 ? 2 : 0; }

} // namespace

MDivisionDecimalByDecimalGenerator::MDivisionDecimalByDecimalGenerator()
    : MDecimalDivisionGenerator(kDivisionDecimalByDecimalTable, kKindCode, "Dividing Decimals by Decimals")
{
}

void MDivisionDecimalByDecimalGenerator::chooseDigitStrings(int kind, quint64& quotient, quint64& divisor) const
{
    const DecimalDivisorFields& f = fields;
    const int d = f.numDigitsDividend;
    const int count = (randomChance(50) ? d : d + 1) + decimalByDecimalZeros(kind);
    drawDecimalDivisorDigits(count, f.allowZeros != 0, f.digitsDivisorOption, quotient, divisor);
}

bool MDivisionDecimalByDecimalGenerator::drawDivision(DecimalDivision& out)
{
    const DecimalDivisorFields& f = fields;
    const int d = f.numDigitsDividend;
    // 0 whole, 1 to 3 decimal (easy, medium, hard).
    const int kind = f.quotients == 4 ? randomInt(0, 3) : f.quotients;
    const int zeros = decimalByDecimalZeros(kind);
    quint64 quotient = 0;
    quint64 divisor = 0;
    bool fits = false;
    for (int draw = 0; draw < kMaxKitDraws && !fits; ++draw) {
        chooseDigitStrings(kind, quotient, divisor);
        fits = trailingZerosAfter(quotient * divisor, d + 1, zeros, zeros) == zeros;
    }
    if (!fits)
        return false;
    out.quotientDigits = digitStringOf(quotient);
    out.divisorDigits = digitStringOf(divisor);
    CString product;
    MDiagramMaker().multiplyAdd(out.quotientDigits, out.divisorDigits, CString("0"), product);
    // The dividend's places: at least one of its own beyond the zeros the quotient's last
    // digits need, and never fewer than the divisor's, which the layout moves away.
    int places = randomInt(1, d + 2) + zeros;
    const int divisorPlaces = decimalDivisorPlaces(f.digitsDivisorOption);
    for (; places < divisorPlaces; ++places) {
        out.quotientDigits += '0';
        product += '0';
    }
    out.layoutPlaces = places - divisorPlaces;
    out.dashLine = f.dashLine != 0 && kind >= 1;
    out.dividendText = plainDecimalDigits(product, places);
    out.divisorText = withDecimalPoint(out.divisorDigits, divisorPlaces);
    out.quotientText = plainDecimalDigits(out.quotientDigits, places - divisorPlaces);
    return (out.quotientText.Find('.') >= 0) == (kind >= 1);
}
