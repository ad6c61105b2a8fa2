#include "generators/statistics/topics/MInterpretingBoxPlotsOptions.h"

const MOptionTable<InterpretingBoxPlotsFields> kInterpretingBoxPlotsTable {
    { "radioButtonComplexityFindMinQuartileMaxGivenTerms", &InterpretingBoxPlotsFields::complexity, 2, 0, 4 },
};

// The dialog has no "Options" box: its one group of controls is the complexity box, so it is
// built beside the frame's common controls directly.
MInterpretingBoxPlotsOptions::MInterpretingBoxPlotsOptions(QWidget* parent)
    : MTopicOptions(kInterpretingBoxPlotsTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    build(QStringLiteral("MInterpretingBoxPlotsOptions"), tr("Interpreting Box Plots"),
        { group(QStringLiteral("radioButtonComplexityFindMinQuartileMaxGivenPercents"), tr("Complexity"),
            { r("radioButtonComplexityFindMinQuartileMaxGivenTerms",
                  tr("Find the minimum, 1st quartile, median, 3rd quartile, or maximum")),
                r("radioButtonComplexityFindRangeIQR", tr("Find the range or interquartile range")),
                r("radioButton", tr("Find the approximate value greater than or less than 25%, 50%, or 75%")),
                r("radioButtonComplexityFindPercent", tr("Find the approximate or exact percent for a range of values")),
                r("radioButtonComplexityFindNumber",
                    tr("Find the approximate or exact count for a range of values")) }) });
    showTopicCaptions();
    resize(QSize(972, 470));
    updateEnabling();
}

// The presets climb from reading a value off the plot to reasoning about parts of the data;
// the five-number and range questions are reached only by their own buttons.
void MInterpretingBoxPlotsOptions::setEasyOptions()
{
    fields.complexity = 2;
}

void MInterpretingBoxPlotsOptions::setMediumOptions()
{
    fields.complexity = 3;
}

void MInterpretingBoxPlotsOptions::setHardOptions()
{
    fields.complexity = 4;
}
