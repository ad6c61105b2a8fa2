/*
 * Builds histograms and reads them back from their drawn parts, to compare with a separate count
 * of the data. Bar heights come from the polygons, divided by the plane's height for one count,
 * and bin edges come from the labels under the axis. The data is kept in hundredths so that the
 * expected counts use whole-number comparisons. The same comparison serves hand-picked cases and
 * sampled data, and other tests cover crowding, titles and colours, refused input and planes
 * shared through a cache.
 */
#include "generators/statistics/charts/MHistogram.h"

#include "core/model/CArchive.h"
#include "generators/statistics/charts/TwoAxisPlaneCache.h"

#include "core/util/RandomHelpers.h"
#include "figures/MLabel.h"
#include "figures/MSimplePolyLine.h"
#include "figures/MSimplePolygon.h"
#include "graphs/MGeometryGraph.h"
#include "tests/generators/statistics/charts/ChartReading.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace histogram_chart_test {

using chartread::boxOf;
using chartread::labelNamed;
using chartread::labelText;
using chartread::polygonNamed;
using chartread::readNumber;

// The hundredths stay with the test for exact counting, and the chart gets the values as doubles:
// 1510 becomes 15.1.
MStatisticsData hundredthsData(const std::vector<qint64>& hundredths)
{
    MStatisticsData data;
    for (qint64 h : hundredths)
        data.append(static_cast<double>(h) / 100);
    return data;
}

// What the test reads off a built histogram: the edges under the axis and each bar's height
// in counts (by the plane's vertical scale).
struct ReadHistogram
{
    std::vector<double> edges;
    std::vector<double> heights;
};

ReadHistogram readBack(MHistogram& chart)
{
    ReadHistogram out;
    // The figure height of one count; dividing a bar's height by it gives the count the bar shows.
    // The plane exists only once the chart is built.
    const double unit = chart.plane->yLengthToFigure(1);
    // Bars are numbered from 1 and the loop ends at the first missing name. An empty bin therefore
    // needs a polygon of height 0, or the bars after it would not be read.
    for (int k = 1; MSimplePolygon* bar = polygonNamed(chart, QStringLiteral("Bar %1").arg(k)); ++k) {
        const chartread::Box box = boxOf(*bar);
        out.heights.push_back((box.top - box.bottom) / unit);
        if (k > 1) {
            const chartread::Box before = boxOf(*polygonNamed(chart, QStringLiteral("Bar %1").arg(k - 1)));
            EXPECT_NEAR(before.right, box.left, 0.01) << "bars touch";
            EXPECT_NEAR(before.bottom, box.bottom, 0.01) << "bars share the axis";
        }
    }
    // Edge labels are numbered like the bars, but there is one more of them: the last is the right
    // end of the last bar. With labelBinEdges off there are none to read.
    for (int e = 1; MLabel* label = labelNamed(chart, QStringLiteral("Category %1").arg(e)); ++e) {
        double edge = 0;
        EXPECT_TRUE(readNumber(labelText(*label), edge)) << labelText(*label).toStdString();
        out.edges.push_back(edge);
    }
    return out;
}

// The test's own bins: values in hundredths counted into [edge, next edge).
std::vector<int> countsBetween(const std::vector<qint64>& hundredths, const std::vector<double>& edges)
{
    // There is one count fewer than there are edges, so edges must not be empty.
    std::vector<int> counts(edges.size() - 1, 0);
    for (qint64 h : hundredths) {
        for (size_t k = 0; k + 1 < edges.size(); ++k) {
            // Rounding back to hundredths undoes the small error of an edge such as 0.6, so a
            // value on an edge goes to the bin that starts there. With edges 0, 10, 20 and 30, the
            // value 20 counts in the third bin. A value outside the edges is not counted.
            const qint64 lo = qRound64(edges[k] * 100);
            const qint64 hi = qRound64(edges[k + 1] * 100);
            if (lo <= h && h < hi)
                ++counts[k];
        }
    }
    return counts;
}

// The chart's own formatting, so the expected description writes its numbers as the chart does.
CString plainNumber(double v)
{
    return MChart::formatValue(v);
}

