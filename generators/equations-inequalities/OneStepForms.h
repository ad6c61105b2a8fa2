#pragma once

#include "math/tree/MExpression.h"

// The one-step forms that the solutions-to-equations and solutions-to-inequalities topics
// share: two small numbers a and b of a number type, and the sides of a relation in one
// variable built from them with at most one operation.

// Number types: 0 whole numbers, 1 mixed fractions, 2 improper fractions, 3 decimals.
enum OneStepNumberType : int
{
    OneStepWholeNumbers = 0,
    OneStepMixedFractions = 1,
    OneStepImproperFractions = 2,
    OneStepDecimals = 3
};

bool isOneStepFractionType(int numberType);

// The factored simplification (mode 601) of a copy: one reduced number.
MExpression oneStepTidied(MExpression e);

// The two sides of a form and the value of the variable at which they are equal. Forms, with
// v the variable and [..] one tidied number: 0 a + b | v; 1 a + v | [a + b]; 2 v + b | [a + b];
// 3 [a + b] - v | a; 4 v - b | a; 5 [a + b] - b | v; 6 a·b | v; 7 a·v | [a·b];
// 8 [a·b] ÷ a | v; 9 v ÷ a | b; 10 a | v.
struct OneStepSides
{
    MExpression left;
    MExpression right;
    MExpression solution;
};
OneStepSides buildOneStepForm(int form, int numberType, const MExpression& a, const MExpression& b, char letter);

// Two numbers of the type: whole numbers 2 to 9; fractions of numerators and denominators 2 to
// 9 that are not whole (over one denominator with sameDenominator, so a sum needs no common
// one); decimals u.t of two digits 1 to 9. False when the draw cap is reached.
bool drawOneStepNumbers(int numberType, bool sameDenominator, MExpression& a, MExpression& b);

// A positive value other than s near it: for a fraction a numerator (at least 2) 1 to
// fractionReach away over the same denominator, else s moved by 1 to wholeReach. False when
// the cap is reached.
bool nearbyPositiveValue(const MExpression& s, bool fractionType, int fractionReach, int wholeReach, MExpression& out);
