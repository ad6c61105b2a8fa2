#pragma once

#include "core/drawing/MIntRect.h"
#include "core/model/CString.h"
#include "generators/frame/MTopicGenerator.h"
#include "generators/statistics/MRealWorldData.h"
#include "generators/statistics/MRepresentingDataDotPlotsOptions.h"
#include "generators/statistics/MStatisticsData.h"

#include <memory>

// Drawing the dot plot of a data set shown as a list of numbers or a table of named values:
// on a given number line, whose dots are the answer, or from nothing. Wrong choices are dot
// plots of the same data with noise added.
class MRepresentingDataDotPlotsGenerator : public MTopicGenerator<MRepresentingDataDotPlotsOptions>
{
    ZV_DECLARE_SERIAL(MRepresentingDataDotPlotsGenerator)

public:
    static constexpr qint32 kKindCode = 788;

    MRepresentingDataDotPlotsGenerator();
    ~MRepresentingDataDotPlotsGenerator() override;

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    // The dot plot of the values with that title and axis label, as a plain figure, at a width
    // that follows the question's data list; null when the values span more than 1000 or the
    // plot is crowded at that width.
    std::unique_ptr<MShape> makeDotPlot(const CString& title, const CString& axisLabel, const MStatisticsData& values) const;

    // The question's data set (working state of the last build).
    const MRealWorldData& dataSet() const { return m_dataSet; }

private:
    // False when no usable data set came within the cap.
    bool buildContent(std::unique_ptr<MShape>& answerPlot);
    // Draws a set of the count until its whole values leave room for the dots on a 7-inch line.
    bool chooseRoomySet(int count, int itemPercent);
    // The red dots over the bare number line, for completing the plot.
    void splitIntoLineAndDots(const MShape& answerPlot);

    // Of the question being built; the wrong answers read them after the build.
    MRealWorldData m_dataSet;
    MStatisticsData m_workingValues;
    MIntSize m_dataListSize;
    double m_standardDeviation = 0;
    double m_minimum = 0;
};
