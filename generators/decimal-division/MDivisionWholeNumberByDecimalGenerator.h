#pragma once

#include "generators/decimal-division/MDecimalDivisionGenerator.h"
#include "generators/decimal-division/MDivisionWholeNumberByDecimalOptions.h"

// A whole number divided by a decimal ("0.X", "0.0X", "X.Y" or "0.XY"), such as 12 ÷ 0.4.
// The layout divides the numbers with both points moved until the divisor is whole
// (120 ÷ 4); its quotient is whole or has one decimal place.
class MDivisionWholeNumberByDecimalGenerator : public MDecimalDivisionGenerator<MDivisionWholeNumberByDecimalOptions>
{
    ZV_DECLARE_SERIAL(MDivisionWholeNumberByDecimalGenerator)

public:
    static constexpr qint32 kKindCode = 727;

    MDivisionWholeNumberByDecimalGenerator();

    // One draw of the quotient's and the divisor's digits for the kind of quotient.
    void chooseDigitStrings(bool decimal, quint64& quotient, quint64& divisor) const;

protected:
    bool drawDivision(DecimalDivision& out) override;
};
