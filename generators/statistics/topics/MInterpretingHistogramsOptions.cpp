/*
 * Keeps the settings of the histogram questions and builds the form that edits them. Table entries
 * and check boxes are matched by name, so the strings in the table and in the constructor have to
 * stay identical. The presets bypass the controls and write to the fields directly.
 */
#include "generators/statistics/topics/MInterpretingHistogramsOptions.h"

#include "generators/statistics/topics/InterpretingChartOptions.h"

using HistogramFields = InterpretingHistogramsFields;

void interpretingHistogramsRules(HistogramFields& f)
{
    // The question generator picks among the kinds that are switched on, so 0, 0, 0 becomes 1, 0,
    // 0 to leave it something to pick.
    if (!f.intervalLessThan && !f.intervalGreaterThanEqual && !f.intervalBounded)
        f.intervalLessThan = 1;
}

// The bounded kind goes by the control name "checkBoxInterval", without the suffix its field name
// has.
const MOptionTable<HistogramFields> kInterpretingHistogramsTable {
    {
        { "smallSize", &HistogramFields::dataSetSize, 0, 0, 2 },
        boolOption("checkBoxIntervalLessThan", &HistogramFields::intervalLessThan, true),
        boolOption("checkBoxIntervalGreaterThanEqual", &HistogramFields::intervalGreaterThanEqual, true),
        boolOption("checkBoxInterval", &HistogramFields::intervalBounded, false),
        { "radioButtonComplexityHowMany", &HistogramFields::complexity, 0, 0, 2 },
    },
    interpretingHistogramsRules
};

MInterpretingHistogramsOptions::MInterpretingHistogramsOptions(QWidget* parent)
    : MTopicOptions(kInterpretingHistogramsTable, parent)
{
    using namespace zvform;
    // Matches the context of the tr() calls here, for the size and complexity groups made by
    // shared functions.
    const char* context = "MInterpretingHistogramsOptions";
    // The size and interval groups side by side in "Options", "Complexity" below it.
    buildTopic(QLatin1String(context), tr("Interpreting Histograms"), QSize(972, 588),
        { row({ interpretingSizeGroup(context), fixedSpace(20, 10),
            group(QStringLiteral("groupBox_2"), tr("Question interval"),
                { check(QStringLiteral("checkBoxIntervalLessThan"), tr("Less than")),
                    check(QStringLiteral("checkBoxIntervalGreaterThanEqual"), tr("Greater than or equal to")),
                    check(QStringLiteral("checkBoxInterval"), tr("Bounded")) }),
            stretch() }) },
        { interpretingComplexityGroup(context) }, QStringLiteral("groupBox_Options"));
}

// Only the level differs between the three presets; the values it stands for are set in the shared
// function.
void MInterpretingHistogramsOptions::setEasyOptions() { setInterpretingPreset(fields, 0); }

void MInterpretingHistogramsOptions::setMediumOptions() { setInterpretingPreset(fields, 1); }

void MInterpretingHistogramsOptions::setHardOptions() { setInterpretingPreset(fields, 2); }
