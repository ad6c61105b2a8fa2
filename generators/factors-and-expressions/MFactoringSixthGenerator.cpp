#include "generators/factors-and-expressions/MFactoringSixthGenerator.h"

#include "core/util/IntegerUtils.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "document/MExpQuestion.h"
#include "kit/values/DrawLimit.h"
#include "kit/values/QuestionValues.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <QtCore/QCoreApplication>
#include <cstdlib>

ZV_IMPLEMENT_SERIAL(MFactoringSixthGenerator, "CObject", 1)

namespace {

constexpr int kFactoringCrossStyle = 202;
// A factor list longer than this would not fit its answer line.
constexpr int kFactoringLongestList = 55;
// The wrong-choice walk multiplies as it goes; past this many times the question's number it
// starts again from that number, so that every wrong choice factors a number near it: 3 × 61
// offered for 16 is one a student drops on sight.
constexpr qint64 kFactoringWalkReach = 2;

// The factorization of value as one expression item: every prime repeated, or (withPowers)
// each prime once with its multiplicity as exponent; crossed unless the dot is asked for.
MMathObject factoringProductItem(int value, bool withPowers, int symbol)
{
    MExpression product;
    MExpression(value).primeFactorization(product, withPowers);
    if (symbol == 0)
        product.setPrintStyle(kFactoringCrossStyle, false);
    return MMathObject(product);
}

struct FactoringTexts
{
    const char* prefix;
    const char* directions;
    const char* description;
};

const FactoringTexts& factoringTexts(int complexity)
{
    static const FactoringTexts kTexts[] = {
        { "List all factors: ", "List all factors of each.", "Finding All Factors of a Number" },
        { "Write the prime factorization, without exponents: ",
            "Write the prime factorization of each.  Do not use exponents.", "Prime Factorization Without Exponents " },
        { "Write the prime-power factorization: ", "Write the prime-power factorization of each.",
            "Prime-Power Factorization" },
    };
    return kTexts[complexity < 0 || complexity > 2 ? 0 : complexity];
}

} // namespace

CString divisorsTextWithIntruder(int m)
{
    const qint64 a = std::llabs(qint64(m));
    if (a < 3)
        return CString("0");
    const int n = int(a);
    // m - 1 never divides m, so it stands in should the draws keep hitting factors.
    int c = n - 1;
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        const int drawn = randomChance(90) ? randomInt(2, 2 * n / 3) : randomInt(2, n - 1);
        if (n % drawn != 0) {
            c = drawn;
            break;
        }
    }
    CString text("1");
    bool written = false;
    for (int f = 2; f <= n; ++f) {
        if (n % f != 0)
            continue;
        if (!written && c < f) {
            text += formatString(", %d", c);
            written = true;
        }
        text += formatString(", %d", f);
    }
    return text;
}

MFactoringSixthGenerator::MFactoringSixthGenerator()
    : MTopicGenerator(kFactoringTable, kKindCode, WrongAnswersFromBuilder)
{
    setGeneratedDirections(CString("DIRECTIONS NOT SET"));
    setDescription(CString("DESCRIPTION NOT SET"));
}

bool MFactoringSixthGenerator::buildNumber(MMathObject& answer)
{
    const int largest = largestNumber();
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        MExpression e;
        int scaled = 0;
        if (!randomNumberScaled(e, largest / 2, largest, RandomInteger, scaled, true, 1))
            return false;
        int n = 0;
        if (!e.asInteger(n) || n < 6 || (fields.usePrimes == 0 && isPrime(n)))
            continue;
        const CString factors = divisorsText(n);
        if (fields.complexity == 0 && factors.GetLength() > kFactoringLongestList)
            continue;
        m_number = n;
        m_signatureInts = { fields.complexity, 0, scaled, MExpression::degree(e, false, false), 0, 0 };
        answer = fields.complexity == 0 ? MMathObject(factors)
                                        : factoringProductItem(n, fields.complexity == 2, fields.symbol);
        return true;
    }
    return false;
}

void MFactoringSixthGenerator::buildQuestion(bool answerOnly)
{
    Q_UNUSED(answerOnly);
    MMathObject answer(CString(""));
    if (!buildNumber(answer) || repeatsHeldQuestion()) {
        requestRestart();
        return;
    }
    m_walk = m_number;
    m_questionContent = MMathList(MMathObject(MExpression(m_number)));
    m_answerContent = MMathList(answer);
    // Kept with the question; the directions say the same above the set.
    m_current->setLeadText(CString(factoringTexts(fields.complexity).prefix), false);
}

MMathObject MFactoringSixthGenerator::makeFactoringWrongAnswer(int& p)
{
    if (fields.complexity == 0) {
        const int n = m_number;
        if (randomChance(5))
            return MMathObject(formatString("1, %d", n));
        switch (randomInt(1, 5)) {
        case 1: return MMathObject(removeRandomListItem(divisorsText(n)));
        case 2: return MMathObject(divisorsTextWithIntruder(n));
        case 3: return MMathObject(removeRandomListItem(divisorsTextWithIntruder(n)));
        case 4: return MMathObject(removeRandomListItem(removeRandomListItem(divisorsTextWithIntruder(n))));
        default: return MMathObject(removeRandomListItem(removeRandomListItem(divisorsText(n))));
        }
    }
    // Trade one factor d of p for a neighbour of d until p is composite: 1 counts as prime,
    // so the walk never ends on 1.
    qint64 walked = p;
    bool composite = false;
    for (int step = 0; step < kMaxKitDraws && !composite; ++step) {
        int d = randomDivisor(int(walked), false);
        walked /= d;
        d += randomInt(-2, 2, true);
        if (d < 1)
            d = randomInt(3, 10);
        walked *= d;
        if (walked > kFactoringWalkReach * m_number)
            walked = m_number;
        composite = !isPrime(int(walked));
    }
    if (!composite) {
        requestRestart();
        return MMathObject(CString(""));
    }
    p = int(walked);
    return factoringProductItem(p, fields.complexity == 2, fields.symbol);
}

MMathList MFactoringSixthGenerator::makeWrongAnswer() { return MMathList(makeFactoringWrongAnswer(m_walk)); }

QString MFactoringSixthGenerator::widerChoiceSetting() const
{
    // Each number up to the largest the size allows makes one question.
    if (fields.numberSize < 7)
        return QCoreApplication::translate("MFactoringSixthGenerator", "choose a larger \"Size of numbers\"");
    if (!fields.usePrimes)
        return QCoreApplication::translate("MFactoringSixthGenerator", "include prime numbers");
    return QString();
}

void MFactoringSixthGenerator::setDirections()
{
    const FactoringTexts& texts = factoringTexts(fields.complexity);
    setGeneratedDirections(CString(texts.directions));
    setDescription(CString(texts.description));
}
