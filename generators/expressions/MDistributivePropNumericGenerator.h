#pragma once

#include "generators/expressions/MDistributivePropNumericOptions.h"
#include "generators/frame/MTopicGenerator.h"
#include "math/tree/MExpression.h"

// The distributive property on whole numbers: the greatest common factor of two or three
// products times the sum of what remains, equal to the sum of the products. One value of
// that equation is a box to fill in, or only the sum is shown and the answer factors it.
class MDistributivePropNumericGenerator : public MTopicGenerator<MDistributivePropNumericOptions>
{
    ZV_DECLARE_SERIAL(MDistributivePropNumericGenerator)

public:
    static constexpr qint32 kKindCode = 750;

    MDistributivePropNumericGenerator();

    // The largest product a question may show for a slider position; 13 for a position the
    // slider does not have.
    static int numberRangeLimit(qint32 numberRangeIndex);
    int numberRangeLimit() const { return numberRangeLimit(fields.numberRangeIndex); }

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    MDistributivePropNumericOptions* dialog() { return options(); }

private:
    // A whole number from 2 to limit / divisor; false when none came within the draw cap.
    bool randomFactor(int divisor, MExpression& out, int& value) const;
    MMathList wrongNumber();
    MMathList wrongFactoredForm();

    // Of the last build, for the wrong answers; never stored.
    MExpression answerExpression;
    MExpression firstTerm;
    MExpression secondTerm;
    MExpression thirdTerm;
    MExpression outerFactor;
    bool usedSubtraction = false;
};
