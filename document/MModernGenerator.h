#pragma once

#include "document/MRestartGenerator.h"
#include <memory>

// Ties a topic generator to its options dialog class. The dialog is made on first use,
// on the GUI thread only (MGenerator::optionsDialog).
template <class Options> class MModernGenerator : public MRestartGenerator
{
protected:
    std::unique_ptr<MQueryOptions> createOptionsDialog() override { return std::make_unique<Options>(); }
    // The typed dialog, made when needed; null off the GUI thread.
    Options* options() { return static_cast<Options*>(optionsDialog()); }
};
