#pragma once

#include "generators/decimal-division/MDecimalDivisionGenerator.h"
#include "generators/decimal-division/MDivisionDecimalByDecimalOptions.h"

// A decimal divided by a decimal ("0.X", "0.0X", "X.Y" or "0.XY"), such as 14.1 ÷ 0.6. The
// layout divides the numbers with both points moved until the divisor is whole (141 ÷ 6,
// or 1410 ÷ 6 when the quotient needs a zero more than the dividend shows).
class MDivisionDecimalByDecimalGenerator : public MDecimalDivisionGenerator<MDivisionDecimalByDecimalOptions>
{
    ZV_DECLARE_SERIAL(MDivisionDecimalByDecimalGenerator)

public:
    static constexpr qint32 kKindCode = 728;

    MDivisionDecimalByDecimalGenerator();

    // One draw of the quotient's and the divisor's digits for the kind of quotient.
    void chooseDigitStrings(int kind, quint64& quotient, quint64& divisor) const;

protected:
    bool drawDivision(DecimalDivision& out) override;
};
