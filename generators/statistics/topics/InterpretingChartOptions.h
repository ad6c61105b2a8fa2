#pragma once

#include "app/forms/ZvFormDecl.h"

// The controls both interpreting topics' dialogs show alike, captioned in the dialog's own
// translation context: "Size of data set" (small, medium, large) and "Complexity" (how many,
// what percent, either).
ZvNodeDecl interpretingSizeGroup(const char* context);
ZvNodeDecl interpretingComplexityGroup(const char* context);

// The presets of both topics, by level (0 Easy, 1 Medium, 2 Hard): the size and the
// complexity follow the level, and every interval kind is asked but the bounded one, which
// Medium and Hard add. The question type is no topic field, so no preset touches it.
template <class Fields> void setInterpretingPreset(Fields& f, int level)
{
    f.dataSetSize = level;
    f.complexity = level;
    f.setIntervals(level > 0);
}
