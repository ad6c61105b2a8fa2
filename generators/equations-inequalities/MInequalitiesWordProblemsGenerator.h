#pragma once

#include "generators/equations-inequalities/MInequalitiesWordProblemsOptions.h"
#include "generators/frame/MTopicGenerator.h"
#include "graphs/MLineGraph.h"

class MInequality;

// One sentence states a real-world limit (a minimum age, a speed limit, a weight allowance);
// the student shows the allowed values x on a number line, writes them as an inequality in x,
// or both. Wrong choices keep the value with another relation, then try another value.
class MInequalitiesWordProblemsGenerator : public MTopicGenerator<MInequalitiesWordProblemsOptions>
{
    ZV_DECLARE_SERIAL(MInequalitiesWordProblemsGenerator)

public:
    static constexpr qint32 kKindCode = 762;
    static constexpr int kScenarioCount = 25;

    MInequalitiesWordProblemsGenerator();

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    MInequalitiesWordProblemsOptions* dialog() { return options(); }

private:
    // The answer of the inequality in the form the complexity asks for: the number line with
    // its ray, the inequality, or both, the inequality on a line below.
    MMathList answerFor(const MInequality& inequality) const;

    // Of the question built last, for its candidates and wrong answers; never stored.
    MLineGraph numberLine; // the blank line, the base of every line drawn for a choice
    int tickStep = 1;
    int valueMin = 0;
    int valueMax = 0;
    int value = 0;
};
