/*
 * Describes the settings of the word problems: a table of fields with their control names and
 * ranges, a rule that keeps at least one scenario on, the dialog layout and three presets. The
 * table, the layout and the stored fields meet through the control names, so a renamed control has
 * to change in both places. The presets share one helper and differ only in wording and question
 * form.
 */
#include "generators/number-lines/MPointsOnNumberLineWordOptions.h"

void pointsOnNumberLineWordRules(PointsOnNumberLineWordFields& f)
{
    // The question builder picks among the enabled scenarios, so it needs one to pick.
    if (!f.scenarioTemperature && !f.scenarioElevation && !f.scenarioProfitLoss)
        f.scenarioTemperature = 1;
}

// The three scenarios are separate yes or no fields because they can be combined, while size,
// wording and complexity each hold a single code. The last two numbers of those entries bound the
// code, such as 0 to 2 for the size.
const MOptionTable<PointsOnNumberLineWordFields> kPointsOnNumberLineWordTable {
    {
        { "radioButtonSmallHorizontal", &PointsOnNumberLineWordFields::sizeAndOrientation, 0, 0, 2 },
        boolOption("checkBoxAllowZero", &PointsOnNumberLineWordFields::allowZero, false),
        boolOption("checkBoxAllowPositiveNumbers", &PointsOnNumberLineWordFields::allowPositiveNumbers, true),
        boolOption("checkBoxScenarioTemperature", &PointsOnNumberLineWordFields::scenarioTemperature, true),
        boolOption("checkBoxScenarioElevation", &PointsOnNumberLineWordFields::scenarioElevation, true),
        boolOption("checkBoxScenarioProfitLoss", &PointsOnNumberLineWordFields::scenarioProfitLoss, true),
        { "radioButtonWordingNegativeNumbers", &PointsOnNumberLineWordFields::wording, 0, 0, 1 },
        { "radioButtonComplexityFindNumber", &PointsOnNumberLineWordFields::complexity, 0, 0, 1 },
    },
    pointsOnNumberLineWordRules
};

MPointsOnNumberLineWordOptions::MPointsOnNumberLineWordOptions(QWidget* parent)
    : MTopicOptions(kPointsOnNumberLineWordTable, parent)
{
    using namespace zvform;
    const auto c = [](const char* name, const QString& text) { return check(QLatin1String(name), text); };
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    // The buttons of a group stand in the order of their codes: small horizontal 0, large
    // horizontal 1, small vertical 2. Moving a button would break that match with the field.
    buildTopic(QStringLiteral("MPointsOnNumberLineWordOptions"), tr("Number Line Word Problems"), QSize(972, 548),
        { row({ group(QStringLiteral("groupBox_3"), tr("Number line size and orientation"),
                    { r("radioButtonSmallHorizontal", tr("Small, horizontal")),
                        r("radioButtonLargeHorizontal", tr("Large, horizontal")),
                        r("radioButtonSmallVertical", tr("Small, vertical")) }),
              group(QStringLiteral("groupBox"), tr("Scenarios"),
                  { c("checkBoxScenarioTemperature", tr("Temperature in Celsius")),
                      c("checkBoxScenarioElevation", tr("Elevation above or below sea level")),
                      c("checkBoxScenarioProfitLoss", tr("Profit/Loss")) }) }),
            row({ group(QStringLiteral("groupBox_2"), tr("Refer to negative values using"),
                      { r("radioButtonWordingNegativeNumbers", tr("Minus sign")),
                          r("radioButtonWordingAboveBelowEtc", tr("\"Below\"/\"Loss\"")) }),
                column({ fixedSpace(20, 10), c("checkBoxAllowZero", tr("Allow zero")),
                    c("checkBoxAllowPositiveNumbers", tr("Allow positive numbers")), fixedSpace(20, 10) }) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { r("radioButtonComplexityFindNumber", tr("Given number line with a dot, find the number")),
                r("radioButtonComplexityPlotOnNumberLine", tr("Plot a number on number line")) }) });
}

void MPointsOnNumberLineWordOptions::setPreset(int wording, int complexity)
{
    fields.allowZero = 0;
    fields.allowPositiveNumbers = 1;
    // With all three scenarios on, the rule has nothing to correct after a preset.
    fields.scenarioTemperature = 1;
    fields.scenarioElevation = 1;
    fields.scenarioProfitLoss = 1;
    fields.wording = wording;
    fields.complexity = complexity;
}

void MPointsOnNumberLineWordOptions::setEasyOptions() { setPreset(0, 0); }

// Still reads a dot, but the answer now needs "below" or "loss" in place of the minus sign.
void MPointsOnNumberLineWordOptions::setMediumOptions() { setPreset(1, 0); }

// Keeps the worded form and turns the task round: the student places the point.
void MPointsOnNumberLineWordOptions::setHardOptions() { setPreset(1, 1); }
