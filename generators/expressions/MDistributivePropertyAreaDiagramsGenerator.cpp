/*
 * Sets up the shared area-diagram base for questions with x: a kind code, a title and the flag
 * true.
 */
#include "generators/expressions/MDistributivePropertyAreaDiagramsGenerator.h"

ZV_IMPLEMENT_SERIAL(MDistributivePropertyAreaDiagramsGenerator, "CObject", 1)

MDistributivePropertyAreaDiagramsGenerator::MDistributivePropertyAreaDiagramsGenerator()
    : MAreaDiagramGenerator(kKindCode, "Distributive Property with Area Diagrams, Algebraic", true)
{
}
