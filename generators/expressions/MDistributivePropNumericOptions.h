#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the numeric distributive-property topic, in the order they are stored.
struct DistributivePropNumericFields
{
    qint32 numberRangeIndex; // slider 0..7: the largest product shown, 20 to 200
    qint32 allowNegatives;   // the last term may be joined by subtraction
    qint32 questionForm;     // 0 missing product, 1 missing inner term, 2 missing GCF, 3 factor out the GCF
    qint32 termsIndex;       // 0 two numbers, 1 three numbers
};

extern const MOptionTable<DistributivePropNumericFields> kDistributivePropNumericTable;

class MDistributivePropNumericOptions : public MTopicOptions<DistributivePropNumericFields>
{
    Q_OBJECT
public:
    explicit MDistributivePropNumericOptions(QWidget* parent = nullptr);

    // Besides the frame's pass, shows the largest product the slider allows beside it.
    void optionsChanged() override;

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;
};
