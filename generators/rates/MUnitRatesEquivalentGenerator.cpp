/*
 * Builds word problems about one rate and their right and wrong answers. A build draws a unit pair
 * of 1 for q and scales it by one multiplier into the given pair and by another into the asked
 * pair. The question sentence is written first, because it also picks the unit names and records
 * which quantity is asked for, and the answer text and the drawing read both. An unusable draw
 * asks for a restart and leaves the build early. Wrong answers are made afterwards from the pair,
 * multipliers and units kept from the last build.
 */
#include "generators/rates/MUnitRatesEquivalentGenerator.h"

#include "core/util/IntegerUtils.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MFixedCharacterGrid.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "generators/decimal-division/DecimalDivisionSteps.h"
#include "generators/ratios/RatioTopicSteps.h"
#include "kit/diagrams/DiagramPairs.h"
#include "kit/diagrams/MDiagramMaker.h"
#include "kit/values/DrawLimit.h"
#include "kit/words/WordProblemTexts.h"
#include "kit/words/WordProblemVocabulary.h"
#include "math/objects/MMathObject.h"
#include "math/tree/ExpressionUtils.h"

#include <cmath>
#include <memory>
#include <utility>

ZV_IMPLEMENT_SERIAL(MUnitRatesEquivalentGenerator, "CObject", 1)

