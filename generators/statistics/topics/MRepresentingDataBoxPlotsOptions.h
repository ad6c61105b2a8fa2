/*
 * Declares the box plot topic's option table and form, which reuse the shared representing-data
 * fields and base class and override just the three presets.
 */
#pragma once

#include "generators/statistics/topics/MRepresentingDataOptions.h"

// Size, sort the data, integers only, presentation, complexity.
extern const MOptionTable<RepresentingDataFields> kRepresentingDataBoxPlotsTable;

class MRepresentingDataBoxPlotsOptions : public MRepresentingDataOptions
{
    Q_OBJECT
public:
    explicit MRepresentingDataBoxPlotsOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;
};
