/*
 * Builds questions that compare two rates, prices by weight or speeds, and ask whose is higher or
 * lower. makeRateComparison draws the numbers into a Comparison, which the later steps share:
 * makeScenarioText adds the units and writes the text, makeResponses turns the relation into
 * choices, and attachRepresentation makes the figures. The text has to come before the figures,
 * because their labels use the units it picks. A draw that fails or repeats a held question
 * returns false, and buildQuestion then requests a restart.
 */
#include "generators/rates/MUnitRatesCompareGenerator.h"

#include "core/model/CString.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MShape.h"
#include "generators/ratios/RatioTopicSteps.h"
#include "kit/diagrams/DiagramPairs.h"
#include "kit/ratios/RatioComparisons.h"
#include "kit/words/NumberTexts.h"
#include "kit/words/WordProblemTexts.h"
#include "kit/words/WordProblemVocabulary.h"
#include "math/objects/MMathObject.h"
#include "math/tree/ExpressionUtils.h"
#include "math/tree/MExpression.h"

#include <memory>

ZV_IMPLEMENT_SERIAL(MUnitRatesCompareGenerator, "CObject", 1)

namespace {

// These values are the positions of the flags passed to randomEnabledOption3 when the scenario is
// drawn, so the order there must match.
enum RatesCompareScenario : int
{
    RatesComparePrices = 0,
    RatesCompareSpeeds = 1
};

CString ratesCompareNumber(const MExpression& value) { return wordProblemNumberText(value, false); }

CString ratesCompareUnit(const MExpression& value, const CString& singular, const CString& plural)
{
    CString word;
    pluralFor(value, singular, plural, word);
    return word;
}

MMathList ratesCompareLine(const CString& text) { return MMathList(MMathObject(text)); }

} // namespace

// Rates are antecedent : consequent, money : weight for prices and distance : time for
// speeds, so a greater quotient is a higher unit price or a faster speed.
struct MUnitRatesCompareGenerator::Comparison
{
    int relation = SecondRatioGreater;
    bool askLower = false;
    MExpression a1, b1, a2, b2;
    // The base rates and multipliers go to the number line, table and graph figures; the story and
    // the other figures use a1 to b2.
    MExpression base1a, base1b, base2a, base2b;
    int multiplier1 = 1;
    int multiplier2 = 1;
    int scenario = RatesComparePrices;
    CString name1, name2;
    // The possessive for speeds ("Ann's"), the bare name for prices.
    CString person1, person2;
    // Empty until makeScenarioText fills them, singular and plural for each quantity.
    CString unitA, unitAs, unitB, unitBs;
};

MUnitRatesCompareGenerator::MUnitRatesCompareGenerator()
    : MTopicGenerator(kUnitRatesCompareTable, kKindCode, WrongAnswersFromBuilder)
{
}

void MUnitRatesCompareGenerator::buildQuestion(bool answerOnly)
{
    // The third choice is "Yes", the rates are equal, which fits only when the text asks that
    // question.
    m_choiceCount = fields.allowEquivalentRates ? 3 : 2;
    if (!makeRateComparison()) {
        requestRestart();
        return;
    }
    // A free response leaves room for the written answer even under a work figure.
    if (!answerOnly)
        setSpaceAfter(standardSpaceAfter(answerType() != 0, nullptr, m_answerContent));
}

// Fills the question in a fixed order: numbers, signature, names, text, choices, figure. Each
// early return leaves the question unfinished, so the caller must restart on false.
bool MUnitRatesCompareGenerator::makeRateComparison()
{
    Comparison c;
    // The middle flag stands for equal rates and follows the setting; either rate may be the
    // greater one in any case.
    c.relation = randomEnabledOption3(true, fields.allowEquivalentRates != 0, true);
    c.askLower = randomChance(50);
    if (!chooseComparedRatios(c.relation, c.a1, c.b1, c.a2, c.b2, c.base1a, c.base1b, c.base2a, c.base2b,
            c.multiplier1, c.multiplier2, fields.complexity))
        return false;
    c.scenario = randomEnabledOption3(fields.scenarioPrices != 0, fields.scenarioSpeeds != 0, false);

    // The signature leaves out askLower, so the same amounts asked the other way round count as
    // the same question. It must be set before the repeat check.
    m_signatureInts = { qint32(MExpression::hash(c.a1)), qint32(MExpression::hash(c.b1)),
        qint32(MExpression::hash(c.a2)), qint32(MExpression::hash(c.b2)), fields.representation, c.scenario };
    if (repeatsHeldQuestion())
        return false;

    if (!pickTwoNames(c.name1, c.name2))
        return false;
    const bool speeds = c.scenario == RatesCompareSpeeds;
    c.person1 = speeds ? makePossessive(c.name1) : c.name1;
    c.person2 = speeds ? makePossessive(c.name2) : c.name2;
    CString text;
    if (!makeScenarioText(c, text))
        return false;
    m_questionContent.setText(text, theGlobalObject.document().pageDrawingWidth(), nullptr);

    MMathList other, third;
    makeResponses(c, m_answerContent, other, third);
    // The third response is filled in even when it is not offered; without equal rates allowed it
    // would be a "Yes" to a question the text does not ask.
    addCandidate(other);
    if (fields.allowEquivalentRates)
        addCandidate(third);
    attachRepresentation(c);
    return true;
}

