#pragma once

#include "generators/statistics/charts/HistogramBins.h"
#include "generators/statistics/charts/MTwoAxisChart.h"

#include <QtGui/QColor>

#include <optional>
#include <utility>

class TwoAxisPlaneCache;

// One bin of a histogram: its lower edge (whole part) and how many values it holds.
struct MHistogramBin
{
    int start;
    int count;
};

// A histogram (or cumulative histogram) of a value list in equal bins, the bars touching,
// the bin edges written under the axis.
class MHistogram : public MTwoAxisChart
{
public:
    MHistogram(const MStatisticsData* list, const QColor& colour);

    // False, drawing nothing, without values, with fewer than 2, or when the bins cannot be
    // made (more than HistogramBins::kMaxBins of them).
    bool build();
    // Sets an automatic bin width as the build does.
    QList<MHistogramBin> binCounts();
    // The build's crowding test without building; true when the build would fail.
    bool isCrowded() const;

    // Value units; 0 or less is automatic, replaced by the build.
    double binWidth = -1;
    // Bin indexes the bins reach whatever the values: a question's wrong histograms are given
    // its right one's, with its width, so that every choice has the same bins.
    std::optional<std::pair<int, int>> binSpan;
    bool cumulative = false;
    bool showGrid = true;
    bool equalScale = false;
    bool labelBinEdges = true;
    // The bar outlines; the fill is this colour lighter by half.
    QColor colour;
    // Planes of the question's other charts to start from; null makes the plane anew.
    TwoAxisPlaneCache* planes = nullptr; // not owned: the generator's

private:
    double effectiveBinWidth() const;
    bool hasEnoughValues() const;
    bool crowdedFor(int bins) const;
    // The description of the built chart; blank gets that of its frame without the bars.
    CString describe(const HistogramBins& bins, CString& blank) const;
};
