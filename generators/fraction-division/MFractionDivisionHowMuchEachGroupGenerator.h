#pragma once

#include "generators/fraction-division/MFractionDivisionHowMuchEachGroupOptions.h"
#include "generators/fraction-division/MFractionDivisionWordGenerator.h"

// How much is in each of a given number of equal groups: total ÷ number of groups, answered
// with the word problem's unit where it has one.
class MFractionDivisionHowMuchEachGroupGenerator
    : public MFractionDivisionWordGenerator<MFractionDivisionHowMuchEachGroupOptions>
{
    ZV_DECLARE_SERIAL(MFractionDivisionHowMuchEachGroupGenerator)

public:
    static constexpr qint32 kKindCode = 715;

    MFractionDivisionHowMuchEachGroupGenerator();

    // The unit of the question last built, singular and plural; empty outside word problems;
    // never stored.
    CString unit;
    CString unitPlural;

protected:
    int kitWording(int wording) const override;
    void keepUnits(const FractionDivisionTexts& texts) override;
    CString answerUnit(const MExpression& quotient) const override;
};
