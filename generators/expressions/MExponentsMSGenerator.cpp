/*
 * Builds questions on a single power, together with their answers and wrong choices, in five forms
 * chosen by the complexity setting. A build first fixes the number ranges, then draws base,
 * exponent and an equivalence flag, and hands the same three to the question and answer builders.
 * It keeps them afterwards, because a wrong choice is made by altering them and running the answer
 * builder again, which gives it the same layout as the right answer. A failed base draw or a
 * repeated question asks for a restart before any content is set.
 */
#include "generators/expressions/MExponentsMSGenerator.h"

#include "core/util/RandomHelpers.h"
#include "math/objects/MMathObject.h"
#include "math/tree/ExpressionUtils.h"
#include "math/tree/MExpression.h"

#include <QtCore/QCoreApplication>

ZV_IMPLEMENT_SERIAL(MExponentsMSGenerator, "CObject", 1)

namespace {

// The factored simplification: a numeric expression becomes one reduced number.
constexpr int kPowerValueMode = 601;
// A fraction base whose numerator keeps dividing evenly is drawn again; each denominator has
// numerators that do not, so the cap is only a guard.
constexpr int kFractionBaseAttempts = 100;

// The signs are spelled as UTF-8 bytes and carry their own spaces, so list items need none. The
// space after the last escape also ends it: a hex digit there would be read as part of the escape.
const char* const kTimesText = " \xC3\x97 ";
const char* const kDividedText = " \xC3\xB7 ";

// The power stays as written, base with exponent; working it out is left to valueOf.
MMathObject powerItem(const MExpression& base, int exponent)
{
    MExpression power;
    MExpression::makePower(base, power, MExpression(exponent));
    return MMathObject(power);
}

// base × base × … with count factors (the base alone for one).
void appendRepeatedProduct(const MExpression& base, int count, MMathList& list)
{
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            list.append(MMathObject(kTimesText));
        list.append(MMathObject(base));
    }
}

} // namespace

MExponentsMSGenerator::MExponentsMSGenerator()
    : MTopicGenerator(kExponentsMSTable, kKindCode, WrongAnswersFromBuilder),
      questionBase(std::make_unique<MExpression>())
{
}

// Defined here because the header only forward declares MExpression, and unique_ptr needs the
// complete type to delete it.
MExponentsMSGenerator::~MExponentsMSGenerator() = default;

// Drawn exponents run from 0 to 9, so question texts stay inside the table and the fallback only
// guards the index.
const char* MExponentsMSGenerator::cardinalWord(int n)
{
    static const char* const words[] = { "zero", "one", "two", "three", "four", "five", "six", "seven", "eight",
        "nine" };
    return n >= 0 && n <= 9 ? words[n] : "ten";
}

const char* MExponentsMSGenerator::ordinalWord(int n)
{
    static const char* const words[] = { "zeroth", "first", "second", "third", "fourth", "fifth", "sixth",
        "seventh", "eighth", "ninth" };
    return n >= 0 && n <= 9 ? words[n] : "tenth";
}

// Draws whole bases from 2 to 5, or to 9 with wide ranges, and uses the same limits for both parts
// of a fraction. Decimals ignore the ranges and run from 1.1 to 9.9.
bool MExponentsMSGenerator::makeBase(MExpression& base) const
{
    const int high = wideRanges ? 9 : 5;
    if (fields.baseType == 0) {
        base = MExpression(randomInt(2, high));
        return true;
    }
    if (fields.baseType == 1 || fields.baseType == 2) {
        const MExpression denominator(randomInt(2, high));
        for (int attempt = 0; attempt < kFractionBaseAttempts; ++attempt) {
            MExpression::makeQuotient(MExpression(randomInt(2, high)), base, denominator);
            // Reducing has to come before the whole-number test: 8/4 becomes 2 and is drawn again,
            // while 6/4 becomes 3/2 and is kept.
            base.transform(kPowerValueMode, nullptr);
            if (!base.isInteger()) {
                if (fields.baseType == 1)
                    MExpression::toMixedNumbersRandomly(base, 100);
                return true;
            }
        }
        return false;
    }
    // Tenths start at 1, so a decimal base is never a whole number such as 3.0.
    const int tenths = randomInt(1, 9);
    const int ones = randomInt(1, 9);
    CString digits;
    digits.Format("%d.%d", ones, tenths);
    base = MExpression(digits);
    return true;
}

// With both allowances on, 0 comes up in 5 percent of draws and 1 in 5 percent of the remaining
// 95, about 4.75. Otherwise the exponent is 2 to 4, or 2 to 9 with wide ranges.
int MExponentsMSGenerator::makeExponent() const
{
    const int exponent = randomInt(2, wideRanges ? 9 : 4);
    if (fields.allowPowersOfZero && randomChance(5))
        return 0;
    if (fields.allowPowersOfOne && randomChance(5))
        return 1;
    return exponent;
}

