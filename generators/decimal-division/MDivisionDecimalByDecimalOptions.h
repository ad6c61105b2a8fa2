#pragma once

#include "generators/decimal-division/DecimalDivisorDraws.h"
#include "generators/decimal-division/MDecimalDivisionOptions.h"

// quotients: 0 whole number, 1 decimal (easy), 2 decimal (medium), 3 decimal (hard), 4 any.
// A one-digit dividend cannot be the product of a two-digit divisor and a quotient without
// the zeros the medium and hard kinds bring, and divided by "0.0X" without them it always
// gives a whole quotient: those kinds become the medium one.
void decimalByDecimalRules(DecimalDivisorFields& f);

extern const MOptionTable<DecimalDivisorFields> kDivisionDecimalByDecimalTable;

class MDivisionDecimalByDecimalOptions : public MDecimalDivisionOptions<DecimalDivisorFields>
{
    Q_OBJECT
public:
    explicit MDivisionDecimalByDecimalOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;

private:
    void setPreset(qint32 quotients, qint32 complexity);
};
