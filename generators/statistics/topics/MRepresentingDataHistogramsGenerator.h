#pragma once

#include "generators/statistics/topics/MRepresentingDataGenerator.h"
#include "generators/statistics/topics/MRepresentingDataHistogramsOptions.h"

#include <vector>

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
    // The values' histogram, titled and labelled from the question's data set; null when it
    // came out crowded.
    std::unique_ptr<MShape> histogramChart(const MStatisticsData& values) const;
    // Records the bins the values make; false when the question already shows a histogram
    // with those bins, which would be the same chart again.
    bool takeNewBins(const MStatisticsData& values);

    // The bins (width, then each bin's start and count) of the histograms the question being
    // built shows. Working state, never stored.
    std::vector<std::vector<double>> m_shownBins;
};
