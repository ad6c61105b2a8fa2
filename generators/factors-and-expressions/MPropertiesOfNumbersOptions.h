#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the properties topic, in the order they are stored. The six flags are
// the properties in their numbered order: whether each may be asked.
struct PropertiesOfNumbersFields
{
    qint32 numberSize;                // "Size of numbers" position, 0 to 9
    qint32 additionCommutative;       // property 0
    qint32 additionAssociative;       // property 1
    qint32 additionIdentity;          // property 2
    qint32 multiplicationCommutative; // property 3
    qint32 multiplicationAssociative; // property 4
    qint32 multiplicationIdentity;    // property 5
    qint32 complexity;                // 0 does the example match the named property, 1 identify it
};

extern const MOptionTable<PropertiesOfNumbersFields> kPropertiesOfNumbersTable;

class MPropertiesOfNumbersOptions : public MTopicOptions<PropertiesOfNumbersFields>
{
    Q_OBJECT
public:
    explicit MPropertiesOfNumbersOptions(QWidget* parent = nullptr);

    // Shows the largest number beside the slider.
    void doDataExchange(ZvDataExchange* dx) override;

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;
};
