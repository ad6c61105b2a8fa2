#pragma once

#include "generators/rational-numbers/MComparingAbsoluteValuesOptions.h"
#include "generators/frame/MTopicGenerator.h"

class MEquation;
class MExpression;
class MInequality;

// Questions comparing two signed numbers of which at least one is written as an absolute
// value: judge a statement, fill the box with <, > or =, or write the comparison. Its
// signed-number maker and wrong-answer step also serve the comparing-numbers topic.
class MComparingAbsoluteValuesGenerator : public MTopicGenerator<MComparingAbsoluteValuesOptions>
{
    ZV_DECLARE_SERIAL(MComparingAbsoluteValuesGenerator)

public:
    static constexpr qint32 kKindCode = 739;
    // Draws of a second number that must differ from the first before the build starts over.
    static constexpr int kMaxSecondNumberDraws = 100;

    // Kinds of number: 0 integer, 1 mixed number, 2 improper fraction, 3 decimal.
    // v = step x (1..count), or (1..count - 1) with a half, third, quarter or tenth added or
    // taken away for the other kinds; negative when asked; 0 in 2 percent of the draws
    // when zero is allowed. The sign of a number other than 0 is always the one asked for.
    static void makeNumber(int step, int count, bool allowZero, bool negative, int kind, MExpression& out);
    // The whole number with a half, third or quarter (kinds 1 and 2) or 1 to 9 tenths (kind 3)
    // added or taken away: one reduced fraction, a mixed number for kind 1, a decimal
    // constant for kind 3.
    static MExpression withPartBelowOne(int whole, int kind);
    // The sign pattern of two numbers: both positive (only when allowed), exactly one
    // negative (either side), or both negative, uniform among those allowed.
    static void drawSignPattern(bool allowTwoPositives, bool& firstNegative, bool& secondNegative);
    // A wrong choice when the candidates were not enough: a number from 100 to 105.
    static MMathList relationWrongAnswer();

    MComparingAbsoluteValuesGenerator();

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    // The answer and the candidate choices of a comparison: true or false (complexity 0),
    // the completed statement (1) or the statement written both ways (2 and others).
    void makeAnswer(MMathList& answer, bool equal, const MInequality& shown, const MEquation& equation, int complexity);

    MComparingAbsoluteValuesOptions* dialog() { return options(); }
};
