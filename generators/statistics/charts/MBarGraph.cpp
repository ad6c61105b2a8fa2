/*
 * Draws a bar graph by laying out a two-axis plane and standing one bar on each whole x from 1 to
 * the number of values. makePlane is the one source of that plane: build keeps it and adds bars,
 * labels and a description in words, while valuesOnGrid only questions it and lets it go.
 * isCrowded works from the sizes and values, so it can be asked before anything is built.
 */
#include "generators/statistics/charts/MBarGraph.h"

#include "core/util/TextUtils.h"
#include "figures/MLineSegment.h"
#include "generators/statistics/charts/TwoAxisChartPlane.h"
#include "generators/statistics/data/MRealWorldData.h"
#include "graphs/MGeometryGraph.h"

namespace {

constexpr double kBarSlotInches = 0.1574074074074074;
// Narrower bars cannot be told apart.
constexpr double kLeastBarTwips = 100;
// The x axis stops this short of the last bar's right edge.
constexpr double kBarAxisShortfall = 50;

} // namespace

MBarGraph::MBarGraph(const MRealWorldData& data, const QColor& colour)
    : MTwoAxisChart(data, CString("Bar Graph"))
    , colour(colour)
{
    integerTicks = values && values->allIntegers();
    if (data.m_itemNames.isEmpty() && horizontalAxisLabel.IsEmpty())
        horizontalAxisLabel = "Sample";
}

std::unique_ptr<MGeometryGraph> MBarGraph::makePlane() const
{
    if (!values || values->count() < 2)
        return nullptr;
    int ymin = 0;
    int ymax = 0;
    valueWindow(values->minimum(), values->maximum(), ymin, ymax);
    return makeTwoAxisPlane(*this, values->count(), ymin, ymax, showGrid, equalScale, integerTicks,
        CString("Bar Graph"));
}

bool MBarGraph::build()
{
    std::unique_ptr<MGeometryGraph> made = makePlane();
    if (!made)
        return false;
    // Ownership leaves made here, so the steps below reach the plane through the plane member.
    setPlane(made.release());
    const int n = values->count();
    plane->removeXGridLines();
    plane->removeFractionalXTickLabels();
    const double w = 0.75 * (plane->xLengthToFigure(1) - plane->xLengthToFigure(0));
    // Bars start from the value 0, not from the bottom of the window, so their lengths stay in
    // proportion to the values.
    const double base = plane->yLengthToFigure(0);
    auto* bars = new MShape(CString("Bars"));
    for (int i = 1; i <= n; ++i) {
        const double x = plane->xLengthToFigure(i);
        const double top = plane->yLengthToFigure(values->at(i - 1));
        addChartBar(*bars, i, x - w / 2, x + w / 2, base, top, colour, colour.darker(170));
    }
    plane->addElement(bars);
    // The last bar stands on the plane's right edge.
    plane->extendHorizontalGridLines(0, static_cast<int>(w));
    if (auto* axis = dynamic_cast<MLineSegment*>(plane->xAxisElement()))
        axis->extendEnd(w - kBarAxisShortfall);
    finishLayout(1, n, &itemNames);
    crowded = w < kLeastBarTwips || valuesTooAlike(*values);
    finishBuild(describe());
    return true;
}

double MBarGraph::naturalWidthInches() const
{
    // At this width a bar comes to 170 twips whatever the count, so the width part of isCrowded
    // passes.
    return values ? values->count() * kBarSlotInches : 0;
}

double MBarGraph::naturalHeightInches() const
{
    if (!values || values->isEmpty())
        return 0;
    return naturalChartHeightInches(values->maximum(), values->finestGranularity(), values->allIntegers());
}

bool MBarGraph::valuesOnGrid() const
{
    const std::unique_ptr<MGeometryGraph> made = makePlane();
    return made && valuesOnPlaneGrid(made.get(), *values);
}

bool MBarGraph::isCrowded() const
{
    if (!values || values->count() < 2)
        return true;
    // At 3 inches, 32 values give bars of 101.25 twips, which pass, and 33 give about 98, which do
    // not. The limit and the three quarters must stay in step with build.
    return widthInches * 1440 / values->count() * 0.75 < kLeastBarTwips || valuesTooAlike(*values);
}

CString MBarGraph::describe() const
{
    CString text = describeFrame(CString("A bar graph")) + ": ";
    for (int i = 0; i < values->count(); ++i) {
        if (i > 0)
            text += "; ";
        // Values beyond the end of the name list are described by position, so the third would
        // read "bar 3: ".
        text += i < itemNames.size() ? CString(itemNames.at(i)) + ": " : formatString("bar %i: ", i + 1);
        text += formatValue(values->at(i));
    }
    return text + ".";
}
