/*
 * Holds the steps that the chart-drawing topics run around their own chart: choosing how many
 * values to draw, arranging and listing them, handing over the finished chart, splitting it into
 * work and answer, and disturbing the values for wrong choices. The functions keep no state
 * between calls; figures pass along by ownership, and a chart is left empty once taken.
 */
#include "generators/statistics/topics/RepresentingDataSteps.h"

#include "core/drawing/MDrawContext.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "generators/statistics/charts/MChart.h"
#include "generators/statistics/charts/MDataList.h"
#include "figures/BarOutlines.h"
#include "generators/statistics/charts/TwoAxisChartPlane.h"
#include "generators/statistics/data/MRealWorldData.h"
#include "graphs/MMathList.h"

namespace representing_data {

int drawValueCount(int dataSetSize)
{
    // Sizes other than 1 and 2 count as small.
    switch (dataSetSize) {
    case 1:
        return randomInt(15, 17);
    case 2:
        return randomInt(21, 23);
    default:
        return randomInt(9, 11);
    }
}

int itemPercent(int presentation)
{
    switch (presentation) {
    case 0:
        return 0;
    case 1:
        return 100;
    default:
        return 50;
    }
}

void arrangeValues(MRealWorldData& set, bool sortValues)
{
    // Sorting has to follow the shuffle, which would undo it.
    set.shuffle();
    if (sortValues)
        set.sortByValue();
}

MShape* dataListFigure(const MRealWorldData& set, MIntSize* size)
{
    constexpr double kNarrowInches = 2.75;
    constexpr double kWideInches = 7.0;
    constexpr int kTallestNarrowList = 3600;
    MDataList list(set);
    list.textSize = 10;
    list.buildNarrowOrWide(kNarrowInches, kWideInches, kTallestNarrowList);
    // Read while the list still holds its elements, since takeChart empties it below.
    if (size)
        *size = list.size();
    return takeChart(list).release();
}

std::unique_ptr<MShape> takeChart(MShape& chart)
{
    // The elements are set aside first so that the copy below duplicates only the chart's own
    // properties; they then move into the new shape without being copied.
    MShape elements;
    elements.moveElementsFrom(chart);
    auto shape = std::make_unique<MShape>(chart);
    shape->moveElementsFrom(elements);
    return shape;
}

std::unique_ptr<MShape> takeChart(MChart& chart, CString* blank)
{
    if (blank)
        *blank = chart.blankDescription;
    // With one argument this picks the MShape overload, so it does not call itself.
    return takeChart(chart);
}

MMathList chartList(std::unique_ptr<MShape> chart)
{
    // A null chart leaves the list empty, which wrongChart takes as a refusal and draws again.
    MMathList list;
    if (chart)
        list.appendShape(chart.release());
    return list;
}

void setWorkAndAnswer(MExpQuestion& question, std::unique_ptr<MShape> work, std::unique_ptr<MShape> answer)
{
    question.setWorkShape(work.release());
    // Recolouring and outline work finish before the question receives the figure.
    MShape::setColorRecursive(answer.get(), kAnswerRed, nullptr, 1);
    keepBarOutlinesApart(*answer);
    question.setAnswerShape(answer.release());
}

std::array<int, 6> dataSignature(int variant, const MStatisticsData& values)
{
    std::array<int, 6> s { variant, 0, 0, 0, 0, 0 };
    values.summarySignature(s[1], s[2], s[3], s[4], s[5]);
    return s;
}

int spaceAfterDrawing(bool multipleChoice, int complexity, MMathList& answer)
{
    if (multipleChoice)
        return 360;
    if (complexity == 0)
        return 250;
    // Only a layout gives the height: an answer 3000 twips tall leaves 3540.
    MDrawContext context;
    MLayoutBox box;
    MIntPoint position;
    answer.layout(&box, &context, &position, 1);
    return box.height() + 540;
}

void disturbValues(MStatisticsData& working, const MStatisticsData& original, double deviation, double minimum,
    bool wholeNumbers)
{
    // When not reset, the noise adds to that of the last call, so repeated calls can drift further
    // from the data.
    if (randomChance(50))
        working = original;
    // A negative step lets the noise choose its own step from its spread.
    working.addNoise(deviation / 2, -1, minimum, 75);
    // Kept within the data's own range, as below by the floor: a wrong chart then fits the
    // number line or bins of the right one, and no choice stands out by its axis.
    working.capAt(original.maximum());
    // Rounding last keeps the range: chooseValues has already rounded the original, so its minimum
    // and maximum are whole.
    if (wholeNumbers)
        working.roundAll(1);
}

} // namespace representing_data
