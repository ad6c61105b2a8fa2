#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of finding percents with equivalent fractions, in the order they are stored.
struct PercentsFindingEquivalentFractionFields
{
    qint32 provideEquation;     // 0 no diagram, 1 blank work area, 2 diagram of blank boxes, 3 all but the result
    qint32 scenarioJustNumbers; // contexts that may be drawn: bare numbers,
    qint32 scenarioMoney;       // coupons,
    qint32 scenarioSurveys;     // surveys,
    qint32 scenarioAttempts;    // attempts at a sport
    qint32 percentRange;        // 0 below 1%, 1 from 1% to 100%, 2 above 100%
    qint32 complexity;          // how the whole becomes 100: 0 multiply, 1 divide, 2 divide then multiply
};

// The codes of the "Complexity" radio group.
enum PercentWholeToHundred : qint32
{
    PercentMultiplyWhole = 0,
    PercentDivideWhole = 1,
    PercentDivideThenMultiplyWhole = 2
};

extern const MOptionTable<PercentsFindingEquivalentFractionFields> kPercentsFindingEquivalentFractionTable;

class MPercentsFindingEquivalentFractionOptions : public MTopicOptions<PercentsFindingEquivalentFractionFields>
{
    Q_OBJECT
public:
    explicit MPercentsFindingEquivalentFractionOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
