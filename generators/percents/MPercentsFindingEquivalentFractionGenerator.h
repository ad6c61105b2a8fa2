#pragma once

#include "generators/frame/MTopicGenerator.h"
#include "generators/percents/MPercentsFindingEquivalentFractionOptions.h"
#include "math/tree/MExpression.h"

// What percent a part is of a whole, given as bare numbers or in a coupon, survey or
// attempts story. The whole is chosen so that part/whole becomes a fraction over 100 by one
// multiplication, one division, or a division and then a multiplication; on request the
// kit's equivalent-fraction diagram shows that conversion as a blank work area, with blank
// boxes, or complete but for its result.
class MPercentsFindingEquivalentFractionGenerator : public MTopicGenerator<MPercentsFindingEquivalentFractionOptions>
{
    ZV_DECLARE_SERIAL(MPercentsFindingEquivalentFractionGenerator)

public:
    static constexpr qint32 kKindCode = 710;

    MPercentsFindingEquivalentFractionGenerator();

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    MPercentsFindingEquivalentFractionOptions* dialog() { return options(); }

private:
    // The percent of the last build, for its wrong answers; never stored.
    MExpression lastPercent { 0 };
};