namespace {

// The wrap width of a number in an answer, in twips.
constexpr int kUnitRatesAnswerWrapWidth = 8640;

// The parameter is taken by value, so the transform works on a copy and the caller's expression
// keeps its form.
MExpression unitRatesSimplified(MExpression value)
{
    value.transform(601, nullptr);
    return value;
}

MExpression unitRatesTimes(const MExpression& value, int factor)
{
    MExpression product;
    MExpression::makeProduct(value, product, MExpression(factor));
    return unitRatesSimplified(product);
}

// The callers here pass odd numerators over 2 or 4, so the fractions are already in lowest terms.
MExpression unitRatesFraction(int numerator, int denominator)
{
    MExpression quotient;
    MExpression::makeQuotient(MExpression(numerator), quotient, MExpression(denominator));
    return unitRatesSimplified(quotient);
}

// The unit pair 1 for q, q from 2 to 10: whole, or as fractions a half, a quarter or three
// quarters, or q and a half or a quarter (just below 10 rather than above); as decimals
// tenths, or q and some tenths.
void pickBaseRate(qint32 numbers, MExpression& first, MExpression& second)
{
    const int q = randomInt(2, 10);
    first = MExpression(1);
    second = MExpression(q);
    if (numbers == UnitRatesFractions) {
        // A quarter of the draws give a rate below 1. The nested chances share it out nearly
        // evenly: 33 in 100 for a half, then half of the remaining 67 for each of the other two.
        if (randomChance(25)) {
            second = randomChance(33) ? unitRatesFraction(1, 2)
                : randomChance(50)    ? unitRatesFraction(1, 4)
                                      : unitRatesFraction(3, 4);
        } else {
            // Only positions 2 and 4 are enabled, so the position drawn doubles as the
            // denominator.
            const int d = randomEnabledOption5(false, false, true, false, true) == 2 ? 2 : 4;
            // With d = 4, q = 3 gives 13/4, that is 3 and a quarter, while q = 10 gives 39/4, a
            // quarter short of 10. The rate therefore stays below 10 and is not whole.
            second = q < 10 ? unitRatesFraction(q * d + 1, d) : unitRatesFraction(10 * d - 1, d);
        }
    } else if (numbers == UnitRatesDecimals) {
        if (randomChance(25)) {
            second = unitRatesSimplified(MExpression(randomInt(1, 9) / 10.0));
        } else {
            const int tenths = randomInt(1, 9);
            // Tenths run from 1 to 9, so the result is not whole: q = 3 with 4 tenths gives 3.4,
            // and q = 10 with 4 tenths gives 9.6.
            second = unitRatesSimplified(MExpression(q < 10 ? q + tenths / 10.0 : 10 - tenths / 10.0));
        }
    }
}

// The multiplier m of the given pair and o of the asked pair: m = 1 when the unit rate is
// given, o = 1 when it is asked for, else different coprime numbers from 2 to 9. False at
// the draw cap.
bool drawRateMultipliers(qint32 complexity, int& given, int& asked)
{
    // A given multiplier of 1 leaves the unit pair unscaled, which is how the question comes to
    // state the unit rate itself.
    given = complexity == UnitRatesGivenUnitRateSolve ? 1 : randomInt(2, 9);
    if (complexity == UnitRatesFindUnitRate) {
        asked = 1;
        return true;
    }
    // When both multipliers are at least 2, being coprime means neither is a multiple of the
    // other, so the given pair cannot be scaled to the asked pair by a whole number. For a given 6
    // only 5 and 7 pass; 2, 3, 4, 8 and 9 share a factor with it.
    for (int attempt = 0; attempt < kMaxKitDraws; ++attempt) {
        asked = randomInt(2, 9);
        if (asked != given && gcd(given, asked) == 1)
            return true;
    }
    return false;
}

CString unitRatesNumber(const MExpression& value)
{
    return wordProblemNumberText(value, false);
}

// The singular is used for exactly 1, so a half takes the plural. The result is a reference to one
// of the two arguments, which lets callers hold its data pointer for as long as the strings they
// passed live unchanged; returning by value would leave those pointers dangling.
const CString& unitRatesUnitFor(const MExpression& value, const CString& singular, const CString& plural)
{
    return MExpression::isEqual(value, MExpression(1)) ? singular : plural;
}

// The long division that finds the unit rate: the given amount of the rate's side divided by
// the whole number of units on the other side, laid out with the kit's long division for the
// Provide setting. Whole numbers and decimals come out even, fractions within two places
// (halves and quarters). False, nothing made, when the unit rate does not come out within
// three places; the caller then shows the quotient alone.
bool unitRateLongDivision(int provide, const MExpression& unitRate, int divisor, MShape*& work, MShape*& answer)
{
    double value = 0;
    // Writing the test as !(value > 0) also turns away a NaN. The upper bound keeps the scaled
    // value at 1e9 or less, well within the integer cast further down.
    if (divisor < 1 || !unitRate.evaluate(value, 0, 0.0) || !(value > 0) || value > 1e6)
        return false;
    double scale = 1;
    // Looks for the fewest decimal places that make the unit rate whole, so no trailing zeros are
    // passed on. For 3.25 the scaled values are 3.25, 32.5 and 325, and it stops at two places.
    for (int places = 0; places <= 3; ++places, scale *= 10) {
        const double scaled = std::round(value * scale);
        // Tenths have no exact binary form, so a product may miss its whole number by a tiny
        // amount; the tolerance accepts that.
        if (std::abs(value * scale - scaled) > 1e-6)
            continue;
        CString dividend;
        // The kit is handed the unit rate's digits and the divisor, not the given amount. For 13
        // dollars over 4 pounds it gets 325, 4 and two places.
        std::unique_ptr<MShape> layout(
            MDiagramMaker().longDivision(2, false, false, digitStringOf(static_cast<quint64>(scaled)),
                digitStringOf(static_cast<quint64>(divisor)), CString("0"), dividend, places));
        // Both output pointers are still untouched here, so the caller can go on to its other
        // drawing.
        if (!layout)
            return false;
        // The finished layout is the work itself, and answer keeps the null the caller gave it.
        if (provide == ProvideFullRepresentation) {
            work = layout.release();
            return true;
        }
        auto spare = std::make_unique<MShape>(CString());
        if (provide == ProvideWorkArea) {
            // The divisor and dividend stay for the student; the quotient and the steps
            // under them are the answer.
            for (const char* part : { "Top Quotient", "Long Division" })
                layout->moveElementsNamed<MLabel>(CString(part), 1, spare.get());
            MShape::setColorRecursive(spare.get(), 255, nullptr, 1);
            work = layout.release();
            answer = spare.release();
        } else {
            // Nothing is provided, so the whole layout becomes the answer and the empty spare
            // shape stands in as the work. The released pointers belong to the caller from here
            // on.
            MShape::setColorRecursive(layout.get(), 255, nullptr, 1);
            work = spare.release();
            answer = layout.release();
        }
        return true;
    }
    return false;
}

} // namespace

MUnitRatesEquivalentGenerator::MUnitRatesEquivalentGenerator()
    : MTopicGenerator(kUnitRatesEquivalentTable, kKindCode, WrongAnswersFromBuilder)
{
}

// Reads the unit A names, so makeQuestionText has to set them to dollars before calling this. With
// fractions the amount is written as a number followed by "dollar" or "dollars".
CString MUnitRatesEquivalentGenerator::moneyText(const MExpression& amount) const
{
    if (fields.numbers == UnitRatesFractions)
        return formatString(
            "%s %s", unitRatesNumber(amount).data(), unitRatesUnitFor(amount, unitASingular, unitAPlural).data());
    return formatMoney(amount);
}

