/*
 * Sorts a value list into equal bins and draws touching bars of their counts, or of running totals
 * when cumulative. The plane's x axis counts bins, not values: bar k fills x = k − 1 to k, and the
 * real edges are written under it as category names. The build draws on a plane of its own, then
 * moves the elements into the chart. An automatic width, once used by the build or binCounts, is
 * kept in binWidth for later calls.
 */
#include "generators/statistics/charts/MHistogram.h"

#include "core/util/NumericUtils.h"
#include "core/util/TextUtils.h"
#include "generators/statistics/charts/TwoAxisChartPlane.h"
#include "generators/statistics/charts/TwoAxisPlaneCache.h"
#include "graphs/MGeometryGraph.h"

#include <cmath>

namespace {

// A bin narrower than this leaves no room for its edge number.
constexpr double kHistogramLeastBinTwips = 265;
// Horizontal grid lines run on past the last bar by this much.
constexpr int kHistogramGridOverhang = 170;

} // namespace

MHistogram::MHistogram(const MStatisticsData* list, const QColor& colour)
    : MTwoAxisChart(list, CString("Histogram"))
    , colour(colour)
{
}

bool MHistogram::hasEnoughValues() const
{
    return values && values->count() >= 2;
}

double MHistogram::effectiveBinWidth() const
{
    // Reads values without a test, so callers first make sure there is a list with something in
    // it.
    return binWidth > 0 ? binWidth : histogramBinWidth(values->minimum(), values->maximum());
}

bool MHistogram::crowdedFor(int bins) const
{
    // At 1440 twips to the inch, 3 inches over 16 bins leave 270 twips each, which is enough; over
    // 17 bins they leave 254, which is crowded.
    return widthInches * 1440 / bins < kHistogramLeastBinTwips;
}

QList<MHistogramBin> MHistogram::binCounts()
{
    QList<MHistogramBin> out;
    if (!values || values->isEmpty())
        return out;
    binWidth = effectiveBinWidth();
    const HistogramBins bins = HistogramBins::of(*values, binWidth, binSpan);
    for (int k = 0; k < bins.binCount(); ++k)
        out.append({ toInt32(bins.lowerEdge(k)), bins.counts.at(k) });
    return out;
}

bool MHistogram::isCrowded() const
{
    if (!hasEnoughValues())
        return true;
    const double whole = std::trunc(binWidth);
    const double width = whole > 0 ? whole : histogramBinWidth(values->minimum(), values->maximum());
    const HistogramBins bins = HistogramBins::of(*values, width, binSpan);
    // Zero bins are tested first: dividing by 0 would give an endless width, which passes as
    // roomy.
    return bins.binCount() == 0 || crowdedFor(bins.binCount());
}

bool MHistogram::build()
{
    if (!hasEnoughValues())
        return false;
    const HistogramBins bins = HistogramBins::of(*values, effectiveBinWidth(), binSpan);
    const int n = bins.binCount();
    if (n == 0)
        return false;
    // Stored only once there are bins, so a failed binning leaves an automatic width automatic.
    binWidth = bins.width;
    // The last running total takes in the whole list, so cumulative bars need room up to the value
    // count.
    const int top = cumulative ? values->count() : bins.largestCount();
    const CString planeName("Histogram");
    std::unique_ptr<MGeometryGraph> made = planes
        ? planes->plane(*this, n, 0, top, showGrid, equalScale, true, planeName)
        : makeTwoAxisPlane(*this, n, 0, top, showGrid, equalScale, true, planeName);
    if (!made)
        return false;
    setPlane(made.release());
    // Trimming is done while the plane still holds its lines. A plane from the cache is a copy, so
    // the kept one stays whole.
    plane->removeXGridLines();
    plane->removeFractionalXTickLabels();
    plane->extendHorizontalGridLines(0, kHistogramGridOverhang);

    const QColor fill = colour.lighter(150);
    const double u = plane->xLengthToFigure(1) - plane->xLengthToFigure(0);
    auto* bars = new MShape(CString("Bars"));
    for (int k = 1; k <= n; ++k) {
        const int h = cumulative ? bins.runningTotal(k - 1) : bins.counts.at(k - 1);
        const double left = plane->xLengthToFigure(k - 1);
        const double base = plane->yLengthToFigure(0);
        const double height = plane->yLengthToFigure(h);
        addChartBar(*bars, k, left, left + u, base, height, fill, colour);
    }
    plane->addElement(bars);
    if (labelBinEdges) {
        QStringList edges;
        // n bins have n + 1 edges: 5 bins take 6 names, at x = 0 to 5.
        for (int k = 0; k <= n; ++k)
            edges << formatNumberGrouped(bins.lowerEdge(k)).ToQString();
        addCategoryLabels(0, n + 1, &edges);
    } else {
        plane->removeXLabels();
    }
    takePlaneElements();
    addFrameLabels();
    crowded = crowdedFor(n);
    const CString description = describe(bins, blankDescription);
    finishBuild(description);
    return true;
}

CString MHistogram::describe(const HistogramBins& bins, CString& blank) const
{
    const CString frame = describeFrame(CString(cumulative ? "A cumulative histogram" : "A histogram"));
    CString text = frame + ": bars ";
    blank = frame + ": bins ";
    for (int k = 0; k < bins.binCount(); ++k) {
        blank += (k > 0 ? CString(", ") : CString()) + formatValue(bins.lowerEdge(k)) + " to "
            + formatValue(bins.upperEdge(k));
        // Counts of 2, 0 and 3 are told as 2, no bar, 3, but as 2, 2, 5 when cumulative.
        const int h = cumulative ? bins.runningTotal(k) : bins.counts.at(k);
        if (k > 0)
            text += "; ";
        text += formatValue(bins.lowerEdge(k)) + " to " + formatValue(bins.upperEdge(k)) + ": ";
        text += h == 0 ? CString("no bar") : formatValue(h);
    }
    blank += ", no bars drawn.";
    return text + ".";
}
