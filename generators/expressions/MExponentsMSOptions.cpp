/*
 * Defines the settings of the powers topic: the rules between them, the option table, the form and
 * three presets. The complexity form governs the rest, since it decides whether exponents 0 and 1,
 * bases that are not whole and the extra evaluation make sense. The rules change the stored values
 * to fit the form, and the enabling step greys out the matching controls, so the two have to be
 * changed together.
 */
#include "generators/expressions/MExponentsMSOptions.h"

void exponentsMSRules(ExponentsMSFields& f)
{
    if (f.complexity >= 1 && f.complexity <= 3) {
        f.allowPowersOfZero = 0;
        f.allowPowersOfOne = 0;
    }
    // A decimal base chosen earlier is therefore reset to whole when the form changes to words,
    // and it does not come back when the form changes again.
    if (f.complexity == 0)
        f.baseType = 0;
}

// The defaults equal the easy preset: whole bases, both small exponents allowed, no evaluation and
// the form in words.
const MOptionTable<ExponentsMSFields> kExponentsMSTable {
    {
        { "radioButtonWholeNumber", &ExponentsMSFields::baseType, 0, 0, 3 },
        boolOption("checkBoxAllowPowersOfZero", &ExponentsMSFields::allowPowersOfZero, true),
        boolOption("checkBoxAllowPowersOfOne", &ExponentsMSFields::allowPowersOfOne, true),
        boolOption("checkBoxAlsoEvaluate", &ExponentsMSFields::alsoEvaluate, false),
        { "radioButtonGivenVerbalWriteUsingAnExponent", &ExponentsMSFields::complexity, 0, 0, 4 },
    },
    exponentsMSRules
};

MExponentsMSOptions::MExponentsMSOptions(QWidget* parent) : MTopicOptions(kExponentsMSTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    const auto c = [](const char* name, const QString& text) { return check(QLatin1String(name), text); };
    // The base and complexity buttons stand in the order of their field values, starting at 0. The
    // generator switches on these numbers, so a new form belongs after the last one, with the
    // table's upper limit raised to match.
    buildTopic(QStringLiteral("MExponentsMSOptions"), tr("Numeric Expressions with Exponents"), QSize(972, 550),
        { row({ group(QStringLiteral("groupBox_3"), tr("Base"),
                    { r("radioButtonWholeNumber", tr("Whole number")),
                        r("radioButtonMixedFraction", tr("Mixed number")),
                        r("radioButtonImproperFraction", tr("Improper fraction")),
                        r("radioButtonDecimal", tr("Decimal")) }),
            column({ fixedSpace(20, 20), c("checkBoxAllowPowersOfZero", tr("Allow powers of zero")),
                c("checkBoxAllowPowersOfOne", tr("Allow powers of one")), fixedSpace(20, 40) }) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { r("radioButtonGivenVerbalWriteUsingAnExponent",
                  tr("Given a verbal expression, write as a numeric expression")),
                r("radioButtonComplexityWriteUsingExponent", tr("Given a repeated multiplication, write as a power")),
                r("radioButtonComplexityWriteUsingRepeatedMultiplication",
                    tr("Given a power, write as a repeated multiplication")),
                r("radioButtonComplexityDetermineIfEquivalent", tr("Determine if two expressions are equivalent")),
                r("radioButtonComplexityJustEvaluate", tr("Evaluate")),
                c("checkBoxAlsoEvaluate", tr("Also, evaluate")) }) });
}

// Writes all five fields, so nothing of an earlier choice survives. One flag serves both small
// exponents, as the presets allow or forbid them together.
void MExponentsMSOptions::setPreset(bool allowSmallPowers, bool alsoEvaluate, int complexity)
{
    fields.baseType = 0;
    fields.allowPowersOfZero = allowSmallPowers ? 1 : 0;
    fields.allowPowersOfOne = allowSmallPowers ? 1 : 0;
    fields.alsoEvaluate = alsoEvaluate ? 1 : 0;
    fields.complexity = complexity;
}

void MExponentsMSOptions::setEasyOptions() { setPreset(true, false, 0); }
// Medium and hard pass false for the small exponents because the rules clear them for forms 1 and
// 2 anyway.
void MExponentsMSOptions::setMediumOptions() { setPreset(false, false, 1); }
// Asking for the value as well makes the generator use its small ranges, whole bases up to 5 and
// exponents up to 4.
void MExponentsMSOptions::setHardOptions() { setPreset(false, true, 2); }

void MExponentsMSOptions::updateEnabling()
{
    // The value is the question itself in the last form; the box keeps its state for the others.
    enableNodes({ QStringLiteral("checkBoxAlsoEvaluate") }, fields.complexity != 4);
    // The rules clear both allowances where they have no meaning; the boxes say so by their state.
    const bool smallPowers = fields.complexity == 0 || fields.complexity == 4;
    enableNodes({ QStringLiteral("checkBoxAllowPowersOfZero"), QStringLiteral("checkBoxAllowPowersOfOne") }, smallPowers);
    // Matches the rule that words take whole bases; the whole-number button stays enabled, so one
    // choice is left.
    enableNodes({ QStringLiteral("radioButtonMixedFraction"), QStringLiteral("radioButtonImproperFraction"),
                    QStringLiteral("radioButtonDecimal") },
        fields.complexity != 0);
}
