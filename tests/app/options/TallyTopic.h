#pragma once

#include "app/options/MTableQueryOptions.h"
#include "document/MModernGenerator.h"
#include "document/MOptionTable.h"
#include <atomic>

namespace zvtest {

// A small topic written the way every topic's options are: one table of fields and one
// declaration of controls. Every control kind that holds a field appears once.
struct TallyFields
{
    qint32 low;      // spin box
    qint32 high;     // spin box
    qint32 carry;    // check box
    qint32 style;    // radio group
    qint32 order;    // combo box
    qint32 spread;   // slider
    qint32 maxTerms; // line edit
};

// The lowest value never passes the highest.
void tallyRules(TallyFields& f);

inline const MOptionTable<TallyFields> kTallyTable {
    {
        { "low", &TallyFields::low, 1, 1, 99 },
        { "high", &TallyFields::high, 20, 1, 99 },
        { "carry", &TallyFields::carry, 0, 0, 1 },
        { "style", &TallyFields::style, 0, 0, 2 },
        { "order", &TallyFields::order, 0, 0, 2 },
        { "spread", &TallyFields::spread, 3, 0, 10 },
        { "maxTerms", &TallyFields::maxTerms, 2, 2, 6 },
    },
    tallyRules
};

class TallyOptions : public MTableQueryOptions<TallyFields>
{
public:
    TallyOptions();
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;
};

// "a + b" with a and b from [low, high]. The switches slow every build down or make the
// builds fail after a number of questions, for tests of the sample workers.
class TallyGenerator : public MModernGenerator<TallyOptions>
{
    ZV_DECLARE_SERIAL(TallyGenerator)

public:
    TallyGenerator();
    void Serialize(CArchive& ar) override;
    void optionsToDialog() override;
    void optionsFromDialog() override;
    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    TallyOptions* dialog() { return options(); }

    TallyFields fields = kTallyTable.defaults();
    static std::atomic<int> buildDelayMs;
    // Questions that may still be made before every build fails; below 0, no limit.
    static std::atomic<int> questionsLeft;
    // Blanks written after the sum, to make samples wider than any pane.
    static std::atomic<int> trailingBlanks;
    // Sums whose first term is the smaller, and the others, asked about as often; a repeat
    // is dropped before it is built unless lateRepeats is set.
    static std::atomic<bool> balanceOrder;
    // The balanced build makes its repeats in full, as a topic whose repeats show only in
    // what a question draws: the set, not the build, refuses them.
    static std::atomic<bool> lateRepeats;
    // Builds under way now, on any thread.
    static std::atomic<int> buildsRunning;
};

// Puts the switches back when the test ends.
struct TallySwitches
{
    ~TallySwitches()
    {
        TallyGenerator::buildDelayMs = 0;
        TallyGenerator::questionsLeft = -1;
        TallyGenerator::trailingBlanks = 0;
        TallyGenerator::balanceOrder = false;
        TallyGenerator::lateRepeats = false;
    }
};

} // namespace zvtest
