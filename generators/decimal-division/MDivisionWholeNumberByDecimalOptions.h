#pragma once

#include "generators/decimal-division/DecimalDivisorDraws.h"
#include "generators/decimal-division/MDecimalDivisionOptions.h"

// quotients: 0 whole number, 1 decimal, 2 either. A hundredths divisor ("0.0X", "0.XY")
// takes both places of the dividend's trailing zeros, so its quotient is always whole.
void wholeNumberByDecimalRules(DecimalDivisorFields& f);

extern const MOptionTable<DecimalDivisorFields> kDivisionWholeNumberByDecimalTable;

class MDivisionWholeNumberByDecimalOptions : public MDecimalDivisionOptions<DecimalDivisorFields>
{
    Q_OBJECT
public:
    explicit MDivisionWholeNumberByDecimalOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;

private:
    void setPreset(qint32 divisorForm, qint32 complexity);
};
