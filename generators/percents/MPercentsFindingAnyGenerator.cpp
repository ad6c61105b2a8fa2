#include "generators/percents/MPercentsFindingAnyGenerator.h"

#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MShape.h"
#include "generators/percents/PercentTopicSteps.h"
#include "kit/diagrams/DiagramPairs.h"
#include "kit/values/DrawLimit.h"
#include "kit/words/NumberTexts.h"
#include "kit/words/WordProblemTexts.h"
#include "math/objects/MMathObject.h"
#include "math/tree/ExpressionUtils.h"

#include <cmath>

ZV_IMPLEMENT_SERIAL(MPercentsFindingAnyGenerator, "CObject", 1)

namespace {

// The three numbers of a problem, each counted in hundredths: every value a problem gives or
// asks is a multiple of 0.01, so whole numbers carry the rounding and 0.1 + 0.2 stays 0.3.
struct FormulaPercentNumbers
{
    qint64 part = 0;
    qint64 percent = 0;
    qint64 whole = 0;
};

// n/d to the nearest whole, halves up (both positive).
qint64 nearestWhole(qint64 n, qint64 d) { return (2 * n + d) / (2 * d); }

// n/d hundredths rounded to the steps of the range (hundredths below 1%, else tenths), still
// counted in hundredths.
qint64 roundedHundredths(qint64 n, qint64 d, qint64 stepsPerUnit)
{
    return nearestWhole(n * stepsPerUnit, d * 100) * (100 / stepsPerUnit);
}

// A whole w from 9 to 99 and a part below it (in hundredths below 1%, w more above 100%),
// drawn again until the percent part/w × 100 is of the kind asked: whole, on the range's steps,
// or with more than four decimal places. Then both become tenths of themselves where the
// numbers are decimals, and for rounding the percent is rounded and the asked value worked out
// from the rounded percent. False at the draw cap (below 1% no percent is whole).
bool drawFormulaPercentNumbers(const PercentsFindingAnyFields& f, FormulaPercentNumbers& out)
{
    const qint64 steps = f.percentRange == PercentBelowOne ? 100 : 10;
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        const qint64 w = randomInt(9, 99);
        const qint64 k = randomInt(1, int(w) - 1);
        // The part in hundredths, so that the percent is part / w.
        const qint64 part = f.percentRange == PercentBelowOne ? k
            : f.percentRange == PercentOneToHundred           ? 100 * k
                                                              : 100 * (k + w);
        const bool fits = f.numberKind == PercentIntegersOnly ? part % w == 0
            : f.numberKind == PercentSomeDecimals             ? part * steps % w == 0
                                                              : part * 10000 % w != 0;
        if (!fits)
            continue;

        const bool tenths = f.percentRange != PercentBelowOne
            && (f.numberKind == PercentSomeDecimals || (f.numberKind == PercentDecimalsRounded && randomChance(50)));
        out.part = tenths ? part / 10 : part;
        out.whole = tenths ? 10 * w : 100 * w;
        if (f.numberKind != PercentDecimalsRounded) {
            out.percent = 100 * part / w;
            return true;
        }
        out.percent = roundedHundredths(100 * part, w, steps);
        if (f.complexity == PercentAskedPart)
            out.part = roundedHundredths(out.percent * out.whole, 10000, steps);
        else if (f.complexity == PercentAskedWhole)
            out.whole = roundedHundredths(10000 * out.part, out.percent, steps);
        return true;
    }
    return false;
}

// Hundredths as the number leaf they read as: an integer constant when whole, else the short
// decimal.
MExpression hundredthsNumber(qint64 hundredths) { return MExpression(double(hundredths) / 100.0); }

} // namespace

MPercentsFindingAnyGenerator::MPercentsFindingAnyGenerator()
    : MTopicGenerator(kPercentsFindingAnyTable, kKindCode, WrongAnswersFromBuilder)
{
}

void MPercentsFindingAnyGenerator::buildQuestion(bool answerOnly)
{
    if (!buildProblem()) {
        requestRestart();
        return;
    }
    // The written answer needs its room even below an equation.
    if (!answerOnly)
        setSpaceAfter(standardSpaceAfter(answerType() != 0, nullptr, m_answerContent));
}

