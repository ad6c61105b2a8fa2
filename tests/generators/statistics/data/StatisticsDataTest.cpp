/*
 * Checks the statistics, editing and random sampling of MStatisticsData. The summary statistics
 * are compared with Oracle, which works the same list in exact fractions; input is written in
 * whole hundredths so that both sides start from the same numbers. The other tests compare with
 * values worked by hand, with the marker -99 for what is undefined, or, for random draws, with
 * bounds wide enough to absorb chance.
 */
#include "generators/statistics/data/MStatisticsData.h"

#include "core/util/RandomHelpers.h"
#include "math/tree/MExpression.h"
#include "tests/generators/ExactRational.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <thread>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace statistics_data_test {

using zvtest::ExactRational;

// The test's own statistics of a list of hundredths, worked in exact fractions.
struct Oracle
{
    // Filled and put in ascending order by the constructor. The median, quartiles and range read
    // it by position and depend on that order.
    std::vector<ExactRational> sorted;

    explicit Oracle(const std::vector<qint64>& hundredths)
    {
        for (qint64 h : hundredths)
            sorted.push_back(ExactRational(h, 100));
        std::sort(sorted.begin(), sorted.end());
    }

    // Median of an ascending run that must not be empty. Five values give run[2]; four give the
    // mean of run[1] and run[2].
    static ExactRational middleOf(const std::vector<ExactRational>& run)
    {
        const size_t n = run.size();
        if (n % 2 == 1)
            return run[n / 2];
        return (run[n / 2 - 1] + run[n / 2]) / ExactRational(2);
    }
    ExactRational mean() const
    {
        ExactRational sum;
        for (const ExactRational& v : sorted)
            sum = sum + v;
        return sum / ExactRational(static_cast<qint64>(sorted.size()));
    }
    ExactRational median() const { return middleOf(sorted); }
    // The halves method: an odd count leaves its middle value out of both halves.
    ExactRational lowerQuartile() const
    {
        // Integer division drops the middle value: of five values the first two are taken, of six
        // the first three. A single value would leave an empty half, so callers need at least two.
        return middleOf({sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2)});
    }
    ExactRational upperQuartile() const
    {
        return middleOf({sorted.end() - static_cast<long>(sorted.size() / 2), sorted.end()});
    }
    ExactRational range() const { return sorted.back() - sorted.front(); }
    ExactRational meanAbsoluteDeviation() const
    {
        const ExactRational m = mean();
        ExactRational sum;
        for (const ExactRational& v : sorted)
            sum = sum + (v < m ? m - v : v - m);
        // The smaller is always taken from the larger, so each distance is positive without an
        // absolute value function.
        return sum / ExactRational(static_cast<qint64>(sorted.size()));
    }
    // Divides by the count, not by the count less one. The square root is left out because it
    // would usually not be a fraction.
    ExactRational variance() const
    {
        const ExactRational m = mean();
        ExactRational sum;
        for (const ExactRational& v : sorted)
            sum = sum + (v - m) * (v - m);
        return sum / ExactRational(static_cast<qint64>(sorted.size()));
    }
    // Counts first and then collects the values that reach the highest count. The map is ordered,
    // so the modes come out ascending; when no value repeats, all of them are modes, as 2 and 5
    // are for {500, 200}.
    std::vector<ExactRational> modes() const
    {
        std::map<ExactRational, int> counts;
        for (const ExactRational& v : sorted)
            ++counts[v];
        int most = 0;
        for (const auto& [value, count] : counts)
            most = std::max(most, count);
        std::vector<ExactRational> result;
        for (const auto& [value, count] : counts) {
            if (count == most)
                result.push_back(value);
        }
        return result;
    }
};

double toDouble(const ExactRational& r)
{
    return static_cast<double>(r.num) / static_cast<double>(r.den);
}

// The tolerance is relative for large values and absolute for small ones: 1e-6 at 1000, but 1e-9
// for anything between -1 and 1.
void expectClose(double actual, const ExactRational& expected, const char* what, const QString& list)
{
    const double e = toDouble(expected);
    EXPECT_NEAR(actual, e, 1e-9 * std::max(1.0, std::fabs(e))) << what << " of " << list.toStdString();
}

