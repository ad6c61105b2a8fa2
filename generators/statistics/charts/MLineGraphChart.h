#pragma once

#include "figures/MElementStyle.h"
#include "generators/statistics/charts/MTwoAxisChart.h"

#include <QtGui/QColor>

// The values of a data set as connected points, optionally with further lines over the same
// axes. With an item name per point the points stand at x = 0 … n − 1 under their names,
// otherwise at x = 1 … n over the plane's own numbers.
class MLineGraphChart : public MTwoAxisChart
{
public:
    // One line: its values (a copy, like the chart's own) and how its line and dots look.
    struct Series
    {
        // Lines 16 twips wide, dots 80 twips across, in the colour.
        Series(const MStatisticsData& values, const QColor& colour);

        MStatisticsData values;
        MElementStyle lineStyle;
        MElementStyle dotStyle;
    };

    MLineGraphChart(const MRealWorldData& data, const QColor& colour);

    // False, drawing nothing, without values or when some series has fewer than 2 values.
    bool build();
    double naturalWidthInches() const;
    double naturalHeightInches() const;
    bool valuesOnGrid() const;
    bool isCrowded() const;

    bool showGrid = true;
    bool showDots = true;
    bool keepVerticalGridLines = true;
    bool equalScale = false;
    bool integerTicks = false;
    Series mainSeries;
    QList<Series> extraSeries;

private:
    QList<const Series*> allSeries() const;
    // The smallest and largest series counts; false when a series has fewer than 2 values.
    bool seriesCounts(int& smallest, int& largest) const;
    bool namePerPoint(int largest) const { return itemNames.size() >= largest; }
    std::unique_ptr<MGeometryGraph> makePlane() const;
    CString describe(int largest) const;
};