// Quantity A is the distance or the money, B the time or the weight. An empty result means no
// words were found for the given pair, and buildQuestion then restarts.
CString MUnitRatesEquivalentGenerator::makeQuestionText(
    const MExpression& a1, const MExpression& b1, const MExpression& a2, const MExpression& b2)
{
    CString vehicle, vehicleWithArticle;
    if (scenario == UnitRatesSpeed || scenario == UnitRatesPace) {
        // The two pickers report failure differently: 0 for travel, a negative number for produce.
        if (pickTravelScenario(
                a1, b1, vehicle, vehicleWithArticle, unitASingular, unitAPlural, unitBSingular, unitBPlural)
            == 0)
            return {};
    } else {
        if (pickProduceByWeight(a1, b1, unitBSingular, unitBPlural) < 0)
            return {};
        unitASingular = "dollar";
        unitAPlural = "dollars";
    }
    const qint32 complexity = fields.complexity;
    askUnitRate = complexity == UnitRatesFindUnitRate;
    // How-many questions ask for the weight a sum buys and pace questions for the time a distance
    // takes, both B; price and speed ask for A.
    answerIsB = scenario == UnitRatesHowMany || scenario == UnitRatesPace;

    // These return raw pointers into the unit name members, so the names must not change once the
    // sentences below are being put together.
    const auto unitA = [&](const MExpression& x) { return unitRatesUnitFor(x, unitASingular, unitAPlural).data(); };
    const auto unitB = [&](const MExpression& x) { return unitRatesUnitFor(x, unitBSingular, unitBPlural).data(); };
    const auto travels = [&] {
        return formatString("%s travels %s %s in %s %s at a constant speed.",
            capitalizeFirst(vehicleWithArticle).data(), unitRatesNumber(a1).data(), unitA(a1),
            unitRatesNumber(b1).data(), unitB(b1));
    };
    const auto costs = [&] {
        return formatString("The cost of %s %s is %s.", unitRatesNumber(b1).data(), unitB(b1), moneyText(a1).data());
    };
    switch (scenario) {
    case UnitRatesPrice:
        // The given multiplier is 1 here and B's unit amount is 1, so a1 is already the price of
        // one unit and b1 need not be mentioned.
        if (complexity == UnitRatesGivenUnitRateSolve)
            return formatString("At a price of %s per %s, what is the cost of %s %s?", moneyText(a1).data(),
                unitBSingular.data(), unitRatesNumber(b2).data(), unitB(b2));
        if (complexity == UnitRatesFindUnitRate)
            return formatString("%s  What is the unit price in dollars per %s?", costs().data(), unitBSingular.data());
        return formatString(
            "%s  At this rate, what is the cost of %s %s?", costs().data(), unitRatesNumber(b2).data(), unitB(b2));
    case UnitRatesHowMany:
        if (complexity == UnitRatesGivenUnitRateSolve)
            return formatString("At a rate of %s %s per dollar, how many %s can you buy for %s?",
                unitRatesNumber(b1).data(), unitB(b1), unitBPlural.data(), moneyText(a2).data());
        if (complexity == UnitRatesFindUnitRate)
            return formatString("%s  What is the unit rate in %s per dollar?", costs().data(), unitBPlural.data());
        return formatString("%s  At this rate, how many %s can you buy for %s?", costs().data(), unitBPlural.data(),
            moneyText(a2).data());
    case UnitRatesSpeed:
        // The plural is fixed for b2 because B's unit amount is 1 and the asked multiplier is at
        // least 2. The vehicle takes its article since no earlier sentence has introduced it.
        if (complexity == UnitRatesGivenUnitRateSolve)
            return formatString("At a constant speed of %s %s per %s, how far will %s travel in %s %s?",
                unitRatesNumber(a1).data(), unitA(a1), unitBSingular.data(), vehicleWithArticle.data(),
                unitRatesNumber(b2).data(), unitBPlural.data());
        if (complexity == UnitRatesFindUnitRate)
            return formatString(
                "%s  What is the speed in %s per %s?", travels().data(), unitAPlural.data(), unitBSingular.data());
        return formatString("%s  At this rate, how far will the %s travel in %s %s?", travels().data(), vehicle.data(),
            unitRatesNumber(b2).data(), unitB(b2));
    default:
        if (complexity == UnitRatesGivenUnitRateSolve)
            return formatString("At a constant pace of %s %s per %s, how long will it take %s to travel %s %s?",
                unitRatesNumber(b1).data(), unitB(b1), unitASingular.data(), vehicleWithArticle.data(),
                unitRatesNumber(a2).data(), unitA(a2));
        if (complexity == UnitRatesFindUnitRate)
            return formatString(
                "%s  What is the pace in %s per %s?", travels().data(), unitBPlural.data(), unitASingular.data());
        return formatString("%s  At this rate, how long will it take for the %s to travel %s %s?", travels().data(),
            vehicle.data(), unitRatesNumber(a2).data(), unitA(a2));
    }
}