// Writes the story and stores the chosen units in c, which is why c is not const. Returns false
// when no vehicle or produce can be picked for the first rate.
bool MUnitRatesCompareGenerator::makeScenarioText(Comparison& c, CString& text) const
{
    const bool equalAsked = fields.allowEquivalentRates != 0;
    if (c.scenario == RatesCompareSpeeds) {
        // The units suit the first rate's speed; the second is within half as fast again.
        CString vehicle, vehicleWithArticle;
        if (!pickTravelScenario(c.a1, c.b1, vehicle, vehicleWithArticle, c.unitA, c.unitAs, c.unitB, c.unitBs))
            return false;
        text = formatString("%s %s traveled %s %s in %s %s at a constant speed.  "
                            "%s %s traveled %s %s in %s %s at a constant speed.  %s %s traveled %s?",
            c.person1.data(), vehicle.data(), ratesCompareNumber(c.a1).data(),
            ratesCompareUnit(c.a1, c.unitA, c.unitAs).data(), ratesCompareNumber(c.b1).data(),
            ratesCompareUnit(c.b1, c.unitB, c.unitBs).data(), c.person2.data(), vehicle.data(),
            ratesCompareNumber(c.a2).data(), ratesCompareUnit(c.a2, c.unitA, c.unitAs).data(),
            ratesCompareNumber(c.b2).data(), ratesCompareUnit(c.b2, c.unitB, c.unitBs).data(),
            equalAsked ? "Did both travel at the same speed?  If not, whose" : "Whose", vehicle.data(),
            c.askLower ? "slower" : "faster");
        return true;
    }
    // A negative result means nothing was picked. The price text names the weight, b, before the
    // money, a, the reverse of the speed text.
    if (pickProduceByWeight(c.a1, c.b1, c.unitB, c.unitBs) < 0)
        return false;
    // The sentence shows prices through formatMoney and never uses these words; the figure labels
    // and headings need them.
    c.unitA = "dollar";
    c.unitAs = "dollars";
    text = formatString("%s bought %s %s for %s.  %s bought %s %s for %s.  %s paid the %s unit price?", c.name1.data(),
        ratesCompareNumber(c.b1).data(), ratesCompareUnit(c.b1, c.unitB, c.unitBs).data(), formatMoney(c.a1).data(),
        c.name2.data(), ratesCompareNumber(c.b2).data(), ratesCompareUnit(c.b2, c.unitB, c.unitBs).data(),
        formatMoney(c.a2).data(), equalAsked ? "Did they both pay the same unit price?  If not, who" : "Who",
        c.askLower ? "lower" : "higher");
    return true;
}

// Responses carry "No, " only when the text first asks whether the rates are equal. For equal
// rates the answer is "Yes" and both names are wrong choices.
void MUnitRatesCompareGenerator::makeResponses(
    const Comparison& c, MMathList& answer, MMathList& other, MMathList& third) const
{
    const CString prefix = fields.allowEquivalentRates ? CString("No, ") : CString();
    const MMathList yes = ratesCompareLine(CString("Yes"));
    const MMathList first = ratesCompareLine(prefix + c.person1);
    const MMathList second = ratesCompareLine(prefix + c.person2);
    if (c.relation == RatiosEquivalent) {
        answer = yes;
        other = first;
        third = second;
        return;
    }
    // Asking for the lower rate flips the winner. For 6 dollars for 2 pounds against 12 for 3, the
    // quotients are 3 and 4: the second is the answer for "higher", the first for "lower".
    const bool secondAsked = (c.relation == SecondRatioGreater) != c.askLower;
    answer = secondAsked ? second : first;
    other = secondAsked ? first : second;
    third = yes;
}

