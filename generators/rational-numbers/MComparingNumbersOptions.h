#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the comparing-numbers topic, in the order they are stored.
struct ComparingNumbersFields
{
    qint32 sizeAndOrientation; // number line: 0 small (2.25 in), 1 large (6.5 in)
    qint32 numbersIntegers;
    qint32 numbersMixedFractions;
    qint32 numbersImproperFractions;
    qint32 numbersDecimals;
    qint32 provide;           // 0 two numbers, 1 number line with numbers, 2 with letters
    qint32 allowZero;
    qint32 allowTwoPositives; // both numbers may be positive
    qint32 complexity;        // 0 greater, 1 less, 2 farther from 0, 3 true or false, 4 complete, 5 write
};

// Number lines carry integers only; at least one kind of number is always set.
void comparingNumbersRules(ComparingNumbersFields& f);

extern const MOptionTable<ComparingNumbersFields> kComparingNumbersTable;

class MComparingNumbersOptions : public MTopicOptions<ComparingNumbersFields>
{
    Q_OBJECT
public:
    explicit MComparingNumbersOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;

private:
    void setPreset(int provide, int complexity);
};
