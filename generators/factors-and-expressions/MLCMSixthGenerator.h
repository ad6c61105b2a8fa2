#pragma once

#include "generators/factors-and-expressions/MGCFLCMGenerator.h"
#include "generators/factors-and-expressions/MLCMSixthOptions.h"

// The least common multiple of two or three whole numbers. The multiple-choice choices are
// the answer, the greatest common factor and the product of the same numbers (unless the
// product is the answer) and wrong choices made from the answer.
class MLCMSixthGenerator : public MGCFLCMGenerator
{
    ZV_DECLARE_SERIAL(MLCMSixthGenerator)

public:
    static constexpr qint32 kKindCode = 731;

    MLCMSixthGenerator();

    MLCMSixthOptions* dialog() { return static_cast<MLCMSixthOptions*>(optionsDialog()); }

protected:
    std::unique_ptr<MQueryOptions> createOptionsDialog() override;
    bool buildNumbers(FactorQuestion& question) override;
};
