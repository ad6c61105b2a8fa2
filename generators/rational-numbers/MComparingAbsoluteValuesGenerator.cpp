/*
 * Builds questions that compare two signed numbers, at least one of them between absolute-value
 * bars. buildQuestion draws both numbers, adds the bars, and only then works out which side is
 * greater, since the bars can change the order. makeAnswer turns that result into the answer and
 * the candidates for the chosen complexity. A second number that stays too close to the first
 * after repeated draws sets m_restart and abandons the build. The static number and sign helpers
 * hold no state and can be called without a generator object.
 */
#include "generators/rational-numbers/MComparingAbsoluteValuesGenerator.h"

#include "core/util/RandomHelpers.h"
#include "generators/rational-numbers/NumberKindOptions.h"
#include "math/objects/MBinaryRelation.h"
#include "math/numbers/MTerm.h"
#include "math/objects/MMathObject.h"
#include "math/tree/ExpressionUtils.h"
#include "math/tree/MExpression.h"
#include <cmath>

ZV_IMPLEMENT_SERIAL(MComparingAbsoluteValuesGenerator, "CObject", 1)

namespace {

constexpr int kFactoredSimplification = 601;
// Folds the -1 of a negation into the number.
constexpr int kFoldNegation = 660;

// Works on a copy, so the form shown to the student, bars or mixed number, stays as it was drawn.
MExpression factored(const MExpression& e)
{
    MExpression copy(e);
    copy.transform(kFactoredSimplification, nullptr);
    return copy;
}

MExpression absoluteOf(const MExpression& e)
{
    MExpression bars;
    MExpression::makeAbs(bars, e);
    return bars;
}

// For expressions without a variable; the 0 given for x then has no effect.
double valueOf(const MExpression& e)
{
    double v = 0;
    e.evaluate(v, 'x', 0);
    return v;
}

// Both readings of one statement, such as "-3 < |2| or |2| > -3", so that either way of writing it
// is covered.
MMathList joinedByOr(const MInequality& inequality)
{
    MInequality swapped(inequality);
    swapped.swapSides();
    MMathList list(MMathObject { inequality });
    list.append(MMathObject(" or "));
    list.append(MMathObject(swapped));
    return list;
}

} // namespace

// equal means that the equation is the true statement; shown then carries an arbitrary strict sign
// and both it and its reverse are wrong choices. Otherwise shown is the true inequality, except at
// complexity 0, where the caller may have made it false on purpose and holdsAt judges it as it
// stands.
void MComparingAbsoluteValuesGenerator::makeAnswer(
    MMathList& answer, bool equal, const MInequality& shown, const MEquation& equation, int complexity)
{
    MInequality reversed(shown);
    reversed.reverseRelation();
    if (complexity == 0) {
        const bool holds = equal || shown.holdsAt(MExpression::zero(), MExpression("x"));
        answer = MMathList(MMathObject(holds ? "true" : "false"));
        addCandidate(MMathList(MMathObject(holds ? "false" : "true")));
    } else if (complexity == 1) {
        if (equal) {
            answer = MMathList(MMathObject(equation));
            addCandidate(MMathList(MMathObject(shown)));
            addCandidate(MMathList(MMathObject(reversed)));
        } else {
            answer = MMathList(MMathObject(shown));
            addCandidate(MMathList(MMathObject(reversed)));
            addCandidate(MMathList(MMathObject(equation)));
        }
    } else if (equal) {
        answer = MMathList(MMathObject(equation));
        addCandidate(joinedByOr(shown));
        addCandidate(joinedByOr(reversed));
    } else {
        answer = joinedByOr(shown);
        addCandidate(joinedByOr(reversed));
        addCandidate(MMathList(MMathObject(equation)));
    }
}

MComparingAbsoluteValuesGenerator::MComparingAbsoluteValuesGenerator()
    : MTopicGenerator(kComparingAbsoluteValuesTable, kKindCode, WrongAnswersFromBuilder)
{
}

