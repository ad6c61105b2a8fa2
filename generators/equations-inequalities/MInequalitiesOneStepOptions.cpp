/*
 * Defines the settings, form and presets for one-step inequalities. Four check boxes choose the
 * step the student solves with, and the other fields shape the numbers, the layout and whether a
 * graph is asked for. The table links fields to controls by name, its rule guarantees at least one
 * step, and the presets write straight into the fields. The names in the table, the form and
 * updateEnabling have to stay identical.
 */
#include "generators/equations-inequalities/MInequalitiesOneStepOptions.h"

#include "generators/equations-inequalities/InequalityLineOptions.h"

namespace {

using OneStepFields = InequalitiesOneStepFields;

// A one-step inequality needs its step: with every box cleared, addition comes back.
void inequalitiesOneStepRules(OneStepFields& f)
{
    // Addition is the fallback although the table's default step is subtraction. No rule ties the
    // number range to the complexity here, so fractions and decimals stay available in both.
    if (!f.solveWithAddition && !f.solveWithSubtraction && !f.solveWithMultiplication && !f.solveWithDivision)
        f.solveWithAddition = 1;
}

// The presets differ only in the steps; the number-line size is the teacher's page layout.
void inequalitiesOneStepPreset(OneStepFields& f, bool add, bool subtract, bool multiply, bool divide)
{
    // Each flag names the student's step, not the operation printed: with k = 4 and the solution x
    // > 7, addition gives x - 4 > 3 and subtraction gives x + 4 > 11.
    f.solveWithAddition = add;
    f.solveWithSubtraction = subtract;
    f.solveWithMultiplication = multiply;
    f.solveWithDivision = divide;
    // From here on the values equal the table's defaults, so a preset also undoes earlier changes
    // to these fields.
    f.allowZero = 0;
    f.positiveNumbersOnly = 1;
    f.allowVariableOnRightSide = 0;
    f.numbersRange = 1;
    f.complexity = 1;
}

} // namespace

// Rows are in the struct's order, which is the stored order. A field with several values has one
// row naming a single radio button, followed by its default, lowest and highest value.
const MOptionTable<InequalitiesOneStepFields> kInequalitiesOneStepTable {
    {
        boolOption("checkBoxAdd", &OneStepFields::solveWithAddition, false),
        boolOption("checkBoxSubtract", &OneStepFields::solveWithSubtraction, true),
        boolOption("checkBoxMultiply", &OneStepFields::solveWithMultiplication, false),
        boolOption("checkBoxDivide", &OneStepFields::solveWithDivision, false),
        { "radioButtonSmallHorizontal", &OneStepFields::numberLineSize, 0, 0, 1 },
        boolOption("checkBoxAllowZero", &OneStepFields::allowZero, false),
        boolOption("checkBoxPositiveNumbersOnly", &OneStepFields::positiveNumbersOnly, true),
        boolOption("checkBoxAllowVariableRightSide", &OneStepFields::allowVariableOnRightSide, false),
        { "radioButtonNumbersInteger1", &OneStepFields::numbersRange, 1, 0, 7 },
        { "radioButtonComplexitySolve", &OneStepFields::complexity, 1, 0, 1 },
    },
    inequalitiesOneStepRules,
};

MInequalitiesOneStepOptions::MInequalitiesOneStepOptions(QWidget* parent)
    : MTopicOptions(kInequalitiesOneStepTable, parent)
{
    using namespace zvform;
    // Shortens the check box calls; the label arrives already translated, so tr stays at the call
    // with its literal, where Qt's translation tools can find it.
    const auto c = [](const char* name, const QString& text) { return check(QLatin1String(name), text); };
    buildTopic(QStringLiteral("MInequalitiesOneStepOptions"), tr("Solving and Graphing One-Step Inequalities"),
        QSize(972, 618),
        { row({ group(QStringLiteral("groupBox_2"), tr("Solve with"),
                    { row({ column({ c("checkBoxAdd", tr("Addition")), c("checkBoxSubtract", tr("Subtraction")) }),
                        column({ c("checkBoxMultiply", tr("Multiplication")), c("checkBoxDivide", tr("Division")) }) }) }),
              numberLineSizeGroup() }),
            inequalityNumbersRangeGroup(),
            column({ c("checkBoxAllowZero", tr("Allow zero")), c("checkBoxPositiveNumbersOnly", tr("Positive numbers only")),
                c("checkBoxAllowVariableRightSide", tr("Allow variable on right side")) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { radio(QStringLiteral("radioButtonComplexitySolve"), tr("Solve")),
                radio(QStringLiteral("radioButtonComplexitySolveAndGraph"), tr("Solve and graph")) }) });
}

// Subtraction alone is also the table's default, so this restores every default except the
// number-line size.
void MInequalitiesOneStepOptions::setEasyOptions() { inequalitiesOneStepPreset(fields, false, true, false, false); }

void MInequalitiesOneStepOptions::setMediumOptions() { inequalitiesOneStepPreset(fields, true, true, false, false); }

void MInequalitiesOneStepOptions::setHardOptions() { inequalitiesOneStepPreset(fields, true, true, true, true); }

// Only the controls are disabled; the stored size is kept. The generator uses the large length for
// questions that are only solved, whatever size is stored.
void MInequalitiesOneStepOptions::updateEnabling()
{
    // A solution that is only written has no number line to size.
    enableNodes({ QStringLiteral("radioButtonSmallHorizontal"), QStringLiteral("radioButtonLargeHorizontal") },
        fields.complexity != 0);
}
