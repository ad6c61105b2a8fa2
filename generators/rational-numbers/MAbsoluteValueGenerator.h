#pragma once

#include "generators/rational-numbers/MAbsoluteValueOptions.h"
#include "generators/frame/MTopicGenerator.h"

class MExpression;
class MLineGraph;
class MShape;

// Questions on one signed number: how far a point of a number line is from 0, its absolute
// value, or the value of |x|. The answer is always the number's magnitude.
class MAbsoluteValueGenerator : public MTopicGenerator<MAbsoluteValueOptions>
{
    ZV_DECLARE_SERIAL(MAbsoluteValueGenerator)

public:
    static constexpr qint32 kKindCode = 738;

    MAbsoluteValueGenerator();

    // A signed number: a whole part of step x (1..steps) with, for the fraction and decimal
    // kinds (4 to 7), a part below 1 added or taken away; 0 in 2 percent of the draws when
    // zero is allowed.
    static void makeNumber(int step, int steps, bool allowZero, bool allowPositive, int numbers, MExpression& out);
    // The line with the number's dot, labelled A.
    static MShape* numberLineFigure(MLineGraph& line, const MExpression& number, int sizeAndOrientation);

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    QString widerChoiceSetting() const override;
    MMathList makeWrongAnswer() override;

    MAbsoluteValueOptions* dialog() { return options(); }

private:
    // Of the last build, for the wrong answers; never stored.
    qint32 tickStep = 1;
    qint32 halfRange = 10;
};