// The part is below 1, so a whole of at least 1 in size keeps its sign: 1 less 9 tenths is still
// 0.1. As an example, whole 2 with a third taken away gives 5/3 for kind 2 and the same value as a
// mixed number for kind 1.
MExpression MComparingAbsoluteValuesGenerator::withPartBelowOne(int whole, int kind)
{
    MExpression part;
    MExpression combined;
    if (kind <= 2) {
        // 33 percent halves, then the remaining 67 percent split evenly, so the three denominators
        // are about equally likely.
        const int denominator = randomChance(33) ? 2 : randomChance(50) ? 3 : 4;
        MExpression::makeQuotient(MExpression::one(), part, MExpression(denominator));
        if (randomChance(50))
            MExpression::makeSum(MExpression(whole), combined, part);
        else
            MExpression(whole).difference(combined, part);
    } else {
        const bool add = randomChance(50);
        MExpression::makeQuotient(MExpression(randomInt(1, 9)), part, MExpression::ten());
        if (add)
            MExpression::makeSum(MExpression(whole), combined, part);
        else
            MExpression(whole).difference(combined, part);
    }
    combined.transform(kFactoredSimplification, nullptr);
    if (kind == 1)
        MExpression::toMixedNumbersRandomly(combined, 100);
    // Evaluating turns the reduced fraction into a decimal: -2 with 7 tenths added is -13/10 and
    // comes back as -1.3.
    return kind >= 3 ? MExpression(valueOf(combined)) : combined;
}

void MComparingAbsoluteValuesGenerator::makeNumber(
    int step, int count, bool allowZero, bool negative, int kind, MExpression& out)
{
    // Fractions and decimals stop one short of count: with step 1 and count 5 the whole is 1 to 4,
    // and the part then keeps the size below 5. The inner maximum keeps the draw valid when count
    // is 1.
    const int e = randomInt(1, kind <= 0 ? count : std::max(1, count - 1));
    const int v = negative ? -step * e : step * e;
    out = kind >= 1 ? withPartBelowOne(v, kind) : MExpression(v);
    if (allowZero && randomChance(2))
        out = MExpression(0);
}

// Without two positives, case 0 is not enabled and at least one number is negative. Both flags are
// set in every case.
void MComparingAbsoluteValuesGenerator::drawSignPattern(bool allowTwoPositives, bool& firstNegative, bool& secondNegative)
{
    switch (randomEnabledOption3(allowTwoPositives, true, true)) {
    case 0: firstNegative = secondNegative = false; break;
    case 1:
        // Two draws until they differ: either side negative with equal chance. The cap only
        // bounds the loop; falling through it keeps the first side negative.
        firstNegative = true;
        secondNegative = false;
        for (int draws = 0; draws < kMaxSecondNumberDraws; ++draws) {
            const bool a = randomChance(50);
            const bool b = randomChance(50);
            if (a != b) {
                firstNegative = a;
                secondNegative = b;
                break;
            }
        }
        break;
    default: firstNegative = secondNegative = true; break;
    }
}

// The questions use numbers within about 10 of 0, so a number from 100 up cannot match a right
// answer.
MMathList MComparingAbsoluteValuesGenerator::relationWrongAnswer() { return MMathList(MMathObject(MExpression(randomInt(100, 105)))); }

