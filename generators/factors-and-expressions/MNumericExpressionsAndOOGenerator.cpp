#include "generators/factors-and-expressions/MNumericExpressionsAndOOGenerator.h"

#include "core/model/CString.h"
#include "core/util/RandomHelpers.h"
#include "generators/factors-and-expressions/OrderOfOperationsBuilder.h"
#include "math/objects/MMathObject.h"

ZV_IMPLEMENT_SERIAL(MNumericExpressionsAndOOGenerator, "CObject", 1)

namespace {

constexpr int kNumericExpressionsExpandMode = 600;
// Expressions drawn for one question before the frame is asked to start it again: small
// answers of many operations take many draws, and a setting that admits hardly any must
// still end.
constexpr int kNumericExpressionsPasses = 400;
// Draws of one wrong answer; at least six of the twelve candidates always pass.
constexpr int kNumericExpressionsWrongDraws = 1000;

} // namespace

MNumericExpressionsAndOOGenerator::MNumericExpressionsAndOOGenerator()
    : MTopicGenerator(kNumericExpressionsAndOOTable, kKindCode, WrongAnswersFromBuilder)
    , m_answer(0)
{
}

void MNumericExpressionsAndOOGenerator::buildQuestion(bool answerOnly)
{
    const NumericExpressionsAndOOFields f = fields;
    const int operations = f.steps + 2;
    // The manner is drawn once a question: every pass below keeps it.
    const bool nested = f.parens == 0 ? false : f.parens == 1 ? !randomChance(50) : true;
    OrderOfOperationsBuilder builder(f);
    MExpression e;
    MExpression answer;
    bool accepted = false;
    for (int pass = 0; pass < kNumericExpressionsPasses && !accepted; ++pass) {
        OrderOpsFraction value;
        e = nested ? builder.buildNestedExpression(operations, f.exponents, f.moreDivision, f.integerAnswer, value)
                   : builder.buildFlatExpression(operations, f.exponents, f.moreDivision, f.integerAnswer, value);
        // A nested build that gave up makes the whole question void.
        if (builder.restartRequested())
            break;
        // Most draws miss the answers allowed; the builder's own value tells without the
        // engine, which then works out the answer shown and must agree.
        if (builder.isValueRejected(f.integerAnswer, f.positiveAnswers, value))
            continue;
        e.setPrintStyle(f.divisionNotation == 0 ? MExpression::QuotientStacked : MExpression::QuotientInline, false);
        e.setPrintStyle(f.multiplication == 0 ? MExpression::ProductCross : MExpression::ProductDot, false);
        // A question the set already holds is refused before any more work goes into it.
        m_signatureInts = { static_cast<qint32>(MExpression::hash(e)), 0, 0, 0, 0, 0 };
        if (repeatsHeldQuestion()) {
            requestRestart();
            return;
        }
        answer = e;
        answer.setPrintStyle(MExpression::QuotientStacked, false);
        answer.transform(kNumericExpressionsExpandMode, nullptr);
        accepted = !builder.isAnswerRejected(f.integerAnswer, f.positiveAnswers, answer);
    }
    if (!accepted) {
        requestRestart();
        return;
    }

    m_questionContent = MMathList(MMathObject(e));
    m_answerContent = MMathList(MMathObject(answer));
    m_answer = answer;
    if (!answerOnly)
        setStandardSpaceAfter();
}

MMathList MNumericExpressionsAndOOGenerator::makeWrongAnswer()
{
    // The answer moved by 1 to 6 either way; never 0 and, with positive answers, never
    // below 0.1.
    for (int draw = 0; draw < kNumericExpressionsWrongDraws; ++draw) {
        const int k = randomEnabledOption13(true, true, true, true, true, true, false, true, true, true, true, true, true);
        MExpression moved;
        MExpression::makeSum(m_answer, moved, MExpression(k));
        MExpression wrong;
        moved.difference(wrong, MExpression(6));
        wrong.transform(kNumericExpressionsExpandMode, nullptr);
        double w = 0;
        if (!wrong.evaluate(w, 0, 0.0) || MExpression::isEqual(wrong, MExpression::zero()))
            continue;
        if (fields.positiveAnswers && w < 0.1)
            continue;
        return MMathList(MMathObject(wrong));
    }
    requestRestart();
    return {};
}

void MNumericExpressionsAndOOGenerator::setDirections()
{
    setDescription("Numeric Expressions and the Order of Operations");
    setGeneratedDirections(CString("Evaluate each expression."));
}
