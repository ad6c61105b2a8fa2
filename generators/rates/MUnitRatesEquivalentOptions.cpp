#include "generators/rates/MUnitRatesEquivalentOptions.h"

#include "generators/ratios/RatioTopicSteps.h"

#include <QtWidgets/QWidget>

namespace {

// Some scenario is always drawn. The decimal division divides the given pair down to its
// unit rate, so it shows only when that is what the question asks for.
void unitRatesEquivalentRules(UnitRatesEquivalentFields& f)
{
    if (!f.scenarioPrice && !f.scenarioHowMany && !f.scenarioSpeed && !f.scenarioHowFar)
        f.scenarioPrice = 1;
    if (f.complexity != UnitRatesFindUnitRate && f.representation == UnitRatesDecimalDivision)
        f.representation = UnitRatesNoRepresentation;
}

} // namespace

const MOptionTable<UnitRatesEquivalentFields> kUnitRatesEquivalentTable {
    {
        ratioProvideOption(&UnitRatesEquivalentFields::provide, 1),
        { "radioButtonNumbersIntegers", &UnitRatesEquivalentFields::numbers, 0, 0, 2 },
        boolOption("checkBoxScenarioPrice", &UnitRatesEquivalentFields::scenarioPrice, true),
        boolOption("checkBoxScenarioHowMany", &UnitRatesEquivalentFields::scenarioHowMany, true),
        boolOption("checkBoxScenarioSpeed", &UnitRatesEquivalentFields::scenarioSpeed, true),
        boolOption("checkBoxScenarioHowFar", &UnitRatesEquivalentFields::scenarioHowFar, true),
        { "radioButtonRepresentAny", &UnitRatesEquivalentFields::representation, 0, 0, 4 },
        { "radioButtonComplexityGivenUnitRateSolve", &UnitRatesEquivalentFields::complexity, 0, 0, 2 },
    },
    unitRatesEquivalentRules
};

MUnitRatesEquivalentOptions::MUnitRatesEquivalentOptions(QWidget* parent)
    : MTopicOptions(kUnitRatesEquivalentTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text, const char* group = nullptr) {
        return radio(QLatin1String(name), text, group ? QLatin1String(group) : QString());
    };
    const char* represent = "buttonGroupRepresent";
    buildTopic(QStringLiteral("MUnitRatesEquivalentOptions"), tr("Unit Rates and Equivalent Rates"), QSize(992, 612),
        { row({ column({ group(QStringLiteral("groupBox"), tr("Representations"),
                             { r("radioButtonRepresentAny", tr("None"), represent),
                                 r("radioButtonRepresentDoubleNumberLine", tr("Double number line"), represent),
                                 r("radioButtonRepresentTable", tr("Table"), represent),
                                 r("radioButtonRepresentGraph", tr("Graph"), represent),
                                 r("radioButtonRepresentDecimalDivision", tr("Decimal division"), represent) }),
                    group(QStringLiteral("groupBox_5"), tr("Numbers"),
                        { r("radioButtonNumbersIntegers", tr("Whole numbers")),
                            r("radioButtonNumbersFractions", tr("Fractions")),
                            r("radioButtonNumbersDecimals", tr("Decimals")) }) }),
            column({ ratioProvideGroup(QStringLiteral("groupBox_3")),
                group(QStringLiteral("groupBox_2"), tr("Scenarios"),
                    { check(QStringLiteral("checkBoxScenarioPrice"), tr("Find the cost")),
                        check(QStringLiteral("checkBoxScenarioHowMany"), tr("How many can you buy?")),
                        check(QStringLiteral("checkBoxScenarioSpeed"), tr("How far?")),
                        check(QStringLiteral("checkBoxScenarioHowFar"), tr("How long?")) }) }) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { r("radioButtonComplexityGivenUnitRateSolve", tr("Given unit rate, solve")),
                r("radioButtonComplexityFindUnitRate", tr("Find unit rate")),
                r("radioButtonComplexityFindUnitRateSolve", tr("Find unit rate, then solve")) }) });
    orderTabs();
}

void MUnitRatesEquivalentOptions::orderTabs()
{
    // Declared column by column, the controls would take the Tab key as representations,
    // numbers, provide, scenarios; the teacher sets what is drawn and how much of it first.
    const char* const chain[] = { "radioButtonRepresentDecimalDivision", "radioButtonProvideBlank",
        "radioButtonProvideWorkArea", "radioButtonProvideFullRepresentation", "radioButtonNumbersIntegers",
        "radioButtonNumbersFractions", "radioButtonNumbersDecimals", "checkBoxScenarioPrice" };
    QWidget* previous = nullptr;
    for (const char* name : chain) {
        QWidget* w = findChild<QWidget*>(QLatin1String(name));
        if (!w)
            return; // no widgets: the form works on its nodes alone
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

// The presets choose whole numbers, every scenario and the question; what is drawn and how
// much of it is provided stay as the teacher set them.
void MUnitRatesEquivalentOptions::setEasyOptions()
{
    fields.numbers = UnitRatesWholeNumbers;
    fields.scenarioPrice = fields.scenarioHowMany = fields.scenarioSpeed = fields.scenarioHowFar = 1;
    fields.complexity = UnitRatesGivenUnitRateSolve;
}

void MUnitRatesEquivalentOptions::setMediumOptions()
{
    setEasyOptions();
    fields.complexity = UnitRatesFindUnitRate;
}

void MUnitRatesEquivalentOptions::setHardOptions()
{
    setEasyOptions();
    fields.complexity = UnitRatesFindUnitRateSolve;
}

void MUnitRatesEquivalentOptions::updateEnabling()
{
    // Without a representation there is nothing to provide; the choice is kept for its return.
    enableNodes({ QStringLiteral("radioButtonProvideBlank"), QStringLiteral("radioButtonProvideWorkArea"),
                    QStringLiteral("radioButtonProvideFullRepresentation") },
        fields.representation != UnitRatesNoRepresentation);
    enableNodes({ QStringLiteral("radioButtonRepresentDecimalDivision") }, fields.complexity == UnitRatesFindUnitRate);
}
