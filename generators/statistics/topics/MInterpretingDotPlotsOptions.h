#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the interpreting-dot-plots topic, in the order they are stored (the
// interval kinds as one byte each).
struct InterpretingDotPlotsFields
{
    qint32 dataSetSize;              // 0 small (9 to 11 values), 1 medium (15 to 17), 2 large (21 to 23)
    qint32 intervalEqual;            // exactly a value
    qint32 intervalLessThanEqual;    // at most a value
    qint32 intervalGreaterThanEqual; // at least a value
    qint32 intervalClosed;           // from one value through another
    qint32 complexity;               // 0 how many, 1 what percent, 2 either

    void setIntervals(bool closed)
    {
        intervalEqual = intervalLessThanEqual = intervalGreaterThanEqual = 1;
        intervalClosed = closed ? 1 : 0;
    }
};

// At least one interval kind: none asks about single values ("Equal to").
void interpretingDotPlotsRules(InterpretingDotPlotsFields& f);

extern const MOptionTable<InterpretingDotPlotsFields> kInterpretingDotPlotsTable;

class MInterpretingDotPlotsOptions : public MTopicOptions<InterpretingDotPlotsFields>
{
    Q_OBJECT
public:
    explicit MInterpretingDotPlotsOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;
};
