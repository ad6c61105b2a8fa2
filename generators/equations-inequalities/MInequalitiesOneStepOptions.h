#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the one-step inequalities topic, in the order they are stored.
struct InequalitiesOneStepFields
{
    qint32 solveWithAddition;        // x - k REL v - k
    qint32 solveWithSubtraction;     // x + k REL v + k
    qint32 solveWithMultiplication;  // x / k REL v / k
    qint32 solveWithDivision;        // x · k REL v · k
    qint32 numberLineSize;           // 0 small (2.25 inches), 1 large (6.5 inches)
    qint32 allowZero;                // the solution's boundary may be 0
    qint32 positiveNumbersOnly;      // the line runs from 0 to twice the half range
    qint32 allowVariableOnRightSide; // the question's sides may be exchanged
    qint32 numbersRange;             // 0 to 7: the "Numbers and range" radios
    qint32 complexity;               // 0 solve, 1 solve and graph
};

extern const MOptionTable<InequalitiesOneStepFields> kInequalitiesOneStepTable;

class MInequalitiesOneStepOptions : public MTopicOptions<InequalitiesOneStepFields>
{
    Q_OBJECT
public:
    explicit MInequalitiesOneStepOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
