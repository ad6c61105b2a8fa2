#pragma once

#include "generators/expressions/MEvaluatingSimpleExpressionsOptions.h"
#include "generators/frame/MTopicGenerator.h"
#include "math/tree/MExpression.h"

// An expression of one to three operations on letters and whole numbers, with the value of
// each letter given; the answer is the number it evaluates to, the wrong choices that number
// moved by a small whole number.
class MEvaluatingSimpleExpressionsGenerator : public MTopicGenerator<MEvaluatingSimpleExpressionsOptions>
{
    ZV_DECLARE_SERIAL(MEvaluatingSimpleExpressionsGenerator)

public:
    static constexpr qint32 kKindCode = 752;

    MEvaluatingSimpleExpressionsGenerator();

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    // The values given for the letters run from low to high.
    void givenValueRange(int& low, int& high) const;

    MEvaluatingSimpleExpressionsOptions* dialog() { return options(); }

private:
    // The answer of the last build, for the wrong answers; never stored.
    MExpression answerExpression;
};
