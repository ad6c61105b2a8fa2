#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the hanger-diagram inequalities topic, in the order they are stored.
struct InequalitiesHangerDiagramsFields
{
    qint32 operation;         // 0 none, 1 addition, 2 multiplication, 3 either per question
    qint32 numberOfVariables; // 0 one, on the left; 1 one, on either side; 2 two
    // 0 which shape of an unbalanced hanger weighs more, 1 its inequality, 2 its inequality
    // solved, 3 the hanger of an inequality, 4 that hanger and the inequality solved, 5 which
    // shape of a balanced hanger weighs more
    qint32 complexity;
};

extern const MOptionTable<InequalitiesHangerDiagramsFields> kInequalitiesHangerDiagramsTable;

class MInequalitiesHangerDiagramsOptions : public MTopicOptions<InequalitiesHangerDiagramsFields>
{
    Q_OBJECT
public:
    explicit MInequalitiesHangerDiagramsOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
