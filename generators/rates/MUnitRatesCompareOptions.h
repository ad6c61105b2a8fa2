#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the comparing-rates topic, in the order they are stored.
struct UnitRatesCompareFields
{
    qint32 provide;              // 0 nothing, 1 work area to be completed, 2 full representation
    qint32 scenarioPrices;       // unit prices of produce bought by weight may be drawn,
    qint32 scenarioSpeeds;       // constant speeds of two vehicles may be drawn
    qint32 allowEquivalentRates; // the two rates may be equal (a third choice "Yes")
    qint32 representation;       // UnitRatesCompareRepresentation
    qint32 complexity;           // how far the rates are from a shared term (RatioComplexity)
};

enum UnitRatesCompareRepresentation : qint32
{
    RatesCompareNoRepresentation = 0,
    RatesCompareDoubleNumberLines = 1,
    RatesCompareTables = 2,
    RatesCompareGraph = 3,
    RatesCompareCrossMultiplication = 4,
    RatesCompareLcm = 5,
    RatesCompareDecimalDivision = 6
};

extern const MOptionTable<UnitRatesCompareFields> kUnitRatesCompareTable;

class MUnitRatesCompareOptions : public MTopicOptions<UnitRatesCompareFields>
{
    Q_OBJECT
public:
    explicit MUnitRatesCompareOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
