#pragma once

#include "generators/decimal-division/MDecimalDivisionGenerator.h"
#include "generators/decimal-division/MDivisionDecimalByWholeOptions.h"

// A decimal divided by a one- or two-digit whole number, coming out even: the quotient's
// digits and the divisor are drawn and multiplied, and the point is placed afterwards.
class MDivisionDecimalByWholeGenerator : public MDecimalDivisionGenerator<MDivisionDecimalByWholeOptions>
{
    ZV_DECLARE_SERIAL(MDivisionDecimalByWholeGenerator)

public:
    static constexpr qint32 kKindCode = 726;

    MDivisionDecimalByWholeGenerator();

    // One quotient and divisor for the settings, drawn as they come (not yet checked).
    void chooseDigitStrings(quint64& quotient, quint64& divisor) const;

protected:
    bool drawDivision(DecimalDivision& out) override;
};
