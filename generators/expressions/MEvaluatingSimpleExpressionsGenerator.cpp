/*
 * Builds an expression of one to three operations on letters, gives the letters values and works
 * out the answer. buildQuestion() makes the expression with a letter for every number, calculates
 * the answer on a copy, and only then writes numbers in place of the letters that are not to be
 * shown. Awkward answers request a restart instead of being adjusted. The answer and two flags are
 * kept for makeWrongAnswer(), so a successful build has to come first.
 */
#include "generators/expressions/MEvaluatingSimpleExpressionsGenerator.h"

#include "core/model/CString.h"
#include "core/util/RandomHelpers.h"
#include "kit/values/QuestionValues.h"
#include "math/numbers/MNumber.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MMathObject.h"
#include "math/tree/ExpressionUtils.h"
#include <climits>
#include <cmath>

ZV_IMPLEMENT_SERIAL(MEvaluatingSimpleExpressionsGenerator, "CObject", 1)

namespace {

constexpr int kEvaluateExpandMode = 600;
constexpr int kEvaluateFactorMode = 601;
constexpr int kEvaluateTidyMode = 606;
// Redraws of one value or one wrong answer; each passes within a few draws.
constexpr int kEvaluateRedraws = 1000;

// Whole, above the bound, or a fraction whose denominator is above 7 (too hard to work with
// by hand). A mixed number's whole part may be the bound itself, so its value can pass it.
bool evaluatingWholeOrLargeDenominator(const MExpression& value, int bound)
{
    MExpression expanded(value);
    expanded.transform(kEvaluateExpandMode, nullptr);
    double v = 0;
    // A value that cannot be evaluated is refused as well. With a bound of 10, 10 1/2 fails here
    // because its value is 10.5.
    if (expanded.isInteger() || !expanded.evaluate(v, 0, 0.0) || v > bound)
        return true;
    MExpression d;
    int denominator = 0;
    // A denominator of 7 still passes, so 5/7 is kept and 3/8 is refused.
    return expanded.kind == MExpression::Quotient && expanded.denominator(d) && d.asInteger(denominator)
        && denominator > 7;
}

char evaluatingLetterOf(const MExpression& variable)
{
    CString text;
    variable.toInputText(text);
    return static_cast<char>(text.GetAt(0));
}

} // namespace

MEvaluatingSimpleExpressionsGenerator::MEvaluatingSimpleExpressionsGenerator()
    : MTopicGenerator(kEvaluatingSimpleExpressionsTable, kKindCode, WrongAnswersFromBuilder)
    , answerExpression(0)
{
}

// Draws until a value fits its kind: 1 a decimal, 2 a mixed number, 3 a fraction, anything else a
// whole number. The first three must not come out whole, and a whole number must not be 1, which
// would do nothing as a factor, divisor or exponent. Returns false when the redraws run out.
bool MEvaluatingSimpleExpressionsGenerator::randomGivenValue(int kind, int bound, MExpression& out)
{
    for (int draw = 0; draw < kEvaluateRedraws; ++draw) {
        switch (kind) {
        case 1:
            if (randomNumber(out, 1, bound, RandomDecimal, true) && !out.isInteger())
                return true;
            break;
        case 2:
            if (randomNumber(out, 1, bound, RandomMixedNumber, true) && !evaluatingWholeOrLargeDenominator(out, bound))
                return true;
            break;
        case 3:
            if (randomNumber(out, 1, bound, RandomFraction, true) && !evaluatingWholeOrLargeDenominator(out, bound))
                return true;
            break;
        default: {
            int v = 0;
            if (randomNumber(out, 1, bound, RandomInteger, true) && out.asInteger(v) && v != 1)
                return true;
            break;
        }
        }
    }
    return false;
}

