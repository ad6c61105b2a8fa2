// Expression nodes of one variable that carries a subscript object.

#include "math/MExpression.h"

// A constructor must see every embedded type the node owns, to release them if it throws.
#include "math/MEvaluation.h"
#include "math/MExpVector.h"
#include "math/MIntegral.h"
#include "math/MMathObject.h"
#include "math/MMatrix.h"
#include "math/MSummation.h"
#include "math/MVariableFactor.h"
#include "math/MVectorVar.h"

MExpression::MExpression(int symbol, const MExpression* subscript, int exponent)
    : term(MNumber::one(), MVariableFactor(symbol, exponent, subscript ? new MMathObject(*subscript) : nullptr))
{
    normalFormState = NotNormalized;
}
