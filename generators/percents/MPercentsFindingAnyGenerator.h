#pragma once

#include "core/model/CString.h"
#include "generators/frame/MTopicGenerator.h"
#include "generators/percents/MPercentsFindingAnyOptions.h"
#include "math/tree/MExpression.h"

// A percent problem with two of part, percent and whole given and the third asked, as bare
// numbers or a coupon, survey or attempts story. The numbers are whole, short decimals, or
// give a percent that must be rounded (to tenths, hundredths below 1%) before the asked value
// is worked out from it. On request the kit's one-line equation (amount × a fraction =
// result) goes with the problem: in the key only, with blank boxes, or complete but for the
// result.
class MPercentsFindingAnyGenerator : public MTopicGenerator<MPercentsFindingAnyOptions>
{
    ZV_DECLARE_SERIAL(MPercentsFindingAnyGenerator)

public:
    static constexpr qint32 kKindCode = 712;

    MPercentsFindingAnyGenerator();

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    MPercentsFindingAnyOptions* dialog() { return options(); }

private:
    // The body of buildQuestion; false when the draw must start again.
    bool buildProblem();
    // The asked value of the three as the answer writes it, with its unit where it has one.
    MMathList makeAnswerList(const MExpression& part, const MExpression& percent, const MExpression& whole,
        const CString& singular, const CString& plural) const;

    // The last problem, for its wrong answers; never stored.
    MExpression keptPart { 0 };
    MExpression keptPercent { 0 };
    MExpression keptWhole { 0 };
    CString unitSingular;
    CString unitPlural;
};