// Replaces e by e joined with operand. The nested chances give each of the four sums and
// differences about a quarter, and either order of a product or quotient half. A power always
// takes e as the base.
void MEvaluatingSimpleExpressionsGenerator::applyOperation(int operation, const MExpression& operand, MExpression& e)
{
    MExpression joined;
    switch (operation) {
    case AddOrSubtract:
        if (randomChance(25))
            MExpression::makeSum(e, joined, operand);
        else if (randomChance(33))
            MExpression::makeSum(operand, joined, e);
        else if (randomChance(50))
            operand.difference(joined, e);
        else
            e.difference(joined, operand);
        break;
    case Multiply:
        if (randomChance(50))
            MExpression::makeProduct(e, joined, operand);
        else
            MExpression::makeProduct(operand, joined, e);
        break;
    case Divide:
        if (randomChance(50))
            MExpression::makeQuotient(operand, joined, e);
        else
            MExpression::makeQuotient(e, joined, operand);
        break;
    default:
        MExpression::makePower(e, joined, operand);
        break;
    }
    e = std::move(joined);
}

void MEvaluatingSimpleExpressionsGenerator::givenValueRange(int& low, int& high) const
{
    low = 1;
    high = evaluatingGivenValueBound(fields.numberSize);
}

void MEvaluatingSimpleExpressionsGenerator::buildQuestion(bool answerOnly)
{
    const EvaluatingSimpleExpressionsFields f = fields;
    const int bound = evaluatingGivenValueBound(f.numberSize);
    const int answerBound = evaluatingAnswerBound(f.numberSize);

    MExpression letters[4];
    randomVariableTriple(letters[0], letters[1], letters[2], nullptr);
    char symbols[4] = { evaluatingLetterOf(letters[0]), evaluatingLetterOf(letters[1]), evaluatingLetterOf(letters[2]), 0 };
    // The fourth letter only marks the third operation's number until it is replaced.
    for (int draw = 0; draw < kEvaluateRedraws; ++draw) {
        const char s = randomLetterFrom("abcdmnrpwxyz");
        // The letter must differ from the other three, because substitute() goes by symbol and
        // would otherwise fill in two places at once.
        if (s != symbols[0] && s != symbols[1] && s != symbols[2]) {
            symbols[3] = s;
            break;
        }
    }
    if (symbols[3] == 0) {
        requestRestart();
        return;
    }
    const char sText[2] = { symbols[3], 0 };
    letters[3] = MExpression(sText);

    MExpression values[4] = { MExpression(0), MExpression(0), MExpression(0), MExpression(0) };
    // Only the first value follows the chosen number format; the others are whole. A value is
    // drawn only if its operation exists.
    bool drawn = randomGivenValue(f.numberFormat, bound, values[0]) && randomGivenValue(0, bound, values[1]);
    if (drawn && f.steps >= 1)
        drawn = randomGivenValue(0, bound, values[2]);
    if (drawn && f.steps == 2)
        drawn = randomGivenValue(0, bound, values[3]);
    if (!drawn) {
        requestRestart();
        return;
    }

    const int op1 = randomEnabledOption4(true, true, true, f.allowExponents != 0);
    MExpression e;
    bool baseNotPositive = false;
    switch (op1) {
    case AddOrSubtract:
        if (randomChance(50)) {
            MExpression::makeSum(letters[0], e, letters[1]);
        } else {
            letters[0].difference(e, letters[1]);
            MExpression base;
            values[0].difference(base, values[1]);
            base.transform(kEvaluateFactorMode, nullptr);
            // Remembers a difference that is 0 or negative, such as 3 - 5, so that the second
            // operation does not raise it to a power.
            baseNotPositive = expressionAtMost(base, MExpression::zero());
        }
        break;
    case Multiply: MExpression::makeProduct(letters[0], e, letters[1]); break;
    case Divide: MExpression::makeQuotient(letters[0], e, letters[1]); break;
    default:
        values[1] = MExpression(randomInt(2, 3));
        MExpression::makePower(letters[0], e, letters[1]);
        break;
    }

    int op2 = AddOrSubtract;
    if (f.steps >= 1) {
        // With one letter this branch is skipped and the kinds alternate: x + 3 is never followed
        // by + 5, which would leave two bare numbers to add. With more letters, half the time a
        // sum may continue as a sum and a product as a product, quotient or power. A power is
        // never raised again.
        if (f.variables >= 1 && randomChance(50)) {
            if (op1 == Raise)
                op2 = randomInt(Multiply, Divide);
            else if (op1 != AddOrSubtract)
                op2 = randomEnabledOption4(false, true, true, f.allowExponents != 0);
        } else if (op1 == AddOrSubtract) {
            op2 = randomEnabledOption4(false, true, true, f.allowExponents != 0 && !baseNotPositive);
        }
        // The exponent replaces the value drawn earlier, which keeps powers to squares and cubes.
        if (op2 == Raise)
            values[2] = MExpression(randomInt(2, 3));
        applyOperation(op2, letters[2], e);
    }
    // The third operation is of the other kind from the second, and never a power.
    if (f.steps == 2)
        applyOperation(op2 != AddOrSubtract ? AddOrSubtract : randomInt(Multiply, Divide), letters[3], e);
    e.setPrintStyle(f.divisionStyle == 0 ? MExpression::QuotientStacked : MExpression::QuotientInline, false);

    const int valueCount = f.steps == 0 ? 2 : f.steps == 1 ? 3 : 4;
    MExpression answer(e);
    for (int i = 0; i < valueCount; ++i)
        answer.substitute(symbols[i], values[i]);
    answer.setPrintStyle(MExpression::QuotientStacked, false);
    answer.transform(kEvaluateExpandMode, nullptr);
    double x = NAN;
    const bool evaluated = answer.evaluate(x, 0, 0.0);
    // Decimal questions get a decimal answer, and the places check below then sorts it: 2.5 / 2
    // gives 1.25 and stays, while 2.5 / 4 gives 0.625 and is refused.
    if (f.numberFormat == 1 && answer.kind == MExpression::Quotient && evaluated)
        answer = MExpression(MNumber(x));
    else if (f.numberFormat == 2)
        MExpression::toMixedNumbersRandomly(answer, 100);

    // The letters shown: the first always; the second with two or three letters, the third
    // with three; one letter with two operations shows the third in place of the second.
    const bool shown[4] = { true, f.variables == 2 || (f.variables == 1 && f.steps == 0),
        f.steps >= 1 && f.variables >= 1, false };
    // Hidden letters become plain numbers: x + y with y = 5 is shown as x + 5. The fourth letter
    // is always hidden.
    for (int i = 1; i < valueCount; ++i) {
        if (!shown[i])
            e.substitute(symbols[i], values[i]);
    }
    e.transform(kEvaluateTidyMode, nullptr);

    bool refused = !evaluated || !answer.isValid() || answer.maxDecimalPlaces() > 2 || !std::isfinite(x)
        || x >= static_cast<double>(INT_MAX) || x <= static_cast<double>(INT_MIN);
    if (!refused) {
        const double whole = std::trunc(x);
        // The limits apply to the truncated value, so -5.9 passes and -6 does not. Anything closer
        // to 0 than 0.1 is refused, which rules out 0 itself.
        refused = whole > answerBound || whole < -5 || std::fabs(x) < 0.1 || (f.positiveAnswers && x < 0)
            || (f.integerAnswers && !answer.isInteger());
    }
    // Keeps fractions small, so 7/9 passes and 7/10 does not; a numerator of 50 is also too large.
    // The test uses a copy, leaving the answer in its display form.
    if (!refused && f.numberFormat != 1) {
        MExpression factored(answer);
        factored.transform(kEvaluateFactorMode, nullptr);
        MExpression top;
        MExpression bottom;
        if (factored.isFractionOfConstants() && factored.numerator(top) && factored.denominator(bottom))
            refused = expressionAtLeast(bottom, MExpression(10)) || expressionAtLeast(top, MExpression(50));
    }
    if (refused) {
        requestRestart();
        return;
    }

    // The given values are not part of the hash, so x + 5 with a different x has the same
    // signature.
    m_signatureInts = { static_cast<qint32>(MExpression::hash(e)), 0, 0, 0, 0, 0 };
    if (repeatsHeldQuestion()) {
        requestRestart();
        return;
    }
    m_answerContent = MMathList(MMathObject(answer));
    m_questionContent.clear();
    m_questionContent.append(MMathObject(e));
    m_questionContent.append(MMathObject("; use "));
    // Counts the letters still to be listed, which picks the separator: three give "a = 2, b = 3,
    // and c = 4", and two are also joined by ", and ".
    int remaining = e.countVariables(true, true);
    for (int i = 0; i < 3; ++i) {
        if (!e.hasVariable(symbols[i]))
            continue;
        m_questionContent.append(MMathObject(MEquation(letters[i], values[i])));
        --remaining;
        if (i == 2)
            break;
        if (remaining == 1)
            m_questionContent.append(MMathObject(", and "));
        else if (remaining > 1)
            m_questionContent.append(MMathObject(", "));
    }
    answerExpression = answer;
    reciprocalOffered = false;
    questionDivides = e.containsKind(MExpression::Quotient);
    if (!answerOnly)
        setStandardSpaceAfter();
}

