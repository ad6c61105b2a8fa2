#include "generators/percents/MConvertingUnitsGenerator.h"

#include "core/util/MGlobalObject.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MShape.h"
#include "kit/diagrams/DiagramPairs.h"
#include "kit/units/MUnit.h"
#include "kit/values/DrawLimit.h"
#include "kit/words/NumberTexts.h"
#include "kit/words/WordProblemTexts.h"
#include "kit/words/WordProblemVocabulary.h"
#include "math/objects/MMathObject.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <cmath>

ZV_IMPLEMENT_SERIAL(MConvertingUnitsGenerator, "CObject", 1)

namespace {

// How many times the key a wrong amount may reach.
constexpr double kConvertingWrongReach = 5;

enum ConversionQuantity : int
{
    QuantityLength = 0,
    QuantityWeightMass = 1,
    QuantityVolume = 2
};

// The facts each unit system and quantity draws from: a run of the kit's table, by its
// first fact and length. The inch-centimeter fact serves both between-systems settings.
struct ConversionRun
{
    ConversionId first;
    int count;
};

constexpr ConversionRun kConversionRuns[4][3] = {
    { { ConversionId::YardsPerMile, 5 }, { ConversionId::PoundsPerTon, 2 }, { ConversionId::QuartsPerGallon, 7 } },
    { { ConversionId::MillimetersPerMeter, 7 }, { ConversionId::MilligramsPerGram, 7 },
        { ConversionId::MillilitersPerLiter, 7 } },
    { { ConversionId::FeetToMetersRounded, 3 }, { ConversionId::KilogramsToPoundsRounded, 2 },
        { ConversionId::LitersToGallonsRounded, 2 } },
    { { ConversionId::FeetToMeters, 3 }, { ConversionId::KilogramsToPounds, 2 }, { ConversionId::LitersToGallons, 2 } },
};

// One fact drawn for a step: its index in its run (part of the signature) and the fact,
// read num units of a = den units of b.
struct DrawnConversion
{
    int index = 0;
    MUnitConversion row;
};

// 3 feet = 1 yard and 3 teaspoons = 1 tablespoon give thirds, so only the one-step
// conversions of whole amounts to the larger unit use them; they end their runs.
DrawnConversion pickConversion(int unitSystem, int complexity, int quantity)
{
    const ConversionRun& run = kConversionRuns[unitSystem][quantity];
    int last = run.count - 1;
    if (unitSystem == UnitsCustomary && quantity != QuantityWeightMass && complexity != ConversionOneStepLarger)
        --last;
    DrawnConversion drawn;
    drawn.index = randomInt(0, last);
    drawn.row = conversionOf(static_cast<ConversionId>(static_cast<int>(run.first) + drawn.index));
    if (complexity != ConversionOneStepSmaller && randomChance(50))
        drawn.row = invertConversion(drawn.row);
    return drawn;
}

double hundredths(double value) { return roundToFraction(value, 100); }

// How many of b make one a, to hundredths.
double factorOf(const MUnitConversion& row) { return hundredths(double(row.den) / double(row.num)); }

// The first fact's factor as the question states it: to hundredths, or to as many more places
// as keep it within a few percent of the true factor (1 gram is about 0.035 ounces; 0.04
// would make 500 grams 20 ounces), so that answers worked from it stay near the truth.
double statedFactorOf(const MUnitConversion& row)
{
    constexpr double kStatedFactorTolerance = 0.035;
    const double exact = double(row.den) / double(row.num);
    double stated = hundredths(exact);
    for (int scale = 1000; scale <= 100000 && std::fabs(stated - exact) > kStatedFactorTolerance * exact; scale *= 10)
        stated = roundToFraction(exact, scale);
    return stated;
}

// A whole value as an integer constant, any other as the decimal it reads as.
MExpression amountOf(double value)
{
    const double whole = std::round(value);
    if (std::fabs(value - whole) < 1e-9 && std::fabs(whole) < 2e9)
        return MExpression(static_cast<int>(whole));
    return MExpression(value);
}

MExpression simplifiedProduct(const MExpression& a, const MExpression& b)
{
    MExpression out;
    MExpression::makeProduct(a, out, b);
    out.transform(601, nullptr);
    return out;
}

MExpression simplifiedQuotient(const MExpression& a, const MExpression& b)
{
    MExpression out;
    MExpression::makeQuotient(a, out, b);
    out.transform(601, nullptr);
    return out;
}

double valueOf(const MExpression& amount)
{
    double value = 0;
    return amount.evaluate(value, 'x', 0) ? value : std::nan("");
}

// Whether a value is a whole number of hundredths, as an answer must be.
bool inHundredths(double value) { return std::isfinite(value) && equalWithin(value, hundredths(value), 0.0001); }

// The divisor that makes a one-step amount smaller than the fact: it divides num and leaves
// den a decimal of at most three places. 0 at the draw cap.
int drawDivisor(const MUnitConversion& row)
{
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        const int m = randomInt(2, 8);
        const double quotient = double(row.den) / m;
        if (row.num % m == 0 && std::fabs(quotient - roundToFraction(quotient, 1000)) <= 0.000001)
            return m;
    }
    return 0;
}

