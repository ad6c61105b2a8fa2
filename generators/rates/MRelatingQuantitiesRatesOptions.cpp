/*
 * Binds the shared proportional-equation table and form to the "How far?" and "How long?" check
 * boxes, whose names must agree in both places.
 */
#include "generators/rates/MRelatingQuantitiesRatesOptions.h"

const MOptionTable<ProportionalEquationFields> kRelatingQuantitiesRatesTable
    = proportionalEquationTable("checkBoxScenarioHowFar", "checkBoxScenarioHowLong");

// QT_TRANSLATE_NOOP only marks a string for translation and yields it unchanged, so the context
// has to stay this class's name.
MRelatingQuantitiesRatesOptions::MRelatingQuantitiesRatesOptions(QWidget* parent)
    : MProportionalEquationOptions(kRelatingQuantitiesRatesTable,
          { "MRelatingQuantitiesRatesOptions",
              QT_TRANSLATE_NOOP("MRelatingQuantitiesRatesOptions", "Constant Rate Equations"), "checkBoxScenarioHowFar",
              QT_TRANSLATE_NOOP("MRelatingQuantitiesRatesOptions", "How far?"), "checkBoxScenarioHowLong",
              QT_TRANSLATE_NOOP("MRelatingQuantitiesRatesOptions", "How long?"),
              QT_TRANSLATE_NOOP("MRelatingQuantitiesRatesOptions", "Find equation, complete the table and plot") },
          parent)
{
}
