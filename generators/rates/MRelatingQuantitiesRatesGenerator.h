#pragma once

#include "generators/rates/MProportionalEquationGenerator.h"
#include "generators/rates/MRelatingQuantitiesRatesOptions.h"

// A vehicle travels a distance in a time at a constant speed: the student writes the distance
// as a function of the time ("How far?") or the time as a function of the distance ("How
// long?") and uses the equation.
class MRelatingQuantitiesRatesGenerator : public MProportionalEquationGenerator<MRelatingQuantitiesRatesOptions>
{
    ZV_DECLARE_SERIAL(MRelatingQuantitiesRatesGenerator)

public:
    static constexpr qint32 kKindCode = 766;

    MRelatingQuantitiesRatesGenerator();

protected:
    // The distance is the quantity of a, the time that of b.
    bool makeProblemText(int scenario, const ProportionalAmounts& p, CString& text, ProportionalWords& words) override;
};