// Keeps the given order, so the class under test gets an unsorted list whenever the case is
// unsorted.
MStatisticsData dataOf(const std::vector<qint64>& hundredths)
{
    MStatisticsData data;
    for (qint64 h : hundredths)
        data.append(h / 100.0);
    return data;
}

QString textOf(const std::vector<qint64>& hundredths)
{
    QStringList parts;
    for (qint64 h : hundredths)
        parts << QString::number(h / 100.0);
    return parts.join(QLatin1String(", "));
}

// Runs one list through both computations. The list must not be empty, since the oracle reads its
// first and last values.
void expectStatisticsMatch(const std::vector<qint64>& hundredths)
{
    const Oracle oracle(hundredths);
    const MStatisticsData data = dataOf(hundredths);
    const QString list = textOf(hundredths);
    expectClose(data.mean(), oracle.mean(), "mean", list);
    expectClose(data.median(), oracle.median(), "median", list);
    expectClose(data.quartile(2), oracle.median(), "quartile 2", list);
    expectClose(data.minimum(), oracle.sorted.front(), "minimum", list);
    expectClose(data.maximum(), oracle.sorted.back(), "maximum", list);
    expectClose(data.range(), oracle.range(), "range", list);
    expectClose(data.meanAbsoluteDeviation(), oracle.meanAbsoluteDeviation(), "MAD", list);
    // Squared to meet the oracle's variance, which is exact, instead of rounding a root on both
    // sides.
    const double sd = data.standardDeviation();
    expectClose(sd * sd, oracle.variance(), "variance", list);
    // One value has no lower or upper half; what the class returns then is tested separately.
    if (hundredths.size() >= 2) {
        expectClose(data.quartile(1), oracle.lowerQuartile(), "Q1", list);
        expectClose(data.quartile(3), oracle.upperQuartile(), "Q3", list);
        expectClose(data.interquartileRange(), oracle.upperQuartile() - oracle.lowerQuartile(), "IQR", list);
    }
    const std::vector<ExactRational> modes = oracle.modes();
    const QList<double> got = data.modes();
    // Sizes must agree before the loop indexes both lists, and the loop expects the class to
    // return its modes in ascending order.
    ASSERT_EQ(got.size(), static_cast<qsizetype>(modes.size())) << list.toStdString();
    for (size_t i = 0; i < modes.size(); ++i)
        expectClose(got.at(static_cast<qsizetype>(i)), modes[i], "mode", list);
}

TEST(StatisticsData, SummaryStatisticsMatchAnExactComputation)
{
    // All entries are hundredths, so {700} is the single value 7. The lists cover odd and even
    // counts, ties, a far value, negatives and unsorted input.
    const std::vector<std::vector<qint64>> cases = {
        {700},
        {100, 200, 300, 400, 500},
        {100, 200, 300, 400, 500, 600},
        {100, 200, 300, 400, 500, 600, 700},
        {100, 200, 200, 300, 300},
        {100, 200, 300, 400, 10000},
        {250, -150, 250, 75, 1000, 1000, 1000, 3},
        {500, 200},
        {1, 2, 3, 5, 8, 13, 21, 34, 55},
    };
    for (const auto& c : cases)
        expectStatisticsMatch(c);

    // Random lists of whole numbers and of hundredths, every count from 2 to 25.
    zvSrand(20260);
    for (int trial = 0; trial < 400; ++trial) {
        // Runs through 2 to 25 again and again: trial 0 gives 2, trial 23 gives 25 and trial 24
        // gives 2 once more.
        const int n = 2 + trial % 24;
        const bool whole = trial % 3 != 0;
        std::vector<qint64> hundredths;
        // Whole numbers from a small range repeat often, which makes ties and several modes
        // likely. Hundredths rarely repeat and test the fractions instead.
        for (int i = 0; i < n; ++i)
            hundredths.push_back(whole ? 100LL * randomInt(0, 40) : randomInt(-3000, 3000));
        expectStatisticsMatch(hundredths);
    }
}

