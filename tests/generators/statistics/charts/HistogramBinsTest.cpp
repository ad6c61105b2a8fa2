/*
 * Tests how histogram data is cut into bins by counting it a second time in whole numbers. Values
 * are written as hundredths, so the expected bins come from exact integer division, while the
 * tested code gets the same values as doubles. Other tests pin the automatic width for chosen
 * ranges and the inputs that must give no bins.
 */
#include "generators/statistics/charts/HistogramBins.h"

#include "generators/statistics/data/MStatisticsData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace histogram_bins_test {

// Floor division of integers, the exact form of the bin rule on hundredths.
qint64 floorDiv(qint64 a, qint64 b)
{
    // Division in C++ rounds toward zero, so a negative inexact quotient is lowered by one. For
    // -550 and 200 it gives -2, and the floor is -3.
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// The expected result: first is a bin number, not a value, and counts[k] belongs to bin first + k,
// which starts at (first + k) times the width.
struct OracleBins
{
    qint64 first = 0;
    std::vector<int> counts;
};

// The bins worked on whole hundredths: no rounding anywhere.
OracleBins oracleBins(const std::vector<qint64>& hundredths, qint64 widthHundredths)
{
    OracleBins out;
    // The data must not be empty, as both iterators are read. For -550 to 480 at width 200 the
    // bins run from -3 to 2, with counts 1, 0, 1, 2, 0, 1.
    const auto [lo, hi] = std::minmax_element(hundredths.begin(), hundredths.end());
    out.first = floorDiv(*lo, widthHundredths);
    const qint64 last = floorDiv(*hi, widthHundredths);
    out.counts.assign(static_cast<size_t>(last - out.first + 1), 0);
    for (qint64 h : hundredths)
        ++out.counts[static_cast<size_t>(floorDiv(h, widthHundredths) - out.first)];
    return out;
}

// Turns hundredths into the doubles the tested code takes; this is where inexact values such as
// 0.3 come in.
MStatisticsData dataOf(const std::vector<qint64>& hundredths)
{
    MStatisticsData data;
    for (qint64 h : hundredths)
        data.append(static_cast<double>(h) / 100);
    return data;
}

// A range of 30 is 15 widths of 2 and gets 2; a range of 40 would be 20 of them and gets 5. A
// range of zero still gets width 1.
TEST(HistogramBinsTest, AutomaticWidthIsOneTwoOrFiveTimesAPowerOfTen)
{
    struct Case
    {
        double minimum, maximum;
        int width;
    };
    const Case cases[] = { { 0, 5, 1 }, { 0, 30, 2 }, { 0, 40, 5 }, { 0, 80, 10 }, { 0, 150, 10 }, { 0, 151, 10 },
        { 0, 160, 20 }, { -7, 7, 1 }, { 3, 10, 1 }, { 0, 1e9, 5000000 }, { 2.5, 2.5, 1 } };
    for (const Case& c : cases)
        EXPECT_EQ(histogramBinWidth(c.minimum, c.maximum), c.width) << c.minimum << " to " << c.maximum;
}

TEST(HistogramBinsTest, EveryBinRecountedFromTheData)
{
    struct Case
    {
        std::vector<qint64> hundredths;
        qint64 widthHundredths;
    };
    const std::vector<Case> cases = {
        { { 300, 400, 700, 1000 }, 100 },                // the maximum gets a bin of its own
        { { 0, 1000, 2000 }, 1000 },                     // values on the edges
        { { 100, 100, 200 }, 100 },
        { { -550, -120, 0, 30, 480 }, 200 },             // negative values and an edge at 0
        { { 25, 75, 125, 175, 225 }, 50 },               // edges of a half-unit width
        { { 30, 60, 90, 120, 150, 180, 210 }, 30 },      // 0.3 / 0.1-like quotients
        { { 777, 777, 777 }, 100 },                      // one value repeated
        { { 1234500, 98765400, 5000000, 55500000 }, 1000000 },
    };
    for (const Case& c : cases) {
        const OracleBins want = oracleBins(c.hundredths, c.widthHundredths);
        const HistogramBins got = HistogramBins::of(dataOf(c.hundredths), static_cast<double>(c.widthHundredths) / 100);
        // Stops on a different bin count, since the loop below indexes both lists by the same k.
        ASSERT_EQ(got.binCount(), static_cast<int>(want.counts.size())) << c.hundredths.front();
        EXPECT_EQ(got.first, want.first);
        for (int k = 0; k < got.binCount(); ++k)
            EXPECT_EQ(got.counts.at(k), want.counts[static_cast<size_t>(k)]) << "bin " << k;
        // The running total at the last bin must reach the number of values, so none is lost or
        // counted twice.
        EXPECT_EQ(got.runningTotal(got.binCount() - 1), static_cast<int>(c.hundredths.size()));
    }
}

// No data, a zero or negative width, about 100 million bins, and values far beyond the integer
// range must each end in an empty result.
TEST(HistogramBinsTest, UnbinnableInputGivesNoBins)
{
    EXPECT_EQ(HistogramBins::of(MStatisticsData(), 1).binCount(), 0);
    EXPECT_EQ(HistogramBins::of(dataOf({ 100, 200 }), 0).binCount(), 0);
    EXPECT_EQ(HistogramBins::of(dataOf({ 100, 200 }), -1).binCount(), 0);
    EXPECT_EQ(HistogramBins::of(dataOf({ 0, 100000000 }), 0.01).binCount(), 0);
    EXPECT_EQ(HistogramBins::of(MStatisticsData({ 1e300, 2e300 }), 1).binCount(), 0);
}

} // namespace histogram_bins_test
