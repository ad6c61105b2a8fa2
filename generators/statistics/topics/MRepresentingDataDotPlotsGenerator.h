#pragma once

#include "core/model/CString.h"
#include "generators/statistics/topics/MRepresentingDataDotPlotsOptions.h"
#include "generators/statistics/topics/MRepresentingDataGenerator.h"

#include <memory>
#include <optional>
#include <utility>

class MShape;
class MStatisticsData;

// Drawing the dot plot of a data set shown as a list of numbers or a table of named values:
// on a given number line, whose dots are the answer, or from nothing. Wrong choices are dot
// plots of the same data with noise added.
class MRepresentingDataDotPlotsGenerator : public MRepresentingDataGenerator<MRepresentingDataDotPlotsOptions>
{
    ZV_DECLARE_SERIAL(MRepresentingDataDotPlotsGenerator)

public:
    static constexpr qint32 kKindCode = 788;

    MRepresentingDataDotPlotsGenerator();
    ~MRepresentingDataDotPlotsGenerator() override;

    void buildQuestion(bool answerOnly) override;
    MMathList makeWrongAnswer() override;

    // The dot plot of the values with that title and axis label, as a plain figure, at a width
    // that follows the question's data list (all of it for a line the student completes);
    // null when the values span more than 1000 or the plot is crowded at that width.
    // blank (when given) gets what the plot's number line alone says.
    std::unique_ptr<MShape> makeDotPlot(
        const CString& title, const CString& axisLabel, const MStatisticsData& values, CString* blank = nullptr) const;

private:
    // The question's data list and answer plot, with what its number line alone says; null
    // when no data set suited within the cap.
    std::unique_ptr<MShape> buildContent(CString& blank);

    // The ends of the answer plot's number line, which its wrong plots keep; none while the
    // answer plot is made.
    std::optional<std::pair<int, int>> m_answerLine;
};
