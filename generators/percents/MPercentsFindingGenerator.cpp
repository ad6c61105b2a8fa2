/*
 * Builds percent problems from a drawn table row and a drawn value per step, so that part, percent
 * and whole agree by construction. buildQuestion lets buildProblem draw the numbers, drop repeats,
 * write question and answer and attach a diagram; a repeat or a failed wording requests a restart
 * and leaves early. A finished problem keeps its values and unit words in members, and
 * makeWrongAnswer moves those values, so it needs a completed build before it. Right and wrong
 * answers both go through makeAnswerList and therefore take the same form.
 */
#include "generators/percents/MPercentsFindingGenerator.h"

#include "core/util/MGlobalObject.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MShape.h"
#include "generators/percents/PercentTopicSteps.h"
#include "generators/ratios/RatioTopicSteps.h"
#include "kit/diagrams/DiagramPairs.h"
#include "kit/values/DrawLimit.h"
#include "kit/words/NumberTexts.h"
#include "kit/words/WordProblemTexts.h"
#include "math/objects/MMathObject.h"
#include "math/tree/ExpressionUtils.h"

#include <cmath>
#include <memory>

ZV_IMPLEMENT_SERIAL(MPercentsFindingGenerator, "CObject", 1)

namespace {

// One row of the percent table: the percent of one step, the steps of the part and the
// steps of the whole (step × whole steps = 100).
struct PercentSteps
{
    // For example { 20, 3, 5 } is 60%: three steps of 20% make the part, and five of them make
    // 100%. A new row must keep step × wholeSteps at 100, or the percent would no longer match
    // part/whole.
    int step;
    int partSteps;
    int wholeSteps;
};

// Rows 0-3 the benchmark percents, 4-10 multiples below 100%, 11-17 multiples above.
constexpr PercentSteps kPercentRows[] = { { 10, 1, 10 }, { 20, 1, 5 }, { 25, 1, 4 }, { 50, 1, 2 }, { 10, 3, 10 },
    { 20, 2, 5 }, { 20, 3, 5 }, { 10, 7, 10 }, { 25, 3, 4 }, { 20, 4, 5 }, { 10, 9, 10 }, { 10, 11, 10 },
    { 20, 6, 5 }, { 25, 5, 4 }, { 20, 7, 5 }, { 50, 3, 2 }, { 20, 8, 5 }, { 25, 7, 4 } };

// The six scenarios of the dialog, in its order.
enum FindingScenario : int
{
    // buildProblem reads the result of randomEnabledOption6 as one of these codes, so they must
    // keep the order of the arguments passed there.
    ScenarioIntegers = 0,
    ScenarioDecimals = 1,
    ScenarioDollars = 2,
    ScenarioCents = 3,
    ScenarioSurveys = 4,
    ScenarioAttempts = 5
};

// The word-problem context of a scenario (makePercentWordProblem).
int percentContextOf(int scenario)
{
    // Dollars and cents share one context because they differ only in the step value drawn; both
    // kinds of bare numbers take the default.
    switch (scenario) {
    case ScenarioDollars:
    case ScenarioCents: return PercentPrices;
    case ScenarioSurveys: return PercentSurveys;
    case ScenarioAttempts: return PercentSports;
    default: return PercentPlain;
    }
}

const PercentSteps& drawPercentRow(int percentKind)
{
    // The bounds are row indices of kPercentRows, so a row added or moved there shifts them. The
    // returned reference stays valid because the table has static storage.
    switch (percentKind) {
    case PercentsBenchmark: return kPercentRows[randomInt(0, 3, false)];
    case PercentsMultiplesBelowHundred: return kPercentRows[randomInt(4, 10, false)];
    default: return kPercentRows[randomInt(11, 17, false)];
    }
}

// The value of one step: 2 to 9, or a tenth of it for cents (and half the bare decimals),
// a hundredth of it for the other bare decimals.
MExpression drawStepValue(int scenario)
{
    // A drawn 7 becomes 0.7 for cents, 0.7 or 0.07 for bare decimals, and stays 7 in the other
    // scenarios.
    const int k = randomInt(2, 9, false);
    if (scenario == ScenarioCents || (scenario == ScenarioDecimals && randomChance(50)))
        return MExpression(roundToFraction(k / 10.0, 10));
    if (scenario == ScenarioDecimals)
        return MExpression(roundToFraction(k / 100.0, 100));
    MExpression u;
    MExpression::makeProduct(MExpression(1), u, MExpression(k));
    u.transform(600, nullptr);
    return u;
}

// a × b in factored simplified form.
MExpression simplifiedProduct(const MExpression& a, int b)
{
    MExpression product;
    MExpression::makeProduct(a, product, MExpression(b));
    product.transform(601, nullptr);
    return product;
}

// The box label of a tape: money as its amount without the dollar sign, else the value.
MMathList tapeBoxLabel(const MExpression& stepValue, bool money)
{
    if (!money)
        return MMathList(MMathObject(stepValue));
    CString amount = formatMoney(stepValue);
    amount.Remove('$');
    return MMathList(MMathObject(amount));
}

// A value moved by perturbNumbers, which adds in doubles: brought back to the hundredths every
// value of this topic is made of, so that 0.3 + 1.7 is the whole 2 (and $2, not $2.00).
void snapToHundredths(MExpression& value)
{
    double v = 0;
    // The product is rounded to an integer before the division, so 2.0999999 becomes 210 and then
    // 2.1. A value that cannot be evaluated is left as it was.
    if (value.evaluate(v, 0, 0.0))
        value = MExpression(double(std::llround(v * 100)) / 100);
}

} // namespace

