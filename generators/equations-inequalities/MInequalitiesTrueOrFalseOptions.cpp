/*
 * Defines the option page for true-or-false and is-it-a-solution questions on inequalities. One
 * table ties control names to the stored fields and carries the function that repairs combinations
 * that do not fit together. The constructor lays out the controls under those same names, and
 * updateEnabling greys out controls from the current field values. The three presets go through
 * one helper that overwrites the whole set of fields. A control name must therefore be spelled
 * alike in the table, the constructor and updateEnabling.
 */
#include "generators/equations-inequalities/MInequalitiesTrueOrFalseOptions.h"

namespace {

using IneqTrueOrFalseFields = InequalitiesTrueOrFalseFields;

// A value tested against a variable that is not alone on the left needs an operation to
// stand beside it, so "None" goes; with every operation cleared, addition comes back.
void ineqTrueOrFalseRules(IneqTrueOrFalseFields& f)
{
    // This test has to run before the next one, which reads its result. With complexity 1,
    // xIsolated 2 and only None ticked, None is cleared here, all five operations are then 0, and
    // addition is switched on below.
    if (f.complexity != 0 && f.xIsolated != 0)
        f.operationNone = 0;
    if (!f.operationNone && !f.operationAddition && !f.operationSubtraction && !f.operationMultiplication
        && !f.operationDivision)
        f.operationAddition = 1;
}

// Assigns all eight fields, so nothing of an earlier choice survives a preset, and the number type
// goes back to whole number. The arguments should already satisfy ineqTrueOrFalseRules.
void ineqTrueOrFalsePreset(
    IneqTrueOrFalseFields& f, bool none, bool addAndSubtract, int xIsolated, int complexity)
{
    f.operationNone = none ? 1 : 0;
    f.operationAddition = addAndSubtract ? 1 : 0;
    f.operationSubtraction = addAndSubtract ? 1 : 0;
    f.operationMultiplication = 0;
    f.operationDivision = 0;
    f.numberType = 0;
    f.xIsolated = xIsolated;
    f.complexity = complexity;
}

} // namespace

// A radio row names only the first button of its group, and its last number is the group's highest
// value: 3 for the four number types, 2 for the three positions of x. The constructor lists the
// buttons in the order of those values.
const MOptionTable<InequalitiesTrueOrFalseFields> kInequalitiesTrueOrFalseTable {
    {
        boolOption("checkBoxOperationNone", &IneqTrueOrFalseFields::operationNone, true),
        boolOption("checkBoxOperationAddition", &IneqTrueOrFalseFields::operationAddition, false),
        boolOption("checkBoxOperationSubtraction", &IneqTrueOrFalseFields::operationSubtraction, false),
        boolOption("checkBoxOperationMultiplication", &IneqTrueOrFalseFields::operationMultiplication, false),
        boolOption("checkBoxOperationDivision", &IneqTrueOrFalseFields::operationDivision, false),
        { "radioButtonWholeNumber", &IneqTrueOrFalseFields::numberType, 0, 0, 3 },
        { "radioButtonXIsolatedLeft", &IneqTrueOrFalseFields::xIsolated, 0, 0, 2 },
        { "radioButtonComplexityStateIfTrueOrFalse", &IneqTrueOrFalseFields::complexity, 0, 0, 1 },
    },
    ineqTrueOrFalseRules,
};

MInequalitiesTrueOrFalseOptions::MInequalitiesTrueOrFalseOptions(QWidget* parent)
    : MTopicOptions(kInequalitiesTrueOrFalseTable, parent)
{
    using namespace zvform;
    const auto c = [](const char* name, const QString& text) { return check(QLatin1String(name), text); };
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    buildTopic(QStringLiteral("MInequalitiesTrueOrFalseOptions"), tr("Solutions to Inequalities"), QSize(972, 490),
        { row({ group(QStringLiteral("groupBox"), tr("Operation in inequality"),
                    { c("checkBoxOperationNone", tr("None")), c("checkBoxOperationAddition", tr("Addition")),
                        c("checkBoxOperationSubtraction", tr("Subtraction")),
                        c("checkBoxOperationMultiplication", tr("Multiplication")),
                        c("checkBoxOperationDivision", tr("Division")) }),
            group(QStringLiteral("groupBox_3"), tr("Number type"),
                { r("radioButtonWholeNumber", tr("Whole number")), r("radioButtonMixedFraction", tr("Mixed number")),
                    r("radioButtonImproperFraction", tr("Improper fraction")), r("radioButtonDecimal", tr("Decimal")),
                    fixedSpace(20, 20) }),
            group(QStringLiteral("groupBox_2"), tr("x is isolated on one side"),
                { r("radioButtonXIsolatedLeft", tr("Yes (left side)")),
                    r("radioButtonXIsolatedEither", tr("Yes (either side)")), r("radioButtonXNotIsolated", tr("No")),
                    fixedSpace(20, 40) }) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { r("radioButtonComplexityStateIfTrueOrFalse", tr("State whether the numeric inequality is true or false")),
                r("radioButtonComplexityDetermineIfSolution",
                    tr("Determine if the value is a solution to the inequality")) }) });
}

void MInequalitiesTrueOrFalseOptions::setEasyOptions() { ineqTrueOrFalsePreset(fields, true, false, 0, 0); }

void MInequalitiesTrueOrFalseOptions::setMediumOptions() { ineqTrueOrFalsePreset(fields, true, false, 0, 1); }

// The variable is not alone here (xIsolated 2, complexity 1), so None has to be off, and addition
// and subtraction take its place.
void MInequalitiesTrueOrFalseOptions::setHardOptions() { ineqTrueOrFalsePreset(fields, false, true, 2, 1); }

void MInequalitiesTrueOrFalseOptions::updateEnabling()
{
    // A numeric inequality has no variable left to place; a variable that is not alone on
    // the left needs an operation beside it.
    enableNodes({ QStringLiteral("radioButtonXIsolatedLeft"), QStringLiteral("radioButtonXIsolatedEither"),
                    QStringLiteral("radioButtonXNotIsolated") },
        fields.complexity != 0);
    // The exact opposite of the condition that clears None in ineqTrueOrFalseRules; change both
    // together. With complexity 1 and xIsolated 1 the box is disabled and the rule sets its field
    // to 0.
    enableNodes({ QStringLiteral("checkBoxOperationNone") }, fields.complexity == 0 || fields.xIsolated == 0);
}
