#pragma once

#include "generators/statistics/charts/MChart.h"

#include <optional>
#include <utility>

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
    // the line and every value is whole (true); otherwise nothing changes (false).
    bool addCategoryLabels(const MLineGraph& line);

    // The whole numbers the number line runs between: the values' floor and ceiling, and as
    // far as lineSpan where it is set. Equal ends when the values are one whole number.
    std::pair<int, int> lineEnds() const;

    // Ends the number line reaches whatever the values: a question's wrong charts are given
    // its right chart's, so that every choice stands on one number line.
    std::optional<std::pair<int, int>> lineSpan;

private:
    void setOneAxisGaps();
};
