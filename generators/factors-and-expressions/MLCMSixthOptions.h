/*
 * Settings of the least common multiple topic, built on the same shared fields and base dialog as
 * the GCF one.
 */
#pragma once

#include "generators/factors-and-expressions/MGCFLCMOptions.h"

extern const MOptionTable<GCFLCMFields> kLCMSixthTable;

class MLCMSixthOptions : public MGCFLCMOptions
{
    Q_OBJECT
public:
    explicit MLCMSixthOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;
};
