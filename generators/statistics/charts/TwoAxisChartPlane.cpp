/*
 * Holds the plane, window, size and bar rules that bar, line and histogram charts have in common,
 * as free functions without shared state. A chart fits its window to the values, has the plane
 * made from it, and hands over bars already converted to figure coordinates.
 */
#include "generators/statistics/charts/TwoAxisChartPlane.h"

#include "core/drawing/MPoint.h"
#include "core/model/CString.h"
#include "core/util/NumericUtils.h"
#include "core/util/TextUtils.h"
#include "figures/MShape.h"
#include "figures/MSimplePolyLine.h"
#include "figures/MSimplePolygon.h"
#include "generators/statistics/charts/MTwoAxisChart.h"
#include "generators/statistics/data/MStatisticsData.h"
#include "graphs/MGeometryGraph.h"
#include <QtGui/QColor>
#include <algorithm>
#include <cstdlib>

std::unique_ptr<MGeometryGraph> makeTwoAxisPlane(const MTwoAxisChart& chart, int xmax, int ymin, int ymax,
    bool showGrid, bool equalScale, bool wholeTicks, const CString& name)
{
    if (xmax <= 0 || ymin >= ymax)
        return nullptr;
    auto plane = std::make_unique<MGeometryGraph>(0, xmax, ymin, ymax, chart.heightInches * 1440,
        chart.widthInches * 1440, 0, showGrid ? 1 : 0, equalScale ? 1 : 0, 1, name, 1, 1, wholeTicks ? 1 : 0);
    plane->removeAxisArrowheads();
    return plane;
}

void valueWindow(double minimum, double maximum, int& ymin, int& ymax)
{
    const int low = floorToInt(minimum);
    const int high = ceilToInt(maximum);
    // Zero stays inside the window: 3 to 8 gives 0 to 8, and −2.3 to 8 gives −3 to 8. Values that
    // are all 0 give 0 to 0, for which makeTwoAxisPlane returns null.
    ymin = low < 1 ? low : 0;
    ymax = high >= 1 ? high : 0;
}

bool valuesTooAlike(const MStatisticsData& values)
{
    // Values from 80 to 100 give 0.2 and are too alike; from 60 to 100 they give 0.4, and the
    // change ratio decides.
    return values.range() / values.maximum() < 0.25 || values.changeRatio() < 0.25;
}

double naturalChartHeightInches(double maximum, double granularity, bool allIntegers)
{
    // Whole values up to 20 with granularity 1 are counted in steps of 2: 10 steps, 1710 twips,
    // about 1.19 inches.
    const double g = granularity < 2 && allIntegers ? 2 : granularity;
    return toInt32(ceilToInt(maximum) / g) * 171 / 1440.0;
}

QColor outlineStandingOut(const QColor& fill, const QColor& outline)
{
    // A colour at full brightness (pure red) cannot be lightened into a fill, so the fill made
    // from it equals its outline; a darker shade of the fill keeps the bars apart then.
    constexpr int kLeastChannelStep = 60;
    // The largest channel difference counts, so one clearly different channel is enough to keep
    // the outline; differences of 55, 50 and 50 are not.
    const int step = std::max({ std::abs(fill.red() - outline.red()), std::abs(fill.green() - outline.green()),
        std::abs(fill.blue() - outline.blue()) });
    return step >= kLeastChannelStep ? outline : fill.darker(170);
}

void addChartBar(MShape& bars, int index, double left, double right, double base, double top, const QColor& fill,
    const QColor& outline)
{
    // This order serves both shapes: the polygon closes itself along the base, while the polyline
    // ends at the last corner and leaves the base open.
    const MPoint corners[] = { MPoint(left, base), MPoint(left, top), MPoint(right, top), MPoint(right, base) };
    auto* bar = new MSimplePolygon(1, formatString("Bar %i", index));
    auto* edges = new MSimplePolyLine(formatString("Bar Outline %i", index));
    for (const MPoint& p : corners) {
        bar->addPoint(p);
        edges->addPoint(p);
    }
    bar->style.setColor(fill);
    edges->style.setColor(outlineStandingOut(fill, outline));
    bars.addElement(bar);
    bars.addElement(edges);
}

