#include "generators/decimals/MDecimalMultEquivalentFractionsGenerator.h"

#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "document/MExpQuestion.h"
#include "figures/MShape.h"
#include "kit/diagrams/DiagramPairs.h"
#include "kit/words/NumberTexts.h"
#include "math/objects/MMathObject.h"

#include <memory>
#include <utility>

ZV_IMPLEMENT_SERIAL(MDecimalMultEquivalentFractionsGenerator, "CObject", 1)

namespace {

using EquivalentFactor = MDecimalMultEquivalentFractionsGenerator::Factor;

// Wrong answers shift the decimal point; a shift that lands at or below 0.00011 is drawn
// again, so the smallest wrong answer still reads as a number a student could write.
constexpr qint64 kEquivalentFloorNumerator = 11;
constexpr qint64 kEquivalentFloorDenominator = 100000;
constexpr int kEquivalentShiftDraws = 100;

// 10 × (2..9) + (1..9): two digits, neither of them zero.
int equivalentTwoDigits() { return 10 * randomInt(2, 9) + randomInt(1, 9); }

qint64 equivalentPowerOfTen(int k)
{
    qint64 p = 1;
    while (k-- > 0)
        p *= 10;
    return p;
}

// The decimal constant n / d. Dividing the exact integers gives the double nearest the
// decimal, the same one its printed text reads back as.
MExpression equivalentDecimal(qint64 n, qint64 d)
{
    return MExpression(static_cast<double>(n) / static_cast<double>(d));
}

} // namespace

MDecimalMultEquivalentFractionsGenerator::MDecimalMultEquivalentFractionsGenerator()
    : MTopicGenerator(kDecimalMultEquivalentFractionsTable, kKindCode, WrongAnswersFromBuilder)
{
}

MDecimalMultEquivalentFractionsGenerator::Factor MDecimalMultEquivalentFractionsGenerator::drawMultiplier(
    const Fields& f)
{
    switch (randomEnabledOption5(f.multiplierOneDigitInteger, f.multiplierTwoDigitInteger,
        f.multiplierThreeDigitInteger, f.multiplierOneDigitDecimal, f.multiplierTwoDigitDecimal)) {
    case 1: return { equivalentTwoDigits(), 1 };
    case 2: {
        const int hundreds = randomInt(2, 9);
        return { 100 * hundreds + 10 * randomInt(1, 9) + randomInt(1, 9), 1 };
    }
    case 3: return { randomInt(2, 9), 10 };
    case 4: return { equivalentTwoDigits(), 10 };
    default: return { randomInt(2, 9), 1 };
    }
}

MDecimalMultEquivalentFractionsGenerator::Factor MDecimalMultEquivalentFractionsGenerator::drawMultiplicand(
    const Fields& f)
{
    // "0.001" and "0.0001" are the unit fractions their boxes name.
    switch (randomEnabledOption5(f.multiplicandTenth, f.multiplicandHundredth, f.multiplicandThousandth,
        f.multiplicandTenThousandths, f.multiplicandOneDigitDecimal)) {
    case 1: return { 1, 100 };
    case 2: return { 1, 1000 };
    case 3: return { 1, 10000 };
    case 4: return { randomInt(2, 9), 10 };
    default: return { 1, 10 };
    }
}

CString MDecimalMultEquivalentFractionsGenerator::factorText(const Factor& factor)
{
    CString text = formatString("%f", static_cast<double>(factor.numerator) / factor.denominator);
    stripTrailingZeros(text);
    return text;
}

void MDecimalMultEquivalentFractionsGenerator::buildQuestion(bool answerOnly)
{
    EquivalentFactor first = drawMultiplier(fields);
    EquivalentFactor second = drawMultiplicand(fields);
    if (randomChance(50))
        std::swap(first, second);
    const MExpression a(first.numerator), b(first.denominator), c(second.numerator), d(second.denominator);
    m_signatureInts = { static_cast<qint32>(MExpression::hash(a)), static_cast<qint32>(MExpression::hash(b)),
        static_cast<qint32>(MExpression::hash(c)), static_cast<qint32>(MExpression::hash(d)), 0, 0 };
    if (repeatsHeldQuestion()) {
        requestRestart();
        return;
    }

    const CString firstText = factorText(first);
    const CString secondText = factorText(second);
    m_questionContent = MMathList(MMathObject(fields.symbol != 0
            ? formatString("(%s) \xC2\xB7 (%s)", static_cast<const char*>(firstText),
                  static_cast<const char*>(secondText))
            : formatString("%s \xC3\x97 %s", static_cast<const char*>(firstText),
                  static_cast<const char*>(secondText))));

    answerNumerator = qint64(first.numerator) * second.numerator;
    answerDenominator = qint64(first.denominator) * second.denominator;
    answerExpression = equivalentDecimal(answerNumerator, answerDenominator);
    formSlipOffered = false;
    m_answerContent = MMathList(MMathObject(answerExpression));

    if (fields.complexity <= 1) {
        MShape* work = nullptr;
        MShape* answer = nullptr;
        double product = 0;
        answerExpression.evaluate(product, 'x', 0);
        makeFractionProductDiagrams(fields.complexity == 0 ? ProvideFullRepresentation : ProvideNothing, a, b, c, d,
            fields.symbol != 0, product, work, answer);
        m_current->setWorkShape(work);
        m_current->setAnswerShape(answer);
        m_current->setAlwaysShowWorkShape(1);
        m_current->setStillShowAnswerWithWorkShape(1);
    }

    // Free response leaves room for the written product even below the work figure.
    if (!answerOnly)
        setSpaceAfter(standardSpaceAfter(answerType() != 0, nullptr, m_answerContent));
}

MMathList MDecimalMultEquivalentFractionsGenerator::makeWrongAnswer()
{
    // Every answer is at least 0.00002, so a shift to the left lands above the floor; the
    // draw cap only guards against settings no dialog makes.
    // First the point moved one place the way that keeps the key's form (a whole number
    // times ten, a decimal over ten): with every slip drawn the other way the key would be
    // the one decimal among whole numbers.
    if (!formSlipOffered) {
        formSlipOffered = true;
        if (answerNumerator % answerDenominator == 0)
            return MMathList(MMathObject(equivalentDecimal(answerNumerator * 10, answerDenominator)));
        if (answerNumerator * kEquivalentFloorDenominator > kEquivalentFloorNumerator * answerDenominator * 10)
            return MMathList(MMathObject(equivalentDecimal(answerNumerator, answerDenominator * 10)));
    }
    qint64 n = answerNumerator * 10, d = answerDenominator;
    for (int draw = 0; draw < kEquivalentShiftDraws; ++draw) {
        const qint64 p = equivalentPowerOfTen(randomInt(1, 4));
        const bool larger = randomChance(50);
        const qint64 cn = larger ? answerNumerator * p : answerNumerator;
        const qint64 cd = larger ? answerDenominator : answerDenominator * p;
        if (cn * kEquivalentFloorDenominator > kEquivalentFloorNumerator * cd) {
            n = cn;
            d = cd;
            break;
        }
    }
    return MMathList(MMathObject(equivalentDecimal(n, d)));
}

void MDecimalMultEquivalentFractionsGenerator::setDirections()
{
    setDescription("Decimal Multiplication with Equivalent Fractions");
    setGeneratedDirections(CString(fields.complexity == 0
            ? "For each problem, decimals have been converted to equivalent fractions for you.  Complete the work to "
              "find the product in decimal form."
            : "Find each product in decimal form."));
}