MExpression MExponentsMSGenerator::valueOf(const MExpression& base, int exponent) const
{
    MExpression value;
    MExpression::makePower(base, value, MExpression(exponent));
    value.transform(kPowerValueMode, nullptr);
    if (fields.baseType == 1)
        MExpression::toMixedNumbersRandomly(value, 100);
    return value;
}

// Needs an exponent of at least 2, since the first form draws from 2 up to it. The rules ensure
// this by clearing the allowances for 0 and 1 in the equivalence form.
void MExponentsMSGenerator::makeEquivalentForm(const MExpression& base, int exponent, MMathList& list)
{
    // The third form splits the power into two powers with exponents of 2 or more, so it is
    // offered from exponent 4 on.
    const int form = randomInt(0, exponent < 4 ? 1 : 2);
    if (form == 0) {
        // Writes k factors out and leaves the rest as a power: exponent 5 with k 3 gives three
        // factors times the base squared. A rest of 1 is written as the bare base, and k equal to
        // the exponent leaves no rest.
        const int k = randomInt(2, exponent);
        appendRepeatedProduct(base, k, list);
        if (k != exponent) {
            list.append(MMathObject(kTimesText));
            if (exponent - k == 1)
                list.append(MMathObject(base));
            else
                list.append(powerItem(base, exponent - k));
        }
    } else if (form == 1) {
        // Divides a higher power by the excess, so exponent 3 may become the fourth power over the
        // base or the fifth over its square. Half the time this is a fraction, otherwise it is
        // written with the division sign.
        if (randomChance(50)) {
            const int extra = randomChance(50) ? 1 : 2;
            MExpression top;
            MExpression bottom;
            MExpression::makePower(base, top, MExpression(exponent + extra));
            if (extra == 1)
                bottom = base;
            else
                MExpression::makePower(base, bottom, MExpression(extra));
            MExpression quotient;
            MExpression::makeQuotient(top, quotient, bottom);
            list.append(MMathObject(quotient));
        } else if (randomChance(50)) {
            list.append(powerItem(base, exponent + 1));
            list.append(MMathObject(kDividedText));
            list.append(MMathObject(base));
        } else {
            list.append(powerItem(base, exponent + 2));
            list.append(MMathObject(kDividedText));
            list.append(powerItem(base, 2));
        }
    } else {
        // For exponent 5, k is 2 or 3 and the other part 3 or 2, so neither part falls to exponent
        // 1.
        const int k = randomInt(2, exponent - 2);
        list.append(powerItem(base, k));
        list.append(MMathObject(kTimesText));
        list.append(powerItem(base, exponent - k));
    }
}

MMathList MExponentsMSGenerator::makeQuestionList(const MExpression& base, int exponent, bool equivalent) const
{
    MMathList list;
    switch (fields.complexity) {
    case 0: {
        const MMathObject words(approximateValueText(base, 100));
        list.append(words);
        // Only 2 and 3 have these short names; the other half of the time they fall through to the
        // general wordings, as do all other exponents.
        if ((exponent == 2 || exponent == 3) && randomChance(50)) {
            list.append(MMathObject(exponent == 2 ? " squared" : " cubed"));
        } else if (randomChance(50)) {
            list.append(MMathObject(" raised to the power of "));
            list.append(MMathObject(cardinalWord(exponent)));
        } else {
            list.append(MMathObject(" to the "));
            list.append(MMathObject(ordinalWord(exponent)));
            list.append(MMathObject(" power"));
        }
        break;
    }
    case 1: appendRepeatedProduct(base, exponent, list); break;
    case 3: {
        int other = exponent;
        // For a pair that is not equivalent, the second expression is built from another exponent.
        // Exponents 2 and 3 move up to 3 and 4, because going down from 2 would give
        // makeEquivalentForm an exponent of 1.
        if (!equivalent)
            other = exponent <= 3 ? exponent + 1 : exponent - 1 + randomEnabledOption3(true, false, true);
        MMathList otherList;
        makeEquivalentForm(base, other, otherList);
        if (randomChance(50)) {
            list.append(powerItem(base, exponent));
            list.append(MMathObject(" and "));
            list.appendList(otherList);
        } else {
            list.appendList(otherList);
            list.append(MMathObject(" and "));
            list.append(powerItem(base, exponent));
        }
        break;
    }
    default: list.append(powerItem(base, exponent)); break;
    }
    return list;
}

