#pragma once

#include <QtCore/QList>

#include <optional>
#include <utility>

class MStatisticsData;

// The automatic bin width for values from minimum to maximum: 1, 2 or 5 times a power of ten,
// at least 1, giving about ten bins or fewer.
int histogramBinWidth(double minimum, double maximum);

// Equal bins of a value list: bin k covers [(first + k) × width, (first + k + 1) × width),
// closed on the left, and the maximum always gets a bin of its own. A quotient value / width
// within 400 ulps of a whole number counts as that whole number, so that a value sitting on
// an edge is never pushed into the bin below, nor the maximum given an empty extra bin.
struct HistogramBins
{
    // More bins than this cannot be drawn or read; a width that would need more is refused.
    static constexpr int kMaxBins = 1000;

    double width = 0;
    int first = 0;
    // One count per bin, in order; empty when the bins could not be made.
    QList<int> counts;

    int binCount() const { return static_cast<int>(counts.size()); }
    double lowerEdge(int bin) const { return (first + bin) * width; }
    double upperEdge(int bin) const { return (first + bin + 1) * width; }
    int largestCount() const;
    // The count of the bin plus every bin before it.
    int runningTotal(int bin) const;

    // Empty counts for an empty list, a width that is not positive and finite, or more than
    // kMaxBins bins. The bins reach at least from bin index span.first to span.second where a
    // span is given.
    static HistogramBins of(
        const MStatisticsData& values, double width, std::optional<std::pair<int, int>> span = std::nullopt);
    // The bin indexes of the first and the last bin.
    std::pair<int, int> span() const { return { first, first + binCount() - 1 }; }
    // The bin index of a value before first is taken off.
    static int binIndex(double value, double width);
};
