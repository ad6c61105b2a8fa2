#pragma once

#include "generators/factors-and-expressions/MVerbalExpressionGenerator.h"
#include "generators/factors-and-expressions/MVerbalExpressionMSNumericOptions.h"

// Writing numeric expressions: a phrase that joins two numbers ("the product of 6 and 9",
// "half of 14") and the unevaluated expression it stands for, multiplication shown by a
// cross or a dot as the teacher chooses.
class MVerbalExpressionMSNumericGenerator : public MVerbalExpressionGenerator<MVerbalExpressionMSNumericOptions>
{
    ZV_DECLARE_SERIAL(MVerbalExpressionMSNumericGenerator)

public:
    static constexpr qint32 kKindCode = 745;

    MVerbalExpressionMSNumericGenerator();

    MVerbalExpressionMSNumericOptions* dialog() { return options(); }

protected:
    bool drawOperands(int code, VerbalOperand& x, VerbalOperand& y) override;
    int multiplicationStyle() const override;
    const char* leadText() const override { return "Write as a numeric expression: "; }
    const char* directionsText() const override { return "Write each as a numeric expression."; }
    const char* descriptionText() const override { return "Writing Numeric Expressions"; }
};