// Fixes what callers get when a statistic has no meaning. Most calls return -99, but some have a
// neutral answer such as 0, true or an empty list.
TEST(StatisticsData, UndefinedStatisticsAreMarked)
{
    const MStatisticsData empty;
    for (double v : {empty.mean(), empty.median(), empty.minimum(), empty.maximum(), empty.range(),
             empty.meanAbsoluteDeviation(), empty.standardDeviation(), empty.quartile(1), empty.quartile(2)})
        EXPECT_EQ(v, -99);
    EXPECT_EQ(empty.countOf(3), -99);
    // The modes of an empty list are one marker, not an empty list, so a caller must test for -99.
    EXPECT_EQ(empty.modes(), QList<double>{-99});
    EXPECT_TRUE(empty.frequencies().isEmpty());
    EXPECT_TRUE(empty.outliers(true).isEmpty());
    EXPECT_TRUE(empty.allIntegers());
    EXPECT_EQ(empty.interquartileRange(), 0);
    EXPECT_EQ(empty.finestGranularity(), -1);
    // Starts at 0 so that an output the call leaves untouched is noticed.
    int s[5] = {};
    empty.summarySignature(s[0], s[1], s[2], s[3], s[4]);
    // The signature works in hundredths, so the marker -99 appears as -9900.
    for (int v : s)
        EXPECT_EQ(v, -9900);

    const MStatisticsData seven({7});
    EXPECT_EQ(seven.median(), 7);
    // With one value both halves are empty, so the outer quartiles are undefined although the
    // median is 7. The interquartile range is then 0, not the marker.
    EXPECT_EQ(seven.quartile(1), -99);
    EXPECT_EQ(seven.quartile(3), -99);
    EXPECT_EQ(seven.interquartileRange(), 0);
    EXPECT_EQ(seven.standardDeviation(), 0);
    EXPECT_EQ(seven.modes(), QList<double>{7});
    EXPECT_EQ(seven.changeRatio(), 0);
    // Quartiles are numbered 1 to 3; other numbers give the marker even for a list that has
    // quartiles.
    EXPECT_EQ(MStatisticsData({1, 2, 3}).quartile(4), -99);
    EXPECT_EQ(MStatisticsData({1, 2, 3}).quartile(0), -99);
}

TEST(StatisticsData, FrequenciesOutliersAndOrder)
{
    const MStatisticsData twos({3, 2, 1, 3, 2});
    const QList<MFrequencyPair> f = twos.frequencies();
    ASSERT_EQ(f.size(), 3);
    EXPECT_EQ(f[0].value, 1);
    EXPECT_EQ(f[0].count, 1);
    EXPECT_EQ(f[1].value, 2);
    EXPECT_EQ(f[1].count, 2);
    EXPECT_EQ(f[2].value, 3);
    EXPECT_EQ(f[2].count, 2);
    // Statistics never reorder the list itself.
    EXPECT_EQ(twos.values(), (QList<double>{3, 2, 1, 3, 2}));

    // The halves are {1, 2} and {4, 100}, so the quartiles are 1.5 and 52. With the usual 1.5
    // times 50.5 added, the upper fence is 127.75 and 100 stays inside.
    const MStatisticsData noOutlier({1, 2, 3, 4, 100});
    EXPECT_EQ(noOutlier.interquartileRange(), 50.5);
    EXPECT_TRUE(noOutlier.outliers(true).isEmpty());
    // Sorted, the quartiles are 3 and 8 and the upper fence is 15.5. Both copies of 40 lie beyond
    // it and both are returned; with false the same list gives none.
    const MStatisticsData oneOutlier({40, 1, 2, 3, 4, 5, 6, 7, 8, 40});
    EXPECT_EQ(oneOutlier.outliers(true), (QList<double>{40, 40}));
    EXPECT_TRUE(oneOutlier.outliers(false).isEmpty());
    EXPECT_EQ(MStatisticsData({1, 2, 3, 4, 5, 6, 7, 8, 40}).outliers(true), QList<double>{40});
    EXPECT_EQ(MStatisticsData({-30, 1, 2, 3}).outliersBeyondFences(true, 1, 3), QList<double>{-30});

    // Four values have three steps between neighbours, and one of them is a change.
    EXPECT_DOUBLE_EQ(MStatisticsData({5, 5, 5, 6}).changeRatio(), 1.0 / 3);
    // A difference of 1e-13 from a whole number counts as rounding error, while 2.5 does not.
    EXPECT_TRUE(MStatisticsData({1, 2.0000000000001, 3}).allIntegers());
    EXPECT_FALSE(MStatisticsData({1, 2.5}).allIntegers());
    // All three values are multiples of 0.5. For 0.37 below no step fits, which gives -1, the same
    // answer as for an empty list.
    EXPECT_EQ(MStatisticsData({10, 0.5, 20}).finestGranularity(), 0.5);
    EXPECT_EQ(MStatisticsData({10, 0.37}).finestGranularity(), -1);
}

