#pragma once

#include "generators/factors-and-expressions/MNumericExpressionsAndOOOptions.h"
#include "generators/frame/MTopicGenerator.h"
#include "math/tree/MExpression.h"

// One numeric expression of two to nine operations to evaluate by the order of operations,
// flat or with parentheses; the answer is its value, a whole number or (when whole answers
// are not required) halves or thirds, and the wrong choices lie within 6 of it.
class MNumericExpressionsAndOOGenerator : public MTopicGenerator<MNumericExpressionsAndOOOptions>
{
    ZV_DECLARE_SERIAL(MNumericExpressionsAndOOGenerator)

public:
    static constexpr qint32 kKindCode = 748;

    MNumericExpressionsAndOOGenerator();

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    MNumericExpressionsAndOOOptions* dialog() { return options(); }

private:
    // The answer of the last build, for the wrong answers; never stored.
    MExpression m_answer;
};
