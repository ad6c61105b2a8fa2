#pragma once

#include "core/model/CString.h"

// The preference values that making and numbering questions read. The preferences record
// is wired to these fields at start-up and whenever the preferences change; until then
// they hold the preferences' defaults. Worker threads read them during a run, while the
// dialogs that change them are modal and cannot open, so plain fields suffice.
struct MGenerationSettings
{
    int numChoices = 4;         // "NumChoices": choices shown on a multiple-choice question
    int noneOfThese = 0;        // "NoneOfThese": 0 never, 1 sometimes, 2 always
    CString letters = "ABCDE";  // "Letters": five letters, or two sets of five
    int scramble = 1;           // "Scramble": scrambling choices always moves the answer
    int units = 0;              // "Units"
    int variablePreference = 0; // "VariablePreference"
    int multiThreaded = 1;      // "MultiThreaded"
    // The current document's printable page height in twips (Letter less the default margins).
    int printableHeight = 15840 - 576 - 432;

    // The five choice letters of a question with this number: odd numbers take the first
    // five bytes, even numbers the last five. A text shorter than five bytes gives "ABCDE".
    CString lettersForNumber(int number) const;
};

MGenerationSettings& generationSettings();