bool MPercentsFindingAnyGenerator::buildProblem()
{
    const int scenario = randomEnabledOption4(
        fields.scenarioJustNumbers, fields.scenarioMoney, fields.scenarioSurveys, fields.scenarioAttempts);
    FormulaPercentNumbers numbers;
    if (!drawFormulaPercentNumbers(fields, numbers))
        return false;

    MExpression part = hundredthsNumber(numbers.part);
    MExpression percent = hundredthsNumber(numbers.percent);
    MExpression whole = hundredthsNumber(numbers.whole);
    MExpression hundred(100);
    for (MExpression* value : { &part, &percent, &whole, &hundred })
        value->transform(601, nullptr);

    m_signatureInts = { qint32(MExpression::hash(part)), qint32(MExpression::hash(percent)),
        qint32(MExpression::hash(whole)), qint32(MExpression::hash(hundred)), fields.complexity, scenario };
    if (repeatsHeldQuestion())
        return false;

    CString singular, plural, text;
    if (!makePercentWordProblem(scenario, fields.complexity, part, percent, whole, hundred, singular, plural, text))
        return false;
    m_questionContent.setText(text, theGlobalObject.document().pageDrawingWidth(), nullptr);
    m_answerContent = makeAnswerList(part, percent, whole, singular, plural);

    if (fields.provideEquation != PercentNoEquation) {
        // amount × (numerator over denominator) = result, the kit's values 3 × (2 over 1) = 4,
        // by what is asked: 100 × part / whole = percent, whole × percent / 100 = part,
        // part × 100 / percent = whole.
        const MExpression* const byAsked[3][4] = { { &whole, &part, &hundred, &percent },
            { &hundred, &percent, &whole, &part }, { &percent, &hundred, &part, &whole } };
        const MExpression* const* values = byAsked[fields.complexity];
        const CString none;
        const CString resultLabel = fields.complexity == PercentAskedPercent ? CString("%") : none;
        const CString relation = fields.numberKind == PercentDecimalsRounded ? "\xE2\x89\x88" : "=";
        MShape* work = nullptr;
        MShape* answer = nullptr;
        makeUnitConversionDiagrams(fields.provideEquation - 1, *values[0], *values[1], *values[2], *values[3], none,
            none, none, resultLabel, relation, work, answer);
        m_current->setWorkShape(work);
        m_current->setAnswerShape(answer);
        m_current->setAlwaysShowWorkShape(1);
        m_current->setStillShowAnswerWithWorkShape(1);
    }

    keptPart = part;
    keptPercent = percent;
    keptWhole = whole;
    unitSingular = singular;
    unitPlural = plural;
    return true;
}

MMathList MPercentsFindingAnyGenerator::makeAnswerList(const MExpression& part, const MExpression& percent,
    const MExpression& whole, const CString& singular, const CString& plural) const
{
    // A rounded value always shows the places it was rounded to, 12.0 included.
    const auto value = [this](const MExpression& v) {
        if (fields.numberKind != PercentDecimalsRounded)
            return MMathObject(v);
        return MMathObject(decimalText(v, fields.percentRange == PercentBelowOne ? 2 : 1));
    };
    const bool askedPercent = fields.complexity == PercentAskedPercent;
    return percentProblemAnswer(askedPercent,
        askedPercent ? percent : fields.complexity == PercentAskedPart ? part : whole, singular, plural, value);
}

MMathList MPercentsFindingAnyGenerator::makeWrongAnswer()
{
    // Every value lies on the hundredths; the nudge works in doubles, whose 0.28 - 0.3 is no
    // short decimal, so each result is put back on them.
    const auto nudged = [](const MExpression& value, qint64& hundredths) {
        MExpression moved = value;
        moved.perturbByPercent(10, 5, 40, true);
        double v = 0;
        if (!moved.evaluate(v, 'x', 0))
            return false;
        hundredths = std::llround(v * 100);
        return true;
    };
    qint64 wholeHundredths = 0, partHundredths = 0;
    if (!nudged(keptWhole, wholeHundredths)) {
        requestRestart();
        return {};
    }
    // An unchanged copy passes, so the draw ends at once more often than not.
    bool partFits = false;
    for (int draw = 0; draw < kMaxKitDraws && !partFits; ++draw)
        partFits = nudged(keptPart, partHundredths) && partHundredths != 0
            && (fields.percentRange != PercentBelowOne || partHundredths < 100);

    // Counted in hundredths, so that 0.26 - 0.2 is 0.06 and not the double nearest it.
    double percent = 0;
    if (!partFits || !keptPercent.evaluate(percent, 'x', 0)) {
        requestRestart();
        return {};
    }
    const qint64 percentHundredths = std::llround(percent * 100);
    const qint64 step = fields.percentRange != PercentBelowOne ? 100
        : fields.numberKind == PercentDecimalsRounded         ? 1
                                                              : 10;
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        MExpression wrongPercent = hundredthsNumber(percentHundredths + step * drawPercentOffset());
        if (!wrongPercentFitsRange(wrongPercent, fields.percentRange))
            continue;
        wrongPercent.transform(600, nullptr);
        MExpression wrongPart = hundredthsNumber(partHundredths);
        MExpression wrongWhole = hundredthsNumber(wholeHundredths);
        wrongPart.transform(601, nullptr);
        wrongWhole.transform(601, nullptr);
        return makeAnswerList(wrongPart, wrongPercent, wrongWhole, unitSingular, unitPlural);
    }
    requestRestart();
    return {};
}

void MPercentsFindingAnyGenerator::setDirections()
{
    CString directions("Solve each problem.");
    if (fields.numberKind == PercentDecimalsRounded) {
        directions += "  Round your answers to the nearest";
        directions += fields.percentRange != PercentBelowOne ? " tenth" : " hundredth";
        if (fields.complexity == PercentAskedPercent)
            directions += " percent";
        directions += ".";
    }
    setGeneratedDirections(directions);
    setDescription("Solving Percent Problems with Formulas");
}