// A price answer reads like "$3.25 per pound" when the unit rate is asked for, a how-many answer
// like "3 pounds per dollar". Wrong answers come through here too, so they match the right one in
// units and layout.
MMathList MUnitRatesEquivalentGenerator::makeAnswerText(const MExpression& a2, const MExpression& b2) const
{
    const MExpression& x = answerIsB ? b2 : a2;
    const CString& singular = answerIsB ? unitBSingular : unitASingular;
    const CString& plural = answerIsB ? unitBPlural : unitAPlural;
    MMathList list;
    if (fields.numbers != UnitRatesFractions && (singular == "dollar" || plural == "dollars")) {
        list.append(MMathObject(formatMoney(x)));
        list.append(MMathObject(CString()));
    } else {
        list.setText(unitRatesNumber(x), kUnitRatesAnswerWrapWidth, nullptr);
        list.append(MMathObject(" "));
        list.append(MMathObject(unitRatesUnitFor(x, singular, plural)));
    }
    if (askUnitRate) {
        list.append(MMathObject(" per "));
        list.append(MMathObject(answerIsB ? unitASingular : unitBSingular));
    }
    return list;
}

void MUnitRatesEquivalentGenerator::attachRepresentation(
    const MExpression& a1, const MExpression& b1, const MExpression& a2, const MExpression& b2)
{
    const UnitRatesEquivalentFields& f = fields;
    if (f.representation == UnitRatesNoRepresentation)
        return;
    // The labels are copies because shortening them in place would otherwise alter the unit names
    // that later wrong answers still print.
    CString labelA(unitAPlural);
    CString labelB(unitBPlural);
    abbreviateSpoonUnits(labelA);
    abbreviateSpoonUnits(labelB);
    MShape* work = nullptr;
    MShape* answer = nullptr;
    switch (f.representation) {
    case UnitRatesDoubleNumberLine:
        // The number line and the table are built from the unit pair and the two multipliers; the
        // graph takes the two scaled pairs along with the unit pair.
        makeDoubleNumberLineDiagrams(f.provide, multiplierGiven, multiplierAsked, rateA, rateB, labelA, labelB, false,
            false, false, true, true, work, answer);
        break;
    case UnitRatesTable:
        makeRatioTableDiagrams(f.provide, multiplierGiven, multiplierAsked, rateA, rateB, labelA, labelB, work, answer);
        break;
    case UnitRatesGraph:
        makeRatioGraphDiagrams(f.provide, false, a1, b1, a2, b2, rateA, rateB, labelA, labelB, work, answer);
        break;
    // At 3.25 dollars a pound with multiplier 4, the given pair is 13 dollars for 4 pounds. The
    // rate passed is then rateA, 3.25, the quotient of 13 by 4; for how-many and pace questions
    // the rate is rateB.
    default:
        // The unit side of the given pair is the whole number m; the other side over it is
        // the unit rate.
        if (!unitRateLongDivision(f.provide, scenario == UnitRatesPrice || scenario == UnitRatesSpeed ? rateA : rateB,
                multiplierGiven, work, answer))
            makeDecimalDivisionDiagrams(f.provide, scenario, a1, b1, labelA, labelB, work, answer);
        break;
    }
    // Ownership of both raw pointers is taken up here; either may be null, as answer is when the
    // long division is printed whole.
    placeRatioRepresentation(
        *m_current, m_questionContent, f.provide, std::unique_ptr<MShape>(work), std::unique_ptr<MShape>(answer));
}

