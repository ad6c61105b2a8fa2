#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of solving percent problems with formulas, in the order they are stored.
struct PercentsFindingAnyFields
{
    qint32 provideEquation;     // 0 none, 1 in the key only, 2 blank boxes, 3 all but the result
    qint32 scenarioJustNumbers; // contexts that may be drawn: bare numbers,
    qint32 scenarioMoney;       // coupons,
    qint32 scenarioSurveys;     // surveys,
    qint32 scenarioAttempts;    // attempts at a sport
    qint32 percentRange;        // 0 below 1%, 1 from 1% to 100%, 2 above 100%
    qint32 numberKind;          // 0 whole-number percents, 1 short decimals, 2 decimals rounded before use
    qint32 complexity;          // what is asked: 0 the percent, 1 the part, 2 the whole
};

// The codes of the "Percents and numbers" and "Complexity" radio groups.
enum PercentNumberKind : qint32
{
    PercentIntegersOnly = 0,
    PercentSomeDecimals = 1,
    PercentDecimalsRounded = 2
};
enum PercentAsked : qint32
{
    PercentAskedPercent = 0,
    PercentAskedPart = 1,
    PercentAskedWhole = 2
};

extern const MOptionTable<PercentsFindingAnyFields> kPercentsFindingAnyTable;

class MPercentsFindingAnyOptions : public MTopicOptions<PercentsFindingAnyFields>
{
    Q_OBJECT
public:
    explicit MPercentsFindingAnyOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
