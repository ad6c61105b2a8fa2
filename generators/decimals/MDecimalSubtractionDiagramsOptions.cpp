/*
 * Defines the four stored settings of decimal subtraction with diagrams and the texts of their
 * form. The shared base class builds the form, and this code supplies the table, the button names
 * and the wording.
 */
#include "generators/decimals/MDecimalSubtractionDiagramsOptions.h"

// The defaults are no regrouping, ones as highest place and hundredths as lowest, which makes
// three columns in the generator.
const MOptionTable<DecimalSubtractionDiagramsFields> kDecimalSubtractionDiagramsTable {
    {
        { "radioButtonNoRegroup", &DecimalSubtractionDiagramsFields::regroup, 0, 0, 4 },
        { "radioButtonHighestOnes", &DecimalSubtractionDiagramsFields::highestPlace, 0, 0, 3 },
        { "radioButtonLowestTenths", &DecimalSubtractionDiagramsFields::lowestPlace, 1, 0, 3 },
        { "radioButtonComplexityUseTheDiagram", &DecimalSubtractionDiagramsFields::complexity, 0, 0, 3 },
    },
    decimalDiagramRules<DecimalSubtractionDiagramsFields>,
};

MDecimalSubtractionDiagramsOptions::MDecimalSubtractionDiagramsOptions(QWidget* parent)
    : MDecimalDiagramsOptions(kDecimalSubtractionDiagramsTable, parent)
{
    // QT_TRANSLATE_NOOP only marks the texts for translation and leaves them in the source
    // language, which is why they can sit in a static array. Their order follows the complexity
    // codes 0 to 3.
    static const char* const complexity[4] = {
        QT_TRANSLATE_NOOP("MDecimalSubtractionDiagramsOptions",
            "Given a subtraction expression and a diagram, find the difference"),
        QT_TRANSLATE_NOOP("MDecimalSubtractionDiagramsOptions",
            "Given a subtraction expression, complete the diagram and find the difference"),
        QT_TRANSLATE_NOOP("MDecimalSubtractionDiagramsOptions",
            "Given a subtraction expression, draw a diagram and find the difference"),
        QT_TRANSLATE_NOOP("MDecimalSubtractionDiagramsOptions",
            "Given a diagram, write the subtraction expression and find the difference"),
    };
    // The five buttons follow the regroup codes 0 to 4, so the last one, 4, is the setting for
    // which the generator demands two borrows through a zero.
    buildDiagramsDialog("MDecimalSubtractionDiagramsOptions", "Decimal Subtraction with Diagrams", "Decomposing",
        { { "radioButtonNoRegroup", "None" }, { "radioButtonRegroupOnce", "One" },
            { "radioButtonRegroupTwiceC", "Two (show in one step)" },
            { "radioButtonRegroupTwiceE", "Two (show in two steps)" }, { "radioButtonRegroupTwiceLtoR", "Two (hard)" } },
        complexity);
}