const char* text(const CString& s) { return static_cast<const char*>(s); }

CString numberText(const MExpression& amount) { return wordProblemNumberText(amount, false); }

// The unit's two forms as the question writes them.
struct UnitForms
{
    CString singular;
    CString plural;
};

UnitForms formsOf(const MUnit& unit, bool abbreviations)
{
    return abbreviations ? UnitForms { unit.abbreviation, unit.abbreviationPlural } : UnitForms { unit.singular, unit.plural };
}

CString wordFor(const MExpression& amount, const UnitForms& forms)
{
    CString out;
    pluralFor(amount, forms.singular, forms.plural, out);
    return out;
}

CString diagramTitle(const UnitForms& forms)
{
    CString title = forms.plural;
    abbreviateSpoonUnits(title);
    return title;
}

// The opening, tail and asked-for measure of a word problem about amount of the unit form.
struct ConversionScene
{
    CString opening;
    CString tail;
    CString ask;
};

ConversionScene pickScene(int quantity, int unitSystem, const CString& form, const MExpression& amount)
{
    ConversionScene scene;
    CString article, object;
    switch (quantity) {
    case QuantityWeightMass:
        pickObjectForWeight(form, amount, article, object);
        if (unitSystem != UnitsCustomary || randomChance(50)) {
            scene.opening = formatString("The mass of %s %s is", text(article), text(object));
            scene.ask = formatString("mass of the %s in", text(object));
        } else {
            scene.opening = formatString("%s %s weighs", text(capitalizeFirst(article)), text(object));
            scene.ask = formatString("weight of the %s in", text(object));
        }
        scene.tail = ".";
        break;
    case QuantityVolume:
        pickContainerForVolume(form, amount, article, object);
        if (randomChance(50)) {
            scene.opening = formatString("%s %s is filled with", text(article), text(object));
            scene.ask = "volume of water in";
        } else {
            scene.opening = formatString("%s %s can hold", text(article), text(object));
            scene.ask = formatString("capacity of the %s in", text(object));
        }
        scene.tail = " of water.";
        break;
    default: {
        CString adjective, noun;
        pickObjectForLength(form, amount, article, object, adjective, noun);
        scene.opening = formatString("%s %s is", text(article), text(object));
        scene.tail = formatString(" %s.", text(adjective));
        scene.ask = formatString("%s of the %s in", text(noun), text(object));
        break;
    }
    }
    return scene;
}

} // namespace

MConvertingUnitsGenerator::MConvertingUnitsGenerator()
    : MTopicGenerator(kConvertingUnitsTable, kKindCode, WrongAnswersFromBuilder)
{
}

void MConvertingUnitsGenerator::buildQuestion(bool answerOnly)
{
    buildConversionQuestion();
    if (!answerOnly && !restartRequested())
        setSpaceAfter(standardSpaceAfter(answerType() != 0, nullptr, m_answerContent));
}

