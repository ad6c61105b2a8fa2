#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the unit-rates topic, in the order they are stored.
struct UnitRatesEquivalentFields
{
    qint32 provide; // the representation: 0 sketched by the student, 1 a work area, 2 printed whole
    qint32 numbers; // 0 whole numbers, 1 fractions, 2 decimals
    qint32 scenarioPrice; // scenarios that may be drawn: the cost of fruit by weight,
    qint32 scenarioHowMany; // the fruit a sum of money buys,
    qint32 scenarioSpeed; // the distance travelled at a speed,
    qint32 scenarioHowFar; // the time a distance takes at a pace
    qint32 representation; // 0 none, 1 double number line, 2 table, 3 graph, 4 decimal division
    qint32 complexity; // 0 given unit rate, solve; 1 find the unit rate; 2 find it, then solve
};

// The codes of the radio groups and of the scenarios.
enum UnitRatesNumbers : qint32
{
    UnitRatesWholeNumbers = 0,
    UnitRatesFractions = 1,
    UnitRatesDecimals = 2
};
enum UnitRatesRepresentation : qint32
{
    UnitRatesNoRepresentation = 0,
    UnitRatesDoubleNumberLine = 1,
    UnitRatesTable = 2,
    UnitRatesGraph = 3,
    UnitRatesDecimalDivision = 4
};
enum UnitRatesComplexity : qint32
{
    UnitRatesGivenUnitRateSolve = 0,
    UnitRatesFindUnitRate = 1,
    UnitRatesFindUnitRateSolve = 2
};
enum UnitRatesScenario : qint32
{
    UnitRatesPrice = 0,
    UnitRatesHowMany = 1,
    UnitRatesSpeed = 2,
    UnitRatesPace = 3
};

extern const MOptionTable<UnitRatesEquivalentFields> kUnitRatesEquivalentTable;

class MUnitRatesEquivalentOptions : public MTopicOptions<UnitRatesEquivalentFields>
{
    Q_OBJECT
public:
    explicit MUnitRatesEquivalentOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;

private:
    // The Tab key visits the groups in their own order, not column by column.
    void orderTabs();
};
