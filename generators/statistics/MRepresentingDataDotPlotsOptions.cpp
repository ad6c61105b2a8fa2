/*
 * Holds the option table, the dialog and the presets for drawing dot plots. The table links each
 * field to a named control and its permitted values, and the constructor builds controls under
 * those same names, so a name changed in one place must be changed in the other. The presets write
 * straight into fields through one helper.
 */
#include "generators/statistics/MRepresentingDataDotPlotsOptions.h"

namespace {

using DF = RepresentingDataDotPlotsFields;

// No preset asks for drawing the whole plot: only the teacher's own choice does.
void dotPlotsPreset(DF& f, int sortValues, int dataSetSize, int presentation)
{
    // All four fields are set, so nothing from an earlier choice survives a preset.
    f.sortValues = sortValues;
    f.dataSetSize = dataSetSize;
    f.presentation = presentation;
    f.complexity = 0;
}

} // namespace

// A radio row names just the first button of its group, and the field holds the chosen button's
// position: smallSize, mediumSize and largeSize stand for 0, 1 and 2. Reordering the buttons would
// change what stored settings mean.
const MOptionTable<RepresentingDataDotPlotsFields> kRepresentingDataDotPlotsTable {
    boolOption("sortValues", &DF::sortValues, true),
    { "smallSize", &DF::dataSetSize, 1, 0, 2 },
    { "justNumbers", &DF::presentation, 0, 0, 2 },
    { "radioButtonComplexityComplete", &DF::complexity, 0, 0, 1 },
};

MRepresentingDataDotPlotsOptions::MRepresentingDataDotPlotsOptions(QWidget* parent)
    : MTopicOptions(kRepresentingDataDotPlotsTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    buildTopic(QStringLiteral("MRepresentingDataDotPlotsOptions"), tr("Drawing Dot Plots"), QSize(972, 588),
        { row({ group(QStringLiteral("groupBox"), tr("Size of data set"),
                    { r("smallSize", tr("Small")), r("mediumSize", tr("Medium")), r("largeSize", tr("Large")) }),
            fixedSpace(20, 20),
            group(QStringLiteral("groupBox_2"), tr("Presentation"),
                { r("justNumbers", tr("List of numbers")), r("tabular", tr("Tabular")), r("either", tr("Either")) }),
            fixedSpace(20, 20), column({ check(QStringLiteral("sortValues"), tr("Sort the data")), stretch() }),
            stretch() }) },
        { group(QStringLiteral("groupBox_Complexity"), tr("Complexity"),
            { r("radioButtonComplexityComplete", tr("Complete the dot plot")),
                r("radioButtonComplexityDraw", tr("Draw a dot plot")) }) },
        QStringLiteral("groupBox_Options"));
}

void MRepresentingDataDotPlotsOptions::setEasyOptions() { dotPlotsPreset(fields, 0, 0, 0); }

void MRepresentingDataDotPlotsOptions::setMediumOptions() { dotPlotsPreset(fields, 1, 1, 0); }

void MRepresentingDataDotPlotsOptions::setHardOptions() { dotPlotsPreset(fields, 0, 2, 2); }
