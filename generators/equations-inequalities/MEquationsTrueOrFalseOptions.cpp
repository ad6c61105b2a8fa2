/*
 * Describes the settings of the solutions-to-equations topic and builds the form that edits them.
 * The table links each field to a widget name and carries the rule that keeps one operation
 * chosen, and the constructor passes it on before creating widgets with those names. The presets
 * share one helper and differ only in where the variable stands and in what is asked. The
 * placement of the variable can be edited only while the question still contains a variable.
 */
#include "generators/equations-inequalities/MEquationsTrueOrFalseOptions.h"

namespace {

using TrueOrFalseFields = EquationsTrueOrFalseFields;

// An equation needs an operation: with every box cleared, addition comes back.
void trueOrFalseKeepOneOperation(TrueOrFalseFields& f)
{
    // Only the four operation flags are looked at and only addition is ever set, so number type,
    // placement and complexity come through unchanged.
    if (!f.operationAddition && !f.operationSubtraction && !f.operationMultiplication && !f.operationDivision)
        f.operationAddition = 1;
}

// Writes all seven fields, so the result does not depend on what was set before: addition and
// subtraction of whole numbers, with the last two fields taken from the caller.
void trueOrFalsePreset(TrueOrFalseFields& f, int xIsolated, int complexity)
{
    f.operationAddition = 1;
    f.operationSubtraction = 1;
    f.operationMultiplication = 0;
    f.operationDivision = 0;
    f.numberType = 0;
    f.xIsolated = xIsolated;
    f.complexity = complexity;
}

} // namespace

// Each radio group is one entry under its first button, with the start value followed by the
// range: numberType starts at 0 and may go up to 3.
const MOptionTable<EquationsTrueOrFalseFields> kEquationsTrueOrFalseTable {
    {
        boolOption("checkBoxOperationAddition", &TrueOrFalseFields::operationAddition, true),
        boolOption("checkBoxOperationSubtraction", &TrueOrFalseFields::operationSubtraction, true),
        boolOption("checkBoxOperationMultiplication", &TrueOrFalseFields::operationMultiplication, false),
        boolOption("checkBoxOperationDivision", &TrueOrFalseFields::operationDivision, false),
        { "radioButtonWholeNumber", &TrueOrFalseFields::numberType, 0, 0, 3 },
        { "radioButtonXIsolated", &TrueOrFalseFields::xIsolated, 1, 0, 2 },
        { "radioButtonComplexityStateIfTrueOrFalse", &TrueOrFalseFields::complexity, 0, 0, 2 },
    },
    trueOrFalseKeepOneOperation,
};

MEquationsTrueOrFalseOptions::MEquationsTrueOrFalseOptions(QWidget* parent)
    : MTopicOptions(kEquationsTrueOrFalseTable, parent)
{
    using namespace zvform;
    const auto c = [](const char* name, const QString& text) { return check(QLatin1String(name), text); };
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    // Within each radio group the buttons stand in the order of the field's values, so moving one
    // would part its label from its meaning: Decimal is fourth and stands for numberType 3.
    buildTopic(QStringLiteral("MEquationsTrueOrFalseOptions"), tr("Solutions to Equations"), QSize(972, 490),
        { row({ group(QStringLiteral("groupBox"), tr("Operation in equation"),
                    { c("checkBoxOperationAddition", tr("Addition")),
                        c("checkBoxOperationSubtraction", tr("Subtraction")),
                        c("checkBoxOperationMultiplication", tr("Multiplication")),
                        c("checkBoxOperationDivision", tr("Division")) }),
            group(QStringLiteral("groupBox_3"), tr("Number type"),
                { r("radioButtonWholeNumber", tr("Whole number")), r("radioButtonMixedFraction", tr("Mixed number")),
                    r("radioButtonImproperFraction", tr("Improper fraction")), r("radioButtonDecimal", tr("Decimal")) }),
            group(QStringLiteral("groupBox_2"), tr("x is isolated on one side"),
                { r("radioButtonXIsolated", tr("Always")), r("radioButtonXEither", tr("Sometimes")),
                    r("radioButtonXNotIsolated", tr("Never")), fixedSpace(20, 40) }) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { r("radioButtonComplexityStateIfTrueOrFalse", tr("State whether the numeric equation is true or false")),
                r("radioButtonComplexityDetermineIfSolution",
                    tr("Determine if the value is a solution to the equation")),
                r("radioButtonComplexityFindSolution", tr("Find the solution to the equation")) }) });
}

// The placement 1 has no effect while complexity is 0, but it applies as soon as another
// complexity is chosen.
void MEquationsTrueOrFalseOptions::setEasyOptions() { trueOrFalsePreset(fields, 1, 0); }

void MEquationsTrueOrFalseOptions::setMediumOptions() { trueOrFalsePreset(fields, 2, 1); }

// Keeps the medium placement, never alone, so the solution cannot be read off one side and takes a
// step to find.
void MEquationsTrueOrFalseOptions::setHardOptions() { trueOrFalsePreset(fields, 2, 2); }

// Only the buttons are switched; the stored xIsolated keeps its value and counts again once
// complexity is 1 or 2. The generator makes the same test on complexity, so the two have to change
// together.
void MEquationsTrueOrFalseOptions::updateEnabling()
{
    // A numeric equation has no variable left to place, so it always stands alone.
    enableNodes({ QStringLiteral("radioButtonXIsolated"), QStringLiteral("radioButtonXEither"),
                    QStringLiteral("radioButtonXNotIsolated") },
        fields.complexity != 0);
}
