/*
 * Declares the option table and form for constant rate problems, both built on the shared
 * proportional-equation settings.
 */
#pragma once

#include "generators/rates/MProportionalEquationOptions.h"

// "How far?" and "How long?" problems.
extern const MOptionTable<ProportionalEquationFields> kRelatingQuantitiesRatesTable;

class MRelatingQuantitiesRatesOptions : public MProportionalEquationOptions
{
    Q_OBJECT
public:
    explicit MRelatingQuantitiesRatesOptions(QWidget* parent = nullptr);
};
