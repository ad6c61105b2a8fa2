#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the dot-plot drawing topic, in the order they are stored (the sort box as
// one byte, the others as 32-bit ints).
struct RepresentingDataDotPlotsFields
{
    qint32 sortValues;    // the data are shown in ascending order, else shuffled
    qint32 dataSetSize;   // 0 small (9 to 11 values), 1 medium (15 to 17), 2 large (21 to 23)
    qint32 presentation;  // 0 a list of numbers, 1 a table of named values, 2 either
    qint32 complexity;    // 0 complete a given number line, 1 draw the whole plot
};

extern const MOptionTable<RepresentingDataDotPlotsFields> kRepresentingDataDotPlotsTable;

class MRepresentingDataDotPlotsOptions : public MTopicOptions<RepresentingDataDotPlotsFields>
{
    Q_OBJECT
public:
    explicit MRepresentingDataDotPlotsOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;
};
