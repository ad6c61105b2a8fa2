/*
 * Gives the numeric topic its own dialog type, with the settings and presets inherited.
 */
#pragma once

#include "generators/expressions/MDistributivePropertyAreaDiagramsOptions.h"

class MDistributivePropertyAreaDiagramsNumericOptions : public MDistributivePropertyAreaDiagramsOptions
{
    Q_OBJECT
public:
    explicit MDistributivePropertyAreaDiagramsNumericOptions(QWidget* parent = nullptr);
};
