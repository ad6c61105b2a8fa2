#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the equation word problems, in the order they are stored.
struct EquationsWordProblemsFields
{
    qint32 equationType; // 0 addition / subtraction, 1 multiplication / division, 2 either
    qint32 numberType;   // 0 whole number, 1 mixed fraction, 2 improper fraction, 3 decimal
    qint32 complexity;   // 0 write an equation and solve, 1 solve
};

extern const MOptionTable<EquationsWordProblemsFields> kEquationsWordProblemsTable;

class MEquationsWordProblemsOptions : public MTopicOptions<EquationsWordProblemsFields>
{
    Q_OBJECT
public:
    explicit MEquationsWordProblemsOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;
};
