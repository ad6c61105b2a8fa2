/*
 * Decides which dividing-fractions settings fit together and shows them in the topic's dialog. A
 * bit table says which quotient kinds a dividend kind and a divisor kind can give; the rules use
 * it to replace a quotient that is not offered, and the dialog uses it to disable that quotient's
 * button. The option table ties the controls to the fields and carries the rules. Kinds are
 * integer codes that also index the bit table, so codes, table and radio button order must change
 * together.
 */
#include "generators/fraction-division/MFractionDivisionAlgorithmicOptions.h"

#include "generators/fraction-division/MFractionDivisionAlgorithmicGenerator.h"

namespace {

using FractionDivisionFields = FractionDivisionAlgorithmicFields;

constexpr int kFdAlgWhole = 0;
constexpr int kFdAlgUnitFraction = 1;
constexpr int kFdAlgAboveOne = 3;
// The quotient has no unit-fraction code, so above 1 is 2 here but 3 for the dividend and the
// divisor.
constexpr int kFdAlgQuotientAboveOne = 2;

// The quotient kinds each dividend (row) and divisor (column) can give, one bit per kind:
// 1 whole number, 2 fraction below 1, 4 fraction above 1. Besides what the operand draws
// cannot give, a unit fraction divided by a fraction below 1 is not offered a quotient above 1.
constexpr int kFdAlgOfferedQuotients[4][4] = {
    { 7, 1, 5, 7 },
    { 2, 7, 2, 2 },
    { 2, 7, 7, 2 },
    { 6, 5, 5, 7 },
};

// Indexed by quotient kind, so the order has to stay that of the codes.
const char* const kFdAlgQuotientButtons[3] = { "radioButtonQuotientWholeNumber",
    "radioButtonQuotientFractionLessThanOne", "radioButtonQuotientFractionGreaterThanOne" };

} // namespace

bool fractionDivisionQuotientOffered(int dividendKind, int divisorKind, int quotientKind)
{
    // The kinds index the table and set the shift, so one out of range has to be turned away
    // before the lookup.
    if (dividendKind < 0 || dividendKind > 3 || divisorKind < 0 || divisorKind > 3 || quotientKind < 0
        || quotientKind > 2)
        return false;
    // The shift binds before the mask. A whole dividend and a divisor below 1 have entry 5, binary
    // 101: kinds 0 and 2 find a set bit, kind 1 does not.
    return (kFdAlgOfferedQuotients[dividendKind][divisorKind] >> quotientKind & 1) != 0;
}

void fractionDivisionAlgorithmicRules(FractionDivisionFields& f)
{
    if (!fractionDivisionQuotientOffered(f.dividendKind, f.divisorKind, f.quotientKind)) {
        // No table entry is 0, so operand kinds in range always yield a replacement; otherwise the
        // quotient kind stays as it was. For a unit fraction divided by a fraction below 1 the
        // entry is 2, so quotient kind 0 becomes 1.
        for (int kind = 0; kind < 3; ++kind) {
            if (fractionDivisionQuotientOffered(f.dividendKind, f.divisorKind, kind)) {
                f.quotientKind = kind;
                break;
            }
        }
    }
    // A whole number has no denominator to share, and two unit fractions with the same denominator
    // are equal, so their quotient could only be 1.
    const bool wholeOperand = f.dividendKind == kFdAlgWhole || f.divisorKind == kFdAlgWhole;
    const bool unitFractions = f.dividendKind == kFdAlgUnitFraction && f.divisorKind == kFdAlgUnitFraction;
    if (wholeOperand || unitFractions)
        f.allowCommonDenominators = 0;
}

// The rows follow the order of the struct's fields, which is the order they are stored in.
const MOptionTable<FractionDivisionAlgorithmicFields> kFractionDivisionAlgorithmicTable {
    {
        { "numRange", &FractionDivisionFields::numberSize, 1, 0, 9 },
        boolOption("checkBoxMultiplicationEquation", &FractionDivisionFields::multiplicationEquation, false),
        { "radioButtonFractionsMixed", &FractionDivisionFields::fractionForm, 0, 0, 1 },
        boolOption("checkBoxAllowCommonDenominators", &FractionDivisionFields::allowCommonDenominators, false),
        { "radioButtonQuotientWholeNumber", &FractionDivisionFields::quotientKind, 0, 0, 2 },
        { "radioButtonDivisorWholeNumber", &FractionDivisionFields::divisorKind, 1, 0, 3 },
        { "radioButtonDividendWholeNumber", &FractionDivisionFields::dividendKind, 1, 0, 3 },
    },
    fractionDivisionAlgorithmicRules,
};

