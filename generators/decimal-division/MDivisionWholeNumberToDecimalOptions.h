#pragma once

#include "generators/decimal-division/MDecimalDivisionOptions.h"

// The settings of dividing whole numbers that result in decimals, in the order they are stored.
struct DivisionWholeNumberToDecimalFields
{
    qint32 numDigitsDividend; // slider 0..7: the dividend has numDigitsDividend + 1 digits
    qint32 digitsDivisor;     // 0 one digit, 1 two digits
    qint32 quotientPlace;     // the quotient's last digit: 0 tenths, 1 hundredths, 2 thousandths
    qint32 strategy;          // 0 partial quotients on top, 1 on the side, 2 standard, 3 any (no layout)
    qint32 dashLine;
    qint32 showRightZeros;
    qint32 allowZeros; // inner quotient digits may be 0
    qint32 complexity; // 0 complete the calculation, 1 find the quotient
};

// The shared layout rules; a one-digit dividend by a two-digit divisor never ends in
// thousandths.
void divisionWholeNumberToDecimalRules(DivisionWholeNumberToDecimalFields& f);

extern const MOptionTable<DivisionWholeNumberToDecimalFields> kDivisionWholeNumberToDecimalTable;

class MDivisionWholeNumberToDecimalOptions : public MDecimalDivisionOptions<DivisionWholeNumberToDecimalFields>
{
    Q_OBJECT
public:
    explicit MDivisionWholeNumberToDecimalOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;

private:
    void setPreset(qint32 quotientPlace, qint32 complexity);
};
