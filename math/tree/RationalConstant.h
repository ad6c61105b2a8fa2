#pragma once

#include "math/numbers/MNumber.h"

class MExpression;

// The exact value of a rational number as a tree holds it: a leaf of an integer or a
// fraction, or a quotient of two such (1/2 as typed). False for anything else, a decimal
// included.
bool rationalConstant(const MExpression& e, MNumber& value);
