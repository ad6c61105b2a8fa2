#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the comparing-with-absolute-values topic, in the order they are stored.
struct ComparingAbsoluteValuesFields
{
    qint32 numbersIntegers;
    qint32 numbersMixedFractions;
    qint32 numbersImproperFractions;
    qint32 numbersDecimals;
    qint32 allowZero;        // a number may become 0 (2 percent)
    qint32 allowTwoAbsolute; // both sides may be written as absolute values
    qint32 allowEqual;       // the sides may have equal values, "=" a possible answer
    qint32 complexity;       // 0 true or false, 1 complete, 2 write
};

// At least one kind of number: none falls back to integers.
void comparingAbsoluteValuesRules(ComparingAbsoluteValuesFields& f);

extern const MOptionTable<ComparingAbsoluteValuesFields> kComparingAbsoluteValuesTable;

class MComparingAbsoluteValuesOptions : public MTopicOptions<ComparingAbsoluteValuesFields>
{
    Q_OBJECT
public:
    explicit MComparingAbsoluteValuesOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    void setPreset(int complexity);
};
