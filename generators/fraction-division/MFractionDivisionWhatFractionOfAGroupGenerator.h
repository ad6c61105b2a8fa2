#pragma once

#include "core/model/CString.h"
#include "generators/fraction-division/MFractionDivisionWhatFractionOfAGroupOptions.h"
#include "generators/frame/MTopicGenerator.h"
#include "math/tree/MExpression.h"

// What fraction of a whole is a part: a whole W (the amount in one group) and a part
// P = W × F smaller than it, asked as "What fraction of W is P?", "What times W equals P?",
// the bare quotient P ÷ W or a short word problem; the answer is the proper fraction F, with
// the story's container word. A tape diagram or a double number line in units of
// 1/lcm(denominators) and the multiplication and division equations may go with it.
class MFractionDivisionWhatFractionOfAGroupGenerator
    : public MTopicGenerator<MFractionDivisionWhatFractionOfAGroupOptions>
{
    ZV_DECLARE_SERIAL(MFractionDivisionWhatFractionOfAGroupGenerator)

public:
    static constexpr qint32 kKindCode = 714;

    MFractionDivisionWhatFractionOfAGroupGenerator();

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    MFractionDivisionWhatFractionOfAGroupOptions* dialog() { return options(); }

    // The singular group word of the last question built, which its wrong answers carry too;
    // never stored.
    CString groupWord;

private:
    // Whole W, fraction F, part P and the unit fraction U of one draw as the settings ask;
    // false when the draw cap ran out.
    bool drawProblem(MExpression& whole, MExpression& fraction, MExpression& part, MExpression& partInUnits,
        MExpression& wholeInUnits, MExpression& unit, MMathList& unitList) const;
    // The fraction as an answer: its number (improper, or as the settings write it), then the
    // group word of a story.
    MMathList makeAnswerList(const MExpression& fraction, bool improper = false) const;

    // Of the question being built, for its wrong answers; never stored. The story's whole and
    // part, the key's fraction, and the wrong answers made of the two so far.
    MExpression storyWhole;
    MExpression storyPart;
    MExpression storyFraction;
    int storyWrongsMade = 0;
};
