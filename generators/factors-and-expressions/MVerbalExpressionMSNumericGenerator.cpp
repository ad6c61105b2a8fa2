#include "generators/factors-and-expressions/MVerbalExpressionMSNumericGenerator.h"

#include <cmath>

ZV_IMPLEMENT_SERIAL(MVerbalExpressionMSNumericGenerator, "CObject", 1)

namespace {

// Multiplication shown with a cross.
constexpr int kVerbalCrossStyle = 202;
// Powers stay at most 100; every base allows the exponent 2, so the draw ends at once in
// practice and the cap only keeps it finite.
constexpr int kVerbalLargestPower = 100;
constexpr int kVerbalExponentDraws = 100;

} // namespace

MVerbalExpressionMSNumericGenerator::MVerbalExpressionMSNumericGenerator()
    : MVerbalExpressionGenerator(kVerbalExpressionMSNumericTable, kKindCode)
{
    setGeneratedDirections(CString("DIRECTIONS NOT INITIALIZED (MVerbalExpressionMSNumericGenerator)"));
    setDescription(CString(descriptionText()));
}

int MVerbalExpressionMSNumericGenerator::multiplicationStyle() const
{
    return fields.m_nMultiplicationSymbol == 0 ? kVerbalCrossStyle : 0;
}

bool MVerbalExpressionMSNumericGenerator::drawOperands(int code, VerbalOperand& x, VerbalOperand& y)
{
    if (code != 17) {
        VerbalPhrases::drawNumbers(code, x, y);
        return true;
    }
    const int base = randomInt(2, 10);
    for (int draw = 0; draw < kVerbalExponentDraws; ++draw) {
        const int exponent = randomInt(2, 6);
        if (std::pow(base, exponent) <= kVerbalLargestPower) {
            x = VerbalOperand::number(base);
            y = VerbalOperand::number(exponent);
            return true;
        }
    }
    return false;
}
