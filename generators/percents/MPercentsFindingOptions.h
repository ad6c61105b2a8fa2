#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of solving percent problems with diagrams, in the order they are stored.
struct PercentsFindingFields
{
    qint32 provideMode;                 // 0 the student sketches, 1 a work area to complete, 2 the full diagram
    qint32 percentKind;                 // 0 benchmark percents, 1 multiples below 100%, 2 multiples above 100%
    qint32 scenarioJustNumbers;         // contexts that may be drawn: bare whole numbers,
    qint32 scenarioJustNumbersDecimals; // bare decimals,
    qint32 scenarioMoney;               // coupons in whole dollars,
    qint32 scenarioMoneyDecimals;       // coupons in dollars and cents,
    qint32 scenarioSurveys;             // surveys,
    qint32 scenarioAttempts;            // attempts at a sport
    qint32 representation;              // 0 no diagram, 1 double number line, 2 tape diagram
    qint32 complexity;                  // what is asked: 0 the percent, 1 the part, 2 the whole
};

// The codes of the "Percents" and "Representations" radio groups.
enum PercentsFindingKind : qint32
{
    PercentsBenchmark = 0,
    PercentsMultiplesBelowHundred = 1,
    PercentsMultiplesAboveHundred = 2
};
enum PercentsFindingRepresentation : qint32
{
    PercentsNoDiagram = 0,
    PercentsDoubleNumberLine = 1,
    PercentsTapeDiagram = 2
};

extern const MOptionTable<PercentsFindingFields> kPercentsFindingTable;

class MPercentsFindingOptions : public MTopicOptions<PercentsFindingFields>
{
    Q_OBJECT
public:
    explicit MPercentsFindingOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
