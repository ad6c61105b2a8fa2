#pragma once

#include "generators/number-lines/MOrderingGenerator.h"
#include "generators/number-lines/MOrderingNumbersOptions.h"

// Questions listing four to ten different signed numbers to be written in order, least or
// greatest first, with commas or a symbol between them.
class MOrderingNumbersGenerator : public MOrderingGenerator<MOrderingNumbersOptions>
{
    ZV_DECLARE_SERIAL(MOrderingNumbersGenerator)

public:
    static constexpr qint32 kKindCode = 737;

    MOrderingNumbersGenerator();
};