void MConvertingUnitsGenerator::buildConversionQuestion()
{
    const ConvertingUnitsFields& f = fields;
    const bool twoSteps = f.complexity == ConversionTwoSteps;
    const int quantity = randomEnabledOption3(f.scenarioLength, f.scenarioWeightMass, f.scenarioVolume);

    // The first fact U to V and, for two steps, a second V to W within one system, drawn
    // again until they join, lead somewhere else and multiply to a sensible factor.
    DrawnConversion first, second;
    double s = 0, t = 0;
    bool drawn = false;
    for (int draw = 0; draw < kMaxKitDraws && !drawn; ++draw) {
        first = pickConversion(f.unitSystem, f.complexity, quantity);
        s = statedFactorOf(first.row);
        if (!twoSteps) {
            drawn = true;
            break;
        }
        const int secondSystem = f.unitSystem == UnitsCustomary || f.unitSystem == UnitsMetric ? f.unitSystem
                                                                                                : randomInt(0, 1);
        second = pickConversion(secondSystem, ConversionTwoSteps, quantity);
        t = factorOf(second.row);
        const double combined = s * t;
        // The rounded factors state the second fact under the decimal setting, which calls
        // that step exact: a fact like 1 inch = 0.08 feet would be wrong, so only those that
        // come out in hundredths serve there.
        const bool secondExact = f.unitSystem != UnitsBetweenSystemsDecimal
            || equalWithin(t, double(second.row.den) / double(second.row.num), 1e-9);
        drawn = first.row.b.singular == second.row.a.singular && first.row.a.singular != second.row.b.singular
            && (combined <= 1000 || (f.unitSystem == UnitsCustomary && quantity == QuantityWeightMass))
            && combined >= 0.01 && secondExact;
    }
    if (!drawn) {
        requestRestart();
        return;
    }
    const int rowIndex = twoSteps ? second.index : first.index;
    const MUnit& unitU = first.row.a;
    const MUnit& unitV = first.row.b;
    const MUnit& unitW = second.row.b;

    bool firstExact = f.unitSystem == UnitsCustomary || f.unitSystem == UnitsMetric;
    if (f.unitSystem == UnitsBetweenSystems)
        firstExact = (unitU.abbreviation == "in" && unitV.abbreviation == "cm")
            || (unitU.abbreviation == "cm" && unitV.abbreviation == "in");
    else if (f.unitSystem == UnitsBetweenSystemsDecimal)
        firstExact = unitU.abbreviation == "in" && unitV.abbreviation == "cm";
    const bool secondExact = true;

    const bool abbreviations = f.useAbbreviations != 0;
    const UnitForms formsU = formsOf(unitU, abbreviations);
    const UnitForms formsV = formsOf(unitV, abbreviations);
    const UnitForms formsW = formsOf(unitW, abbreviations);

    // The amounts: m the multiple, a0 : b0 the base pair of the line and table, fa : fb the
    // first fact, p given in U, o in V; for two steps sa : sb the second fact and r in W.
    const bool decimalFactors = f.unitSystem == UnitsBetweenSystemsDecimal;
    int m = 0;
    MExpression a0, b0, fa, fb, p, o, sa, sb, r;
    if (f.complexity == ConversionOneStepSmaller) {
        if (decimalFactors) {
            m = randomEnabledOption6(false, false, true, false, true, true);
        } else {
            m = drawDivisor(first.row);
            if (m == 0) {
                requestRestart();
                return;
            }
        }
        const double base = decimalFactors ? 1.0 : double(first.row.num);
        const double other = decimalFactors ? s : double(first.row.den);
        a0 = amountOf(base / m);
        b0 = amountOf(other / m);
        fa = simplifiedProduct(a0, MExpression(m));
        fb = simplifiedProduct(b0, MExpression(m));
        p = a0;
        o = b0;
    } else {
        m = randomInt(2, 9);
        a0 = decimalFactors ? MExpression(1) : MExpression(int(first.row.num));
        b0 = decimalFactors ? amountOf(s) : MExpression(int(first.row.den));
        fa = a0;
        fb = b0;
        p = simplifiedProduct(a0, MExpression(m));
        o = simplifiedProduct(b0, MExpression(m));
        if (twoSteps) {
            sa = decimalFactors ? MExpression(1) : MExpression(int(second.row.num));
            sb = decimalFactors ? amountOf(t) : MExpression(int(second.row.den));
            r = simplifiedProduct(o, simplifiedQuotient(sb, sa));
        }
    }
    MExpression& finalAmount = twoSteps ? r : o;
    const UnitForms& finalForms = twoSteps ? formsW : formsV;

    const CString wa = wordFor(fa, formsU), wp = wordFor(p, formsU);
    const CString wb = wordFor(fb, formsV), wo = wordFor(o, formsV);
    const CString ws = twoSteps ? wordFor(sa, formsV) : CString();
    const CString wl = twoSteps ? wordFor(o, formsV) : CString();
    const CString wt = twoSteps ? wordFor(sb, formsW) : CString();
    const CString wr = twoSteps ? wordFor(r, formsW) : CString();

    const char* const approximately = "\xE2\x89\x88";
    const CString sign1 = firstExact ? "=" : approximately;
    const CString phrase1 = firstExact ? "equivalent to" : "approximately";
    const CString sign2 = secondExact ? "=" : approximately;
    const CString phrase2 = secondExact ? "equivalent to" : "approximately";
    const bool allExact = firstExact && (!twoSteps || secondExact);
    const CString overallSign = allExact ? "=" : approximately;
    const CString approximateWord = twoSteps && !allExact ? " approximate" : "";

    m_signatureInts = { qint32(MExpression::hash(fa)), qint32(MExpression::hash(fb)), qint32(MExpression::hash(p)),
        qint32(MExpression::hash(o)), f.representation,
        rowIndex + 100 * quantity + 1000 * f.unitSystem + 10000 * f.language + 11000 };
    if (repeatsHeldQuestion()) {
        requestRestart();
        return;
    }

    // The answer first: an amount that is no whole number of hundredths is drawn again.
    m_answerContent = makeUnitAnswer(f.language, finalAmount, finalForms.singular, finalForms.plural);
    if (restartRequested())
        return;
    // A quotient such as 40/16 is written as the decimal the answer shows, in the diagram too.
    if (!finalAmount.isInteger())
        finalAmount = amountOf(hundredths(valueOf(finalAmount)));

    const CString targetPlural = finalForms.plural;
    const CString pText = numberText(p), faText = numberText(fa), fbText = numberText(fb);
    CString question;
    if (f.language == ConversionBare) {
        CString facts;
        if (f.provideConversion) {
            facts = formatString("%s %s %s %s %s\n", text(faText), text(wa), text(sign1), text(fbText), text(wb));
            if (twoSteps)
                facts += formatString("%s %s %s %s %s\n", text(numberText(sa)), text(ws), text(sign2),
                    text(numberText(sb)), text(wt));
        }
        question = formatString("%s%s %s %s %s %s", text(facts), text(pText), text(wp), text(overallSign), "_____",
            text(targetPlural));
    } else {
        const ConversionScene scene = pickScene(quantity, f.unitSystem, wp, p);
        const char* const lead = "We know that";
        if (!twoSteps && f.provideConversion)
            question = formatString("%s %s %s%s %s %s %s is %s %s %s.  What is the %s %s?", text(scene.opening),
                text(pText), text(wp), text(scene.tail), lead, text(faText), text(wa), text(phrase1), text(fbText),
                text(wb), text(scene.ask), text(targetPlural));
        else if (!twoSteps)
            question = formatString("%s %s %s%s  What is the %s %s?", text(scene.opening), text(pText), text(wp),
                text(scene.tail), text(scene.ask), text(targetPlural));
        else if (f.provideConversion)
            question = formatString("%s %s %s%s %s %s %s is %s %s %s.  %s %s %s is %s %s %s. What is the%s %s %s?",
                text(scene.opening), text(pText), text(wp), text(scene.tail), lead, text(faText), text(wa),
                text(phrase1), text(fbText), text(wb), lead, text(numberText(sa)), text(ws), text(phrase2),
                text(numberText(sb)), text(wt), text(approximateWord), text(scene.ask), text(targetPlural));
        else
            question = formatString("%s %s %s%s  What is the%s %s %s?", text(scene.opening), text(pText), text(wp),
                text(scene.tail), text(approximateWord), text(scene.ask), text(targetPlural));
    }
    m_questionContent.setText(question, theGlobalObject.document().pageDrawingWidth(), nullptr);

    if (f.representation != ConversionNoRepresentation) {
        MShape* work = nullptr;
        MShape* answer = nullptr;
        const CString titleU = diagramTitle(formsU), titleV = diagramTitle(formsV);
        switch (f.representation) {
        case ConversionDoubleNumberLine:
            makeDoubleNumberLineDiagrams(
                f.provide, 1, m, a0, b0, titleU, titleV, false, false, false, true, true, work, answer);
            break;
        case ConversionTable: makeRatioTableDiagrams(f.provide, 1, m, a0, b0, titleU, titleV, work, answer); break;
        default:
            if (twoSteps)
                makeTwoStepConversionDiagrams(f.provide, fa, fb, p, o, wa, wb, wp, wo, sa, sb, o, r, ws, wt, wl, wr,
                    sign1, overallSign, work, answer);
            else
                makeUnitConversionDiagrams(f.provide, fa, fb, p, o, wa, wb, wp, wo, overallSign, work, answer);
            break;
        }
        m_current->setWorkShape(work);
        m_current->setAnswerShape(answer);
        m_current->setAlwaysShowWorkShape(1);
        m_current->setStillShowAnswerWithWorkShape(1);
    }

    answerAmount = finalAmount;
    answerUnitSingular = finalForms.singular;
    answerUnitPlural = finalForms.plural;
}

