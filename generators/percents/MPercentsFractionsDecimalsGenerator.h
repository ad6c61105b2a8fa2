#pragma once

#include "generators/frame/MTopicGenerator.h"
#include "generators/percents/MPercentsFractionsDecimalsOptions.h"
#include "math/tree/MExpression.h"

// One quantity given as a percent, a decimal, a fraction or a shaded grid of a hundred
// squares, to be written in one, two or three of the other forms. Wrong choices are the
// answers of questions built again under the same settings.
class MPercentsFractionsDecimalsGenerator : public MTopicGenerator<MPercentsFractionsDecimalsOptions>
{
    ZV_DECLARE_SERIAL(MPercentsFractionsDecimalsGenerator)

public:
    static constexpr qint32 kKindCode = 709;

    MPercentsFractionsDecimalsGenerator();

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;

    MPercentsFractionsDecimalsOptions* dialog() { return options(); }

private:
    // The quantity drawn for one question: numerator over denominator (the denominator
    // base, times 100 below 1%), their fraction in lowest terms, and the percent with the
    // places the settings ask for (of the base: a hundred times the percent below 1%).
    struct Draw
    {
        MExpression numerator;
        MExpression denominator;
        MExpression fraction;
        double percent = 0;
    };
    // False when no draw suited the settings within the cap.
    bool drawValues(Draw& draw) const;
};
