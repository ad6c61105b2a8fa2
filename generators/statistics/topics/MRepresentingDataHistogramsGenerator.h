#pragma once

#include "generators/statistics/topics/MRepresentingDataGenerator.h"
#include "generators/statistics/charts/TwoAxisPlaneCache.h"
#include "generators/statistics/topics/MRepresentingDataHistogramsOptions.h"

#include <optional>
#include <utility>
#include <vector>

class MHistogram;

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
    std::unique_ptr<MShape> histogramChart(const MStatisticsData& values, CString* blank = nullptr) const;
    // Records the bins the values make; false when the question already shows a histogram
    // with those bins, which would be the same chart again.
    bool takeNewBins(const MStatisticsData& values);
    // Gives a wrong histogram the answer's bin width and bins, once the answer has them.
    void keepAnswerBins(MHistogram& histogram) const;

    // The bins (width, then each bin's start and count) of the histograms the question being
    // built shows. Working state, never stored.
    std::vector<std::vector<double>> m_shownBins;
    // The answer histogram's bin width and first and last bin index; none while the answer is
    // made.
    struct AnswerBins
    {
        double width;
        std::pair<int, int> span;
    };
    std::optional<AnswerBins> m_answerBins;
    // The planes of the set's histograms: a question's share their bins, and the set meets
    // the same few again. Working state.
    mutable TwoAxisPlaneCache m_planes;
};