TEST(StatisticsData, NearlyEqualValuesCountAsOne)
{
    // In floating point this sum is slightly more than 0.3, so an exact comparison would treat the
    // two as different values.
    const double a = 0.1 + 0.2;
    MStatisticsData data({a, 0.3, 0.3, 1});
    EXPECT_EQ(data.countOf(0.3), 3);
    EXPECT_EQ(data.frequencies().size(), 2);
    EXPECT_EQ(data.modes().size(), 1);
    EXPECT_DOUBLE_EQ(data.changeRatio(), 1.0 / 3);
    // Duplicates are removed in place, so a copy is used and the full list remains for the removal
    // test below.
    MStatisticsData copy = data;
    EXPECT_EQ(copy.removeDuplicates(), 2);
    EXPECT_EQ(copy.count(), 2);
    // The first of the near-equal values is the one that stays, with its own bits and not those of
    // 0.3.
    EXPECT_EQ(copy.at(0), a);
    // Removal uses the same tolerance, so the value a goes along with the two exact copies of 0.3.
    EXPECT_EQ(data.removeAllOf(MStatisticsData({0.3})), 3);
    EXPECT_EQ(data.values(), QList<double>{1});
}

TEST(StatisticsData, SignatureOfLargeValuesIsExactBeforeFolding)
{
    // The largest city of the catalogue: its hundredths pass 2^31.
    const MStatisticsData cities({3039439, 24150000});
    int n = 0;
    // Needs 64 bits: 24150000 in hundredths is 2415000000, while an int ends at 2147483647.
    qint64 lo = 0, hi = 0, mid = 0, avg = 0, sd = 0;
    cities.summaryHundredths(n, lo, hi, mid, avg, sd);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(lo, 303943900);
    EXPECT_EQ(hi, 2415000000LL);
    EXPECT_EQ(avg, 1359471950LL);

    int a[5] = {}, b[5] = {};
    cities.summarySignature(a[0], a[1], a[2], a[3], a[4]);
    MStatisticsData(QList<double>{3039439, 24150100}).summarySignature(b[0], b[1], b[2], b[3], b[4]);
    // The first part is 10000 times the count plus the minimum in hundredths, here 20000 +
    // 303943900.
    EXPECT_EQ(a[0], 2 * 10000 + 303943900);
    // The maxima differ by 100, and folding them into an int must keep them apart. INT_MIN is
    // ruled out because an out-of-range conversion commonly yields it, which would make all large
    // values look alike.
    EXPECT_NE(a[1], b[1]);
    EXPECT_NE(a[1], INT_MIN);
    EXPECT_NE(b[1], INT_MIN);

    const MStatisticsData small({1.25, 2.5, 4});
    small.summarySignature(a[0], a[1], a[2], a[3], a[4]);
    // Three values and a minimum of 1.25 give 30000 + 125. The mean 7.75 / 3 is 2.583, which
    // becomes 258.
    EXPECT_EQ(a[0], 30125);
    EXPECT_EQ(a[1], 400);
    EXPECT_EQ(a[2], 250);
    EXPECT_EQ(a[3], 258);
}

