/*
 * Draws sheets of charts as picture files for looking at, and checks the little that can be
 * checked without eyes. The same data sets go through a builder for each kind of chart; a builder
 * sets the sizes and labels, builds the chart and returns null if the build refuses. The sheet
 * code measures the charts, works out a common row height, draws them in a grid of three columns
 * and saves the image. A test fails if a sheet has no charts, a chart is too wide for its cell or
 * the image cannot be saved.
 */
#include "generators/statistics/charts/MBarGraph.h"
#include "generators/statistics/charts/MDataList.h"
#include "generators/statistics/charts/MFrequencyTable.h"
#include "generators/statistics/charts/MHistogram.h"
#include "generators/statistics/charts/MLineGraphChart.h"

#include "core/drawing/MDrawContext.h"
#include "core/util/RandomHelpers.h"
#include "generators/statistics/data/MRealWorldData.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

#include <functional>
#include <memory>
#include <vector>

namespace table_and_plane_chart_pictures_test {

// Several data sets of every shape a chart must cope with: real catalogue sets (few and many
// values), negative values, decimals and one value repeated.
std::vector<MRealWorldData> pictureData()
{
    std::vector<MRealWorldData> sets;
    // Each sheet calls this function anew, and seeding here starts every call from the same random
    // state.
    zvSrand(68);
    // Each pair is the number of a catalogue set and how many values to take from it.
    for (const auto& [id, count] : { std::pair { 5, 6 }, std::pair { 103, 40 }, std::pair { 12, 12 } }) {
        MRealWorldData data;
        EXPECT_TRUE(data.chooseSet(count, 0, id)) << id;
        sets.push_back(data);
    }
    MRealWorldData negative;
    // This set and the repeated one carry no item names, while the decimals do, so the charts meet
    // both kinds of data.
    negative.m_data = MStatisticsData({ -12, -7, -3, 0, 4, -9, 6, -1 });
    negative.m_strTitle = "Low temperatures";
    negative.m_strValueLabel = "Degrees";
    sets.push_back(negative);
    MRealWorldData decimals;
    decimals.m_data = MStatisticsData({ 2.5, 3.75, 1.25, 4.5, 3.25, 2.75, 5.5 });
    decimals.m_itemNames = QStringList { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul" };
    decimals.m_strTitle = "Rainfall";
    decimals.m_strItemLabel = "Month";
    decimals.m_strValueLabel = "Inches";
    sets.push_back(decimals);
    MRealWorldData repeated;
    repeated.m_data = MStatisticsData({ 7, 7, 7, 7, 7 });
    repeated.m_strTitle = "Same every day";
    sets.push_back(repeated);
    return sets;
}

using Builder = std::function<std::unique_ptr<MShape>(const MRealWorldData&)>;

// The built charts side by side, three to a row, saved beside the test program; each must
// stay inside the sheet.
void drawSheet(const Builder& build, const QString& file)
{
    std::vector<std::unique_ptr<MShape>> charts;
    for (const MRealWorldData& data : pictureData()) {
        // A chart that refuses this data is left out and the next one takes its place in the grid.
        if (auto chart = build(data))
            charts.push_back(std::move(chart));
    }
    // At least one chart is needed for the sizes below to mean anything.
    ASSERT_FALSE(charts.empty());
    // Sizes are in twips, 1440 to the inch, so a cell is 5 inches wide.
    const int cellWidth = 7200;
    int rowHeight = 0;
    std::vector<MIntSize> sizes;
    for (auto& chart : charts) {
        sizes.push_back(chart->size());
        rowHeight = std::max(rowHeight, sizes.back().cy);
        // The limit is 7000 twips. The widest size asked for below, 4.5 inches, is 6480.
        EXPECT_LT(sizes.back().cx, cellWidth - 200) << chart->name.data();
    }
    // Charts start 300 below the top of their row, so the 500 added leaves 200 under the tallest
    // one.
    rowHeight += 500;
    // Rounds up: six charts fill 2 rows and a seventh opens a third.
    const int rows = static_cast<int>((charts.size() + 2) / 3);
    // At 96 pixels to the inch one pixel is 15 twips, so the three cells come to about 1440
    // pixels.
    const double pixelsPerTwip = 96.0 / 1440;
    QImage sheet(int(3 * cellWidth * pixelsPerTwip), int(rows * rowHeight * pixelsPerTwip) + 20, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    MDrawContext dc(&sheet);
    // The mapping is set before drawing because the positions and sizes below are in twips, not
    // pixels.
    dc.setTwipsMapping(0, 1.0);
    for (size_t i = 0; i < charts.size(); ++i) {
        // Heights run upward in this mapping, so lower rows have negative y. Chart 4 stands in the
        // second column of the second row, at x 7500 and y -(rowHeight + 300).
        const MIntPoint at(static_cast<int>(i % 3) * cellWidth + 300, -static_cast<int>(i / 3) * rowHeight - 300);
        MIntSize drawn;
        charts[i]->drawAtTopLeft(&drawn, &dc, &at, 0);
    }
    // Drawing is ended before the image is saved, so that the file holds the finished sheet.
    dc.end();
    EXPECT_TRUE(zvtest::saveSheet(sheet, file));
}

// Each builder returns its chart only after a successful build. The histograms get a fixed size,
// while the bar and line graphs start from their natural size and are held within limits that fit
// a cell.
TEST(TableAndPlaneChartPictures, SheetsOfEveryChartKind)
{
    drawSheet(
        [](const MRealWorldData& data) -> std::unique_ptr<MShape> {
            auto chart = std::make_unique<MHistogram>(&data.m_data, QColor(Qt::blue));
            chart->title = data.chartTitle();
            chart->horizontalAxisLabel = data.m_strValueLabel;
            chart->verticalAxisLabel = "Frequency";
            chart->heightInches = 1.1;
            chart->widthInches = 3;
            return chart->build() ? std::move(chart) : nullptr;
        },
        QStringLiteral("charts-histograms.png"));
    drawSheet(
        [](const MRealWorldData& data) -> std::unique_ptr<MShape> {
            auto chart = std::make_unique<MBarGraph>(data, QColor(Qt::darkCyan));
            chart->widthInches = std::min(7.0, chart->naturalWidthInches());
            chart->widthInches = std::min(chart->widthInches, 4.2);
            // The natural height is kept between 1.8 and 3 inches, so one tall chart does not
            // stretch every row of the sheet.
            chart->heightInches = std::clamp(chart->naturalHeightInches(), 1.8, 3.0);
            return chart->build() ? std::move(chart) : nullptr;
        },
        QStringLiteral("charts-bar-graphs.png"));
    drawSheet(
        [](const MRealWorldData& data) -> std::unique_ptr<MShape> {
            auto chart = std::make_unique<MLineGraphChart>(data, QColor(Qt::darkRed));
            chart->widthInches = std::clamp(chart->naturalWidthInches(), 1.5, 4.2);
            chart->heightInches = std::clamp(chart->naturalHeightInches(), 1.8, 3.0);
            return chart->build() ? std::move(chart) : nullptr;
        },
        QStringLiteral("charts-line-graphs.png"));
    drawSheet(
        [](const MRealWorldData& data) -> std::unique_ptr<MShape> {
            auto chart = std::make_unique<MFrequencyTable>(data);
            return chart->build() ? std::move(chart) : nullptr;
        },
        QStringLiteral("charts-frequency-tables.png"));
    drawSheet(
        [](const MRealWorldData& data) -> std::unique_ptr<MShape> {
            auto chart = std::make_unique<MDataList>(data);
            // A data list takes its width as an argument of the build, unlike the charts above,
            // which have it set as a field.
            return chart->build(4.5) ? std::move(chart) : nullptr;
        },
        QStringLiteral("charts-data-lists.png"));
}

} // namespace table_and_plane_chart_pictures_test
