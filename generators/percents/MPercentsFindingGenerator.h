#pragma once

#include "core/model/CString.h"
#include "generators/frame/MTopicGenerator.h"
#include "generators/percents/MPercentsFindingOptions.h"
#include "math/tree/MExpression.h"

// Percent problems built on a percent of equal steps: a row of the percent table gives the
// percent of one step N, the steps w that make the part and the steps v that make 100%, and
// a drawn step value u gives part u·w and whole u·v. The problem is bare numbers or a
// coupon, survey or attempts story asking for the percent, the part or the whole; on request
// the kit's double number line or tape diagram over those steps goes with it, to sketch,
// to complete or to read.
class MPercentsFindingGenerator : public MTopicGenerator<MPercentsFindingOptions>
{
    ZV_DECLARE_SERIAL(MPercentsFindingGenerator)

public:
    static constexpr qint32 kKindCode = 711;

    MPercentsFindingGenerator();

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    MPercentsFindingOptions* dialog() { return options(); }

private:
    // The body of buildQuestion: one problem into the question and answer lists.
    void buildProblem();
    // The answer to what the settings ask: the percent with its sign, or the part or the
    // whole as money or as a count with its unit.
    MMathList makeAnswerList(const MExpression& part, const MExpression& percent, const MExpression& whole,
        const CString& singular, const CString& plural) const;

    // The last problem, for its wrong answers; never stored.
    MExpression lastPart { 0 };
    MExpression lastPercent { 0 };
    MExpression lastWhole { 0 };
    CString unitSingular;
    CString unitPlural;
};
