/*
 * Defines the settings table and dialog for decimal addition shown with block diagrams. The
 * table's control names and value order must match the buttons the dialog builds, because a
 * button's position is the value stored.
 */
#include "generators/decimals/MDecimalAdditionDiagramsOptions.h"

// The two place scales are offset by one: highest 0 is ones, but lowest 0 is tenths. The defaults
// 0 and 1 thus give 1 - 0 + 2 = 3 digits, down to hundredths.
const MOptionTable<DecimalAdditionDiagramsFields> kDecimalAdditionDiagramsTable {
    {
        { "radioButtonNoRegroup", &DecimalAdditionDiagramsFields::regroupings, 0, 0, 2 },
        { "radioButtonHighestOnes", &DecimalAdditionDiagramsFields::highestPlace, 0, 0, 3 },
        { "radioButtonLowestTenths", &DecimalAdditionDiagramsFields::lowestPlace, 1, 0, 3 },
        { "radioButtonComplexityUseTheDiagram", &DecimalAdditionDiagramsFields::complexity, 0, 0, 3 },
    },
    decimalDiagramRules<DecimalAdditionDiagramsFields>,
};

MDecimalAdditionDiagramsOptions::MDecimalAdditionDiagramsOptions(QWidget* parent)
    : MDecimalDiagramsOptions(kDecimalAdditionDiagramsTable, parent)
{
    // QT_TRANSLATE_NOOP only marks these texts for translation, so its context must equal the one
    // passed to buildDiagramsDialog. Their order follows the complexity values 0 to 3.
    static const char* const complexity[4] = {
        QT_TRANSLATE_NOOP("MDecimalAdditionDiagramsOptions", "Given an addition expression and a diagram, find the sum"),
        QT_TRANSLATE_NOOP("MDecimalAdditionDiagramsOptions",
            "Given an addition expression, complete the diagram and find the sum"),
        QT_TRANSLATE_NOOP("MDecimalAdditionDiagramsOptions", "Given an addition expression, draw a diagram and find the sum"),
        QT_TRANSLATE_NOOP("MDecimalAdditionDiagramsOptions", "Given a diagram, write the addition expression and find the sum"),
    };
    // The button order makes the stored value the exact number of carries the generator demands.
    buildDiagramsDialog("MDecimalAdditionDiagramsOptions", "Decimal Addition with Diagrams", "Regrouping",
        { { "radioButtonNoRegroup", "None" }, { "radioButtonRegroupOnce", "One" }, { "radioButtonRegroupTwice", "Two" } },
        complexity);
}
