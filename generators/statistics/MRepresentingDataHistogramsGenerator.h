#pragma once

#include "generators/statistics/MRepresentingDataGenerator.h"
#include "generators/statistics/MRepresentingDataHistogramsOptions.h"

// The student makes the histogram of a data set shown as a list of numbers or a table of
// items: on given axes (the bars are the red answer) or from nothing. Wrong choices are
// histograms of the data with noise added.
class MRepresentingDataHistogramsGenerator : public MRepresentingDataGenerator<MRepresentingDataHistogramsOptions>
{
    ZV_DECLARE_SERIAL(MRepresentingDataHistogramsGenerator)

public:
    static constexpr qint32 kKindCode = 790;

    MRepresentingDataHistogramsGenerator();
    ~MRepresentingDataHistogramsGenerator() override;

    void buildQuestion(bool answerOnly) override;
    MMathList makeWrongAnswer() override;

private:
    // The values' histogram, titled and labelled from the question's data set, as a one-item
    // list; empty when it came out crowded.
    MMathList histogramList(const MStatisticsData& values) const;
};
