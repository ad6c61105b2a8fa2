#pragma once

#include "generators/number-lines/MOppositesOptions.h"
#include "generators/frame/MTopicGenerator.h"
#include <memory>

class MExpression;
class MLineGraph;
class MMathList;
class MShape;

// Questions on one signed number, plain or written with two minus signs (-(-4)): find its
// opposite, simplify it, or both, and where asked plot it and its opposite on a number line
// as A and B. The likely slip, the answer for the opposite number, is the first wrong choice.
class MOppositesGenerator : public MTopicGenerator<MOppositesOptions>
{
    ZV_DECLARE_SERIAL(MOppositesGenerator)

public:
    static constexpr qint32 kKindCode = 735;

    MOppositesGenerator();
    ~MOppositesGenerator() override;

    // A number with a whole part of step x (1..steps; 1..steps-1 for the fraction and decimal
    // kinds 4 to 7, which add or take away a part below 1). Complexity 0 gives either sign;
    // 1 and 2 a positive value written -(-v). 0 in 2 percent of the draws when zero is allowed.
    // With near above 0 the whole part is drawn within spread steps of near x step.
    static void makeNumber(int step, int steps, bool allowZero, int complexity, int numbers, MExpression& out,
        int near = 0, int spread = 0);
    // The line (consumed) with the number's dot and, for complexities 0 and 2, the opposite's
    // dot, labelled A and B. A new figure the caller owns; null when the line cannot be drawn.
    static MShape* numberLineFigure(MLineGraph& line, const MExpression& number, int complexity, int sizeAndOrientation);
    // The answer for the number: its opposite, its simplified value, or both with their names.
    static MMathList answerText(const MExpression& number, int complexity);

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    QString widerChoiceSetting() const override;
    MMathList makeWrongAnswer() override;

    MOppositesOptions* dialog() { return options(); }

private:
    // The answer text and, with a line, that number's line on a new line: a choice.
    MMathList choiceFor(const MExpression& number);

    // Of the last build, for the wrong answers; never stored.
    qint32 tickStep = 1;
    qint32 halfRange = 5;
    // The key's whole part in steps, the steps a wrong answer lies within it, and the wrong
    // answers drawn within them so far.
    qint32 keySteps = 1;
    qint32 wrongSpread = 2;
    qint32 wrongDraws = 0;
    // Whether 0 is among the choices already (the key, or the wrong answer of a used-up window).
    bool zeroOffered = false;
    std::unique_ptr<MLineGraph> numberLine;
};