void MComparingAbsoluteValuesGenerator::buildQuestion(bool answerOnly)
{
    const ComparingAbsoluteValuesFields& f = fields;
    m_choiceCount = f.complexity != 0 && f.allowEqual ? 3 : 2;
    const int range = integersOnly(f) ? 10 : 5;
    // Called once per draw, so the two numbers can be of different kinds, such as a decimal
    // against a fraction.
    const auto drawKind = [&] {
        return randomEnabledOption4(f.numbersIntegers, f.numbersMixedFractions, f.numbersImproperFractions, f.numbersDecimals);
    };
    bool firstNegative = false;
    bool secondNegative = false;
    drawSignPattern(true, firstNegative, secondNegative);

    MExpression a;
    makeNumber(1, range, f.allowZero, firstNegative, drawKind(), a);
    MExpression b;
    // Equal sizes are made by negating the first number, which overrides the drawn sign of the
    // second. Zero is left out because its negation is the same number.
    if (f.allowEqual && randomChance(20) && !MExpression::isEqual(a, MExpression::zero())) {
        MExpression::makeNegation(a, b);
        b.transform(kFoldNegation, nullptr);
        if (a.isFractionOfConstants() && f.numbersMixedFractions && randomChance(50))
            MExpression::toMixedNumbersRandomly(randomChance(50) ? b : a, 100);
    } else {
        // The sizes are compared, not the numbers: -3 and 3 are rejected here because bars could
        // make them equal. The gap of 0.2 keeps out close pairs such as 3/4 and 0.7.
        const MExpression aSize = factored(absoluteOf(a));
        int draws = 0;
        for (;; ++draws) {
            if (draws == kMaxSecondNumberDraws) {
                m_restart = true;
                return;
            }
            makeNumber(1, range, f.allowZero, secondNegative, drawKind(), b);
            const MExpression bSize = factored(absoluteOf(b));
            if (!MExpression::isEqual(aSize, bSize) && std::fabs(valueOf(aSize) - valueOf(bSize)) >= 0.2)
                break;
        }
    }
    if (f.allowTwoAbsolute && randomChance(33)) {
        a = absoluteOf(a);
        b = absoluteOf(b);
    } else if (randomChance(50)) {
        a = absoluteOf(a);
    } else {
        b = absoluteOf(b);
    }

    MInequality shown(a, MInequality::Less, b);
    const MEquation equation(a, b);
    // Equality has to be decided after the bars are placed. From 5 and -5, bars on the second give
    // 5 and |-5|, which are equal, but bars on the first give |5| and -5, which are not.
    const MExpression aValue = factored(a);
    const MExpression bValue = factored(b);
    bool equal = MExpression::isEqual(aValue, bValue);
    if (equal)
        shown.setRelation(randomChance(50) ? MInequality::Less : MInequality::Greater);
    else
        shown.setRelation(expressionAtMost(aValue, bValue) ? MInequality::Less : MInequality::Greater);

    switch (f.complexity) {
    case 0:
        // Half of the statements are made false. For equal sides, the strict inequality is false
        // already, so clearing equal is enough to show it and have it judged; otherwise the true
        // relation is reversed.
        if (randomChance(50)) {
            if (equal)
                equal = false;
            else
                shown.reverseRelation();
            m_questionContent = MMathList(MMathObject(shown));
        } else {
            m_questionContent = equal ? MMathList(MMathObject(equation)) : MMathList(MMathObject(shown));
        }
        break;
    case 1:
        m_questionContent = MMathList(MMathObject(a));
        m_questionContent.append(MMathObject(" "));
        m_questionContent.append(MMathObject(MExpression(MTerm(static_cast<unsigned char>(31), 1, 1))));
        m_questionContent.append(MMathObject(" "));
        m_questionContent.append(MMathObject(b));
        break;
    default:
        m_questionContent = MMathList(MMathObject(a));
        m_questionContent.append(MMathObject(", "));
        m_questionContent.append(MMathObject(b));
        break;
    }
    makeAnswer(m_answerContent, equal, shown, equation, f.complexity);
    // Hashed with the bars in place, so the same two numbers with bars on a different side count
    // as different expressions.
    m_signatureInts = { static_cast<qint32>(MExpression::hash(a)), static_cast<qint32>(MExpression::hash(b)),
        f.complexity + 1, 0, 0, 0 };
    if (!answerOnly)
        setStandardSpaceAfter();
}

MMathList MComparingAbsoluteValuesGenerator::makeWrongAnswer() { return relationWrongAnswer(); }

// The equals sign is mentioned only when equal sides are allowed, in step with the three choices
// that buildQuestion then asks for at complexity 1 and 2.
void MComparingAbsoluteValuesGenerator::setDirections()
{
    setDescription("Comparing with Absolute Values");
    const bool equal = fields.allowEqual != 0;
    const char* text = nullptr;
    switch (fields.complexity) {
    case 0: text = equal ? "Is the statement true or false?" : "Is the inequality true or false?"; break;
    case 1:
        text = equal ? "Complete the statement by filling in the box with a >, <, or =."
                     : "Complete the inequality by filling in the box with a > or <.";
        break;
    default:
        text = equal ? "Write a statement comparing the two numbers." : "Write an inequality comparing the two numbers.";
        break;
    }
    setGeneratedDirections(CString(text));
}
