#pragma once

#include "core/model/CString.h"
#include "generators/frame/MTopicGenerator.h"
#include "generators/ratios/MRatiosPartPartWholeOptions.h"
#include "math/tree/MExpression.h"

// Word problems about a mixture in a fixed part-part-whole ratio (two paints, two juices of a
// fruit punch, two items of a snack mix): the recipe's small coprime numbers A : B are scaled
// by N, and the student finds the two amounts of a total, the total one amount makes, or the
// total and the leftover when both amounts are given.
class MRatiosPartPartWholeGenerator : public MTopicGenerator<MRatiosPartPartWholeOptions>
{
    ZV_DECLARE_SERIAL(MRatiosPartPartWholeGenerator)

public:
    static constexpr qint32 kKindCode = 703;

    enum Scenario : int
    {
        NoScenario = 0,
        PaintScenario = 1,
        FruitPunchScenario = 2,
        SnackMixScenario = 3
    };

    MRatiosPartPartWholeGenerator();

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    MRatiosPartPartWholeOptions* dialog() { return options(); }

    // Of the last build, for the wrong answers; never stored.
    MExpression partA;
    MExpression partB;
    MExpression leftoverA;
    MExpression leftoverB;
    int baseMultiplier = 0;
    int multiplier = 0;
    CString singularA;
    CString singularB;
    CString pluralA;
    CString pluralB;
    CString singularWhole;
    CString pluralWhole;
    // Whether the leftover's other ingredient has been offered as a wrong answer yet.
    bool leftoverSwapOffered = false;

private:
    // The answer for amounts p of A and q of B with the leftovers la and lb, in the words of
    // the last build.
    MMathList makeAnswerList(int p, int q, int la, int lb) const;
};
