#pragma once

#include "generators/statistics/charts/MOneAxisChart.h"

// The box-and-whisker plot of a value list over a number line: the box from Q1 to Q3 with
// the median line (quartiles by the halves method), whiskers to the extreme values that are
// not outliers, and each distinct outlier beyond the 1.5 IQR fences as a dot of its own.
class MBoxWhiskersPlot : public MOneAxisChart
{
public:
    explicit MBoxWhiskersPlot(const MStatisticsData* list);

    // False, adding nothing, without a list of at least 4 values or a drawable line.
    bool build();

    // Clear: no outliers, the whiskers run to the minimum and the maximum.
    qint32 showOutliers = 1;
    qint32 boxGap = 72;
    qint32 boxHeight = 360;
};
