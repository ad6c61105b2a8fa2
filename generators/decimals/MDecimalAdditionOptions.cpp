/*
 * Supplies what decimal addition adds to the shared column dialog: its captions, its settings
 * table and the rule that turns regrouping off when no carry is possible. One predicate serves
 * both the table's rule and the slider's enabling, so the two cannot disagree.
 */
#include "generators/decimals/MDecimalAdditionOptions.h"

namespace {

void decimalColumnAdditionRules(DecimalColumnFields& f)
{
    decimalColumnPlaceRule(f);
    if (decimalAdditionRegroupLocked(f))
        f.regroupLevel = 0;
}

const DecimalColumnTexts kDecimalColumnAdditionTexts {
    "MDecimalAdditionOptions",
    "Decimal Addition",
    QSize(992, 676),
    "Highest place value",
    "Highest place values",
    { { "radioButtonHighPVSame", "Same" }, { "radioButtonHighPVDifferByOne", "Differ by one" },
        { "radioButtonHighPVDifferByTwo", "Differ by two" }, { "radioButtonHighPVAny", "Any" } },
    "Lowest place values",
    { { "radioButtonLowPVSame", "Same" }, { "radioButtonLowPVDifferByOne", "Differ by one" },
        { "radioButtonLowPVDifferByTwo", "Differ by two" }, { "radioButtonLowPVAny", "Any" } },
};

} // namespace

bool decimalAdditionRegroupLocked(const DecimalColumnFields& f)
{
    // With both modes at 2 the numbers look like 0012 and 3400, so nothing carries. Mode 3 counts
    // too, because it may be drawn as 2.
    return decimalColumnDigitCount(f) == 4 && f.highPlaceMode >= 2 && f.lowPlaceMode >= 2;
}

const MOptionTable<DecimalColumnFields> kDecimalAdditionTable { decimalColumnEntries(), decimalColumnAdditionRules };

MDecimalAdditionOptions::MDecimalAdditionOptions(QWidget* parent)
    : MDecimalColumnOptions(kDecimalAdditionTable, kDecimalColumnAdditionTexts, parent)
{
}

void MDecimalAdditionOptions::updateEnabling()
{
    enableNodes({ QStringLiteral("sliderRegroup") }, !decimalAdditionRegroupLocked(fields));
}
