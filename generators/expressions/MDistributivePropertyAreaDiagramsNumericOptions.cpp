/*
 * Reuses the algebraic dialog whole through its protected constructor, giving it another class
 * name and title.
 */
#include "generators/expressions/MDistributivePropertyAreaDiagramsNumericOptions.h"

MDistributivePropertyAreaDiagramsNumericOptions::MDistributivePropertyAreaDiagramsNumericOptions(QWidget* parent)
    : MDistributivePropertyAreaDiagramsOptions(QStringLiteral("MDistributivePropertyAreaDiagramsNumericOptions"),
          tr("Distributive Property with Area Diagrams, Numeric"), parent)
{
}
