/*
 * Adapts the shared decimal column form to subtraction by supplying its own texts, one extra rule
 * and the matching button states.
 */
#include "generators/decimals/MDecimalSubtractionOptions.h"

namespace {

// Without regrouping the subtrahend cannot end a place lower: its last digit would have to
// be taken from a 0.
void decimalColumnSubtractionRules(DecimalColumnFields& f)
{
    decimalColumnPlaceRule(f);
    // Mode 1 ends the subtrahend a place lower and mode 3 might draw mode 1, so both fall back to
    // 0. Mode 2 can stay, because taking 0 from the last digit needs no borrow.
    if (f.regroupLevel == 0 && (f.lowPlaceMode == 1 || f.lowPlaceMode == 3))
        f.lowPlaceMode = 0;
}

const DecimalColumnTexts kDecimalColumnSubtractionTexts {
    "MDecimalSubtractionOptions",
    "Decimal Subtraction",
    QSize(992, 650),
    "Highest place value minuend",
    "Highest place value subtrahend",
    { { "radioButtonHighPVSame", "Same as minuend" },
        { "radioButtonHighPVSubtrahendOneLower", "Subtrahend is one lower" },
        { "radioButtonHighPVSubtrahendTwoLower", "Subtrahend is two lower" },
        { "radioButtonHighPVSubtrahendAny", "Any" } },
    "Lowest place value",
    { { "radioButtonLowPVSame", "Minuend and subtrahend same" },
        { "radioButtonLowPVSubtrahendLower", "Subtrahend is one lower" },
        { "radioButtonLowPVMinuendLower", "Minuend is one lower" }, { "radioButtonLowPVAny", "Any" } },
};

} // namespace

// The entries come from the shared column table; only the rule is particular to subtraction.
const MOptionTable<DecimalColumnFields> kDecimalSubtractionTable { decimalColumnEntries(), decimalColumnSubtractionRules };

MDecimalSubtractionOptions::MDecimalSubtractionOptions(QWidget* parent)
    : MDecimalColumnOptions(kDecimalSubtractionTable, kDecimalColumnSubtractionTexts, parent)
{
}

void MDecimalSubtractionOptions::updateEnabling()
{
    // Switches off the same two modes that the rule resets, so the form does not offer a choice
    // that would not last.
    enableNodes({ QStringLiteral("radioButtonLowPVSubtrahendLower"), QStringLiteral("radioButtonLowPVAny") },
        fields.regroupLevel != 0);
}
