/*
 * Keeps the settings of the dot plot questions and builds the form that edits them. The table ties
 * each stored field to the name of a form control, and the constructor creates its check boxes
 * under those same names, so a name must change in both places together. The rule function belongs
 * to the table, while the presets write straight into the fields.
 */
#include "generators/statistics/topics/MInterpretingDotPlotsOptions.h"

#include "generators/statistics/topics/InterpretingChartOptions.h"

using DotFields = InterpretingDotPlotsFields;

void interpretingDotPlotsRules(DotFields& f)
{
    // With all four flags at 0, 0, 0, 0 the result is 1, 0, 0, 0; any other mix passes unchanged.
    if (!f.intervalEqual && !f.intervalLessThanEqual && !f.intervalGreaterThanEqual && !f.intervalClosed)
        f.intervalEqual = 1;
}

const MOptionTable<DotFields> kInterpretingDotPlotsTable {
    {
        { "smallSize", &DotFields::dataSetSize, 0, 0, 2 },
        boolOption("checkBoxIntervalEqual", &DotFields::intervalEqual, true),
        boolOption("checkBoxIntervalLessThanEqual", &DotFields::intervalLessThanEqual, true),
        boolOption("checkBoxIntervalGreaterThanEqual", &DotFields::intervalGreaterThanEqual, true),
        boolOption("checkBoxIntervalClosed", &DotFields::intervalClosed, false),
        { "radioButtonComplexityHowMany", &DotFields::complexity, 0, 0, 2 },
    },
    interpretingDotPlotsRules
};

MInterpretingDotPlotsOptions::MInterpretingDotPlotsOptions(QWidget* parent)
    : MTopicOptions(kInterpretingDotPlotsTable, parent)
{
    using namespace zvform;
    // This is also the context tr() uses for this class, handed on to the groups that are built
    // outside it.
    const char* context = "MInterpretingDotPlotsOptions";
    buildTopic(QLatin1String(context), tr("Interpreting Dot Plots"), QSize(972, 588),
        { row({ interpretingSizeGroup(context),
            group(QStringLiteral("groupBox_2"), tr("Question interval"),
                { check(QStringLiteral("checkBoxIntervalEqual"), tr("Equal to")),
                    check(QStringLiteral("checkBoxIntervalLessThanEqual"), tr("Less than or equal to")),
                    check(QStringLiteral("checkBoxIntervalGreaterThanEqual"), tr("Greater than or equal to")),
                    check(QStringLiteral("checkBoxIntervalClosed"), tr("Bounded")) }),
            interpretingComplexityGroup(context) }) },
        {}, QStringLiteral("groupBox_Options"));
}

// The presets differ only in the level passed, 0 to 2.
void MInterpretingDotPlotsOptions::setEasyOptions() { setInterpretingPreset(fields, 0); }

void MInterpretingDotPlotsOptions::setMediumOptions() { setInterpretingPreset(fields, 1); }

void MInterpretingDotPlotsOptions::setHardOptions() { setInterpretingPreset(fields, 2); }
