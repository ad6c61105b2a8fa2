#pragma once

#include "generators/fraction-division/MFractionDivisionHowManyGroupsOptions.h"
#include "generators/fraction-division/MFractionDivisionWordGenerator.h"

// How many groups of a given size make up a total: total ÷ amount in each group, answered
// with the word problem's group noun where it has one.
class MFractionDivisionHowManyGroupsGenerator : public MFractionDivisionWordGenerator<MFractionDivisionHowManyGroupsOptions>
{
    ZV_DECLARE_SERIAL(MFractionDivisionHowManyGroupsGenerator)

public:
    static constexpr qint32 kKindCode = 713;

    MFractionDivisionHowManyGroupsGenerator();

    // The group noun plural of the question last built; never stored.
    CString groupNoun;

protected:
    int kitWording(int wording) const override;
    void keepUnits(const FractionDivisionTexts& texts) override;
    CString answerUnit(const MExpression& quotient) const override;
    CString groupLineLabel(const FractionDivisionProblem& p, const FractionDivisionTexts& texts) const override;
    CString directionsExtra() const override;
};
