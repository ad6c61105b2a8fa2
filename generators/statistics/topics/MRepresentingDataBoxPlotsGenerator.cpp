/*
 * Chooses data whose box plot can be drawn by hand, shows it as a list and makes the finished plot
 * the answer. The title and number line ends of that plot are kept in members, and wrong plots
 * reuse them, so buildQuestion has to run before makeWrongAnswer. One suitability test serves
 * both, with looser limits for wrong plots.
 */
#include "generators/statistics/topics/MRepresentingDataBoxPlotsGenerator.h"

#include "core/util/NumericUtils.h"
#include "figures/MPointElement.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MSimpleLineSegment.h"
#include "generators/statistics/charts/MBoxWhiskersPlot.h"

ZV_IMPLEMENT_SERIAL(MRepresentingDataBoxPlotsGenerator, "CObject", 1)

namespace {

// The parts of a box plot the student adds to a given number line.
void moveBoxPlotParts(MShape& work, MShape& answer)
{
    // Elements are found by both type and name, so these must match what the plot calls its parts.
    // Whatever isn't moved, such as the number line, stays in the student's figure.
    work.moveElementsNamed<MRectangle>(CString("Box"), 1, &answer);
    work.moveElementsNamed<MSimpleLineSegment>(CString("Median"), 1, &answer);
    work.moveElementsNamed<MSimpleLineSegment>(CString("Whisker"), 1, &answer);
    work.moveElementsNamed<MPointElement>(CString("Value"), 1, &answer);
}

} // namespace

MRepresentingDataBoxPlotsGenerator::MRepresentingDataBoxPlotsGenerator()
    : MRepresentingDataGenerator(kRepresentingDataBoxPlotsTable, kKindCode,
        { "Drawing Box Plots", "Use the number line to make a box plot for each data set.",
            "Draw a box plot for each data set." })
{
}

MRepresentingDataBoxPlotsGenerator::~MRepresentingDataBoxPlotsGenerator() = default;

bool MRepresentingDataBoxPlotsGenerator::suitsBoxPlot(const MStatisticsData& values, bool wholeNumbers)
{
    // Small sets are turned away before any quartile is asked for.
    if (values.count() < 4 || !values.outliers(true).isEmpty())
        return false;
    const double range = values.range();
    const double q1 = values.quartile(1);
    const double median = values.quartile(2);
    const double q3 = values.quartile(3);
    if (range < 8)
        return false;
    // A range of 24 passes and 25 fails; so does a median of 7.5.
    if (wholeNumbers
        && (range > 24 || !isNearlyInteger(q1, 400) || !isNearlyInteger(median, 400) || !isNearlyInteger(q3, 400)))
        return false;
    // Equal pairs would give a left whisker, right box half or right whisker of no length. A first
    // quartile equal to the median is allowed.
    return !nearlyEqual(q1, values.minimum()) && !nearlyEqual(q3, median) && !nearlyEqual(q3, values.maximum());
}

std::unique_ptr<MShape> MRepresentingDataBoxPlotsGenerator::boxPlot(const MStatisticsData& values, CString* blank) const
{
    MBoxWhiskersPlot plot(&values);
    plot.title = m_chartTitle;
    plot.widthInches = 5.0;
    plot.lineSpan = m_answerLine;
    if (!plot.build() || plot.crowded)
        return nullptr;
    return representing_data::takeChart(plot, blank);
}

void MRepresentingDataBoxPlotsGenerator::buildQuestion(bool answerOnly)
{
    const bool whole = fields.integersOnly != 0;
    const int count = representing_data::drawValueCount(fields.dataSetSize);
    if (!chooseValues(count, whole, [whole](const MStatisticsData& v) { return suitsBoxPlot(v, whole); })) {
        requestRestart();
        return;
    }
    showDataList();
    m_chartTitle = dataSet.quantityTitle();
    // Cleared before plotting, or the previous question's line would be forced on this data.
    m_answerLine.reset();
    CString blank;
    std::unique_ptr<MShape> plot = boxPlot(dataSet.m_data, &blank);
    if (!plot) {
        requestRestart();
        return;
    }
    // Set only after the answer plot exists, from a fresh plot of the same data.
    m_answerLine = MBoxWhiskersPlot(&dataSet.m_data).lineEnds();
    answerWithChart(std::move(plot), blank, moveBoxPlotParts);
    finishBuild(0, answerOnly);
}

MMathList MRepresentingDataBoxPlotsGenerator::makeWrongAnswer()
{
    // Wrong data need not be as friendly as the key's (a range of any width), only drawable;
    // but where the key's five numbers are whole, so are a wrong plot's: a plot of halves
    // beside the one plot of whole numbers tells the key.
    const bool whole = fields.integersOnly != 0;
    // An empty list turns the values down. With integersOnly on, quartiles of 4, 7.5 and 11 are
    // refused.
    return wrongChart(whole, [this, whole](const MStatisticsData& values) {
        const bool wholeParts = !whole
            || (isNearlyInteger(values.quartile(1), 400) && isNearlyInteger(values.quartile(2), 400)
                && isNearlyInteger(values.quartile(3), 400));
        // Passing false lifts the upper limit of 24 on the range, but it still has to be at least
        // 8.
        return wholeParts && suitsBoxPlot(values, false) ? representing_data::chartList(boxPlot(values)) : MMathList();
    });
}
