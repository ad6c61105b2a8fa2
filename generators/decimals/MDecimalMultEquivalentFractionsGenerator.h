#pragma once

#include "generators/decimals/MDecimalMultEquivalentFractionsOptions.h"
#include "generators/frame/MTopicGenerator.h"
#include "math/tree/MExpression.h"

// Products of a whole number or decimal with a unit decimal or a one-digit decimal, such as
// 47 × 0.01, worked by writing both factors as fractions over 1, 10, 100 ... and turning the
// product fraction back into a decimal. The work is given half done, left as a blank work
// area, or not drawn at all.
class MDecimalMultEquivalentFractionsGenerator : public MTopicGenerator<MDecimalMultEquivalentFractionsOptions>
{
    ZV_DECLARE_SERIAL(MDecimalMultEquivalentFractionsGenerator)

public:
    static constexpr qint32 kKindCode = 721;

    // A factor as numerator over a power of ten (1 for whole numbers).
    struct Factor
    {
        int numerator = 1;
        int denominator = 1;
    };

    MDecimalMultEquivalentFractionsGenerator();

    // A factor of the kind chosen among the enabled flags (0 to 4 as the dialog lists them);
    // the first kind when no flag is set.
    static Factor drawMultiplier(const Fields& f);
    static Factor drawMultiplicand(const Fields& f);
    // "47" or "0.01": the factor's value in decimal notation without trailing zeros.
    static CString factorText(const Factor& factor);

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    MDecimalMultEquivalentFractionsOptions* dialog() { return options(); }

private:
    // Of the last build, for its wrong answers; never stored. The answer is exactly
    // answerNumerator / answerDenominator, a power of ten below.
    MExpression answerExpression;
    qint64 answerNumerator = 0;
    qint64 answerDenominator = 1;
    // Whether the slip that keeps the answer's form has been offered.
    bool formSlipOffered = false;
};
