#pragma once

#include "generators/number-lines/MPointsOnNumberLineOptions.h"
#include "generators/frame/MTopicGenerator.h"
#include <memory>
#include <vector>

class MExpression;
class MLineGraph;
class MShape;

// Questions on one number of a number line: find the number at a dot, or plot a given
// number. Integers, halves, thirds, quarters or tenths, mostly negative; the line may be
// labelled only at 0 and its two neighbouring ticks, the other labels then joining the
// answer overlay.
class MPointsOnNumberLineGenerator : public MTopicGenerator<MPointsOnNumberLineOptions>
{
    ZV_DECLARE_SERIAL(MPointsOnNumberLineGenerator)

public:
    static constexpr qint32 kKindCode = 733;
    // Draws of a number (or of a wrong number far enough from the answer) before the
    // build gives up and starts over.
    static constexpr int kMaxNumberDraws = 200;

    MPointsOnNumberLineGenerator();
    ~MPointsOnNumberLineGenerator() override;

    // A number for a point: step x (1..ticks) for the integer kinds 0 to 3; step x
    // (1..ticks - 1) with a part below 1 added or taken away for the kinds 4 to 7; positive
    // in 30 percent of the draws when allowed, 0 in 4 percent of the negative ones when
    // allowed. With labels 1 a whole part of -step, 0 or step is drawn again. False when
    // kMaxNumberDraws draws gave nothing usable.
    static bool makeNumber(int step, int ticks, bool allowZero, bool allowPositive, int numbers, int labels,
        MExpression& out);

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    QString widerChoiceSetting() const override;
    MMathList makeWrongAnswer() override;

    MPointsOnNumberLineOptions* dialog() { return options(); }

private:
    // The line of the last build with a dot at the value, its labels thinned as the settings
    // ask; a new figure the caller owns, null when the line cannot be drawn.
    MShape* lineWithDot(double at) const;
    // One wrong number: the opposite, or a number far from the answer and from 0; false when
    // the capped draws found none.
    bool drawWrongNumber(MExpression& wrong);

    // Of the last build, for the wrong answers; never stored.
    std::unique_ptr<MExpression> value;
    double numericValue = 0;
    qint32 tickStep = 1;
    qint32 halfRange = 10;
    std::unique_ptr<MLineGraph> numberLine; // without its dot
    std::vector<double> m_offeredValues;    // the answer and the wrong numbers given so far
};
