#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the inequality word problems, in the order they are stored.
struct InequalitiesWordProblemsFields
{
    qint32 numberLineSize; // 0 small, 1 large
    qint32 complexity;     // 0 show on a number line, 1 write an inequality, 2 both
};

extern const MOptionTable<InequalitiesWordProblemsFields> kInequalitiesWordProblemsTable;

class MInequalitiesWordProblemsOptions : public MTopicOptions<InequalitiesWordProblemsFields>
{
    Q_OBJECT
public:
    explicit MInequalitiesWordProblemsOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
