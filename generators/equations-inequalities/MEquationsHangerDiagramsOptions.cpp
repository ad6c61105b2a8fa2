/*
 * Defines the settings of the hanger-diagram topic and the dialog that edits them. The table ties
 * each field to a control by object name, the constructor creates controls under those same names,
 * and the presets write straight into the fields. A rule function attached to the table and
 * updateEnabling both keep the value question away from a lone variable.
 */
#include "generators/equations-inequalities/MEquationsHangerDiagramsOptions.h"

namespace {

// A lone variable has nothing to undo, so there is no value to find beyond what the
// hanger already shows.
void eqHangerRules(EquationsHangerDiagramsFields& f)
{
    // Clears the flag even if the box was ticked earlier, so the generator adds no value lines to
    // a question such as x = 5.
    if (f.operation == 0)
        f.alsoFindUnknown = 0;
}

} // namespace

// A radio row names the first button of its group, and its last two numbers bound the field, as 0
// to 4 for the five number types. The buttons stand in the order of the field's values, so moving
// one changes what a stored value means.
const MOptionTable<EquationsHangerDiagramsFields> kEquationsHangerDiagramsTable {
    {
        { "radioButtonOperationNone", &EquationsHangerDiagramsFields::operation, 3, 0, 3 },
        { "radioButtonNumberTypeWholeNumberOnes", &EquationsHangerDiagramsFields::numberType, 0, 0, 4 },
        { "radioButtonWordingValue", &EquationsHangerDiagramsFields::unknownWording, 0, 0, 1 },
        boolOption("checkBoxVariablesAlwaysOnLeftSide", &EquationsHangerDiagramsFields::variablesAlwaysOnLeft, true),
        boolOption("checkBoxAlsoFindUnknown", &EquationsHangerDiagramsFields::alsoFindUnknown, false),
        { "radioButtonGivenHangerDiagramFindEquation", &EquationsHangerDiagramsFields::complexity, 0, 0, 1 },
    },
    eqHangerRules
};

MEquationsHangerDiagramsOptions::MEquationsHangerDiagramsOptions(QWidget* parent)
    : MTopicOptions(kEquationsHangerDiagramsTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    // The object names here have to match those in the table and in updateEnabling, which find the
    // controls by name.
    buildTopic(QStringLiteral("MEquationsHangerDiagramsOptions"), tr("Equations with Hanger Diagrams"), QSize(972, 588),
        { row({ group(QStringLiteral("groupBox"), tr("Operation on variable"),
                    { r("radioButtonOperationNone", tr("None")), r("radioButtonOperationAddition", tr("Addition")),
                        r("radioButtonOperationMultiplication", tr("Multiplication")),
                        r("radioButtonOperationEither", tr("Addition or multiplication")) }),
              group(QStringLiteral("groupBox_2"), tr("Number type"),
                  { r("radioButtonNumberTypeWholeNumberOnes", tr("Whole number (one block = 1)")),
                      r("radioButtonNumberTypeWholeNumberBig", tr("Whole number")),
                      r("radioButtonNumberTypeMixedFraction", tr("Mixed number")),
                      r("radioButtonNumberTypeImproperFraction", tr("Improper fraction")),
                      r("radioButtonNumberTypeDecimal", tr("Decimal")) }) }),
            row({ group(QStringLiteral("groupBox_3"), tr("Unknown value wording"),
                      { r("radioButtonWordingValue", tr("Value")), r("radioButtonWordingWeights", tr("Weight/mass")) }),
                check(QStringLiteral("checkBoxVariablesAlwaysOnLeftSide"), tr("Variables always on left side")) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { r("radioButtonGivenHangerDiagramFindEquation", tr("Given a hanger diagram, write an equation")),
                r("radioButtonComplexityGivenEquationDrawHangerDiagram", tr("Given an equation, draw a hanger diagram")),
                check(QStringLiteral("checkBoxAlsoFindUnknown"), tr("Also find the unknown value")) }) });
}

// unknownWording is left alone, here and in the two presets built on this one, so the user's
// wording survives.
void MEquationsHangerDiagramsOptions::setEasyOptions()
{
    fields.operation = 3;
    fields.numberType = 0;
    fields.variablesAlwaysOnLeft = 1;
    fields.alsoFindUnknown = 0;
    fields.complexity = 0;
}

void MEquationsHangerDiagramsOptions::setMediumOptions()
{
    setEasyOptions();
    fields.alsoFindUnknown = 1;
}

// Builds on medium, which builds on easy, so a change to either carries through to here.
void MEquationsHangerDiagramsOptions::setHardOptions()
{
    setMediumOptions();
    fields.numberType = 1;
    fields.variablesAlwaysOnLeft = 0;
}

void MEquationsHangerDiagramsOptions::updateEnabling()
{
    // Mirrors eqHangerRules: the box can't be ticked in the one case where the rule would clear
    // it.
    enableNodes({ QStringLiteral("checkBoxAlsoFindUnknown") }, fields.operation != 0);
    // The wording only says how the value is asked for; it keeps its choice while unused.
    enableNodes({ QStringLiteral("radioButtonWordingValue"), QStringLiteral("radioButtonWordingWeights") },
        fields.alsoFindUnknown != 0);
}
