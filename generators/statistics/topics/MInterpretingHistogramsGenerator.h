#pragma once

#include "generators/statistics/charts/MHistogram.h"
#include "generators/statistics/topics/MInterpretingChartGenerator.h"
#include "generators/statistics/topics/MInterpretingHistogramsOptions.h"

// How many of a data set's values, or what percent of them, lie below a bin edge of its
// histogram, at or above one, or from one edge up to a higher one.
class MInterpretingHistogramsGenerator : public MInterpretingChartGenerator<MInterpretingHistogramsOptions>
{
    ZV_DECLARE_SERIAL(MInterpretingHistogramsGenerator)

public:
    static constexpr qint32 kKindCode = 789;

    MInterpretingHistogramsGenerator();

    MInterpretingHistogramsOptions* dialog() { return options(); }

protected:
    std::unique_ptr<MShape> drawChart(int count) override;
    InterpretingAsk askQuestion(bool percent) override;

private:
    // The bins of the chart just drawn, ascending.
    QList<MHistogramBin> m_bins;
};