MPercentsFindingGenerator::MPercentsFindingGenerator()
    : MTopicGenerator(kPercentsFindingTable, kKindCode, WrongAnswersFromBuilder)
{
}

void MPercentsFindingGenerator::buildQuestion(bool answerOnly)
{
    // buildProblem may return early with a restart requested; the test below then skips the
    // spacing, since no finished answer is there to make room for.
    buildProblem();
    // The written answer needs its room even beside a diagram.
    if (!answerOnly && !restartRequested())
        setSpaceAfter(standardSpaceAfter(answerType() != 0, nullptr, m_answerContent));
}

void MPercentsFindingGenerator::buildProblem()
{
    const PercentsFindingFields& f = fields;
    const int scenario = randomEnabledOption6(f.scenarioJustNumbers, f.scenarioJustNumbersDecimals, f.scenarioMoney,
        f.scenarioMoneyDecimals, f.scenarioSurveys, f.scenarioAttempts);
    const int context = percentContextOf(scenario);
    const PercentSteps& row = drawPercentRow(f.percentKind);
    const MExpression stepValue = drawStepValue(scenario);

    // With the row { 20, 3, 5 } and a step value of 7 the part is 21, the percent 60, the whole 35
    // and the hundred 100, and 21/35 is indeed 60%. Sharing one step value between part and whole
    // is what keeps the ratio exact.
    const MExpression part = simplifiedProduct(stepValue, row.partSteps);
    const MExpression percent = simplifiedProduct(MExpression(row.step), row.partSteps);
    const MExpression whole = simplifiedProduct(stepValue, row.wholeSteps);
    const MExpression hundred = simplifiedProduct(MExpression(row.step), row.wholeSteps);

    // The four quantities, the diagram kind and the context identify the problem, and they are set
    // ahead of the test for repeats.
    m_signatureInts = { qint32(MExpression::hash(part)), qint32(MExpression::hash(percent)),
        qint32(MExpression::hash(whole)), qint32(MExpression::hash(hundred)), f.representation, context };
    // A set holds few different problems: a repeat is dropped before its words and figures.
    if (repeatsHeldQuestion()) {
        requestRestart();
        return;
    }

    CString singular, plural, text;
    // The call also fills in the unit words, which the answer, the diagram and later the wrong
    // answers depend on, so it comes before them.
    if (!makePercentWordProblem(context, f.complexity, part, percent, whole, hundred, singular, plural, text)) {
        requestRestart();
        return;
    }
    m_questionContent.setText(text, theGlobalObject.document().pageDrawingWidth(), nullptr);
    m_answerContent = makeAnswerList(part, percent, whole, singular, plural);

    if (f.representation != PercentsNoDiagram) {
        // Money is recognised by the unit word that the word problem handed back, so this text
        // must match the one used there.
        const bool money = plural == "dollars";
        MShape* work = nullptr;
        MShape* answer = nullptr;
        if (f.representation == PercentsDoubleNumberLine) {
            makeDoubleNumberLineDiagrams(f.provideMode, row.partSteps, row.wholeSteps, stepValue,
                MExpression(row.step), plural.IsEmpty() ? CString("number") : plural, CString("percent"), money, true,
                true, true, false, work, answer);
        } else {
            // One box stands for one step in both tapes, so they share a label and differ only in
            // their number of boxes: 3 and 5 in the example of 60%.
            const MMathList label = tapeBoxLabel(stepValue, money);
            makeRatioTapeDiagrams(true, false, true, true, 0, f.provideMode, label, label, MExpression(row.partSteps),
                MExpression(row.wholeSteps), CString(), CString(), work, answer);
        }
        // The diagram makers hand back raw pointers, and ownership passes to unique_ptr here. A
        // shape that was not made is still null from its initialisation and travels as an empty
        // pointer.
        placeRatioRepresentation(*m_current, m_questionContent, f.provideMode, std::unique_ptr<MShape>(work),
            std::unique_ptr<MShape>(answer));
    }

    // The values are kept only once the problem is complete, so a build that was cut short does
    // not overwrite them.
    lastPart = part;
    lastPercent = percent;
    lastWhole = whole;
    unitSingular = singular;
    unitPlural = plural;
}

