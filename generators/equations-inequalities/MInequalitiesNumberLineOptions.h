#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the writing-and-graphing-inequalities topic, in the order they are stored.
struct InequalitiesNumberLineFields
{
    qint32 numberLineSize;      // 0 small (2.25 inches), 1 large (6.5 inches)
    qint32 allowZero;           // the boundary may be 0
    qint32 positiveNumbersOnly; // the line runs from 0 to twice the half range
    qint32 numbersRange;        // 0 to 7: the "Numbers and range" radios
    qint32 complexity;          // 0 write the inequality of a graph, 1 graph an inequality
};

extern const MOptionTable<InequalitiesNumberLineFields> kInequalitiesNumberLineTable;

class MInequalitiesNumberLineOptions : public MTopicOptions<InequalitiesNumberLineFields>
{
    Q_OBJECT
public:
    explicit MInequalitiesNumberLineOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
