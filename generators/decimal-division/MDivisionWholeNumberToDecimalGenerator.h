#pragma once

#include "generators/decimal-division/MDecimalDivisionGenerator.h"
#include "generators/decimal-division/MDivisionWholeNumberToDecimalOptions.h"

// A whole number divided by a one- or two-digit whole number whose quotient ends in tenths,
// hundredths or thousandths: quotient digits and divisor are drawn until their product is
// the dividend followed by as many zeros as the quotient has decimal places.
class MDivisionWholeNumberToDecimalGenerator : public MDecimalDivisionGenerator<MDivisionWholeNumberToDecimalOptions>
{
    ZV_DECLARE_SERIAL(MDivisionWholeNumberToDecimalGenerator)

public:
    static constexpr qint32 kKindCode = 725;

    MDivisionWholeNumberToDecimalGenerator();

    // One quotient (its digits, without the point) and divisor for the settings, drawn as
    // they come (not yet checked).
    void chooseDigitStrings(quint64& quotient, quint64& divisor) const;

protected:
    bool drawDivision(DecimalDivision& out) override;
};
