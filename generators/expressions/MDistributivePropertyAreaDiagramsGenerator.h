#pragma once

#include "generators/expressions/MAreaDiagramGenerator.h"
#include "generators/expressions/MDistributivePropertyAreaDiagramsOptions.h"

// Area-diagram questions in which one length, the outer factor or an inner term, is x.
class MDistributivePropertyAreaDiagramsGenerator : public MAreaDiagramGenerator<MDistributivePropertyAreaDiagramsOptions>
{
    ZV_DECLARE_SERIAL(MDistributivePropertyAreaDiagramsGenerator)

public:
    static constexpr qint32 kKindCode = 754;

    MDistributivePropertyAreaDiagramsGenerator();
};
