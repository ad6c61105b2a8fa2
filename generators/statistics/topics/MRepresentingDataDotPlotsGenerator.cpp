#include "generators/statistics/topics/MRepresentingDataDotPlotsGenerator.h"

#include "figures/MPointElement.h"
#include "generators/statistics/charts/MDotPlot.h"
#include "math/objects/MMathObject.h"

#include <algorithm>

ZV_IMPLEMENT_SERIAL(MRepresentingDataDotPlotsGenerator, "CObject", 1)

namespace {

// Values spanning more than this would need a number line no page holds.
constexpr double kLargestRange = 1000;
// Whole numbers whose dots crowd a line this long are never shown.
constexpr double kLongestLineInches = 7.0;
// A set whose plot is crowded beside its data list is drawn again, with a new count, this
// often before the question is given up.
constexpr int kMaxContentDraws = 100;

} // namespace

MRepresentingDataDotPlotsGenerator::MRepresentingDataDotPlotsGenerator()
    : MRepresentingDataGenerator(kRepresentingDataDotPlotsTable, kKindCode,
          { "Drawing Dot Plots", "Use the number line to make a dot plot for each data set.",
              "Draw a dot plot for each data set." })
{
}

MRepresentingDataDotPlotsGenerator::~MRepresentingDataDotPlotsGenerator() = default;

std::unique_ptr<MShape> MRepresentingDataDotPlotsGenerator::makeDotPlot(
    const CString& title, const CString& axisLabel, const MStatisticsData& values, CString* blank) const
{
    if (values.range() > kLargestRange)
        return nullptr;
    // Beside a narrow list the plot keeps to the column; under a wide one it stays a little
    // narrower than the list.
    const double listInches = dataListSize().cx / 1440.0;
    const double width = listInches > 3.0 ? listInches - 0.75 : 2.25;
    MDotPlot plot(&values);
    plot.title = title;
    plot.horizontalAxisLabel = axisLabel;
    plot.lineSpan = m_answerLine;
    // A finished plot stands its whole numbers a dot apart. A line the student completes by
    // hand takes the whole width: a few ticks a dot apart leave no room to draw on.
    plot.widthInches = fields.complexity == 0 ? width : std::min(width, plot.naturalWidthInches());
    if (!plot.build() || plot.crowded)
        return nullptr;
    return representing_data::takeChart(plot, blank);
}

std::unique_ptr<MShape> MRepresentingDataDotPlotsGenerator::buildContent(CString& blank)
{
    const auto roomyOnLongestLine = [](const MStatisticsData& values) {
        MDotPlot trial(&values);
        trial.widthInches = kLongestLineInches;
        return !trial.isCrowded();
    };
    m_answerLine.reset();
    for (int draw = 0; draw < kMaxContentDraws; ++draw) {
        // The list and the plot show whole numbers only.
        if (!chooseValues(representing_data::drawValueCount(fields.dataSetSize), true, roomyOnLongestLine))
            return nullptr;
        m_questionContent.clear();
        showDataList();
        if (std::unique_ptr<MShape> plot = makeDotPlot(dataSet.chartTitle(), dataSet.m_strValueLabel, dataSet.m_data, &blank)) {
            m_answerLine = MDotPlot(&dataSet.m_data).lineEnds();
            return plot;
        }
    }
    return nullptr;
}

void MRepresentingDataDotPlotsGenerator::buildQuestion(bool answerOnly)
{
    CString blank;
    std::unique_ptr<MShape> plot = buildContent(blank);
    if (!plot) {
        requestRestart();
        return;
    }
    answerWithChart(std::move(plot), blank, [](MShape& work, MShape& answer) {
        // The line stays where the plot has it: the speck at the origin, which lies within
        // the plot, goes with the dots, so the answer figure reaches the origin as the line's
        // figure does and the two together take no more room than the plot.
        work.addDot(MPoint(0, 0), 0xFFFFFF);
        work.moveElementsOfType<MPointElement>(&answer);
    });
    finishBuild(0, answerOnly);
}

MMathList MRepresentingDataDotPlotsGenerator::makeWrongAnswer()
{
    return wrongChart(true, [this](const MStatisticsData& values) {
        return representing_data::chartList(makeDotPlot(dataSet.chartTitle(), dataSet.m_strValueLabel, values));
    });
}