void MUnitRatesEquivalentGenerator::buildQuestion(bool answerOnly)
{
    const UnitRatesEquivalentFields& f = fields;
    MExpression a, b;
    pickBaseRate(f.numbers, a, b);
    scenario = randomEnabledOption4(f.scenarioPrice, f.scenarioHowMany, f.scenarioSpeed, f.scenarioHowFar);
    // Price and speed are q dollars or q distance units for one unit of B.
    if (scenario == UnitRatesPrice || scenario == UnitRatesSpeed)
        std::swap(a, b);
    int m = 0, o = 0;
    if (!drawRateMultipliers(f.complexity, m, o)) {
        requestRestart();
        return;
    }
    // For a price with q = 3, m = 2 and o = 5, the swapped pair (3, 1) becomes 6 dollars for 2
    // pounds and 15 dollars for 5 pounds.
    const MExpression a1 = unitRatesTimes(a, m), b1 = unitRatesTimes(b, m);
    const MExpression a2 = unitRatesTimes(a, o), b2 = unitRatesTimes(b, o);
    // The signature has to be filled before the repeat check. Scenario and representation are part
    // of it, so the same numbers told as a price and as a speed have different signatures.
    m_signatureInts = { qint32(MExpression::hash(a1)), qint32(MExpression::hash(b1)), qint32(MExpression::hash(a2)),
        qint32(MExpression::hash(b2)), f.representation, scenario };
    if (repeatsHeldQuestion()) {
        requestRestart();
        return;
    }

    // The pair is kept after the price and speed exchange, so rateA always belongs to unit A and
    // rateB to unit B.
    rateA = a;
    rateB = b;
    multiplierGiven = m;
    multiplierAsked = o;
    const CString text = makeQuestionText(a1, b1, a2, b2);
    if (text.IsEmpty()) {
        // No vehicle or fruit suits these numbers; others will.
        requestRestart();
        return;
    }
    m_questionContent.setText(text, theGlobalObject.document().pageDrawingWidth(), nullptr);
    // Must follow makeQuestionText, which sets the unit names, answerIsB and askUnitRate read
    // here.
    m_answerContent = makeAnswerText(a2, b2);
    attachRepresentation(a1, b1, a2, b2);

    if (!answerOnly)
        setSpaceAfter(standardSpaceAfter(answerType() != 0, nullptr, m_answerContent));
}

// Half the wrong answers keep the rate and change the asked multiple; the other half keep the
// multiples and change the rate. The first half works on the kept pair exchanged for price and
// speed, so it may offer the reciprocal rate (1 dollar for q pounds) as an answer.
MMathList MUnitRatesEquivalentGenerator::makeWrongAnswer()
{
    MExpression a = rateA, b = rateB;
    int asked = multiplierAsked;
    int given = 0;
    // For a how-many rate of 3 pounds a dollar and 5 dollars, the right answer is 15 pounds. A new
    // multiple of 4 gives 12 pounds, while a new rate of 7 gives 35. The freshly drawn given
    // multiplier serves only to choose the asked one and is then dropped.
    if (randomInt(0, 1) == 1) {
        if (!drawRateMultipliers(fields.complexity, given, asked))
            return {};
    } else {
        pickBaseRate(fields.numbers, a, b);
    }
    if (scenario == UnitRatesPrice || scenario == UnitRatesSpeed)
        std::swap(a, b);
    return makeAnswerText(unitRatesTimes(a, asked), unitRatesTimes(b, asked));
}

void MUnitRatesEquivalentGenerator::setDirections()
{
    static const char* const kParts[3][2] = {
        { "sketch a double number line to represent the equivalent rates",
            "complete the double number line to represent the equivalent rates" },
        { "create a table to represent the equivalent rates", "complete the table to represent the equivalent rates" },
        { "plot points on a graph to represent the equivalent rates",
            "plot points on the graph to represent the equivalent rates" },
    };
    static const char* const kNotes[3] = {
        "A double number line representing the equivalent rates is provided.",
        "A table representing the equivalent rates is provided.",
        "A graph representing the equivalent rates is provided.",
    };
    const qint32 representation = fields.representation;
    const qint32 provide = fields.provide;
    CString text("Solve each problem.");
    // Only these three drawings have wording in the tables, which are indexed from the double
    // number line on; other settings keep the plain sentence. The full setting is handled first
    // because the second index of kParts covers just 0, to sketch, and 1, to complete.
    if (representation >= UnitRatesDoubleNumberLine && representation <= UnitRatesGraph) {
        if (provide == ProvideFullRepresentation)
            text += CString("  ") + kNotes[representation - 1];
        else
            text = CString("For each problem, ") + kParts[representation - 1][provide] + " and then solve the problem.";
    }
    setGeneratedDirections(text);
    setDescription("Unit Rates and Equivalent Rates");
}
