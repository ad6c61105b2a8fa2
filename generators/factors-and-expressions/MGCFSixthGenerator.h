#pragma once

#include "generators/factors-and-expressions/MGCFLCMGenerator.h"
#include "generators/factors-and-expressions/MGCFSixthOptions.h"

// The greatest common factor of two or three whole numbers. The multiple-choice choices are
// the answer, the least common multiple of the same numbers and wrong choices made from
// the answer.
class MGCFSixthGenerator : public MGCFLCMGenerator
{
    ZV_DECLARE_SERIAL(MGCFSixthGenerator)

public:
    static constexpr qint32 kKindCode = 730;

    MGCFSixthGenerator();

    MGCFSixthOptions* dialog() { return static_cast<MGCFSixthOptions*>(optionsDialog()); }

protected:
    std::unique_ptr<MQueryOptions> createOptionsDialog() override;
    bool buildNumbers(FactorQuestion& question) override;
};
