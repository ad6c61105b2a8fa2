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

    MEquationsTrueOrFalseGenerator();

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    MEquationsTrueOrFalseOptions* dialog() { return options(); }

private:
    // False when a draw-again loop reached its cap (the build then starts over).
    bool buildEquationQuestion();
    MExpression variable() const;

    // Of the last build, for the wrong answers; never stored.
    char variableLetter = 'x';
    MExpression lastSolution;
};