MMathList MConvertingUnitsGenerator::makeUnitAnswer(
    int language, MExpression amount, const CString& singular, const CString& plural)
{
    const double value = valueOf(amount);
    if (!inHundredths(value)) {
        requestRestart();
        return {};
    }
    CString unit;
    pluralFor(amount, singular, plural, unit);
    if (!amount.isInteger())
        amount = amountOf(hundredths(value));
    MMathList list;
    list.setText(numberText(amount), 8640, nullptr);
    list.append(MMathObject(" "));
    if (language == ConversionWordProblems)
        list.append(MMathObject(unit));
    return list;
}

MMathList MConvertingUnitsGenerator::makeWrongAnswer()
{
    const double v = valueOf(answerAmount);
    if (!std::isfinite(v)) {
        requestRestart();
        return {};
    }
    const int n = randomInt(1, 5);
    double offset = 0;
    for (const double step : { 1000.0, 100.0, 10.0, 1.0 }) {
        if (equalWithin(v, roundToMultiple(v, step), 0.001)) {
            offset = n * step;
            break;
        }
    }
    if (offset == 0)
        offset = equalWithin(v, roundToFraction(v, 10), 0.01) ? n * randomInt(2, 4) / 10.0 : n * randomInt(2, 4) / 100.0;
    // A key of one unit of its place (1, 10, 100) has no room below it: five of its steps
    // above would give six times the key, past every amount of the story.
    if (v - offset <= 0.02 && v + offset > kConvertingWrongReach * v)
        offset = (kConvertingWrongReach - 1) * v;
    const double wrong = v - offset > 0.02 && randomChance(50) ? v - offset : v + offset;
    return makeUnitAnswer(fields.language, amountOf(hundredths(wrong)), answerUnitSingular, answerUnitPlural);
}

