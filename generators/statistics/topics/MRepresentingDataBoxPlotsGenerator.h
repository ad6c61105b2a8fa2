#pragma once

#include "generators/statistics/topics/MRepresentingDataBoxPlotsOptions.h"
#include "generators/statistics/topics/MRepresentingDataGenerator.h"

#include <optional>
#include <utility>

// The student makes the box plot of a data set shown as a list of numbers or a table of
// items: on a given number line (the box, median, whiskers and end dots are the red answer)
// or from nothing. Wrong choices are box plots of the data with noise added.
class MRepresentingDataBoxPlotsGenerator : public MRepresentingDataGenerator<MRepresentingDataBoxPlotsOptions>
{
    ZV_DECLARE_SERIAL(MRepresentingDataBoxPlotsGenerator)

public:
    static constexpr qint32 kKindCode = 793;

    MRepresentingDataBoxPlotsGenerator();
    ~MRepresentingDataBoxPlotsGenerator() override;

    void buildQuestion(bool answerOnly) override;
    MMathList makeWrongAnswer() override;

    // Whether a student can draw the values' box plot: no outliers, a range of at least 8,
    // both whiskers and the right half of the box of some length; with wholeNumbers also a
    // range of at most 24 and whole quartiles.
    static bool suitsBoxPlot(const MStatisticsData& values, bool wholeNumbers);

private:
    // The values' box plot over a 5-inch number line; null when the plot came out crowded.
    std::unique_ptr<MShape> boxPlot(const MStatisticsData& values, CString* blank = nullptr) const;

    // The title of the question's chart, which the wrong charts share.
    CString m_chartTitle;
    // The ends of the answer plot's number line, which its wrong plots keep; none while the
    // answer plot is made.
    std::optional<std::pair<int, int>> m_answerLine;
};
