/*
 * Defines how the comparing-numbers settings are tabled, corrected and edited in their dialog. The
 * option table ties widget names to fields, and its rule function brings a contradictory
 * combination back into line. The dialog hands that table to its base class, builds widgets under
 * the names the table uses, and offers three presets that write the fields directly. Enabling
 * tests the same condition as the rule, a provide value other than 0, so the two have to change
 * together.
 */
#include "generators/rational-numbers/MComparingNumbersOptions.h"

#include "generators/rational-numbers/NumberKindOptions.h"

void comparingNumbersRules(ComparingNumbersFields& f)
{
    // The other kinds are cleared, not merely ignored: provide 2 with decimals ticked ends with
    // integers alone set.
    if (f.provide != 0) {
        f.numbersIntegers = 1;
        f.numbersMixedFractions = 0;
        f.numbersImproperFractions = 0;
        f.numbersDecimals = 0;
    }
    // Matters for provide 0, where all four kinds could be off; the branch above already leaves
    // one set.
    atLeastOneNumberKind(f);
}

// A radio group has one row, named after its first button, and the row's last number is the
// highest button index: 2 for the three Provide buttons, 5 for the six Complexity buttons. A new
// button needs that number raised too.
const MOptionTable<ComparingNumbersFields> kComparingNumbersTable {
    withNumberKinds<ComparingNumbersFields>(
        { { "radioButtonSmallHorizontal", &ComparingNumbersFields::sizeAndOrientation, 0, 0, 1 } },
        {
            { "radioButtonProvideTwoNumbers", &ComparingNumbersFields::provide, 0, 0, 2 },
            boolOption("checkBoxAllowZero", &ComparingNumbersFields::allowZero, false),
            boolOption("checkBoxAllowTwoPositives", &ComparingNumbersFields::allowTwoPositives, false),
            { "radioButtonComplexity1", &ComparingNumbersFields::complexity, 0, 0, 5 },
        }),
    comparingNumbersRules
};

MComparingNumbersOptions::MComparingNumbersOptions(QWidget* parent) : MTopicOptions(kComparingNumbersTable, parent)
{
    using namespace zvform;
    const auto c = [](const char* name, const QString& text) { return check(QLatin1String(name), text); };
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    buildTopic(QStringLiteral("MComparingNumbersOptions"), tr("Comparing Numbers"), QSize(972, 666),
        { row({ numberKindsGroup(),
              column({ fixedSpace(20, 20), c("checkBoxAllowZero", tr("Allow zero")),
                  c("checkBoxAllowTwoPositives", tr("Allow two positives")), fixedSpace(20, 20) }) }),
            row({ group(QStringLiteral("groupBox_2"), tr("Provide"),
                      { r("radioButtonProvideTwoNumbers", tr("Two numbers")),
                          r("radioButtonProvideNumberLineWithNumbers", tr("Number line with two numbers")),
                          r("radioButtonProvideNumberLineWithAB", tr("Number line with letters")) }),
                group(QStringLiteral("groupBox_3"), tr("Number line size"),
                    { r("radioButtonSmallHorizontal", tr("Small")), r("radioButtonLargeHorizontal", tr("Large")) }) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { r("radioButtonComplexity1", tr("Which is greater?")), r("radioButtonComplexity2", tr("Which is less?")),
                r("radioButtonComplexity3", tr("Which is farther from 0?")),
                r("radioButtonComplexity4", tr("Is the inequality true or false?")),
                r("radioButtonComplexity5", tr("Complete the inequality")),
                r("radioButtonComplexity6", tr("Write an inequality")) }) });
}

// Leaves sizeAndOrientation untouched, so the chosen line size survives a preset. Integers alone
// satisfy the rules for each provide value.
void MComparingNumbersOptions::setPreset(int provide, int complexity)
{
    fields.numbersIntegers = 1;
    fields.numbersMixedFractions = 0;
    fields.numbersImproperFractions = 0;
    fields.numbersDecimals = 0;
    fields.provide = provide;
    fields.allowZero = 0;
    fields.allowTwoPositives = 0;
    fields.complexity = complexity;
}

// Easy asks for the greater of two numbers, medium has their inequality completed, and hard has
// one written from lettered dots.
void MComparingNumbersOptions::setEasyOptions() { setPreset(0, 0); }
void MComparingNumbersOptions::setMediumOptions() { setPreset(0, 4); }
void MComparingNumbersOptions::setHardOptions() { setPreset(2, 5); }

void MComparingNumbersOptions::updateEnabling()
{
    const bool line = fields.provide != 0;
    enableNodes({ QStringLiteral("radioButtonSmallHorizontal"), QStringLiteral("radioButtonLargeHorizontal") }, line);
    // These are the kinds the rule clears for a number line, so their boxes close when a tick
    // could not last.
    enableNodes({ QStringLiteral("checkBoxNumbersMixedFractions"), QStringLiteral("checkBoxNumbersImproperFractions"),
                    QStringLiteral("checkBoxNumbersDecimals") },
        !line);
    enableNodes({ QStringLiteral("checkBoxNumbersIntegers") }, true);
}