// Every bar and edge of a built histogram against the test's own count of the data.
void expectBarsOfTheData(MHistogram& chart, const std::vector<qint64>& hundredths)
{
    const ReadHistogram read = readBack(chart);
    // Stops on a mismatch, because the loops below index the edges and heights together.
    ASSERT_EQ(read.edges.size(), read.heights.size() + 1);
    for (size_t k = 0; k + 1 < read.edges.size(); ++k)
        EXPECT_NEAR(read.edges[k + 1] - read.edges[k], chart.binWidth, 1e-9);
    // The first bin holds the minimum and the last the maximum.
    const auto [lo, hi] = std::minmax_element(hundredths.begin(), hundredths.end());
    // These four checks rule out spare empty bins at either end as well as values left outside.
    EXPECT_LE(qRound64(read.edges.front() * 100), *lo);
    EXPECT_LT(*lo, qRound64(read.edges[1] * 100));
    EXPECT_LE(qRound64(read.edges[read.edges.size() - 2] * 100), *hi);
    EXPECT_LT(*hi, qRound64(read.edges.back() * 100));

    const std::vector<int> counts = countsBetween(hundredths, read.edges);
    CString words = CString(chart.cumulative ? "A cumulative histogram" : "A histogram") + ": bars ";
    int running = 0;
    for (size_t k = 0; k < counts.size(); ++k) {
        running += counts[k];
        // A cumulative bar shows its own bin and those before it: counts 2 and 1 give heights 2
        // and 3.
        const int want = chart.cumulative ? running : counts[k];
        EXPECT_NEAR(read.heights[k], want, 1e-6) << "bar " << k + 1;
        if (k > 0)
            words += "; ";
        words += plainNumber(read.edges[k]) + " to " + plainNumber(read.edges[k + 1]) + ": ";
        // An empty bin is put into words as "no bar". In a cumulative chart this cannot happen, as
        // the first bin already holds the minimum.
        words += want == 0 ? CString("no bar") : plainNumber(want);
    }
    // The total equals the number of values only if the edges read from the labels take in each of
    // them.
    EXPECT_EQ(running, static_cast<int>(hundredths.size()));
    EXPECT_EQ(chart.description(1).ToQString(), (words + ".").ToQString());
    // The vertical axis ends exactly at the tallest bar, which for a cumulative chart is the full
    // number of values.
    EXPECT_EQ(chart.plane->ymax, chart.cumulative ? running : *std::max_element(counts.begin(), counts.end()));

    // The pre-checks agree with the build.
    if (chart.binWidth == std::trunc(chart.binWidth)) {
        EXPECT_EQ(chart.isCrowded(), chart.crowded);
    }
    const QList<MHistogramBin> bins = chart.binCounts();
    ASSERT_EQ(bins.size(), static_cast<qsizetype>(counts.size()));
    for (qsizetype k = 0; k < bins.size(); ++k) {
        EXPECT_EQ(bins.at(k).count, counts[static_cast<size_t>(k)]);
        // The start of a bin is a whole number, so an edge is cut to its integer part before
        // comparing: at width 0.2 the edge 0.4 is expected as 0.
        EXPECT_EQ(bins.at(k).start, static_cast<int>(read.edges[static_cast<size_t>(k)]));
    }
}

// The case from -12.5 to 15.1 gets width 2, so its bins run from -14 to 16, with edges that are
// multiples of 2 rather than offsets from the minimum. The case with width 0.2 covers edges that a
// double cannot hold exactly.
TEST(HistogramChartTest, BarsAndEdgesRecomputedFromTheData)
{
    struct Case
    {
        std::vector<qint64> hundredths;
        double binWidth;      // -1: automatic
        double expectedWidth; // what the build keeps
        bool cumulative;
    };
    const std::vector<Case> cases = {
        { { 300, 400, 700, 1000 }, -1, 1, false },
        { { 0, 1000, 2000 }, 10, 10, false },
        { { 100, 100, 200 }, -1, 1, true },
        { { -1250, -800, -320, 0, 450, 990, 1500, 1510 }, -1, 2, false },
        { { 5, 15, 25, 35, 45, 55, 65 }, 0.2, 0.2, false },
        { { 1200, 1200, 1200, 1200 }, -1, 1, false },
        { { 2100, 2350, 2600, 2600, 3100, 4500, 5200, 7900, 8000 }, -1, 5, true },
        { { 150000, 162500, 171000, 199900, 240000, 305000 }, -1, 200, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hundredths.front());
        const MStatisticsData data = hundredthsData(c.hundredths);
        MHistogram chart(&data, QColor(Qt::blue));
        // The width and the cumulative flag are set before the build. The build replaces -1 by the
        // width it chose, which the next check reads back from the same field.
        chart.binWidth = c.binWidth;
        chart.cumulative = c.cumulative;
        ASSERT_TRUE(chart.build());
        EXPECT_DOUBLE_EQ(chart.binWidth, c.expectedWidth);
        expectBarsOfTheData(chart, c.hundredths);
    }
}

