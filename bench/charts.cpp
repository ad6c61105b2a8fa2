// Laying out and drawing one statistics chart of 300 values: each chart kind built on a
// fresh chart from the same normally drawn values, then drawn onto a page-sized image.
#include "core/drawing/MDrawContext.h"
#include "core/util/RandomHelpers.h"
#include "generators/statistics/charts/MBarGraph.h"
#include "generators/statistics/charts/MBoxWhiskersPlot.h"
#include "generators/statistics/charts/MDataList.h"
#include "generators/statistics/charts/MDotPlot.h"
#include "generators/statistics/charts/MFrequencyTable.h"
#include "generators/statistics/charts/MHistogram.h"
#include "generators/statistics/charts/MLineGraphChart.h"
#include "generators/statistics/data/MRealWorldData.h"

#include <benchmark/benchmark.h>

#include <QtGui/QImage>

#include <algorithm>

namespace {

// Each benchmark passes runChart a lambda that constructs one kind of chart, sets its fields,
// calls build and hands the result to draw. The data and the page image are made once, before the
// timed loop, and shared by its iterations. A reported time therefore covers clearing the page,
// constructing the chart, laying it out and drawing it, but not sampling the values.
MRealWorldData threeHundredValues()
{
    // Reseeding on every call makes the sample independent of which benchmarks ran earlier, so a
    // filtered run stays comparable with a full one.
    zvSrand(300);
    MRealWorldData data;
    data.m_data.sampleNormal(300, 50, 12, 1);
    data.m_strTitle = "Test scores";
    data.m_strValueLabel = "Score";
    return data;
}

void draw(MShape& chart, QImage& page)
{
    MDrawContext dc(&page);
    dc.setTwipsMapping(0, 1.0);
    const MIntPoint at(200, -200);
    MIntSize size;
    chart.drawAtTopLeft(&size, &dc, &at, 0);
    // Ends drawing while the image is still alive and before the next iteration clears it.
    dc.end();
}

template <class Build> void runChart(benchmark::State& state, Build build)
{
    const MRealWorldData data = threeHundredValues();
    // 8.5 by 11 inches at 96 pixels per inch: 8.5 * 96 = 816 and 11 * 96 = 1056.
    QImage page(816, 1056, QImage::Format_RGB32);
    for (auto _ : state) {
        // QImage leaves new pixels uninitialized, and later iterations would draw over the
        // previous chart. The fill is inside the timed loop, so its cost is part of every result.
        page.fill(Qt::white);
        build(data, page);
    }
}

void BM_ChartBoxPlot300(benchmark::State& state)
{
    runChart(state, [](const MRealWorldData& data, QImage& page) {
        // The chart gets a pointer into data, which runChart owns and which outlives this local
        // chart.
        MBoxWhiskersPlot chart(&data.m_data);
        chart.widthInches = 5;
        chart.title = data.m_strTitle;
        chart.horizontalAxisLabel = data.m_strValueLabel;
        chart.build();
        draw(chart, page);
    });
}
// The unit affects only how times are reported. There is no Arg because the sample size is fixed
// in threeHundredValues.
BENCHMARK(BM_ChartBoxPlot300)->Unit(benchmark::kMillisecond);

void BM_ChartDotPlot300(benchmark::State& state)
{
    runChart(state, [](const MRealWorldData& data, QImage& page) {
        MDotPlot chart(&data.m_data);
        // Caps the width at 6.5: a natural width of 9 becomes 6.5, while 4 stays 4.
        chart.widthInches = std::min(chart.naturalWidthInches(), 6.5);
        chart.title = data.m_strTitle;
        chart.horizontalAxisLabel = data.m_strValueLabel;
        chart.build();
        draw(chart, page);
    });
}
BENCHMARK(BM_ChartDotPlot300)->Unit(benchmark::kMillisecond);

void BM_ChartHistogram300(benchmark::State& state)
{
    runChart(state, [](const MRealWorldData& data, QImage& page) {
        MHistogram chart(&data.m_data, QColor(Qt::blue));
        chart.heightInches = 1.1;
        chart.build();
        draw(chart, page);
    });
}
BENCHMARK(BM_ChartHistogram300)->Unit(benchmark::kMillisecond);

void BM_ChartBarGraph300(benchmark::State& state)
{
    runChart(state, [](const MRealWorldData& data, QImage& page) {
        MBarGraph chart(data, QColor(Qt::blue));
        chart.widthInches = 7;
        chart.build();
        draw(chart, page);
    });
}
BENCHMARK(BM_ChartBarGraph300)->Unit(benchmark::kMillisecond);

void BM_ChartLineGraph300(benchmark::State& state)
{
    runChart(state, [](const MRealWorldData& data, QImage& page) {
        MLineGraphChart chart(data, QColor(Qt::blue));
        chart.widthInches = 7;
        chart.build();
        draw(chart, page);
    });
}
BENCHMARK(BM_ChartLineGraph300)->Unit(benchmark::kMillisecond);

void BM_ChartFrequencyTable300(benchmark::State& state)
{
    runChart(state, [](const MRealWorldData& data, QImage& page) {
        MFrequencyTable chart(data);
        chart.build();
        draw(chart, page);
    });
}
BENCHMARK(BM_ChartFrequencyTable300)->Unit(benchmark::kMillisecond);

void BM_ChartDataList300(benchmark::State& state)
{
    runChart(state, [](const MRealWorldData& data, QImage& page) {
        MDataList chart(data);
        // The 7 goes to build itself here, not to a field set beforehand as in the bar and line
        // graphs.
        chart.build(7);
        draw(chart, page);
    });
}
BENCHMARK(BM_ChartDataList300)->Unit(benchmark::kMillisecond);

} // namespace
