#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the solutions-to-equations topic, in the order they are stored.
struct EquationsTrueOrFalseFields
{
    qint32 operationAddition;
    qint32 operationSubtraction;
    qint32 operationMultiplication;
    qint32 operationDivision;
    qint32 numberType; // 0 whole number, 1 mixed fraction, 2 improper fraction, 3 decimal
    qint32 xIsolated;  // the variable alone on one side: 0 always, 1 sometimes, 2 never
    qint32 complexity; // 0 numeric equation true or false, 1 is the value a solution, 2 find a solution
};

extern const MOptionTable<EquationsTrueOrFalseFields> kEquationsTrueOrFalseTable;

class MEquationsTrueOrFalseOptions : public MTopicOptions<EquationsTrueOrFalseFields>
{
    Q_OBJECT
public:
    explicit MEquationsTrueOrFalseOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
