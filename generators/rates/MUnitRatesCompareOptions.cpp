#include "generators/rates/MUnitRatesCompareOptions.h"

#include "generators/ratios/RatioTopicSteps.h"
#include "kit/ratios/RatioComparisons.h"

namespace {

// The drawings that line the two rates' multiples up side by side.
bool ratesCompareDrawsMultiples(qint32 representation)
{
    return representation == RatesCompareDoubleNumberLines || representation == RatesCompareTables
        || representation == RatesCompareGraph;
}

// Some scenario is always drawn. Multiplying the consequents by each other takes rates of
// large primes, whose multiples no line, table or graph of a page could reach a shared term
// on, so those drawings give way to none.
void unitRatesCompareRules(UnitRatesCompareFields& f)
{
    if (!f.scenarioPrices && !f.scenarioSpeeds)
        f.scenarioPrices = 1;
    if (f.complexity == RatioMultiplyConsequents && ratesCompareDrawsMultiples(f.representation))
        f.representation = RatesCompareNoRepresentation;
}

} // namespace

const MOptionTable<UnitRatesCompareFields> kUnitRatesCompareTable {
    {
        ratioProvideOption(&UnitRatesCompareFields::provide, 1),
        boolOption("checkBoxScenarioPrice", &UnitRatesCompareFields::scenarioPrices, true),
        boolOption("checkBoxScenarioSpeed", &UnitRatesCompareFields::scenarioSpeeds, true),
        boolOption("checkBoxAllowEquivalentRatios", &UnitRatesCompareFields::allowEquivalentRates, false),
        { "radioButtonUseAny", &UnitRatesCompareFields::representation, RatesCompareNoRepresentation,
            RatesCompareNoRepresentation, RatesCompareDecimalDivision },
        { "radioButtonComplexitySharedTerm", &UnitRatesCompareFields::complexity, RatioMultiplyOne, RatioNoWork,
            RatioMultiplyConsequents },
    },
    unitRatesCompareRules
};

MUnitRatesCompareOptions::MUnitRatesCompareOptions(QWidget* parent)
    : MTopicOptions(kUnitRatesCompareTable, parent)
{
    using namespace zvform;
    const QString representationGroup = QStringLiteral("buttonGroupRepresentation");
    const auto use = [&](const char* name, const QString& text) {
        return radio(QLatin1String(name), text, representationGroup);
    };
    // The complexity radios have no button group: siblings of one box.
    const auto toDo = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    buildTopic(QStringLiteral("MUnitRatesCompareOptions"), tr("Comparing Rates"), QSize(992, 722),
        { row({ column({ group(QStringLiteral("groupBox"), tr("Representations"),
                             { use("radioButtonUseAny", tr("None")),
                                 use("radioButtonUseDoubleNumberLine", tr("Double number line")),
                                 use("radioButtonUseTable", tr("Table")), use("radioButtonUseGraph", tr("Graph")),
                                 use("radioButtonUseCrossMultiply", tr("Cross multiplication method")),
                                 use("radioButtonUseLCM", tr("LCM method")),
                                 use("radioButtonUseDecimalDivision", tr("Decimal division")) }),
                    check(QStringLiteral("checkBoxAllowEquivalentRatios"), tr("Allow equivalent rates")) }),
            column({ ratioProvideGroup(QStringLiteral("groupBox_3")),
                group(QStringLiteral("groupBox_2"), tr("Scenarios"),
                    { check(QStringLiteral("checkBoxScenarioPrice"), tr("Prices")),
                        check(QStringLiteral("checkBoxScenarioSpeed"), tr("Speeds")) }),
                stretch() }) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("To find identical term"),
            { toDo("radioButtonComplexitySharedTerm", tr("No work (rates share identical term)")),
                toDo("radioButtonComplexityMultiplyOneRatio", tr("Multiply one rate")),
                toDo("radioButtonComplexityMultiplyBothRatios", tr("Multiply both rates")),
                toDo("radioButtonComplexityDivideOneRatio", tr("Divide one rate")),
                toDo("radioButtonComplexityDivideBothRatios", tr("Divide both rates")),
                toDo("radioButtonComplexityMultiplyBothRatiosByFraction", tr("Divide and then multiply both rates")),
                toDo("radioButtonComplexityMultiplyConsequents", tr("Multiply consequents by each other")) }) });
}

// The presets choose the scenarios, the equality case and the work to a shared term; what
// is drawn and how much of it is provided stay as the teacher set them.
void MUnitRatesCompareOptions::setEasyOptions()
{
    fields.scenarioPrices = 1;
    fields.scenarioSpeeds = 1;
    fields.allowEquivalentRates = 0;
    fields.complexity = RatioMultiplyOne;
}

void MUnitRatesCompareOptions::setMediumOptions()
{
    setEasyOptions();
    fields.complexity = RatioDivideOne;
}

void MUnitRatesCompareOptions::setHardOptions()
{
    setEasyOptions();
    fields.allowEquivalentRates = 1;
    fields.complexity = RatioDivideThenMultiply;
}

void MUnitRatesCompareOptions::updateEnabling()
{
    enableNodes({ QStringLiteral("radioButtonUseDoubleNumberLine"), QStringLiteral("radioButtonUseTable"),
                    QStringLiteral("radioButtonUseGraph") },
        fields.complexity != RatioMultiplyConsequents);
    // Without a representation there is nothing to provide; the choice is kept for its return.
    enableNodes({ QStringLiteral("radioButtonProvideBlank"), QStringLiteral("radioButtonProvideWorkArea"),
                    QStringLiteral("radioButtonProvideFullRepresentation") },
        fields.representation != RatesCompareNoRepresentation);
}
