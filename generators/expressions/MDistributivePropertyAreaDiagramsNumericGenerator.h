/*
 * Ties the shared area-diagram generator to the numeric dialog type. The class adds a kind code
 * and a constructor, and inherits how its questions are built.
 */
#pragma once

#include "generators/expressions/MAreaDiagramGenerator.h"
#include "generators/expressions/MDistributivePropertyAreaDiagramsNumericOptions.h"

// Area-diagram questions with numbers only.
class MDistributivePropertyAreaDiagramsNumericGenerator
    : public MAreaDiagramGenerator<MDistributivePropertyAreaDiagramsNumericOptions>
{
    ZV_DECLARE_SERIAL(MDistributivePropertyAreaDiagramsNumericGenerator)

public:
    static constexpr qint32 kKindCode = 749;

    MDistributivePropertyAreaDiagramsNumericGenerator();
};
