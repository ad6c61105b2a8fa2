#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the decimal multiplication topic, in the order they are stored.
struct DecimalMultiplicationFields
{
    qint32 numDigits;                     // slider 0..7: both multiplicands have numDigits + 3 digits together
    qint32 strategy;                      // 0..3 decimals or integers, expanded or condensed; 4 no layout
    qint32 allowZeroDigits;               // inner digits may be 0
    qint32 allowIntegerMultiplicands;     // one multiplicand may be whole
    qint32 allowMultiplicandsLessThanOne; // a multiplicand may be all decimals
    qint32 multiplicationSign;            // 0 ×, 1 a dot between parenthesised multiplicands
    qint32 complexity;                    // 0 place the point, 1 complete the layout, 2 find the product
};

// Completing a layout needs a layout: "Any" is no strategy there.
void decimalMultiplicationRules(DecimalMultiplicationFields& f);

// Digits of both multiplicands together: 3 to 10 for the slider's 0 to 7, else 5.
int decimalMultiplicationTotalDigits(int numDigits);

extern const MOptionTable<DecimalMultiplicationFields> kDecimalMultiplicationTable;

class MDecimalMultiplicationOptions : public MTopicOptions<DecimalMultiplicationFields>
{
    Q_OBJECT
public:
    explicit MDecimalMultiplicationOptions(QWidget* parent = nullptr);

    // Besides the fields, shows the total digit count beside the slider.
    void doDataExchange(ZvDataExchange* dx) override;

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;

private:
    // What every preset sets: five digits, no zeros, whole numbers or numbers below one, ×.
    void setPresetBase(int complexity);
};