TEST(StatisticsData, NoiseJitterAndRounding)
{
    zvSrand(5);
    MStatisticsData below({-5, 10, 20});
    below.addNoise(3, 1, 0, 0);
    EXPECT_EQ(below.values(), (QList<double>{-5, 10, 20}));

    MStatisticsData noisy({10, 10, 10, 10, 10, 10, 10, 10});
    noisy.addNoise(50, 1, 8, 100);
    // The third argument, 8, acts as a floor for the noisy values, and a step of 1 keeps them
    // whole.
    for (double v : noisy.values()) {
        EXPECT_GE(v, 8);
        EXPECT_EQ(v, std::round(v));
    }

    MStatisticsData steady({10.26, 7.74});
    // With a spread of 0 nothing moves, but the values are still rounded to the step: 10.26 is
    // 20.52 halves, which rounds to 21 halves or 10.5.
    steady.jitter(0, 0.5);
    EXPECT_EQ(steady.values(), (QList<double>{10.5, 7.5}));

    MStatisticsData moved;
    for (int i = 0; i < 200; ++i)
        moved.append(1000 + i);
    const MStatisticsData before = moved;
    moved.jitter(0.05, 1);
    for (int i = 0; i < moved.count(); ++i) {
        // The limit is 5 % of the old value plus half a step for the rounding, so 1000 may move by
        // at most 50.5.
        EXPECT_LE(std::fabs(moved.at(i) - before.at(i)), 0.05 * before.at(i) + 0.5);
        EXPECT_EQ(moved.at(i), std::round(moved.at(i)));
    }

    // Large values move both ways, over the whole 5 %.
    MStatisticsData large(QList<double>(400, 459565.0));
    large.jitter(0.05, 1);
    int up = 0, down = 0;
    for (double v : large.values()) {
        EXPECT_LE(std::fabs(v - 459565), 22978.25 + 0.5);
        up += v > 459565;
        down += v < 459565;
    }
    // About 200 of the 400 should go each way, and 150 is five standard deviations below that. The
    // range check that follows rules out a spread much narrower than the full width of about
    // 45957.
    EXPECT_GT(up, 150);
    EXPECT_GT(down, 150);
    EXPECT_GT(large.range(), 30000);

    MStatisticsData rounded({1.26, -1.25, 3.74});
    rounded.roundAll(0.5);
    // Halves round away from zero: -1.25 is -2.5 steps and becomes -3 steps, or -1.5.
    EXPECT_EQ(rounded.values(), (QList<double>{1.5, -1.5, 3.5}));
}

