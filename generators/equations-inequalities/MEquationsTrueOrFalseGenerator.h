#pragma once

#include "generators/equations-inequalities/MEquationsTrueOrFalseOptions.h"
#include "generators/frame/MTopicGenerator.h"
#include "math/tree/MExpression.h"

// One-step equations in one variable made from two small numbers and one operation: whether
// a numeric equation holds, whether a value solves the equation, or a solution to find.
class MEquationsTrueOrFalseGenerator : public MTopicGenerator<MEquationsTrueOrFalseOptions>
{
    ZV_DECLARE_SERIAL(MEquationsTrueOrFalseGenerator)

public:
    static constexpr qint32 kKindCode = 756;

    // The two sides and the solution of an equation form (0 to 9: 0-2 addition, 3-5
    // subtraction, 6-7 multiplication, 8-9 division) with the numbers a and b.
    struct Sides
    {
        MExpression left;
        MExpression right;
        MExpression solution;
    };

    MEquationsTrueOrFalseGenerator();

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    MEquationsTrueOrFalseOptions* dialog() { return options(); }

    static Sides buildEquationForm(int form, int numberType, const MExpression& a, const MExpression& b, char letter);

private:
    // False when a draw-again loop reached its cap (the build then starts over).
    bool buildEquationQuestion();
    MExpression variable() const;

    // Of the last build, for the wrong answers; never stored.
    char variableLetter = 'x';
    MExpression lastSolution;
};
