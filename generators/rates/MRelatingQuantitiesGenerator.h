#pragma once

#include "generators/rates/MProportionalEquationGenerator.h"
#include "generators/rates/MRelatingQuantitiesOptions.h"

// Two paints mixed to a shade, or two ingredients of a recipe, in a fixed ratio: the student
// writes the second quantity as k times the first and uses the equation.
class MRelatingQuantitiesGenerator : public MProportionalEquationGenerator<MRelatingQuantitiesOptions>
{
    ZV_DECLARE_SERIAL(MRelatingQuantitiesGenerator)

public:
    static constexpr qint32 kKindCode = 765;

    MRelatingQuantitiesGenerator();

protected:
    bool makeProblemText(int scenario, const ProportionalAmounts& p, CString& text, ProportionalWords& words) override;

private:
    static void pickPaint(ProportionalWords& words, CString& shade);
    // False when no two ingredients with different letters came within the draw cap.
    static bool pickRecipe(bool firstIsMain, ProportionalWords& words, CString& bakedGood);
    // One ingredient of the baked good for the role and set: its words and letter.
    static void pickIngredient(int bakedGood, bool mainRole, bool setA, CString& singular, CString& plural,
        CString& letter);
};