void MUnitRatesCompareGenerator::attachRepresentation(const Comparison& c)
{
    const qint32 provide = fields.provide;
    // person1 and person2 cannot serve here, since they hold the bare name for prices, so the
    // possessives are made again from the names.
    const CString possessive1 = makePossessive(c.name1);
    const CString possessive2 = makePossessive(c.name2);
    const CString label1A = possessive1 + " " + c.unitAs;
    const CString label1B = possessive1 + " " + c.unitBs;
    const CString label2A = possessive2 + " " + c.unitAs;
    const CString label2B = possessive2 + " " + c.unitBs;
    MShape* work = nullptr;
    MShape* answer = nullptr;
    switch (fields.representation) {
    case RatesCompareDoubleNumberLines:
        makeDoubleNumberLineComparison(provide, c.multiplier1, c.multiplier2, label1A, label1B, label2A, label2B,
            c.base1a, c.base1b, c.base2a, c.base2b, work, answer);
        break;
    case RatesCompareTables:
        makeTableComparison(provide, c.multiplier1, c.multiplier2, label1A, label1B, label2A, label2B, c.base1a,
            c.base1b, c.base2a, c.base2b, work, answer);
        // Only the tables are rearranged to suit the page width, and this has to happen before
        // they are placed.
        stackTableComparisonToFit(work, answer, theGlobalObject.document().pageDrawingWidth());
        break;
    case RatesCompareGraph:
        makeGraphComparison(provide, c.multiplier1, c.multiplier2, c.name1, c.name2, c.unitAs, c.unitBs, c.base1a,
            c.base1b, c.base2a, c.base2b, work, answer);
        break;
    case RatesCompareCrossMultiplication:
        makeCommonDenominatorComparison(provide, c.name1, c.name2, c.unitAs, c.unitBs, label1A, label1B, label2A,
            label2B, c.a1, c.b1, c.a2, c.b2, work, answer);
        break;
    case RatesCompareLcm:
        makeLcmComparison(provide, c.name1, c.name2, c.unitAs, c.unitBs, label1A, label1B, label2A, label2B, c.a1,
            c.b1, c.a2, c.b2, work, answer);
        break;
    case RatesCompareDecimalDivision:
        makeDecimalDivisionComparison(provide, c.name1, c.name2, c.unitAs, c.unitBs, label1A, label1B, label2A,
            label2B, c.a1, c.b1, c.a2, c.b2, work, answer);
        break;
    // With any other setting the question stays text only and no figure is placed.
    default:
        return;
    }
    // Ownership of both raw pointers passes on here, so neither may be used or deleted afterwards.
    placeRatioRepresentation(
        *m_current, m_questionContent, provide, std::unique_ptr<MShape>(work), std::unique_ptr<MShape>(answer));
}

void MUnitRatesCompareGenerator::setDirections()
{
    // Rows follow the representation values less one; columns follow provide, first for drawing
    // from nothing, then for completing a work area.
    static const char* const kPhrases[3][2] = {
        { "sketch two double number lines to represent the two rates",
            "complete the two double number lines to represent the two rates" },
        { "create two tables to represent the two rates", "complete the two tables to represent the two rates" },
        { "plot points on a graph to represent the two rates", "plot points on the graph to represent the two rates" },
    };
    static const char* const kProvided[3] = {
        "Two double number lines representing the two rates are provided.",
        "Two tables representing the two rates are provided.",
        "A graph representing the two rates is provided.",
    };
    const qint32 representation = fields.representation;
    const qint32 provide = fields.provide;
    CString text("Solve each problem.");
    // This range check keeps the row index within 0 to 2. The cross multiplication, LCM and
    // decimal division settings fall outside it and keep the plain directions.
    if (representation >= RatesCompareDoubleNumberLines && representation <= RatesCompareGraph) {
        if (provide == ProvideNothing || provide == ProvideWorkArea)
            text = CString("For each problem, ") + kPhrases[representation - 1][provide] + " and then solve the problem.";
        else
            text += CString("  ") + kProvided[representation - 1];
    }
    setGeneratedDirections(text);
    setDescription("Comparing Rates");
}
