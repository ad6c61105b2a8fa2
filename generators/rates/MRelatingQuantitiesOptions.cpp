/*
 * Supplies the paint and recipe names and texts to the shared dialog.
 */
#include "generators/rates/MRelatingQuantitiesOptions.h"

const MOptionTable<ProportionalEquationFields> kRelatingQuantitiesTable
    = proportionalEquationTable("checkBoxScenarioPaint", "checkBoxScenarioRecipes");

// The class name given first is the context under which the base class looks the texts up, so it
// must match the one in the translation marks. The box names must match the table's.
MRelatingQuantitiesOptions::MRelatingQuantitiesOptions(QWidget* parent)
    : MProportionalEquationOptions(kRelatingQuantitiesTable,
          { "MRelatingQuantitiesOptions",
              QT_TRANSLATE_NOOP("MRelatingQuantitiesOptions", "Equivalent Ratio Equations"), "checkBoxScenarioPaint",
              QT_TRANSLATE_NOOP("MRelatingQuantitiesOptions", "Paint"), "checkBoxScenarioRecipes",
              QT_TRANSLATE_NOOP("MRelatingQuantitiesOptions", "Recipes"),
              QT_TRANSLATE_NOOP("MRelatingQuantitiesOptions", "Find equation, complete the table, and plot") },
          parent)
{
}
