/*
 * Ties the stored settings of the tape-diagram equations topic to the widgets that edit them. The
 * table gives each setting a widget name, a field and a start value, and the constructor hands it
 * to the base class before building the widgets under those same names. A rule carried in the
 * table keeps at least one operation chosen. The three preset slots write straight into the
 * fields, first through a shared base and then with their own complexity.
 */
#include "generators/equations-inequalities/MEquationsTapeDiagramsOptions.h"

namespace {

// An equation needs an operation: with none chosen, addition is.
void equationsTapeDiagramsRules(EquationsTapeDiagramsFields& f)
{
    // All seven flags must be zero before anything changes, so division chosen alone stays alone.
    // A new operation field has to join this test, or choosing only that one would turn addition
    // on as well.
    if (!f.operationAddition && !f.operationSubtraction && !f.operationMultiplicationDot
        && !f.operationMultiplicationWithoutDots && !f.operationDivisionSign && !f.operationDivisionFraction
        && !f.operationRepeatedAddition)
        f.operationAddition = 1;
}

// The operations every preset starts from, and x alone on one side only sometimes.
void equationsTapeDiagramsPresetBase(EquationsTapeDiagramsFields& f)
{
    // Every operation flag is written, the zeros too, so that no earlier choice lingers after a
    // preset. The fields complexity and alsoFindUnknown are left untouched here, which is why each
    // caller sets both.
    f.operationAddition = 1;
    f.operationSubtraction = 1;
    f.operationMultiplicationDot = 1;
    f.operationMultiplicationWithoutDots = 0;
    f.operationDivisionSign = 1;
    f.operationDivisionFraction = 0;
    f.operationRepeatedAddition = 0;
    f.xIsolated = 1;
}

} // namespace

// The numbers of a radio entry are its start value and its lowest and highest value: xIsolated
// starts at 1 within 0 to 2. The entry names the first button of its group, and the form lists the
// others after it in the order of the field's values.
const MOptionTable<EquationsTapeDiagramsFields> kEquationsTapeDiagramsTable {
    {
        boolOption("checkBoxOperationAddition", &EquationsTapeDiagramsFields::operationAddition, true),
        boolOption("checkBoxOperationSubtraction", &EquationsTapeDiagramsFields::operationSubtraction, true),
        boolOption(
            "checkBoxOperationMultiplicationDot", &EquationsTapeDiagramsFields::operationMultiplicationDot, true),
        boolOption("checkBoxOperationMultiplicationWithoutDots",
            &EquationsTapeDiagramsFields::operationMultiplicationWithoutDots, false),
        boolOption("checkBoxOperationDivisionSign", &EquationsTapeDiagramsFields::operationDivisionSign, true),
        boolOption(
            "checkBoxOperationDivisionFraction", &EquationsTapeDiagramsFields::operationDivisionFraction, false),
        boolOption(
            "checkBoxOperationRepeatedAddition", &EquationsTapeDiagramsFields::operationRepeatedAddition, false),
        { "radioButtonXIsolated", &EquationsTapeDiagramsFields::xIsolated, 1, 0, 2 },
        boolOption("checkBoxAlsoFindUnknown", &EquationsTapeDiagramsFields::alsoFindUnknown, false),
        { "radioButtonComplexityMatch", &EquationsTapeDiagramsFields::complexity, 0, 0, 1 },
    },
    equationsTapeDiagramsRules
};

MEquationsTapeDiagramsOptions::MEquationsTapeDiagramsOptions(QWidget* parent)
    : MTopicOptions(kEquationsTapeDiagramsTable, parent)
{
    using namespace zvform;
    const auto c = [](const char* name, const QString& text) { return check(QLatin1String(name), text); };
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    // The widget names here must match the table's letter for letter, since the name is what links
    // the two. The check box for the unknown value sits among the complexity buttons but is a
    // field of its own, so it combines with either of them.
    buildTopic(QStringLiteral("MEquationsTapeDiagramsOptions"), tr("Equations with Tape Diagrams"), QSize(972, 548),
        { row({ group(QStringLiteral("groupBox"), tr("Operation in equation"),
                    { c("checkBoxOperationAddition", tr("Addition")),
                        c("checkBoxOperationSubtraction", tr("Subtraction")),
                        c("checkBoxOperationMultiplicationDot", tr("Multiplication (always show dot)")),
                        c("checkBoxOperationMultiplicationWithoutDots", tr("Multiplication (show dot if numbers)")),
                        c("checkBoxOperationDivisionSign", tr("Division with division sign")),
                        c("checkBoxOperationDivisionFraction", tr("Division as fraction")),
                        c("checkBoxOperationRepeatedAddition", tr("Repeated addition")) }),
            column({ group(QStringLiteral("groupBox_2"), tr("x is isolated on one side"),
                         { r("radioButtonXIsolated", tr("Always")), r("radioButtonXEither", tr("Sometimes")),
                             r("radioButtonXNotIsolated", tr("Never")) }),
                stretch() }) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { r("radioButtonComplexityMatch", tr("State if a tape diagram matches an equation")),
                r("radioButtonComplexityGivenEquationDrawTapeDiagram", tr("Draw a tape diagram for an equation")),
                c("checkBoxAlsoFindUnknown", tr("Also find the unknown value")) }) });
}

void MEquationsTapeDiagramsOptions::setEasyOptions()
{
    equationsTapeDiagramsPresetBase(fields);
    fields.complexity = 0;
    fields.alsoFindUnknown = 0;
}

void MEquationsTapeDiagramsOptions::setMediumOptions()
{
    equationsTapeDiagramsPresetBase(fields);
    fields.complexity = 1;
    fields.alsoFindUnknown = 0;
}

void MEquationsTapeDiagramsOptions::setHardOptions()
{
    // Differs from the medium preset only in alsoFindUnknown.
    equationsTapeDiagramsPresetBase(fields);
    fields.complexity = 1;
    fields.alsoFindUnknown = 1;
}
