#pragma once

#include "generators/equations-inequalities/MInequalitiesOneStepOptions.h"
#include "generators/equations-inequalities/MInequalityLineGenerator.h"

// One-step inequalities: a solution x REL v with one operation by k (2 to 5) applied to both
// sides, such as x + 4 > 7 from x > 3. The student solves it, and may also graph the
// solution on a number line.
class MInequalitiesOneStepGenerator : public MInequalityLineGenerator<MInequalitiesOneStepOptions>
{
    ZV_DECLARE_SERIAL(MInequalitiesOneStepGenerator)

public:
    static constexpr qint32 kKindCode = 763;

    MInequalitiesOneStepGenerator();

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    MInequalitiesOneStepOptions* dialog() { return options(); }

private:
    // The question's inequality made from the solution; false (a restart asked) when no k
    // keeps a decimal quotient to tenths.
    bool buildQuestionInequality(const MInequality& solution, MInequality& question);
    // The answer with its graph: the number line, the solution below it, and the overlay
    // of the ray and the written solution on the bare axis.
    bool buildGraphedAnswer(const MInequality& solution);
};