MMathList MPercentsFindingGenerator::makeAnswerList(const MExpression& part, const MExpression& percent,
    const MExpression& whole, const CString& singular, const CString& plural) const
{
    // Just one of the three values is used: the percent, the part, or the whole for the remaining
    // code. The flag goes along so that the percent is written as a percent and not as a count
    // with a unit.
    const bool askedPercent = fields.complexity == AskForPercent;
    return percentProblemAnswer(askedPercent, askedPercent ? percent : fields.complexity == AskForPart ? part : whole,
        singular, plural, [](const MExpression& v) { return MMathObject(v); });
}

MMathList MPercentsFindingGenerator::makeWrongAnswer()
{
    MExpression wrongPart;
    bool partDrawn = false;
    // Each draw starts again from the true part, so the changes do not pile up over the retries. A
    // part of 0 is refused, and the cap ends the loop if no draw succeeds.
    for (int draw = 0; draw < kMaxKitDraws && !partDrawn; ++draw) {
        wrongPart = lastPart;
        wrongPart.perturbNumbers(10, 40, true, false);
        snapToHundredths(wrongPart);
        partDrawn = !MExpression::isEqual(wrongPart, MExpression(0));
    }
    MExpression wrongWhole = lastWhole;
    wrongWhole.perturbNumbers(10, 40, true, false);
    snapToHundredths(wrongWhole);

    // Above 100% a wrong percent may fall below 100, never on it.
    const int range = fields.percentKind == PercentsMultiplesAboveHundred ? PercentAboveHundred : PercentOneToHundred;
    MExpression wrongPercent;
    bool percentDrawn = false;
    for (int draw = 0; draw < kMaxKitDraws && !percentDrawn; ++draw) {
        // Offsets are taken in fives so that a wrong percent looks like the right ones: from 60%,
        // an offset of 2 gives 70%. Each retry starts from the true percent.
        MExpression::makeSum(lastPercent, wrongPercent, MExpression(5 * drawPercentOffset()));
        wrongPercent.transform(600, nullptr);
        percentDrawn = wrongPercentFitsRange(wrongPercent, range);
    }
    // Both draws must have succeeded whichever value is asked for; otherwise the empty list goes
    // back together with a request for a restart.
    if (!partDrawn || !percentDrawn) {
        requestRestart();
        return {};
    }
    return makeAnswerList(wrongPart, wrongPercent, wrongWhole, unitSingular, unitPlural);
}

void MPercentsFindingGenerator::setDirections()
{
    const PercentsFindingFields& f = fields;
    CString action, note;
    if (f.representation == PercentsDoubleNumberLine) {
        if (f.provideMode == ProvideNothing)
            action = "sketch a double number line";
        else if (f.provideMode == ProvideWorkArea)
            action = "complete the double number line";
        else
            note = "A double number line is provided.";
    } else if (f.representation == PercentsTapeDiagram) {
        if (f.provideMode == ProvideNothing)
            action = "sketch a tape diagram";
        else if (f.provideMode == ProvideWorkArea)
            action = "complete the tape diagram";
        else
            note = "A tape diagram is provided.";
    }
    // This condition has to mirror the branches above: action is filled exactly when a diagram is
    // chosen and not fully provided, and note only when it is. Without a diagram both stay empty
    // and the plain sentence is used.
    if (f.provideMode != ProvideFullRepresentation && f.representation != PercentsNoDiagram)
        setGeneratedDirections(CString("For each problem, ") + action + " and then solve the problem.");
    else if (note.IsEmpty())
        setGeneratedDirections("Solve each problem.");
    else
        setGeneratedDirections(CString("Solve each problem.  ") + note);
    setDescription("Solving Percent Problems with Diagrams");
}