TEST(HistogramChartTest, CrowdingFollowsTheRoomPerBin)
{
    const MStatisticsData data({ 3, 4, 7, 10 });
    // Width 1 puts 3 to 10 into eight bins. Two inches leave at most 0.25 inch for each, and 1.4
    // inches at most 0.175, which counts as crowded although the chart is still built.
    for (double width : { 2.0, 1.4 }) {
        MHistogram chart(&data, QColor(Qt::darkGreen));
        chart.widthInches = width;
        ASSERT_TRUE(chart.build());
        EXPECT_EQ(chart.binCounts().size(), 8);
        EXPECT_EQ(chart.crowded, width < 2) << width;
        EXPECT_EQ(chart.isCrowded(), chart.crowded);
        EXPECT_TRUE(chart.description(1).ToQString().contains(QStringLiteral("5 to 6: no bar; 6 to 7: no bar; 7 to 8: 1")));
    }
}

// Covers the parts around the bars: title, axis labels, the turned vertical label and the colours.
// It also checks that switching off the edge labels removes them while the bars are still
// described by their edges.
TEST(HistogramChartTest, FramePartsAndUnlabelledEdges)
{
    const MStatisticsData data({ 12, 15, 15, 18, 22, 27, 31 });
    MHistogram chart(&data, QColor(Qt::red));
    chart.title = "Wait times";
    chart.horizontalAxisLabel = "Minutes";
    chart.verticalAxisLabel = "Customers";
    chart.labelBinEdges = false;
    ASSERT_TRUE(chart.build());
    EXPECT_EQ(labelNamed(chart, QStringLiteral("Category 1")), nullptr);
    // Find gives a negative result when the text does not occur, so no label may have "x = " in
    // its name.
    for (MLabel* label : chart.labelList())
        EXPECT_LT(label->name.Find("x = "), 0) << label->name.data();
    ASSERT_NE(labelNamed(chart, QStringLiteral("Chart Title Label")), nullptr);
    EXPECT_EQ(labelText(*labelNamed(chart, QStringLiteral("Chart Title Label"))), QStringLiteral("Wait times"));
    ASSERT_NE(labelNamed(chart, QStringLiteral("Vertical Axis Label")), nullptr);
    EXPECT_EQ(labelNamed(chart, QStringLiteral("Vertical Axis Label"))->rotation, 90);
    EXPECT_TRUE(chart.description(1).ToQString().startsWith(
        QStringLiteral("A histogram titled Wait times, horizontal axis Minutes, vertical axis Customers: bars 12 to 13: 1; 13 to 14: no bar")));
    // Every outline runs up one side, across the top and down the other, in the given colour;
    // the fill is the lighter colour.
    auto* outline = dynamic_cast<MSimplePolyLine*>(MShape::findElement(&chart, CString("Bar Outline 1"), 0));
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->style.color, QColor(Qt::red));
    EXPECT_EQ(polygonNamed(chart, QStringLiteral("Bar 1"))->style.color, QColor(Qt::red).lighter(150));
    EXPECT_EQ(polygonNamed(chart, QStringLiteral("Bar 1"))->filled, 1);
}

// A refused build must leave the chart without elements. The cases are a single value, no data at
// all, and 0 to 1,000,000 at width 0.5, which would take about two million bins. The single value
// also reports itself as crowded, though it has no bars.
TEST(HistogramChartTest, TooFewValuesOrTooManyBinsDrawNothing)
{
    const MStatisticsData one({ 4 });
    MHistogram single(&one, QColor(Qt::blue));
    EXPECT_FALSE(single.build());
    EXPECT_TRUE(single.elements.IsEmpty());
    EXPECT_TRUE(single.isCrowded());

    MHistogram none(nullptr, QColor(Qt::blue));
    EXPECT_FALSE(none.build());
    EXPECT_TRUE(none.binCounts().isEmpty());

    const MStatisticsData wide({ 0, 1000000 });
    MHistogram tiny(&wide, QColor(Qt::blue));
    tiny.binWidth = 0.5;
    EXPECT_FALSE(tiny.build());
    EXPECT_TRUE(tiny.elements.IsEmpty());
}

