/*
 * Chooses a round bin width and sorts values into equal bins. HistogramBins::of turns the extremes
 * into whole bin indexes, sizes the count list from them and counts each value through the same
 * binIndex, so edges are treated alike throughout. Input that cannot be binned yields an empty
 * count list, not an error.
 */
#include "generators/statistics/charts/HistogramBins.h"

#include "core/util/NumericUtils.h"
#include "generators/statistics/data/MStatisticsData.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kBinEdgeUlps = 400;

} // namespace

int histogramBinWidth(double minimum, double maximum)
{
    // For values from 0 to 80 the tenth is 8: at s = 10 it fails the limits 35 and 15 but passes
    // 7.5, so the width is 10.
    const double tenth = (maximum - minimum) / 10;
    // A range beyond the int range is no histogram anyone can draw; the largest step serves.
    const int c = std::max(1, std::isfinite(tenth) && tenth < 2147483647.0 ? toInt32(tenth) : 2147483647);
    for (int s = 1000000; s >= 1; s /= 10) {
        if (c > 3.5 * s)
            return 5 * s;
        if (c > 1.5 * s)
            return 2 * s;
        if (c > 0.75 * s)
            return s;
    }
    return 1;
}

int HistogramBins::largestCount() const
{
    return counts.isEmpty() ? 0 : *std::max_element(counts.begin(), counts.end());
}

int HistogramBins::runningTotal(int bin) const
{
    int total = 0;
    for (int k = 0; k <= bin && k < binCount(); ++k)
        total += counts.at(k);
    return total;
}

int HistogramBins::binIndex(double value, double width)
{
    // In doubles 0.3 / 0.1 falls just under 3, and a plain floor would put it in bin 2.
    const double q = value / width;
    return isNearlyInteger(q, kBinEdgeUlps) ? roundToInt(q) : floorToInt(q);
}

HistogramBins HistogramBins::of(const MStatisticsData& values, double width, std::optional<std::pair<int, int>> span)
{
    HistogramBins result;
    result.width = width;
    if (values.isEmpty() || !(width > 0) || !std::isfinite(width))
        return result;
    const double low = values.minimum() / width;
    const double high = values.maximum() / width;
    // Bin indexes are ints: quotients far outside their range cannot be binned.
    constexpr double kLargestQuotient = 1e9;
    // The negated comparisons refuse a NaN quotient as well.
    if (!(std::fabs(low) < kLargestQuotient) || !(std::fabs(high) < kLargestQuotient) || high - low > kMaxBins)
        return result;
    result.first = binIndex(values.minimum(), width);
    int last = binIndex(values.maximum(), width);
    if (span) {
        result.first = std::min(result.first, span->first);
        last = std::max(last, span->second);
    }
    const int bins = last - result.first + 1;
    // Quotients from 0 to 1000 pass the earlier test but need 1001 bins, and a span may widen the
    // range further.
    if (bins < 1 || bins > kMaxBins)
        return result;
    result.counts.fill(0, bins);
    for (double v : values.values()) {
        const int k = binIndex(v, width) - result.first;
        if (k >= 0 && k < bins)
            ++result.counts[k];
    }
    return result;
}
