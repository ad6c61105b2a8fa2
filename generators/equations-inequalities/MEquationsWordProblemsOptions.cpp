/*
 * Builds the settings dialog of the equation word problems from a table of three radio groups and
 * fills its three presets. The table sets each field beside the first button of its group, and the
 * groups list their buttons in the order of the field's codes, so a new choice has to be fitted
 * into the table, the group and the codes together. The presets write to the same fields, and the
 * harder two start from the easy one.
 */
#include "generators/equations-inequalities/MEquationsWordProblemsOptions.h"

// Every combination is allowed: the generator chooses the stories that fit it, so the table
// has no rules and the dialog never disables a control.
const MOptionTable<EquationsWordProblemsFields> kEquationsWordProblemsTable {
    { "radioButtonEquationAddSubtract", &EquationsWordProblemsFields::equationType, 0, 0, 2 },
    { "radioButtonWholeNumber", &EquationsWordProblemsFields::numberType, 0, 0, 3 },
    { "radioButtonComplexityWriteAndSolve", &EquationsWordProblemsFields::complexity, 0, 0, 1 },
};

MEquationsWordProblemsOptions::MEquationsWordProblemsOptions(QWidget* parent)
    : MTopicOptions(kEquationsWordProblemsTable, parent)
{
    using namespace zvform;
    // The table refers to buttons by these names, so renaming radioButtonWholeNumber here needs
    // the same change there.
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    buildTopic(QStringLiteral("MEquationsWordProblemsOptions"), tr("Equations Word Problems"), QSize(972, 472),
        { row({ column({ group(QStringLiteral("groupBox"), tr("Equations"),
                             { r("radioButtonEquationAddSubtract", tr("Addition / subtraction")),
                                 r("radioButtonEquationMultiplyDivide", tr("Multiplication / division")),
                                 r("radioButtonEquationEither", tr("Either")) }),
                    stretch() }),
            group(QStringLiteral("groupBox_3"), tr("Number type"),
                { r("radioButtonWholeNumber", tr("Whole number")), r("radioButtonMixedFraction", tr("Mixed number")),
                    r("radioButtonImproperFraction", tr("Improper fraction")),
                    r("radioButtonDecimal", tr("Decimal")) }) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { r("radioButtonComplexityWriteAndSolve", tr("Write an equation and solve")),
                r("radioButtonComplexitySolve", tr("Solve")) }) });
}

// Every field is written, so the other two presets can start here and change a single field,
// whatever was chosen before.
void MEquationsWordProblemsOptions::setEasyOptions()
{
    fields.equationType = 0;
    fields.numberType = 0;
    fields.complexity = 0;
}

// Mixed fractions are the one preset with fractions.
void MEquationsWordProblemsOptions::setMediumOptions()
{
    setEasyOptions();
    fields.numberType = 1;
}

// Only the operation changes: the numbers stay whole and the student still writes the equation.
void MEquationsWordProblemsOptions::setHardOptions()
{
    setEasyOptions();
    fields.equationType = 1;
}
