/*
 * Defines the settings for this topic: a table that ties each stored field to a named control, the
 * form that creates those controls, and three presets. The table and the form refer to the same
 * controls by name, so a name changed in one has to change in the other. The rule function travels
 * with the table and restores a relationship when a selection has none. The presets write straight
 * into the fields.
 */
#include "generators/rates/MRelatingQuantitiesOtherOptions.h"

namespace {

// Some relationship is always drawn: clearing the last one brings "Linear" back.
void relatingQuantitiesOtherRules(RelatingQuantitiesOtherFields& f)
{
    if (!f.useLinear && !f.useInverse && !f.useQuadratic && !f.useExponential)
        f.useLinear = 1;
}

} // namespace

// Linear alone starts checked. Each radio row names the first button of its group and one field
// for the whole group; the task values run from RelatingSolveForOneValue, 0, to
// RelatingCompleteTableAndPlot, 2.
const MOptionTable<RelatingQuantitiesOtherFields> kRelatingQuantitiesOtherTable {
    {
        boolOption("checkBoxScenarioLinear", &RelatingQuantitiesOtherFields::useLinear, true),
        boolOption("checkBoxScenarioInverse", &RelatingQuantitiesOtherFields::useInverse, false),
        boolOption("checkBoxScenarioQuadratic", &RelatingQuantitiesOtherFields::useQuadratic, false),
        boolOption("checkBoxScenarioExponential", &RelatingQuantitiesOtherFields::useExponential, false),
        { "radioButtonSolveForOneValue", &RelatingQuantitiesOtherFields::task, RelatingSolveForOneValue,
            RelatingSolveForOneValue, RelatingCompleteTableAndPlot },
        { "radioButtonEquationProvided", &RelatingQuantitiesOtherFields::equationProvidedIndex,
            RelatingEquationProvided, RelatingEquationProvided, RelatingEquationNotProvided },
    },
    relatingQuantitiesOtherRules
};

MRelatingQuantitiesOtherOptions::MRelatingQuantitiesOtherOptions(QWidget* parent)
    : MTopicOptions(kRelatingQuantitiesOtherTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    const auto c = [](const char* name, const QString& text) { return check(QLatin1String(name), text); };
    // Within a radio group the buttons stand in the order of their enum values: one value is 0,
    // the table 1, the table with plot 2. Keep the two orders together when adding a choice.
    buildTopic(QStringLiteral("MRelatingQuantitiesOtherOptions"), tr("Equations for Other Relationships"),
        QSize(1083, 472),
        { group(QStringLiteral("groupBox_2"), tr("Relationships"),
            { row({ column({ c("checkBoxScenarioLinear", tr("Linear")),
                        c("checkBoxScenarioInverse", tr("Inversely proportional")) }),
                column({ c("checkBoxScenarioQuadratic", tr("Quadratic")),
                    c("checkBoxScenarioExponential", tr("Exponential")) }) }) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { row({ column({ group(QStringLiteral("groupBox_4"), tr("Equation is provided"),
                                 { r("radioButtonEquationProvided", tr("Yes")),
                                     r("radioButtonEquationNotProvided", tr("No")) }),
                        stretch() }),
                group(QStringLiteral("groupBox"), tr("Find/use equation to:"),
                    { r("radioButtonSolveForOneValue", tr("Solve for one value")),
                        r("radioButtonCompleteTable", tr("Complete the table")),
                        r("radioButtonCompleteTableAndPlot", tr("Complete the table and plot")) }) }) }) });
}

// The presets choose the relationships and the task; none leaves the equation unstated.
void MRelatingQuantitiesOtherOptions::setEasyOptions()
{
    // Each preset writes all six fields, so nothing chosen earlier survives it.
    fields.useLinear = 1;
    fields.useInverse = 0;
    fields.useQuadratic = 0;
    fields.useExponential = 0;
    fields.task = RelatingSolveForOneValue;
    fields.equationProvidedIndex = RelatingEquationProvided;
}

void MRelatingQuantitiesOtherOptions::setMediumOptions()
{
    // Linear is off here, but the other three are on, so the rule that restores linear does not
    // act.
    fields.useLinear = 0;
    fields.useInverse = 1;
    fields.useQuadratic = 1;
    fields.useExponential = 1;
    fields.task = RelatingSolveForOneValue;
    fields.equationProvidedIndex = RelatingEquationProvided;
}

void MRelatingQuantitiesOtherOptions::setHardOptions()
{
    fields.useLinear = 1;
    fields.useInverse = 1;
    fields.useQuadratic = 1;
    fields.useExponential = 1;
    // Hard is the preset that leaves the single value; no preset picks the plain table, 1.
    fields.task = RelatingCompleteTableAndPlot;
    fields.equationProvidedIndex = RelatingEquationProvided;
}
