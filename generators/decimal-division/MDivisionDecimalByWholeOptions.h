#pragma once

#include "generators/decimal-division/MDecimalDivisionOptions.h"

// The settings of dividing decimals by whole numbers, in the order they are stored.
struct DivisionDecimalByWholeFields
{
    qint32 numDigitsDividend; // slider 0..7: the dividend shows numDigitsDividend + 1 digits
    qint32 digitsDivisor;     // 0 one digit, 1 two digits
    qint32 quotientPlace;     // the quotient's last digit 0, 1 or 2-3 places right of the dividend's
    qint32 strategy;          // 0 partial quotients on top, 1 on the side, 2 standard, 3 any (no layout)
    qint32 dashLine;
    qint32 showRightZeros;
    qint32 allowDividendsLessThanOne;
    qint32 allowZeros; // inner quotient digits may be 0
    qint32 complexity; // 0 complete the calculation, 1 find the quotient
};

// The shared layout rules; a one-digit dividend is always below one, and divided by a
// two-digit number its quotient ends at least one place further right.
void divisionDecimalByWholeRules(DivisionDecimalByWholeFields& f);

extern const MOptionTable<DivisionDecimalByWholeFields> kDivisionDecimalByWholeTable;

class MDivisionDecimalByWholeOptions : public MDecimalDivisionOptions<DivisionDecimalByWholeFields>
{
    Q_OBJECT
public:
    explicit MDivisionDecimalByWholeOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;

private:
    void setPreset(qint32 quotientPlace, qint32 complexity);
};