QString MConvertingUnitsGenerator::widerChoiceSetting() const
{
    // An amount smaller than the fact must divide it evenly, which few amounts do; each
    // quantity has facts of its own.
    if (fields.complexity == ConversionOneStepSmaller)
        return QCoreApplication::translate("MConvertingUnitsGenerator",
            "choose \"Solve one step, larger than conversion factor\" under \"Complexity\"");
    if (!fields.scenarioLength || !fields.scenarioWeightMass || !fields.scenarioVolume)
        return QCoreApplication::translate("MConvertingUnitsGenerator", "check each of the \"Physical quantities\"");
    return QString();
}

void MConvertingUnitsGenerator::setDirections()
{
    const ConvertingUnitsFields& f = fields;
    static const char* const kParts[2][2] = {
        { "sketch a double number line to represent the units as equivalent ratios",
            "complete the double number line to represent the units as equivalent ratios" },
        { "create a table to represent the units as equivalent ratios",
            "complete the table to represent the units as equivalent ratios" },
    };
    static const char* const kNotes[2] = { "A double number line representing the units as equivalent ratios is provided.",
        "A table representing the units as equivalent ratios is provided." };
    static const char* const kDimensional[3] = { "Use dimensional analysis to solve each problem.",
        "Use dimensional analysis to solve each problem.  Some work is provided.",
        "Use dimensional analysis to solve each problem.  Most of the work is provided." };
    const int provide = std::clamp(int(f.provide), 0, 2);
    CString directions;
    if (f.representation >= ConversionDimensionalAnalysis)
        directions = kDimensional[provide];
    else if (f.representation == ConversionNoRepresentation)
        directions = "Solve each problem.";
    else if (provide != ProvideFullRepresentation)
        directions = formatString(
            "For each problem, %s and then solve the problem.", kParts[f.representation - 1][provide]);
    else
        directions = formatString("Solve each problem.  %s", kNotes[f.representation - 1]);
    setGeneratedDirections(directions);
    setDescription("Converting Units");
}