MMathList MExponentsMSGenerator::makeAnswerList(const MExpression& base, int exponent, bool equivalent) const
{
    MMathList list;
    switch (fields.complexity) {
    case 0:
    case 1: list.append(powerItem(base, exponent)); break;
    case 2: appendRepeatedProduct(base, exponent, list); break;
    case 3: list.append(MMathObject(equivalent ? "Equivalent" : "Not equivalent")); break;
    // Returns at once because the value is already the whole answer; the step below would write it
    // a second time.
    default: list.append(MMathObject(valueOf(base, exponent))); return list;
    }
    // A pair judged not equivalent has no common value, so its answer stops at the verdict.
    if (fields.alsoEvaluate && (fields.complexity != 3 || equivalent)) {
        list.append(MMathObject(fields.complexity == 3 ? ", " : " = "));
        list.append(MMathObject(valueOf(base, exponent)));
    }
    return list;
}

void MExponentsMSGenerator::buildQuestion(bool answerOnly)
{
    // The equivalence form has just two possible verdicts, hence two choices.
    m_choiceCount = fields.complexity == 3 ? 2 : 5;
    // Must be set before makeBase and makeExponent, which read it. Where a value is asked for,
    // whole bases stop at 5 and exponents at 4, so the largest such value is 625; with wide ranges
    // it would be 9 to the ninth, 387420489.
    wideRanges = fields.complexity != 4 && !fields.alsoEvaluate;
    MExpression base;
    if (!makeBase(base)) {
        requestRestart();
        return;
    }
    const int exponent = makeExponent();
    const bool equivalent = randomChance(50);
    // The equivalence draw changes only the equivalence question; elsewhere the same power
    // with the other draw is the same question and must count as a repeat.
    m_signatureInts = { static_cast<qint32>(MExpression::hash(base)), exponent, fields.complexity + 1,
        fields.complexity == 3 && equivalent ? 1 : 0, 0, 0 };
    if (repeatsHeldQuestion()) {
        requestRestart();
        return;
    }
    m_questionContent = makeQuestionList(base, exponent, equivalent);
    m_answerContent = makeAnswerList(base, exponent, equivalent);
    *questionBase = base;
    questionExponent = exponent;
    questionEquivalent = equivalent;
    if (!answerOnly)
        setStandardSpaceAfter();
}

// Relies on the base, exponent and verdict kept by the last build. The equivalence form changes
// neither number and simply flips the verdict; the other forms alter the base, the exponent or
// both.
MMathList MExponentsMSGenerator::makeWrongAnswer()
{
    MExpression base(*questionBase);
    int exponent = questionExponent;
    if (fields.complexity != 3) {
        const int c = randomInt(2, wideRanges ? 9 : 6);
        // A fraction or decimal base is kept and only the exponent changes, since swapping the two
        // needs a whole base.
        if (fields.baseType != 0) {
            exponent = c;
        } else if (randomChance(33)) {
            // Swaps base and exponent, the mix-up of reading 2 to the fifth as 5 squared. This
            // takes about 33 percent of the draws, a new exponent about 22 and a new base the
            // remaining 45.
            int baseValue = 0;
            questionBase->asInteger(baseValue);
            base = MExpression(questionExponent);
            exponent = baseValue;
        } else if (randomChance(33)) {
            exponent = c;
        } else {
            base = MExpression(c);
        }
    }
    return makeAnswerList(base, exponent, !questionEquivalent);
}

// Clearing the evaluation comes first because the next build then uses wide ranges: exponents up
// to 9 instead of 4, and whole bases up to 9 instead of 5.
QString MExponentsMSGenerator::widerChoiceSetting() const
{
    // A power to evaluate keeps to small bases and exponents.
    if (fields.alsoEvaluate && fields.complexity != 4)
        return QCoreApplication::translate("MExponentsMSGenerator", "clear \"Also, evaluate\"");
    if (!fields.allowPowersOfZero || !fields.allowPowersOfOne)
        return QCoreApplication::translate("MExponentsMSGenerator", "allow powers of zero and one");
    return QCoreApplication::translate("MExponentsMSGenerator", "choose another base under \"Base\"");
}

void MExponentsMSGenerator::setDirections()
{
    setDescription("Numeric Expressions with Exponents");
    const bool evaluate = fields.alsoEvaluate != 0;
    CString text;
    switch (fields.complexity) {
    case 0: text = "Write each verbal expression as a numeric expression."; break;
    case 1: text = "Write each repeated multiplication as a power."; break;
    case 2: text = "Write each power as a repeated multiplication."; break;
    case 3:
        text = "Determine if the two expressions are equivalent.";
        if (evaluate)
            text += "  If the two expressions are equivalent, evaluate and write the answer.";
        setGeneratedDirections(text);
        return;
    default: setGeneratedDirections(CString("Evaluate.")); return;
    }
    // The equivalence and value forms have returned by now, so this sentence is added just to the
    // forms that rewrite an expression.
    if (evaluate)
        text += "  Then evaluate.";
    setGeneratedDirections(text);
}
