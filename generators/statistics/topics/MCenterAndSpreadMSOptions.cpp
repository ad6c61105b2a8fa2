/*
 * Defines the settings of the center-and-spread topic: the table of options, the rules that keep
 * them consistent, the form that edits them and three presets. The table ties each option name to
 * a field and a default and carries the rule function with it. The constructor passes the table to
 * the base class and gives the form's controls the same names, so a name has to change in both
 * places. The presets overwrite the fields, and updateEnabling mirrors the two rules that force a
 * field to zero.
 */
#include "generators/statistics/topics/MCenterAndSpreadMSOptions.h"

namespace {

using CF = CenterAndSpreadFields;

// Shared by the rules and updateEnabling, so the sort box is disabled under the same condition
// that clears its field.
bool onlyLineGraphGiven(const CF& f)
{
    return f.givenLineGraph && !f.givenList && !f.givenTable && !f.givenDotPlot && !f.givenBarGraph
        && !f.givenFrequencyTable;
}

// Some display and some statistic are always asked for; a line graph alone shows a series in
// its time order, so there is nothing to sort; a mean can only be whole on whole data.
void centerAndSpreadRules(CF& f)
{
    if (!f.givenList && !f.givenTable && !f.givenDotPlot && !f.givenBarGraph && !f.givenLineGraph
        && !f.givenFrequencyTable)
        f.givenList = 1;
    // With no statistic asked, the answer would have no lines and the directions would read "Find
    // the  for each data set."
    if (!f.findMode && !f.findMedian && !f.findMean && !f.findRange && !f.findLowerQuartile && !f.findUpperQuartile
        && !f.findInterquartileRange && !f.findMeanAbsoluteDeviation)
        f.findMedian = 1;
    if (onlyLineGraphGiven(f))
        f.sortValues = 0;
    // roundDrawnSet turns away every set whose mean is not nearly whole while integerMean is on,
    // so leaving it on with unrounded values would use up the draws of drawDataSet.
    if (!f.integerData)
        f.integerMean = 0;
}

// Every preset keeps small, sorted, whole data with a whole mean and asks for median and mean.
void centerAndSpreadPreset(CF& f, bool list, bool table, bool dotPlot, bool spread, bool deviation)
{
    // Assigning the whole struct first discards the current choices. The bar graph, line graph,
    // frequency table and mode, which no parameter sets, therefore end up off.
    f = kCenterAndSpreadTable.defaults();
    f.givenList = list;
    f.givenTable = table;
    f.givenDotPlot = dotPlot;
    f.findRange = spread;
    f.findLowerQuartile = spread;
    f.findUpperQuartile = spread;
    f.findInterquartileRange = spread;
    f.findMeanAbsoluteDeviation = deviation;
}

} // namespace

// The rows follow the order of the fields in the struct, which is the stored order. The size is
// one row running from 0 to 2, although the form shows it as three radio buttons.
const MOptionTable<CenterAndSpreadFields> kCenterAndSpreadTable {
    {
        { "smallSize", &CF::dataSetSize, 0, 0, 2 },
        boolOption("sortValues", &CF::sortValues, true),
        boolOption("checkBoxIntegerData", &CF::integerData, true),
        boolOption("checkBoxIntegerMean", &CF::integerMean, true),
        boolOption("list", &CF::givenList, true),
        boolOption("table", &CF::givenTable, false),
        boolOption("dotPlot", &CF::givenDotPlot, false),
        boolOption("barGraph", &CF::givenBarGraph, false),
        boolOption("lineGraph", &CF::givenLineGraph, false),
        boolOption("frequencyTable", &CF::givenFrequencyTable, false),
        boolOption("mode", &CF::findMode, false),
        boolOption("median", &CF::findMedian, true),
        boolOption("mean", &CF::findMean, true),
        boolOption("checkBoxRange", &CF::findRange, false),
        boolOption("lowerQuartile", &CF::findLowerQuartile, false),
        boolOption("upperQuartile", &CF::findUpperQuartile, false),
        boolOption("interquartileRange", &CF::findInterquartileRange, false),
        boolOption("checkBoxMeanAbsoluteDeviation", &CF::findMeanAbsoluteDeviation, false),
    },
    centerAndSpreadRules
};

MCenterAndSpreadMSOptions::MCenterAndSpreadMSOptions(QWidget* parent)
    : MTopicOptions(kCenterAndSpreadTable, parent)
{
    using namespace zvform;
    const auto c = [](const char* name, const QString& text) { return check(QLatin1String(name), text); };
    buildTopic(QStringLiteral("MCenterAndSpreadMSOptions"), tr("Center and Spread of Data"), QSize(760, 560),
        { group(QStringLiteral("groupBox_Size"), tr("Size of data set"),
              { radio(QStringLiteral("smallSize"), tr("Small")), radio(QStringLiteral("mediumSize"), tr("Medium")),
                  radio(QStringLiteral("largeSize"), tr("Large")) }),
            c("sortValues", tr("Sort the data")), c("checkBoxIntegerData", tr("Integer data")),
            c("checkBoxIntegerMean", tr("Integer mean")) },
        { row({ group(QStringLiteral("groupBox_Given"), tr("Given one of these..."),
                    { c("list", tr("List of numbers")), c("table", tr("Table of values")), c("dotPlot", tr("Dot plot")),
                        c("barGraph", tr("Bar graph")), c("lineGraph", tr("Line graph")),
                        c("frequencyTable", tr("Frequency table")) }),
            group(QStringLiteral("groupBox_Find"), tr("...find all of these"),
                { c("mode", tr("Mode")), c("median", tr("Median")), c("mean", tr("Mean")),
                    c("checkBoxRange", tr("Range")), c("lowerQuartile", tr("Lower quartile")),
                    c("upperQuartile", tr("Upper quartile")), c("interquartileRange", tr("Interquartile range")),
                    c("checkBoxMeanAbsoluteDeviation", tr("Mean absolute deviation")) }) }) },
        QStringLiteral("groupBox_Options"));
}

void MCenterAndSpreadMSOptions::setEasyOptions() { centerAndSpreadPreset(fields, true, false, false, false, false); }

// Shows a dot plot only, and adds the range, both quartiles and the interquartile range to the
// median and mean.
void MCenterAndSpreadMSOptions::setMediumOptions() { centerAndSpreadPreset(fields, false, false, true, true, false); }

// Lets each question draw a list, a table or a dot plot, and asks for every statistic except the
// mode.
void MCenterAndSpreadMSOptions::setHardOptions() { centerAndSpreadPreset(fields, true, true, true, true, true); }

void MCenterAndSpreadMSOptions::updateEnabling()
{
    enableNodes({ QStringLiteral("sortValues") }, !onlyLineGraphGiven(fields));
    enableNodes({ QStringLiteral("checkBoxIntegerMean") }, fields.integerData != 0);
}
