#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the what-fraction-of-a-whole topic, in the order they are stored.
struct WhatFractionOfAGroupFields
{
    qint32 provide;                 // diagram: 0 nothing drawn, 1 a work area to complete, 2 all of it
    qint32 multiplicationEquation;  // the answer also shows "? × whole = part"
    qint32 divisionEquation;        // the answer also shows "part ÷ whole = ?"
    qint32 wording;                 // 0 "What fraction of", 1 "What times", 2 word problems, 3 a bare quotient
    qint32 represent;               // 0 no diagram, 1 tape diagram, 2 double number line
    qint32 fractionStyle;           // numbers above 1: 0 mixed, 1 improper
    qint32 allowCommonDenominators; // whole and part may share a denominator (both fractions only)
    qint32 amountInOneGroup;        // the whole: 0 a whole number, 1 a fraction
    qint32 totalAmount;             // the part: 0 a whole number, 1 a fraction
};

extern const MOptionTable<WhatFractionOfAGroupFields> kWhatFractionOfAGroupTable;

class MFractionDivisionWhatFractionOfAGroupOptions : public MTopicOptions<WhatFractionOfAGroupFields>
{
    Q_OBJECT
public:
    explicit MFractionDivisionWhatFractionOfAGroupOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
