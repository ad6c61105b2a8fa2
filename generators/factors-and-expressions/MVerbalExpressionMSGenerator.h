#pragma once

#include "generators/factors-and-expressions/MVerbalExpressionGenerator.h"
#include "generators/factors-and-expressions/MVerbalExpressionMSOptions.h"

// Writing algebraic expressions: a phrase that joins a number and a variable ("5 more than
// a number", "the quotient of 56 and k") and the expression it stands for.
class MVerbalExpressionMSGenerator : public MVerbalExpressionGenerator<MVerbalExpressionMSOptions>
{
    ZV_DECLARE_SERIAL(MVerbalExpressionMSGenerator)

public:
    static constexpr qint32 kKindCode = 751;

    MVerbalExpressionMSGenerator();

    MVerbalExpressionMSOptions* dialog() { return options(); }

protected:
    bool drawOperands(int code, VerbalOperand& x, VerbalOperand& y) override;
    const char* leadText() const override { return "Write as an algebraic expression: "; }
    const char* directionsText() const override { return "Write each as an algebraic expression."; }
    const char* descriptionText() const override { return "Writing Algebraic Expressions"; }

private:
    // The variable as the style asks: a letter, or the words "a number" for n.
    VerbalOperand variable() const;
};
