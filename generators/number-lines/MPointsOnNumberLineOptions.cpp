/*
 * Describes the settings of the plain number-line topic: a table ties the fields to control names
 * and value ranges, one rule settles a conflict between two fields, and the constructor lays out
 * the dialog with the same control names. The three presets write straight into the fields. The
 * rule travels with the table, so updateEnabling only has to switch the zero box off or on and
 * leaves the field itself alone.
 */
#include "generators/number-lines/MPointsOnNumberLineOptions.h"

#include "generators/rational-numbers/NumberKindOptions.h"

void pointsOnNumberLineRules(PointsOnNumberLineFields& f)
{
    if (f.labels == 1)
        f.allowZero = 0;
}

// A radio entry names the first button of its group, and its last two numbers are the lowest and
// highest code, such as 0 to 7 for numbers.
const MOptionTable<PointsOnNumberLineFields> kPointsOnNumberLineTable {
    {
        { "radioButtonSmallHorizontal", &PointsOnNumberLineFields::sizeAndOrientation, 1, 0, 2 },
        boolOption("checkBoxAllowZero", &PointsOnNumberLineFields::allowZero, false),
        boolOption("checkBoxAllowPositiveNumbers", &PointsOnNumberLineFields::allowPositiveNumbers, true),
        { "radioButtonNumbersInteger1", &PointsOnNumberLineFields::numbers, 1, 0, 7 },
        { "radioButtonLabelAll", &PointsOnNumberLineFields::labels, 0, 0, 1 },
        { "radioButtonComplexityFindNumber", &PointsOnNumberLineFields::complexity, 0, 0, 1 },
    },
    pointsOnNumberLineRules
};

MPointsOnNumberLineOptions::MPointsOnNumberLineOptions(QWidget* parent)
    : MTopicOptions(kPointsOnNumberLineTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    buildTopic(QStringLiteral("MPointsOnNumberLineOptions"), tr("Numbers on a Number Line"), QSize(972, 656),
        { row({ group(QStringLiteral("groupBox_3"), tr("Number line size and orientation"),
                    { r("radioButtonSmallHorizontal", tr("Small, horizontal")),
                        r("radioButtonLargeHorizontal", tr("Large, horizontal")),
                        r("radioButtonSmallVertical", tr("Small, vertical")) }),
              group(QStringLiteral("groupBox_2"), tr("Labels"),
                  { r("radioButtonLabelAll", tr("Label all tick marks")),
                      r("radioButtonLabelAFew", tr("Only 0 and one tick left and right")), fixedSpace(20, 10) }) }),
            numberRangesGroup(),
            check(QStringLiteral("checkBoxAllowZero"), tr("Allow zero")),
            check(QStringLiteral("checkBoxAllowPositiveNumbers"), tr("Allow positive numbers")) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { r("radioButtonComplexityFindNumber", tr("Given number line with a dot, find the number")),
                r("radioButtonComplexityPlotOnNumberLine", tr("Plot a number on number line")) }) });
}

// Leaves sizeAndOrientation alone, so the chosen line stays. Medium and hard start from these
// values, so a change here reaches them too.
void MPointsOnNumberLineOptions::setEasyOptions()
{
    fields.allowZero = 0;
    fields.allowPositiveNumbers = 1;
    fields.numbers = 1;
    fields.labels = 0;
    fields.complexity = 0;
}

void MPointsOnNumberLineOptions::setMediumOptions()
{
    setEasyOptions();
    fields.complexity = 1;
}

void MPointsOnNumberLineOptions::setHardOptions()
{
    setEasyOptions();
    // Has to follow setEasyOptions, which would put numbers back to 1 and complexity to 0.
    fields.numbers = 7;
    fields.complexity = 1;
}

void MPointsOnNumberLineOptions::updateEnabling()
{
    // The rules have already cleared the box; it stays off while only the ticks near 0 are labelled.
    enableNodes({ QStringLiteral("checkBoxAllowZero") }, fields.labels != 1);
}
