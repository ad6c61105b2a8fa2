#pragma once

#include "generators/statistics/charts/MOneAxisChart.h"

// The dot plot of a value list: one dot per value, equal values stacked in one column above
// their place on a number line.
class MDotPlot : public MOneAxisChart
{
public:
    explicit MDotPlot(const MRealWorldData& data);
    explicit MDotPlot(const MStatisticsData* list);

    // False, adding nothing, without values or a drawable line.
    bool build();
    // The width at which neighbouring whole numbers stand one dot and 25 twips apart; 0
    // without values.
    double naturalWidthInches() const;
    // Whether neighbouring whole numbers stand too close for a dot and a little space.
    bool isCrowded() const;

    qint32 baseGap = 72;
    qint32 dotDiameter = 180;
    qint32 dotGap = 45;
    // Beyond the number line's usual ends, on each side.
    qint32 axisOverhang = 185;
};
