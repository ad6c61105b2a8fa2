/*
 * Gives charts over a number line their smaller text gaps, works out the whole numbers the line
 * must reach, and can swap its numbers for item names.
 */
#include "generators/statistics/charts/MOneAxisChart.h"

#include "core/util/NumericUtils.h"
#include "figures/MLabel.h"
#include "generators/statistics/data/MRealWorldData.h"
#include "graphs/MLineGraph.h"

#include <algorithm>

MOneAxisChart::MOneAxisChart(const MRealWorldData& data, const CString& name)
    : MChart(data, name)
{
    setOneAxisGaps();
    title = data.chartTitle();
    horizontalAxisLabel = data.m_strValueLabel;
}

MOneAxisChart::MOneAxisChart(const MStatisticsData* list, const CString& name)
    : MChart(list, name)
{
    setOneAxisGaps();
}

void MOneAxisChart::setOneAxisGaps()
{
    titleGap = 160;
    horizontalLabelGap = 72;
    verticalLabelGap = 72;
}

std::pair<int, int> MOneAxisChart::lineEnds() const
{
    int low = values && !values->isEmpty() ? floorToInt(values->minimum()) : 0;
    int high = values && !values->isEmpty() ? ceilToInt(values->maximum()) : 0;
    // The span can widen the line but not shorten it: values from 2.3 to 7.8 give 2 to 8, and a
    // span of 0 to 6 makes that 0 to 8.
    if (lineSpan) {
        low = std::min(low, lineSpan->first);
        high = std::max(high, lineSpan->second);
    }
    return { low, high };
}

bool MOneAxisChart::addCategoryLabels(const MLineGraph& line)
{
    // A line from 1 to 5 needs exactly 5 names. The subtraction is done in 64 bits so that
    // far-apart ends cannot overflow.
    if (itemNames.isEmpty() || !values || !values->allIntegers()
        || itemNames.size() != qint64(line.max()) - line.min() + 1)
        return false;
    moveElementsOfType<MLabel>(nullptr);
    for (int i = 0; i < itemNames.size(); ++i)
        addElement(makeTextLabel(CString(itemNames.at(i)), MPoint(line.valueToX(line.min() + i), -categoryLabelDrop),
            MLabel::AnchorCentreX | MLabel::AnchorBelow, categoryLabelSize, CString()));
    return true;
}
