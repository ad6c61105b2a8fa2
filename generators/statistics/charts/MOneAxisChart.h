#pragma once

#include "generators/statistics/charts/MChart.h"

class MLineGraph;

// A chart drawn over a number line: box plots and dot plots. Its texts sit closer to the
// figure than a plane's do.
class MOneAxisChart : public MChart
{
public:
    // Takes the data set's chart title and value label.
    MOneAxisChart(const MRealWorldData& data, const CString& name);
    MOneAxisChart(const MStatisticsData* list, const CString& name);

    // Names under the ticks instead of numbers, when there is one name per whole number of
    // the line and every value is whole; otherwise nothing changes.
    void addCategoryLabels(const MLineGraph& line);

private:
    void setOneAxisGaps();
};
