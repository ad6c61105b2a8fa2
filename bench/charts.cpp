// Statistics charts of 300 values: each laid out (built with its number line, labels and
// description) and drawn onto a picture, as a question preview does it.
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "generators/statistics/MBoxWhiskersPlot.h"
#include "generators/statistics/MDotPlot.h"

#include <QtGui/QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

MStatisticsData threeHundredValues()
{
    std::mt19937 random(300);
    std::normal_distribution<double> normal(52, 9);
    MStatisticsData values;
    for (int i = 0; i < 300; ++i)
        values.append(std::round(normal(random)));
    return values;
}

void drawChart(MShape& chart, QImage& image)
{
    image.fill(Qt::white);
    MDrawContext context(&image);
    context.setTwipsMapping(0, 1.0);
    const MIntPoint topLeft(0, 0);
    MIntSize size;
    chart.drawAtTopLeft(&size, &context, &topLeft, 0);
}

void BM_BoxPlotOf300Values(benchmark::State& state)
{
    const MStatisticsData values = threeHundredValues();
    QImage image(800, 300, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        MBoxWhiskersPlot plot(&values);
        plot.widthInches = 5;
        plot.title = "Reaction Times";
        plot.horizontalAxisLabel = "Hundredths of a second";
        benchmark::DoNotOptimize(plot.build());
        drawChart(plot, image);
    }
}
BENCHMARK(BM_BoxPlotOf300Values)->Unit(benchmark::kMillisecond);

void BM_DotPlotOf300Values(benchmark::State& state)
{
    const MStatisticsData values = threeHundredValues();
    QImage image(1000, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        MDotPlot plot(&values);
        plot.widthInches = std::min(plot.naturalWidthInches(), 6.5);
        plot.title = "Reaction Times";
        plot.horizontalAxisLabel = "Hundredths of a second";
        benchmark::DoNotOptimize(plot.build());
        drawChart(plot, image);
    }
}
BENCHMARK(BM_DotPlotOf300Values)->Unit(benchmark::kMillisecond);

} // namespace
