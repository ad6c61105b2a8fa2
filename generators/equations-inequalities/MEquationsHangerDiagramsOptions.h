#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the hanger-diagram equations topic, in the order they are stored.
struct EquationsHangerDiagramsFields
{
    qint32 operation;             // 0 none, 1 addition, 2 multiplication, 3 either per question
    qint32 numberType;            // 0 unit blocks, 1 whole, 2 mixed, 3 improper, 4 decimal
    qint32 unknownWording;        // 0 value, 1 weight or mass
    qint32 variablesAlwaysOnLeft; // else the variable's side falls on either side
    qint32 alsoFindUnknown;       // the answer also gives the variable's value
    qint32 complexity;            // 0 write the equation of a hanger, 1 draw the hanger of an equation
};

extern const MOptionTable<EquationsHangerDiagramsFields> kEquationsHangerDiagramsTable;

class MEquationsHangerDiagramsOptions : public MTopicOptions<EquationsHangerDiagramsFields>
{
    Q_OBJECT
public:
    explicit MEquationsHangerDiagramsOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
