/*
 * Builds a question in which a histogram answers a shown data set, and then wrong histograms of
 * the same data with noise added. buildQuestion must come first: it draws the values, shows them,
 * records the answer's bins and fixes the width and span that later charts reuse. makeWrongAnswer
 * then moves the values on until they fill those bins in a way not yet shown.
 */
#include "generators/statistics/topics/MRepresentingDataHistogramsGenerator.h"

#include "figures/MSimplePolyLine.h"
#include "figures/MSimplePolygon.h"
#include "generators/statistics/charts/HistogramBins.h"
#include "generators/statistics/charts/MHistogram.h"

#include <algorithm>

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

std::unique_ptr<MShape> MRepresentingDataHistogramsGenerator::histogramChart(
    const MStatisticsData& values, CString* blank) const
{
    MHistogram histogram(&values, QColor(Qt::blue));
    histogram.title = dataSet.m_strTitle;
    histogram.horizontalAxisLabel = dataSet.m_strValueLabel;
    histogram.verticalAxisLabel = CString("Count");
    histogram.heightInches = 1.1;
    histogram.planes = &m_planes;
    // Must come before build(), which lays the chart out with these bins. For the answer itself
    // nothing is fixed yet, so the histogram picks its own.
    keepAnswerBins(histogram);
    if (!histogram.build() || histogram.crowded)
        return nullptr;
    return representing_data::takeChart(histogram, blank);
}

bool MRepresentingDataHistogramsGenerator::takeNewBins(const MStatisticsData& values)
{
    MHistogram histogram(&values, QColor(Qt::blue));
    keepAnswerBins(histogram);
    const QList<MHistogramBin> bins = histogram.binCounts();
    // The width leads, then start and count pairs: two bins of width 5 from 10 and 15, holding 3
    // and 4 values, give 5, 10, 3, 15, 4.
    std::vector<double> key { histogram.binWidth };
    for (const MHistogramBin& bin : bins) {
        key.push_back(bin.start);
        key.push_back(bin.count);
    }
    if (std::find(m_shownBins.begin(), m_shownBins.end(), key) != m_shownBins.end())
        return false;
    // Recorded before the chart is built, so bins whose chart then comes out crowded are not tried
    // again for this question.
    m_shownBins.push_back(std::move(key));
    return true;
}

void MRepresentingDataHistogramsGenerator::keepAnswerBins(MHistogram& histogram) const
{
    if (m_answerBins) {
        histogram.binWidth = m_answerBins->width;
        histogram.binSpan = m_answerBins->span;
    }
}

void MRepresentingDataHistogramsGenerator::buildQuestion(bool answerOnly)
{
    const int count = representing_data::drawValueCount(fields.dataSetSize);
    if (!chooseValues(count, fields.integersOnly != 0, [](const MStatisticsData& v) { return !crowdsHistogram(v); })) {
        requestRestart();
        return;
    }
    showDataList();
    m_shownBins.clear();
    // Cleared before the answer is charted, or it would be forced into the previous question's
    // bins.
    m_answerBins.reset();
    // The answer's own bins are recorded too, so noise that leaves every count unchanged is
    // refused as a wrong choice.
    takeNewBins(dataSet.m_data);
    CString blank;
    std::unique_ptr<MShape> chart = histogramChart(dataSet.m_data, &blank);
    if (!chart) {
        requestRestart();
        return;
    }
    MHistogram answer(&dataSet.m_data, QColor(Qt::blue));
    // The returned list is not needed; the call comes first so that binWidth is read once the bins
    // have been worked out.
    answer.binCounts();
    m_answerBins = AnswerBins { answer.binWidth, HistogramBins::of(dataSet.m_data, answer.binWidth).span() };
    // The dataSet values stay as they are; only the chart is handed over here.
    answerWithChart(std::move(chart), blank, moveBars);
    finishBuild(3, answerOnly);
}

MMathList MRepresentingDataHistogramsGenerator::makeWrongAnswer()
{
    return wrongChart(fields.integersOnly != 0, [this](const MStatisticsData& values) {
        // A wrong histogram with bins already shown would be refused as a repeat: it is not
        // built at all.
        return takeNewBins(values) ? representing_data::chartList(histogramChart(values)) : MMathList();
    });
}