TEST(StatisticsData, DensitiesDrawOnTheirGrid)
{
    zvSrand(11);
    // The grid is made of multiples of the step inside the limits and does not start at the lower
    // limit: from 0.3 to 2.8 it is 0.5 to 2.5.
    struct Grid
    {
        double low, high, step;
        std::set<double> allowed;
    } grids[] = {
        {1, 6, 1, {1, 2, 3, 4, 5, 6}},
        {0.3, 2.8, 0.5, {0.5, 1, 1.5, 2, 2.5}},
    };
    for (const Grid& g : grids) {
        MStatisticsData data;
        data.sampleUniform(600, g.low, g.high, g.step);
        ASSERT_EQ(data.count(), 600);
        std::set<double> seen;
        for (double v : data.values()) {
            const auto it = std::find_if(
                g.allowed.begin(), g.allowed.end(), [v](double a) { return std::fabs(a - v) < 1e-9; });
            ASSERT_NE(it, g.allowed.end()) << v;
            // Stores the listed value, not the drawn one, so tiny rounding differences cannot
            // spoil the comparison with the full grid.
            seen.insert(*it);
        }
        EXPECT_EQ(seen, g.allowed);
    }

    // The list is not cleared first; a normal sample sits around its mean on its step.
    MStatisticsData normal({1000});
    normal.sampleNormal(400, 176, 5, 1);
    ASSERT_EQ(normal.count(), 401);
    // The leading 1000 has shown that sampling appends. It must go before the mean is taken, as it
    // would pull the mean to about 178, outside the tolerance.
    normal.removeAt(0);
    EXPECT_NEAR(normal.mean(), 176, 1.5);
    EXPECT_NEAR(normal.standardDeviation(), 5, 1);
    EXPECT_TRUE(normal.allIntegers());

    // A left-skewed sample has its long tail below its peak, a right-skewed one above.
    MStatisticsData left, right;
    left.sampleSkewedLeft(500, 50, 5, 1);
    right.sampleSkewedRight(500, 50, 5, 1);
    // The mean cube of the standardised distances. Cubing keeps the sign, so a long tail above the
    // mean makes it positive and one below makes it negative.
    const auto skewness = [](const MStatisticsData& d) {
        const double m = d.mean(), sd = d.standardDeviation();
        double sum = 0;
        for (double v : d.values())
            sum += std::pow((v - m) / sd, 3);
        return sum / d.count();
    };
    // The sample skewness of 500 draws varies by about 0.1 around the cut-off density's
    // (near -0.8 and 0.8), so the sign with a clear margin is what holds for any draws.
    EXPECT_LT(skewness(left), -0.25);
    EXPECT_GT(skewness(right), 0.25);

    // A density written as an expression; a negative one adds nothing.
    MStatisticsData rising;
    rising.sampleFromDensity(300, MExpression("x"), 0.5, 4, 1);
    EXPECT_EQ(rising.count(), 300);
    EXPECT_EQ(rising.minimum(), 1);
    EXPECT_EQ(rising.maximum(), 4);
    // The weight grows with x, so of 300 draws about 120 fall on 4 and about 30 on 1.
    EXPECT_GT(rising.countOf(4), rising.countOf(1));
    MStatisticsData negative;
    // The density is negative just below 2, yet nothing is drawn from the positive part either.
    negative.sampleFromDensity(10, MExpression("x-2"), 0, 4, 1);
    EXPECT_TRUE(negative.isEmpty());
}

// Grid weights are kept between draws, and one grid serves every whole-number location: a
// kept grid must be the one of the density asked for, moved to where it was asked for.
TEST(StatisticsData, KeptGridWeightsFollowTheDensityAskedFor)
{
    const auto draw = [](bool skewed, double location, double sd, double step) {
        MStatisticsData data;
        if (skewed)
            data.sampleSkewedRight(3000, location, sd, step);
        else
            data.sampleNormal(3000, location, sd, step);
        return data;
    };
    for (const bool skewed : { false, true }) {
        for (const double step : { 10.0, 0.5 }) {
            MStatisticsData cold;
            // A new thread begins without the weights this thread has kept, which relies on their
            // being kept per thread. The join makes sure that the sample is complete before it is
            // read.
            std::thread([&] { cold = draw(skewed, 37000, 4000, step); }).join();
            draw(skewed, 21000, 4000, step); // leaves the grid of another location behind
            draw(skewed, 37000, 2000, step); // and of another spread at this location
            // The mean may differ by about 413. Weights left at location 21000 would miss by
            // 16000, and a spread of 2000 would fail the standard deviation check, which allows
            // 400.
            const MStatisticsData kept = draw(skewed, 37000, 4000, step);
            // Four standard errors of a difference of two means of 3000 draws.
            EXPECT_NEAR(kept.mean(), cold.mean(), 4 * 4000 * std::sqrt(2.0 / 3000)) << skewed << step;
            EXPECT_NEAR(kept.standardDeviation(), cold.standardDeviation(), 400) << skewed << step;
            for (double v : kept.values())
                ASSERT_DOUBLE_EQ(std::round(v / step) * step, v);
            // Ten standard deviations on either side, from -3000 to 77000: far enough for any
            // proper draw, and a bound on where a moved grid may end.
            EXPECT_GE(kept.minimum(), 37000 - 10 * 4000);
            EXPECT_LE(kept.maximum(), 37000 + 10 * 4000);
        }
    }
}

} // namespace statistics_data_test
