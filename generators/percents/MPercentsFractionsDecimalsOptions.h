#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of relating percents, fractions and decimals, in the order they are stored.
struct PercentsFractionsDecimalsFields
{
    qint32 percentRange;          // 0 below 1%, 1 from 1% to 100%, 2 above 100%
    qint32 percentDecimals;       // 0 whole percents, 1 percents with one decimal place
    qint32 denominatorPowerOfTen; // the simplified fraction's denominator is (or is not) 10 … 100000
    qint32 givenForm;             // 0 percent, 1 decimal, 2 fraction, 3 shaded grid
    qint32 findPercent;
    qint32 findDecimal;
    qint32 findFraction;
};

enum PercentGivenForm : qint32
{
    GivenPercent = 0,
    GivenDecimal = 1,
    GivenFraction = 2,
    GivenGrid = 3
};

extern const MOptionTable<PercentsFractionsDecimalsFields> kPercentsFractionsDecimalsTable;

class MPercentsFractionsDecimalsOptions : public MTopicOptions<PercentsFractionsDecimalsFields>
{
    Q_OBJECT
public:
    explicit MPercentsFractionsDecimalsOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
