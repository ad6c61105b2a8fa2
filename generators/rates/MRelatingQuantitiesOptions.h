/*
 * Gives the shared proportional-equation dialog a concrete, constructible class for one topic and
 * makes its option table available.
 */
#pragma once

#include "generators/rates/MProportionalEquationOptions.h"

// Paint ("Paint") and recipe ("Recipes") problems.
extern const MOptionTable<ProportionalEquationFields> kRelatingQuantitiesTable;

class MRelatingQuantitiesOptions : public MProportionalEquationOptions
{
    Q_OBJECT
public:
    explicit MRelatingQuantitiesOptions(QWidget* parent = nullptr);
};