MMathList MEvaluatingSimpleExpressionsGenerator::makeWrongAnswer()
{
    // Where the expression divides, a fraction's first wrong choice is its reciprocal, the
    // quotient taken the wrong way round: moved by whole numbers alone, the key would be the
    // one choice that keeps the numerator the question's numbers give.
    double a = 0;
    // Both the answer and its reciprocal must be fractions: 3/4 offers 4/3, but 1/4 would offer
    // the whole number 4 and is skipped. The flag set below limits this to one choice per
    // question.
    if (!reciprocalOffered && questionDivides && fields.numberFormat != 1 && answerExpression.evaluate(a, 0, 0.0)
        && std::fabs(a) > 0 && a != std::round(a) && 1 / a != std::round(1 / a)) {
        reciprocalOffered = true;
        MExpression wrong;
        MExpression::makeQuotient(MExpression(1), wrong, answerExpression);
        wrong.transform(kEvaluateExpandMode, nullptr);
        if (!fields.positiveAnswers || a > 0) {
            if (fields.numberFormat == 2)
                MExpression::toMixedNumbersRandomly(wrong, 100);
            return MMathList(MMathObject(wrong));
        }
    }
    for (int draw = 0; draw < kEvaluateRedraws; ++draw) {
        // Adding k and then taking away 6 moves the answer by 1 to 6 either way; the disabled
        // option is the one that would give the answer back. From 3/4, k = 8 gives 2 3/4.
        const int k = randomEnabledOption13(true, true, true, true, true, true, false, true, true, true, true, true, true);
        MExpression moved;
        MExpression::makeSum(answerExpression, moved, MExpression(k));
        MExpression wrong;
        moved.difference(wrong, MExpression(6));
        wrong.transform(kEvaluateExpandMode, nullptr);
        double w = 0;
        // With positive answers only, moves below 0 are drawn again, though 0 itself is allowed.
        if (fields.positiveAnswers && (!wrong.evaluate(w, 0, 0.0) || w < 0))
            continue;
        if (fields.numberFormat == 2)
            MExpression::toMixedNumbersRandomly(wrong, 100);
        return MMathList(MMathObject(wrong));
    }
    requestRestart();
    return {};
}

void MEvaluatingSimpleExpressionsGenerator::setDirections()
{
    setDescription("Evaluating Algebraic Expressions");
    setGeneratedDirections(CString(fields.variables == 0 ? "Evaluate each using the given value."
                                                         : "Evaluate each using the given values."));
}
