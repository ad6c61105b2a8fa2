/*
 * Holds the settings of the hanger diagram topic and the form on which they are chosen. Three
 * numbers, for operation, variables and complexity, are tied to groups of radio buttons by a
 * table, and a rule function changes combinations that make no sense. The form fills the groups,
 * offers three presets and greys out buttons the current complexity does not allow, so the rules
 * and the enabling must be changed together.
 */
#include "generators/equations-inequalities/MInequalitiesHangerDiagramsOptions.h"

namespace {

// Which shape weighs more is a question about two shapes; a solved inequality needs one
// variable with something done to it; a balanced hanger of two lone shapes tells nothing.
void ineqHangerRules(InequalitiesHangerDiagramsFields& f)
{
    // Complexity leads and the other two fields give way. Complexity 2 with None and two
    // variables, for example, becomes addition with one variable on the left, while one variable
    // on any side is kept. Complexities 1 and 3 accept every combination.
    switch (f.complexity) {
    case 0:
        f.numberOfVariables = 2;
        break;
    case 2:
    case 4:
        if (f.operation == 0)
            f.operation = 1;
        if (f.numberOfVariables == 2)
            f.numberOfVariables = 0;
        break;
    case 5:
        if (f.operation == 0)
            f.operation = 1;
        f.numberOfVariables = 2;
        break;
    default:
        break;
    }
}

} // namespace

// Each row names the first button of its group, and its last number is the highest value: 3 for
// four operations, 2 for three variable choices, 5 for six complexities.
const MOptionTable<InequalitiesHangerDiagramsFields> kInequalitiesHangerDiagramsTable {
    {
        { "radioButtonOperationNone", &InequalitiesHangerDiagramsFields::operation, 0, 0, 3 },
        { "radioButtonVariablesOneOnLeft", &InequalitiesHangerDiagramsFields::numberOfVariables, 2, 0, 2 },
        { "radioButtonEasyWhichWeighsMore", &InequalitiesHangerDiagramsFields::complexity, 0, 0, 5 },
    },
    ineqHangerRules
};

MInequalitiesHangerDiagramsOptions::MInequalitiesHangerDiagramsOptions(QWidget* parent)
    : MTopicOptions(kInequalitiesHangerDiagramsTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    // The order of the buttons in a group gives the stored values, which the generator tests as
    // plain numbers, so a new button belongs at the end of its group. The button names are also
    // used by the table and by updateEnabling.
    buildTopic(QStringLiteral("MInequalitiesHangerDiagramsOptions"), tr("Inequalities with Hanger Diagrams"),
        QSize(972, 550),
        { row({ group(QStringLiteral("groupBox"), tr("Operation"),
                    { r("radioButtonOperationNone", tr("None")), r("radioButtonOperationAddition", tr("Addition")),
                        r("radioButtonOperationMultiplication", tr("Multiplication")),
                        r("radioButtonOperationEither", tr("Addition or multiplication")) }),
            group(QStringLiteral("groupBox_2"), tr("Number of variables"),
                { r("radioButtonVariablesOneOnLeft", tr("One (always on left)")),
                    r("radioButtonVariablesOneAnySide", tr("One (any side)")), r("radioButtonVariablesTwo", tr("Two")),
                    fixedSpace(20, 10) }) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { r("radioButtonEasyWhichWeighsMore",
                  tr("Given an unbalanced hanger diagram, determine which shape weighs more")),
                r("radioButtonGivenHangerDiagramFindInequality", tr("Given an unbalanced hanger diagram, write an inequality")),
                r("radioButtonGivenHangerDiagramFindInequalitySimplify",
                    tr("Given an unbalanced hanger diagram, write an inequality and solve")),
                r("radioButtonComplexityGivenInequalityDrawHangerDiagram", tr("Given an inequality, draw a hanger diagram")),
                r("radioButtonComplexityGivenInequalityDrawHangerDiagramSolve",
                    tr("Given an inequality, draw a hanger diagram and solve")),
                r("radioButtonGivenBalancedWhichWeighsMore",
                    tr("Given a balanced hanger diagram, determine which shape weighs more")) }) });
}

void MInequalitiesHangerDiagramsOptions::setEasyOptions()
{
    // Lone shapes, one on each side; the rules leave this combination as it is.
    fields.operation = 0;
    fields.numberOfVariables = 2;
    fields.complexity = 0;
}

void MInequalitiesHangerDiagramsOptions::setMediumOptions()
{
    fields.operation = 3;
    fields.numberOfVariables = 2;
    fields.complexity = 0;
}

void MInequalitiesHangerDiagramsOptions::setHardOptions()
{
    // One variable, always on the left, with either operation, to be written as an inequality and
    // solved.
    fields.operation = 3;
    fields.numberOfVariables = 0;
    fields.complexity = 2;
}

void MInequalitiesHangerDiagramsOptions::updateEnabling()
{
    // The rules have already chosen the one value a disabled radio group may hold; the
    // operations other than None are always offered.
    const int c = fields.complexity;
    const bool anyVariables = c == 1 || c == 3;
    // None is offered for complexities 0, 1 and 3, the ones for which the rules do not replace it
    // with addition.
    enableNodes({ QStringLiteral("radioButtonOperationNone") }, c <= 1 || c == 3);
    enableNodes({ QStringLiteral("radioButtonVariablesOneOnLeft"), QStringLiteral("radioButtonVariablesOneAnySide") },
        anyVariables || c == 2 || c == 4);
    // Two variables are a free choice only for 1 and 3: complexities 0 and 5 force them, 2 and 4
    // rule them out.
    enableNodes({ QStringLiteral("radioButtonVariablesTwo") }, anyVariables);
}
