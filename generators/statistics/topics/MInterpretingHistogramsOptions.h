#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the interpreting-histograms topic, in the order they are stored (the
// interval kinds as one byte each). The bounds of every question are bin edges.
struct InterpretingHistogramsFields
{
    qint32 dataSetSize;              // 0 small (9 to 11 values), 1 medium (15 to 17), 2 large (21 to 23)
    qint32 intervalLessThan;         // below an edge
    qint32 intervalGreaterThanEqual; // at or above an edge
    qint32 intervalBounded;          // from one edge up to, not including, a higher one
    qint32 complexity;               // 0 how many, 1 what percent, 2 either

    void setIntervals(bool bounded)
    {
        intervalLessThan = intervalGreaterThanEqual = 1;
        intervalBounded = bounded ? 1 : 0;
    }
};

// At least one interval kind: none asks about the values below an edge ("Less than").
void interpretingHistogramsRules(InterpretingHistogramsFields& f);

extern const MOptionTable<InterpretingHistogramsFields> kInterpretingHistogramsTable;

class MInterpretingHistogramsOptions : public MTopicOptions<InterpretingHistogramsFields>
{
    Q_OBJECT
public:
    explicit MInterpretingHistogramsOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;
};
