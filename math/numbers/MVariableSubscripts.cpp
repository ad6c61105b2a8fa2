// Expression nodes of one variable that carries a subscript object.

#include "math/tree/MExpression.h"

// A constructor must see every embedded type the node owns, to release them if it throws.
#include "math/objects/MEvaluation.h"
#include "math/objects/MExpVector.h"
#include "math/objects/MIntegral.h"
#include "math/objects/MMathObject.h"
#include "math/objects/MMatrix.h"
#include "math/objects/MSummation.h"
#include "math/numbers/MVariableFactor.h"
#include "math/objects/MVectorVar.h"

MExpression::MExpression(int symbol, const MExpression* subscript, int exponent)
    : term(MNumber::one(), MVariableFactor(symbol, exponent, subscript ? new MMathObject(*subscript) : nullptr))
{
    normalFormState = NotNormalized;
}
