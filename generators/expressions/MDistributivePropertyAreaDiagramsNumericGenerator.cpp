/*
 * Sets up the shared area-diagram base for questions with numbers only, passing false where the
 * algebraic topic passes true.
 */
#include "generators/expressions/MDistributivePropertyAreaDiagramsNumericGenerator.h"

ZV_IMPLEMENT_SERIAL(MDistributivePropertyAreaDiagramsNumericGenerator, "CObject", 1)

MDistributivePropertyAreaDiagramsNumericGenerator::MDistributivePropertyAreaDiagramsNumericGenerator()
    : MAreaDiagramGenerator(kKindCode, "Distributive Property with Area Diagrams, Numeric", false)
{
}
