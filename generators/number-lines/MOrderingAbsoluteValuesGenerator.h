#pragma once

#include "generators/number-lines/MOrderingAbsoluteValuesOptions.h"
#include "generators/number-lines/MOrderingGenerator.h"

// Questions listing four to ten signed numbers, up to half of them inside absolute-value
// bars, to be written in order of their values, least or greatest first.
class MOrderingAbsoluteValuesGenerator : public MOrderingGenerator<MOrderingAbsoluteValuesOptions>
{
    ZV_DECLARE_SERIAL(MOrderingAbsoluteValuesGenerator)

public:
    static constexpr qint32 kKindCode = 740;

    MOrderingAbsoluteValuesGenerator();
};