// Sampled data of every kind a generator feeds in: few and many values, negative values,
// hundredths, one value repeated, automatic and chosen widths, plain and cumulative.
TEST(HistogramChartTest, SampledDataSetsRecountedBarByBar)
{
    // The fixed seed lets a failing run number be met again with the same data.
    zvSrand(204);
    const int runs = zvtest::sampleRuns(60, 2000);
    for (int run = 0; run < runs; ++run) {
        const int n = randomInt(2, 300);
        // The spread changes with the run number, from 3 units up to 2500, so each size comes up
        // in turn.
        const qint64 spread = std::vector<qint64> { 300, 2000, 15000, 250000 }[static_cast<size_t>(run % 4)];
        const qint64 low = randomInt(-5000, 5000);
        const int step = std::vector<int> { 1, 25, 100 }[static_cast<size_t>(randomInt(0, 2))];
        std::vector<qint64> hundredths;
        const qint64 repeated = low + randomInt(0, 100) * step;
        // The draw is multiplied by 8 because 32767 alone would not cover a spread of 250000,
        // while 262136 does. The value is then cut down to a multiple of the step: a draw of 30
        // gives 240, and with step 25 that becomes 225. Every seventh run repeats one value.
        for (int i = 0; i < n; ++i)
            hundredths.push_back(run % 7 == 0 ? repeated : low + (randomInt(0, 32767) * 8 % spread) / step * step);
        SCOPED_TRACE(testing::Message() << "run " << run << ", " << n << " values from " << low);
        const MStatisticsData data = hundredthsData(hundredths);
        MHistogram chart(&data, QColor(Qt::blue));
        chart.cumulative = randomInt(0, 1) == 1;
        // The other runs leave the width at its automatic setting.
        if (run % 3 == 0)
            chart.binWidth = std::vector<double> { 0.5, 2, 25 }[static_cast<size_t>(randomInt(0, 2))];
        // There are at least two values here, so having too few cannot be the reason for a
        // refusal.
        if (!chart.build()) {
            // Only a chosen width too fine for the spread may refuse.
            EXPECT_GT(chart.binWidth, 0);
            continue;
        }
        expectBarsOfTheData(chart, hundredths);
        // Stops at the first bad run, so one fault does not fill the output with later runs.
        if (HasFailure())
            break;
    }
}

// Histograms of one question drawn on planes from a shared cache (its bins fixed, the tallest
// bar coming back) are stored exactly as histograms drawn on planes made for each.
TEST(HistogramChartTest, PlanesFromTheCacheDrawTheSameHistograms)
{
    const auto stored = [](const MShape& shape) {
        QByteArray bytes;
        CArchive ar(&bytes, CArchive::store);
        ar.WriteObject(&shape);
        ar.Close();
        return bytes;
    };
    // At width 2 the tallest bars of these sets are 3, 3, 2, 3 and 5. A plane for height 3 is thus
    // wanted again after one for 2, and the values stay within bins 0 to 4.
    const std::vector<std::vector<qint64>> sets { { 100, 200, 250, 300, 900 }, { 150, 210, 220, 230, 880 },
        { 120, 260, 270, 610, 890 }, { 100, 200, 250, 300, 900 }, { 110, 120, 130, 140, 150 } };
    // One cache serves both chart widths and all the sets, so a plane handed out for the wrong
    // width or height would show up in the bytes. It is declared outside the loops and outlives
    // the charts that point to it.
    TwoAxisPlaneCache cache;
    for (bool wide : { false, true }) {
        for (size_t i = 0; i < sets.size(); ++i) {
            const MStatisticsData values = hundredthsData(sets[i]);
            MHistogram fresh(&values, QColor(Qt::blue));
            MHistogram cached(&values, QColor(Qt::blue));
            cached.planes = &cache;
            for (MHistogram* h : { &fresh, &cached }) {
                h->binWidth = 2;
                h->binSpan = std::make_pair(0, 4);
                h->widthInches = wide ? 3.0 : 2.0;
                ASSERT_TRUE(h->build()) << i;
            }
            // The fresh chart has no cache set and serves as the reference; the two charts differ
            // in nothing else.
            EXPECT_EQ(stored(cached), stored(fresh)) << i << " " << wide;
        }
    }
}

} // namespace histogram_chart_test
