#pragma once

#include "generators/statistics/topics/MRepresentingDataOptions.h"

// The settings of the dot-plot drawing topic, stored in this order: sort the data (one byte),
// the data-set size, the presentation and the complexity (0 complete a given number line,
// 1 draw the whole plot). The values are always whole numbers, so the topic has no
// "Integers only" box.
extern const MOptionTable<RepresentingDataFields> kRepresentingDataDotPlotsTable;

class MRepresentingDataDotPlotsOptions : public MRepresentingDataOptions
{
    Q_OBJECT
public:
    explicit MRepresentingDataDotPlotsOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;
};
