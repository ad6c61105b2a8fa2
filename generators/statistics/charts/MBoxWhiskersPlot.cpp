/*
 * Draws a box-and-whisker plot above a number line and describes it in words. build takes the
 * quartiles from a sorted copy, sets the outliers apart, and ends the whiskers at the extremes of
 * what remains. The shapes are collected in one figure, placed through the line's own scale and
 * handed over before the label and title are added. A plot that is too cramped is still built, but
 * is marked as crowded.
 */
#include "generators/statistics/charts/MBoxWhiskersPlot.h"

#include "core/drawing/MIntRect.h"
#include "core/util/NumericUtils.h"
#include "figures/MPointElement.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MSimpleLineSegment.h"
#include "graphs/MLineGraph.h"

#include <memory>

namespace {

// Thinner boxes than these (twips) cannot be read: the two halves of the box, the box.
constexpr int kMinimumHalfBox = 144;
constexpr int kMinimumBox = 360;

// Differences below one unit count as none: the line's numbers cannot show them.
int wholeUnits(double difference)
{
    // The cast drops the fraction, so 0.9 counts as 0 and 3.7 as 3.
    return static_cast<int>(difference);
}

} // namespace

MBoxWhiskersPlot::MBoxWhiskersPlot(const MStatisticsData* list)
    : MOneAxisChart(list, CString("Box and Whiskers Plot"))
{
}

bool MBoxWhiskersPlot::build()
{
    // With fewer than four values, or no list, nothing is drawn.
    if (!values || values->count() < 4)
        return false;
    // quartileOfSorted and the first and last reads below rely on ascending order; the caller's
    // list keeps its own order.
    const MStatisticsData sorted = values->sortedCopy();
    const double q1 = MStatisticsData::quartileOfSorted(1, sorted);
    const double median = MStatisticsData::quartileOfSorted(2, sorted);
    const double q3 = MStatisticsData::quartileOfSorted(3, sorted);
    const double minimum = sorted.at(0);
    const double maximum = sorted.at(sorted.count() - 1);

    MStatisticsData outliers(values->outliersBeyondFences(showOutliers != 0, q1, q3));
    MStatisticsData inner = *values;
    inner.removeAllOf(outliers);
    // The middle half always lies within the fences, so inner keeps values; the guard keeps
    // the whiskers on the data whatever the fences say.
    const double low = inner.isEmpty() ? minimum : inner.minimum();
    const double high = inner.isEmpty() ? maximum : inner.maximum();

    const auto [f, ends] = lineEnds();
    // A line whose ends coincide would have no length to scale by, so 5 to 5 becomes 5 to 6.
    const int c = ends == f ? f + 1 : ends;
    const MLineGraph line(f, c, widthInches);
    std::unique_ptr<MShape> figure(line.blankAxisShape(0, 255, 10, 0));
    if (!figure)
        return false;
    // Counted now because figure is given away further down and is null by the time the crowding
    // test needs the number.
    const int numbers = figure->labelList().size();

    const MIntRect r = figure->boundingRect(MIntPoint(0, 0));
    // Heights are measured from the top of the bare axis drawing, numbers included, so this must
    // come before the box is added.
    const double bottom = r.top + boxGap;
    const double top = bottom + boxHeight;
    const double middle = bottom + boxHeight / 2;
    auto x = [&line](double v) { return line.valueToX(v); };
    figure->addElement(new MRectangle(x(q1), x(q3), top, bottom, CString("Box")));
    figure->addElement(new MSimpleLineSegment(x(median), top, x(median), bottom, CString("Median")));
    figure->addElement(new MSimpleLineSegment(x(q1), middle, x(low), middle, CString("Left Whisker")));
    figure->addElement(new MSimpleLineSegment(x(q3), middle, x(high), middle, CString("Right Whisker")));
    figure->addElement(new MPointElement(x(low), middle, CString("Min Value")));
    figure->addElement(new MPointElement(x(high), middle, CString("Max Value")));
    // Equal outliers would fall on one spot. Dropping the repeats gives one point for each value,
    // and the description below lists the same shortened set.
    outliers.removeDuplicates();
    for (int i = 0; i < outliers.count(); ++i) {
        CString name;
        name.Format("Outlier %i", i + 1);
        figure->addElement(new MPointElement(x(outliers.at(i)), middle, name));
    }

    addElement(figure.release());
    addHorizontalAxisLabel(nullptr);
    addTitle(nullptr);

    // Each test can fail alone: two halves of 150 twips pass their limit of 144, yet the box of
    // 300 misses 360. Quartiles 4, 4.5 and 8 are judged as halves of 0 and 3 units and a box of 4.
    crowded = numbers < 2 || line.unitsToTwips(wholeUnits(median - q1)) < kMinimumHalfBox
        || line.unitsToTwips(wholeUnits(q3 - median)) < kMinimumHalfBox
        || line.unitsToTwips(wholeUnits(q3 - q1)) < kMinimumBox;

    CString range;
    range.Format(": a number line from %i to %i; ", f, c);
    CString description = describeFrame(CString("A box-and-whisker plot")) + range + "the left whisker runs from "
        + formatValue(low) + " to " + formatValue(q1) + "; the box runs from " + formatValue(q1) + " to "
        + formatValue(q3) + " with the median line at " + formatValue(median) + "; the right whisker runs to "
        + formatValue(high);
    for (int i = 0; i < outliers.count(); ++i)
        description += (i == 0 ? CString("; separate outlier points at ") : CString(", ")) + formatValue(outliers.at(i));
    // The cut of two characters removes the "; " that ends range, so the sentence can go on with a
    // comma.
    blankDescription = describeFrame(CString("A box-and-whisker plot")) + range.Left(range.GetLength() - 2)
        + ", no box plot drawn.";
    finishBuild(description + ".");
    return true;
}
