/*
 * Builds questions in which a histogram has to be completed or drawn, along with wrong histograms
 * to choose from. buildQuestion picks values, shows them as data, charts them and hands the chart
 * to the base class together with moveBars, which parts the bars from the axes. Right and wrong
 * charts both come from histogramList, so they share height, title and labels.
 */
#include "generators/statistics/MRepresentingDataHistogramsGenerator.h"

#include "figures/MSimplePolyLine.h"
#include "figures/MSimplePolygon.h"
#include "generators/statistics/MHistogram.h"

ZV_IMPLEMENT_SERIAL(MRepresentingDataHistogramsGenerator, "CObject", 1)

namespace {

// The bars (filled, then their outlines) that the student adds to the given axes.
void moveBars(MShape& work, MShape& answer)
{
    work.moveElementsNamed<MSimplePolygon>(CString("Bar"), 1, &answer);
    work.moveElementsNamed<MSimplePolyLine>(CString("Bar Outline"), 1, &answer);
}

bool crowdsHistogram(const MStatisticsData& values)
{
    return MHistogram(&values, QColor(Qt::blue)).isCrowded();
}

} // namespace

MRepresentingDataHistogramsGenerator::MRepresentingDataHistogramsGenerator()
    : MRepresentingDataGenerator(kRepresentingDataHistogramsTable, kKindCode,
        { "Drawing Histograms", "Complete the histogram for each data set.", "Draw a histogram for each data set." })
{
}

MRepresentingDataHistogramsGenerator::~MRepresentingDataHistogramsGenerator() = default;

MMathList MRepresentingDataHistogramsGenerator::histogramList(const MStatisticsData& values) const
{
    MHistogram histogram(&values, QColor(Qt::blue));
    histogram.title = dataSet.m_strTitle;
    histogram.horizontalAxisLabel = dataSet.m_strValueLabel;
    histogram.verticalAxisLabel = CString("Count");
    histogram.heightInches = 1.1;
    MMathList list;
    // An empty list stands for both a failed build and a crowded result, so a caller must test for
    // it before taking the single shape.
    if (histogram.build() && !histogram.crowded)
        list.appendShape(new MShape(histogram));
    return list;
}

void MRepresentingDataHistogramsGenerator::buildQuestion(bool answerOnly)
{
    const int count = representing_data::drawValueCount(fields.dataSetSize);
    // The test histogram lacks the height and labels that histogramList sets, so passing here does
    // not replace the emptiness check below.
    if (!chooseValues(count, fields.integersOnly != 0, [](const MStatisticsData& v) { return !crowdsHistogram(v); })) {
        requestRestart();
        return;
    }
    showDataList();
    const MMathList histogram = histogramList(dataSet.m_data);
    if (histogram.isEmpty()) {
        requestRestart();
        return;
    }
    answerWithChart(*histogram.singleShape(), moveBars);
    finishBuild(3, answerOnly);
}

MMathList MRepresentingDataHistogramsGenerator::makeWrongAnswer()
{
    return wrongChart(fields.integersOnly != 0, [this](const MStatisticsData& values) { return histogramList(values); });
}
