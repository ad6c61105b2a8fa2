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
    enum Operation : int
    {
        AddOrSubtract = 0,
        Multiply = 1,
        Divide = 2,
        Raise = 3
    };

    // A value from 1 to bound of the kind (0 whole but not 1, 1 decimal, 2 mixed number,
    // 3 fraction); false when none came within the redraws.
    static bool randomGivenValue(int kind, int bound, MExpression& out);
    // Joins the operand to the expression by the operation, the operand on either side.
    static void applyOperation(int operation, const MExpression& operand, MExpression& e);

    // The answer of the last build, for the wrong answers; never stored.
    MExpression answerExpression;
    // Whether the question being built divides, and whether it has offered its fraction
    // answer's reciprocal.
    bool questionDivides = false;
    bool reciprocalOffered = false;
};
