/*
 * Draws the values as dots over a blank number line. The sorted values are walked once: a value
 * equal to its neighbour rises one level, and a different one starts a new column. Axis and dots
 * join the chart before the frame labels, so the measured bounds include the tallest stack. The
 * width methods use the same line ends as the build and can be asked before it.
 */
#include "generators/statistics/charts/MDotPlot.h"

#include "core/drawing/MIntRect.h"
#include "core/util/NumericUtils.h"
#include "core/util/TextUtils.h"
#include "figures/MPointElement.h"
#include "graphs/MLineGraph.h"

#include <memory>

namespace {

// Room a dot needs beside its neighbour's, beyond its own diameter (twips).
constexpr int kCrowdingMargin = 15;
// Space between neighbouring whole numbers at the natural width (twips).
constexpr int kNaturalSpace = 25;

} // namespace

MDotPlot::MDotPlot(const MRealWorldData& data)
    : MOneAxisChart(data, CString("Dot Plot"))
{
}

MDotPlot::MDotPlot(const MStatisticsData* list)
    : MOneAxisChart(list, CString("Dot Plot"))
{
}

double MDotPlot::naturalWidthInches() const
{
    if (!values || values->isEmpty())
        return 0;
    const auto [low, high] = lineEnds();
    // Subtracted as doubles, so distant ends cannot overflow an int. A line from 0 to 10 has 10
    // spaces and 11 dots: 10 * 25 + 11 * 180 = 2230 twips, about 1.55 inches.
    const double units = double(high) - low;
    return (units * kNaturalSpace + (units + 1) * dotDiameter) / 1440;
}

bool MDotPlot::isCrowded() const
{
    if (!values || values->isEmpty())
        return true;
    const auto [low, high] = lineEnds();
    const double units = double(high) - low;
    if (units <= 0)
        return true;
    // At 2 inches and the default dot, 10 units get 288 twips each, above the 195 needed, while 15
    // units get 192 and count as crowded.
    return roundToInt(widthInches * 1440 / units) < dotDiameter + kCrowdingMargin;
}

bool MDotPlot::build()
{
    if (!values || values->isEmpty())
        return false;
    const MStatisticsData sorted = values->sortedCopy();
    const auto [f, ends] = lineEnds();
    // A line whose ends coincide is lengthened by one unit, so that it has a span to draw.
    const int c = ends == f ? f + 1 : ends;
    const MLineGraph line(f, c, widthInches);
    std::unique_ptr<MShape> figure(line.blankAxisShape(0, 255, 10, axisOverhang));
    if (!figure)
        return false;

    double columnX = 0;
    int level = 0;
    for (int i = 0; i < sorted.count(); ++i) {
        if (i > 0 && nearlyEqual(sorted.at(i), sorted.at(i - 1), 4)) {
            ++level;
        } else {
            columnX = line.valueToX(sorted.at(i));
            level = 1;
        }
        // The centre of the dot: 90 + 72 = 162 for the first level, then 225 more for each level
        // above it.
        const int y = (dotDiameter + dotGap) * (level - 1) + dotDiameter / 2 + baseGap;
        auto* dot = new MPointElement(columnX, y, CString());
        dot->style.setWidth(dotDiameter);
        figure->addElement(dot);
    }

    addElement(figure.release());
    // Measured before and after the category names: the horizontal label must clear the names,
    // while the title and vertical label are placed against the plot alone.
    const MIntRect beforeNames = boundingRect(MIntPoint(0, 0));
    const MIntRect withNames = addCategoryLabels(line) ? boundingRect(MIntPoint(0, 0)) : beforeNames;
    addHorizontalAxisLabel(&withNames);
    addVerticalAxisLabel(&beforeNames, false);
    addTitle(&beforeNames);
    crowded = isCrowded();

    CString description;
    description.Format(": a number line from %i to %i with ", f, c);
    description = describeFrame(CString("A dot plot")) + description;
    blankDescription = describeFrame(CString("A dot plot")) + formatString(": a number line from %i to %i, no dots drawn.", f, c);
    const QList<MFrequencyPair> counts = values->frequencies();
    for (int i = 0; i < counts.size(); ++i) {
        CString entry;
        entry.Format("%i %s above ", counts.at(i).count, counts.at(i).count == 1 ? "dot" : "dots");
        description += (i == 0 ? CString() : CString(", ")) + entry + formatValue(counts.at(i).value);
    }
    finishBuild(description + ".");
    return true;
}
