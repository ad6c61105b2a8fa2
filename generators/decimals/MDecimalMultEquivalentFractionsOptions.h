#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of decimal multiplication with equivalent fractions, in the order they are
// stored. The flags say which kinds of factor may be drawn on each side.
struct DecimalMultEquivalentFractionsFields
{
    qint32 multiplierOneDigitInteger;   // 2 to 9
    qint32 multiplierTwoDigitInteger;   // 21 to 99, no zero digit
    qint32 multiplierThreeDigitInteger; // 211 to 999, no zero digit
    qint32 multiplierOneDigitDecimal;   // 0.2 to 0.9
    qint32 multiplierTwoDigitDecimal;   // 2.1 to 9.9, no zero digit
    qint32 multiplicandTenth;           // 0.1
    qint32 multiplicandHundredth;       // 0.01
    qint32 multiplicandThousandth;      // 0.001
    qint32 multiplicandTenThousandths;  // 0.0001
    qint32 multiplicandOneDigitDecimal; // 0.2 to 0.9
    qint32 symbol;                      // 0 times sign, 1 dot
    qint32 complexity;                  // 0 complete the given work, 1 work with fractions, 2 any strategy
};

extern const MOptionTable<DecimalMultEquivalentFractionsFields> kDecimalMultEquivalentFractionsTable;

class MDecimalMultEquivalentFractionsOptions : public MTopicOptions<DecimalMultEquivalentFractionsFields>
{
    Q_OBJECT
public:
    explicit MDecimalMultEquivalentFractionsOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;
};
