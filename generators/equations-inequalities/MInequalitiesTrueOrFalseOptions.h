#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the solutions-to-inequalities topic, in the order they are stored.
struct InequalitiesTrueOrFalseFields
{
    qint32 operationNone; // the variable against a single number
    qint32 operationAddition;
    qint32 operationSubtraction;
    qint32 operationMultiplication;
    qint32 operationDivision;
    qint32 numberType; // 0 whole number, 1 mixed fraction, 2 improper fraction, 3 decimal
    qint32 xIsolated;  // the variable alone: 0 on the left, 1 on either side, 2 not alone
    qint32 complexity; // 0 numeric inequality true or false, 1 is the value a solution
};

extern const MOptionTable<InequalitiesTrueOrFalseFields> kInequalitiesTrueOrFalseTable;

class MInequalitiesTrueOrFalseOptions : public MTopicOptions<InequalitiesTrueOrFalseFields>
{
    Q_OBJECT
public:
    explicit MInequalitiesTrueOrFalseOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
