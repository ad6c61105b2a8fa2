#pragma once

#include "generators/statistics/topics/MInterpretingChartGenerator.h"
#include "generators/statistics/topics/MInterpretingDotPlotsOptions.h"

// How many of a data set's values, or what percent of them, lie at most at a value, exactly
// at it, at least at it, or from one value through another, read off a dot plot of whole
// numbers.
class MInterpretingDotPlotsGenerator : public MInterpretingChartGenerator<MInterpretingDotPlotsOptions>
{
    ZV_DECLARE_SERIAL(MInterpretingDotPlotsGenerator)

public:
    static constexpr qint32 kKindCode = 787;

    MInterpretingDotPlotsGenerator();

    MInterpretingDotPlotsOptions* dialog() { return options(); }

protected:
    std::unique_ptr<MShape> drawChart(int count) override;
    InterpretingAsk askQuestion(bool percent) override;
};
