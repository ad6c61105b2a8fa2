#include "generators/percents/MPercentsFindingEquivalentFractionGenerator.h"

#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MShape.h"
#include "generators/percents/PercentTopicSteps.h"
#include "kit/diagrams/DiagramPairs.h"
#include "kit/values/DrawLimit.h"
#include "kit/words/WordProblemTexts.h"
#include "math/objects/MMathObject.h"

#include <cmath>

ZV_IMPLEMENT_SERIAL(MPercentsFindingEquivalentFractionGenerator, "CObject", 1)

namespace {

// The base fraction v/u of a question, kept in whole numbers: the part in hundredths and the
// percent in tenths, so that every value below is the exact decimal it reads as.
struct EquivalentPercentBase
{
    int whole = 0;
    int partHundredths = 0;
    int percentTenths = 0;
};

// u from 9 to 99 and a part v below u (hundredths of it below 1%, u more above 100%), drawn
// again until u divides 100 and v/u is a whole percent (a tenth of one below 1%). False at
// the draw cap.
bool drawEquivalentPercentBase(int percentRange, EquivalentPercentBase& base)
{
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        const int u = randomInt(9, 99);
        const int k = randomInt(1, u - 1);
        if (100 % u != 0)
            continue;
        if (percentRange == PercentBelowOne) {
            // v = k/100, so the percent v/u × 100 is k/u.
            if (10 * k % u != 0)
                continue;
            base = { u, k, 10 * k / u };
            return true;
        }
        const int v = percentRange == PercentOneToHundred ? k : u + k;
        if (100 * v % u != 0)
            continue;
        base = { u, 100 * v, 1000 * v / u };
        return true;
    }
    return false;
}

// What the base is scaled by: 1 keeps a whole that divides 100; 100/u × (2 or 3) makes it 200
// or 300; 2 or 3 that leaves it no divisor of 100 gives the whole 30, 40, 60, 75 or 150. 0 at
// the draw cap.
int drawEquivalentPercentScale(int complexity, int u)
{
    switch (complexity) {
    case PercentDivideWhole: return 100 / u * randomInt(2, 3);
    case PercentDivideThenMultiplyWhole:
        for (int draw = 0; draw < kMaxKitDraws; ++draw) {
            const int f = randomInt(2, 3);
            if (100 % (u * f) != 0)
                return f;
        }
        return 0;
    default: return 1;
    }
}

// n/d as the number leaf of a double: a whole value is an integer constant, any other the
// decimal nearest it, which is the short decimal n/d reads as.
MExpression equivalentPercentNumber(qint64 n, qint64 d) { return MExpression(double(n) / double(d)); }

// An answer or a choice: the percent, then the sign as text.
MMathList equivalentPercentAnswer(const MExpression& percent)
{
    MMathList list { MMathObject(percent) };
    list.append(MMathObject("%"));
    return list;
}

} // namespace

MPercentsFindingEquivalentFractionGenerator::MPercentsFindingEquivalentFractionGenerator()
    : MTopicGenerator(kPercentsFindingEquivalentFractionTable, kKindCode, WrongAnswersFromBuilder)
{
}

void MPercentsFindingEquivalentFractionGenerator::buildQuestion(bool answerOnly)
{
    const int scenario = randomEnabledOption4(
        fields.scenarioJustNumbers, fields.scenarioMoney, fields.scenarioSurveys, fields.scenarioAttempts);
    EquivalentPercentBase base;
    if (!drawEquivalentPercentBase(fields.percentRange, base)) {
        requestRestart();
        return;
    }
    const int scale = drawEquivalentPercentScale(fields.complexity, base.whole);
    if (scale == 0) {
        requestRestart();
        return;
    }

    MExpression part = equivalentPercentNumber(qint64(scale) * base.partHundredths, 100);
    MExpression whole(scale * base.whole);
    MExpression percent = equivalentPercentNumber(base.percentTenths, 10);
    MExpression hundred(100);
    MExpression factor;
    MExpression::makeQuotient(hundred, factor, whole);
    factor.transform(600, nullptr);
    for (MExpression* value : { &part, &percent, &whole, &hundred })
        value->transform(601, nullptr);

    m_signatureInts = { qint32(MExpression::hash(part)), qint32(MExpression::hash(percent)),
        qint32(MExpression::hash(whole)), qint32(MExpression::hash(hundred)), fields.complexity, scenario };
    if (repeatsHeldQuestion()) {
        requestRestart();
        return;
    }

    CString unitSingular, unitPlural, text;
    if (!makePercentWordProblem(
            scenario, AskForPercent, part, percent, whole, hundred, unitSingular, unitPlural, text)) {
        requestRestart();
        return;
    }
    m_questionContent.setText(text, theGlobalObject.document().pageDrawingWidth(), nullptr);
    m_answerContent = equivalentPercentAnswer(percent);

    if (fields.provideEquation != PercentNoEquation) {
        const int mode = fields.provideEquation - 1;
        const CString none;
        MShape* work = nullptr;
        MShape* answer = nullptr;
        if (fields.complexity == PercentMultiplyWhole || fields.complexity == PercentDivideWhole)
            makeEquivalentFractionDiagrams(mode, part, whole, percent, hundred, none, none, none, none, factor,
                fields.complexity == PercentMultiplyWhole, "=", work, answer);
        else
            makeTwoStepEquivalentFractionDiagrams(
                mode, part, whole, percent, hundred, none, none, none, none, factor, "=", work, answer);
        m_current->setWorkShape(work);
        m_current->setAnswerShape(answer);
        m_current->setAlwaysShowWorkShape(1);
        m_current->setStillShowAnswerWithWorkShape(1);
    }
    lastPercent = percent;

    // The written percent needs its room even below a diagram.
    if (!answerOnly)
        setSpaceAfter(standardSpaceAfter(answerType() != 0, nullptr, m_answerContent));
}

MMathList MPercentsFindingEquivalentFractionGenerator::makeWrongAnswer()
{
    // Counted in tenths of a percent, so that 0.7 - 0.3 is 0.4 and not the double nearest it.
    double value = 0;
    if (!lastPercent.evaluate(value, 'x', 0)) {
        requestRestart();
        return {};
    }
    const qint64 tenths = std::llround(value * 10);
    const int step = fields.percentRange == PercentBelowOne ? 1 : 10;
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        MExpression candidate = equivalentPercentNumber(tenths + qint64(step) * drawPercentOffset(), 10);
        if (!wrongPercentFitsRange(candidate, fields.percentRange))
            continue;
        candidate.transform(600, nullptr);
        return equivalentPercentAnswer(candidate);
    }
    requestRestart();
    return {};
}

void MPercentsFindingEquivalentFractionGenerator::setDirections()
{
    setGeneratedDirections("Solve each problem.");
    setDescription("Finding Percents with Equivalent Fractions");
}
