#pragma once

#include "generators/frame/MTopicGenerator.h"
#include "generators/percents/MPercentsFractionsDecimalsOptions.h"

class MExpression;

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
    // The value drawn for one question: numerator over denominator, and the percent.
    struct Draw
    {
        int numerator = 0;
        int denominatorBase = 0;
        double percent = 0;
    };
    // False when no draw suited the settings within the cap.
    bool drawValues(Draw& draw) const;
};
