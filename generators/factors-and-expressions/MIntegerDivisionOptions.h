#pragma once

#include "generators/decimal-division/MDecimalDivisionOptions.h"

// The settings of long division with remainders, in the order they are stored.
struct IntegerDivisionFields
{
    qint32 dividendDigitsOffset; // slider 0..7: the dividend has this many digits more than the divisor, plus one
    qint32 divisorDigits; // 0 one digit, 1 two digits, 2 three digits
    qint32 remainders; // 0 none, 1 always, 2 most of the time
    qint32 strategy; // 0 partial quotients on top, 1 on the side, 2 standard, 3 any (no layout)
    qint32 showRightZeros;
    qint32 allowZeros; // inner quotient digits may be 0
    qint32 complexity; // 0 complete the calculation, 1 find the quotient
};

// The divisor's digit count (1 to 3) and the dividend's, as the slider's label shows it.
int integerDivisorDigitCount(const IntegerDivisionFields& f);
int dividendDigitCount(const IntegerDivisionFields& f);

extern const MOptionTable<IntegerDivisionFields> kIntegerDivisionTable;

class MIntegerDivisionOptions : public MDecimalDivisionOptions<IntegerDivisionFields>
{
    Q_OBJECT
public:
    explicit MIntegerDivisionOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    void setPreset(qint32 remainders, qint32 complexity);
};