MFractionDivisionAlgorithmicOptions::MFractionDivisionAlgorithmicOptions(QWidget* parent)
    : MTopicOptions(kFractionDivisionAlgorithmicTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    const auto c = [](const char* name, const QString& text) { return check(QLatin1String(name), text); };
    buildTopic(QStringLiteral("MFractionDivisionAlgorithmicOptions"), tr("Dividing Fractions"), QSize(984, 467),
        { row({ label(QStringLiteral("label_3"), tr("Size of numbers:")), label(QStringLiteral("rangeLabel"), tr("x")),
              slider(QStringLiteral("numRange")) }),
            row({ group(QStringLiteral("groupBox_5"), tr("Fractions"),
                      { r("radioButtonFractionsMixed", tr("Mixed")), r("radioButtonFractionsImproper", tr("Improper")) }),
                column({ fixedSpace(20, 5),
                    c("checkBoxMultiplicationEquation", tr("Also show multiplication by reciprocal of divisor")),
                    c("checkBoxAllowCommonDenominators", tr("Allow common denominators")), fixedSpace(20, 5) }) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { row({ group(QStringLiteral("groupBox_10"), tr("Dividend"),
                        { r("radioButtonDividendWholeNumber", tr("Whole number")),
                            r("radioButtonDividendUnitFraction", tr("Unit fraction")),
                            r("radioButtonDividendFractionLessThanOne", tr("Fraction < 1")),
                            r("radioButtonDividendFractionGreaterThanOne", tr("Fraction > 1")) }),
                label(QStringLiteral("label"), tr("\u00F7")),
                group(QStringLiteral("groupBox_9"), tr("Divisor"),
                    { r("radioButtonDivisorWholeNumber", tr("Whole number")),
                        r("radioButtonDivisorUnitFraction", tr("Unit fraction")),
                        r("radioButtonDivisorFractionLessThanOne", tr("Fraction < 1")),
                        r("radioButtonDivisorFractionGreaterThanOne", tr("Fraction > 1")) }),
                label(QStringLiteral("label_2"), tr("=")),
                group(QStringLiteral("groupBox_6"), tr("Quotient"),
                    { r("radioButtonQuotientWholeNumber", tr("Whole number")),
                        r("radioButtonQuotientFractionLessThanOne", tr("Fraction < 1")),
                        r("radioButtonQuotientFractionGreaterThanOne", tr("Fraction > 1")) }),
                stretch() }) }) });
}

void MFractionDivisionAlgorithmicOptions::doDataExchange(ZvDataExchange* dx)
{
    // The base exchange comes first because the label is worked out from the fields as it leaves
    // them: size index 1 shows 10.
    MTopicOptions::doDataExchange(dx);
    if (ZvWidget* range = node(QStringLiteral("rangeLabel")))
        range->setText(tr("%1").arg(MFractionDivisionAlgorithmicGenerator::largestNumber(fields.numberSize)));
}

// The arguments run backwards from the way the exercise reads: quotient, divisor, dividend. The
// rules are not applied here, so a preset has to name a combination the table offers. The fraction
// form and the equation switch keep their values.
void MFractionDivisionAlgorithmicOptions::setPreset(int quotientKind, int divisorKind, int dividendKind)
{
    fields.numberSize = 1;
    fields.allowCommonDenominators = 0;
    fields.quotientKind = quotientKind;
    fields.divisorKind = divisorKind;
    fields.dividendKind = dividendKind;
}

// Easy gives exercises like 1/2 ÷ 1/6 = 3, medium ones like 1/3 ÷ 3/4 = 4/9.
void MFractionDivisionAlgorithmicOptions::setEasyOptions() { setPreset(0, 1, 1); }
void MFractionDivisionAlgorithmicOptions::setMediumOptions() { setPreset(1, 2, 1); }

void MFractionDivisionAlgorithmicOptions::setHardOptions()
{
    setPreset(2, 3, 3);
    fields.fractionForm = 0;
}

void MFractionDivisionAlgorithmicOptions::updateEnabling()
{
    for (int kind = 0; kind < 3; ++kind)
        enableNodes({ QLatin1String(kFdAlgQuotientButtons[kind]) },
            fractionDivisionQuotientOffered(fields.dividendKind, fields.divisorKind, kind));
    // How numbers are written matters only where one of them lies above 1.
    const bool aboveOne = fields.dividendKind == kFdAlgAboveOne || fields.divisorKind == kFdAlgAboveOne
        || fields.quotientKind == kFdAlgQuotientAboveOne;
    enableNodes({ QStringLiteral("radioButtonFractionsMixed"), QStringLiteral("radioButtonFractionsImproper") }, aboveOne);
    // The rules are tried on a copy with the switch turned on: if they clear it, the check box has
    // no use for these kinds. This keeps the condition in one place and leaves the real settings
    // untouched.
    FractionDivisionFields settled = fields;
    settled.allowCommonDenominators = 1;
    fractionDivisionAlgorithmicRules(settled);
    enableNodes({ QStringLiteral("checkBoxAllowCommonDenominators") }, settled.allowCommonDenominators != 0);
}
