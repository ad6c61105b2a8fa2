/*
 * Draws one or more value lists as lines over shared axes, with optional dots. The main series and
 * the extra ones go through the same steps: their counts set the width of the plane, their joint
 * extremes its height, and each becomes a curve in plane coordinates. Whether there is a name for
 * every point of the longest series decides where the x axis ends, how much room a point needs and
 * how the description reads. The size, grid and crowding queries work from the series, so they
 * need no build first.
 */
#include "generators/statistics/charts/MLineGraphChart.h"

#include "core/util/TextUtils.h"
#include "figures/MPointElement.h"
#include "figures/MSimplePolyLine.h"
#include "generators/statistics/charts/TwoAxisChartPlane.h"
#include "generators/statistics/data/MRealWorldData.h"
#include "graphs/MGeometryGraph.h"

#include <algorithm>

namespace {

// Twips per point below which points crowd: without names, and with a name under each.
constexpr double kLeastPointTwips = 60;
constexpr double kLeastNamedPointTwips = 120;

} // namespace

MLineGraphChart::Series::Series(const MStatisticsData& values, const QColor& colour)
    : values(values)
    , lineStyle(colour, 16, 0x2100)
    , dotStyle(colour, 80, 0)
{
}

MLineGraphChart::MLineGraphChart(const MRealWorldData& data, const QColor& colour)
    : MTwoAxisChart(data, CString("Line Graph Chart"))
    , mainSeries(data.m_data, colour)
{
    integerTicks = values && values->allIntegers();
    if (data.m_itemNames.isEmpty() && horizontalAxisLabel.IsEmpty())
        horizontalAxisLabel = "Sample";
}

QList<const MLineGraphChart::Series*> MLineGraphChart::allSeries() const
{
    // The pointers lead into this chart's own members; a change to extraSeries can leave them
    // dangling, so the list is for use at once. The main series comes first and so becomes curve
    // 1.
    QList<const Series*> all { &mainSeries };
    for (const Series& s : extraSeries)
        all.append(&s);
    return all;
}

bool MLineGraphChart::seriesCounts(int& smallest, int& largest) const
{
    // Both counts are filled in even when the answer is false; naturalWidthInches uses them
    // without looking at the answer.
    smallest = mainSeries.values.count();
    largest = smallest;
    for (const Series* s : allSeries()) {
        smallest = std::min(smallest, s->values.count());
        largest = std::max(largest, s->values.count());
    }
    return values && smallest >= 2;
}

std::unique_ptr<MGeometryGraph> MLineGraphChart::makePlane() const
{
    int m = 0;
    int n = 0;
    if (!seriesCounts(m, n))
        return nullptr;
    double low = mainSeries.values.minimum();
    double high = mainSeries.values.maximum();
    // The window spans the extremes of all series, so that an extra line reaching beyond the main
    // one still fits.
    for (const Series* s : allSeries()) {
        low = std::min(low, s->values.minimum());
        high = std::max(high, s->values.maximum());
    }
    int ymin = 0;
    int ymax = 0;
    valueWindow(low, high, ymin, ymax);
    // Five named points stand at x = 0 to 4, so the axis ends at 4; five unnamed ones stand at 1
    // to 5 and it ends at 5.
    return makeTwoAxisPlane(*this, namePerPoint(n) ? n - 1 : n, ymin, ymax, showGrid, equalScale, integerTicks,
        CString("Line Graph"));
}

bool MLineGraphChart::build()
{
    std::unique_ptr<MGeometryGraph> made = makePlane();
    if (!made)
        return false;
    setPlane(made.release());
    int m = 0;
    int n = 0;
    // The answer can be ignored here, as makePlane gives no plane when this test fails.
    seriesCounts(m, n);
    if (keepVerticalGridLines)
        plane->removeFractionalXGridLines();
    else
        plane->removeXGridLines();
    int d = 0;
    for (const Series* s : allSeries()) {
        ++d;
        // Four values with four names start at x = 0, under the first name; without names they
        // start at 1.
        const int o = s->values.count() == itemNames.size() ? 0 : 1;
        auto* curve = new MSimplePolyLine(formatString("Line Plot Curve %i", d));
        curve->style = s->lineStyle;
        auto* dots = showDots ? new MShape(formatString("Line Plot %i Dots", d)) : nullptr;
        for (int i = 0; i < s->values.count(); ++i) {
            MPoint at(i + o, s->values.at(i));
            const MPoint figure = plane->toFigureCopy(at);
            curve->addPoint(figure);
            if (dots)
                dots->addElement(new MPointElement(figure, formatString("Dot %i", i + 1)));
        }
        plane->addElement(curve);
        if (dots) {
            // The style is passed down once the dots are in the group, so that it reaches them.
            dots->setStyleRecursive(s->dotStyle);
            plane->addElement(dots);
        }
    }
    // With fewer names than n the labelling step does nothing and the plane's own x numbers stay.
    finishLayout(0, n, &itemNames);
    crowded = isCrowded();
    finishBuild(describe(n));
    return true;
}

double MLineGraphChart::naturalWidthInches() const
{
    int m = 0;
    int n = 0;
    seriesCounts(m, n);
    // 200 or 100 twips a point lie above the crowding limits of 120 and 60. Twelve named points
    // ask for 2400 twips, about 1.67 inches.
    return n * (namePerPoint(n) ? 200 : 100) / 1440.0;
}

double MLineGraphChart::naturalHeightInches() const
{
    double high = mainSeries.values.maximum();
    double g = mainSeries.values.finestGranularity();
    bool whole = true;
    for (const Series* s : allSeries()) {
        high = std::max(high, s->values.maximum());
        const double sg = s->values.finestGranularity();
        // One negative granularity makes the shared one −1, and it stays so through the remaining
        // series.
        if (g < 0 || sg < 0)
            g = -1;
        else
            g = std::min(g, sg);
        whole = whole && s->values.allIntegers();
    }
    return naturalChartHeightInches(high, g, whole);
}

bool MLineGraphChart::valuesOnGrid() const
{
    // Tested on a temporary plane, so the chart's own plane is neither needed nor changed.
    const std::unique_ptr<MGeometryGraph> made = makePlane();
    if (!made)
        return false;
    for (const Series* s : allSeries()) {
        if (!valuesOnPlaneGrid(made.get(), s->values))
            return false;
    }
    return true;
}

bool MLineGraphChart::isCrowded() const
{
    int m = 0;
    int n = 0;
    if (!seriesCounts(m, n))
        return true;
    // 40 points over 3 inches get 108 twips each: enough without names, too little with them.
    const double t = widthInches * 1440 / n;
    if (t < (namePerPoint(n) ? kLeastNamedPointTwips : kLeastPointTwips))
        return true;
    return valuesTooAlike(mainSeries.values);
}

CString MLineGraphChart::describe(int largest) const
{
    const bool named = namePerPoint(largest);
    CString text = describeFrame(CString("A line graph")) + ": connected points ";
    for (int i = 0; i < mainSeries.values.count(); ++i) {
        if (i > 0)
            text += "; ";
        if (named && i < itemNames.size())
            text += CString(itemNames.at(i)) + ": ";
        text += formatValue(mainSeries.values.at(i));
    }
    for (const Series& s : extraSeries) {
        text += ".  A second line connects ";
        for (int i = 0; i < s.values.count(); ++i) {
            if (i > 0)
                text += "; ";
            text += formatValue(s.values.at(i));
        }
    }
    return text + ".";
}
