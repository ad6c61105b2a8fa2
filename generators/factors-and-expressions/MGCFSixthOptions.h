/*
 * Settings of the greatest common factor topic: the shared GCFLCMFields with a table, dialog and
 * presets of their own.
 */
#pragma once

#include "generators/factors-and-expressions/MGCFLCMOptions.h"

extern const MOptionTable<GCFLCMFields> kGCFSixthTable;

class MGCFSixthOptions : public MGCFLCMOptions
{
    Q_OBJECT
public:
    explicit MGCFSixthOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;
};
