// Coefficients of logarithms moved into their arguments and logarithms of one base joined,
// so that log(2, x) + log(2, x - 2) = 3 holds a single logarithm the solver can isolate.
#include "math/tree/MExpression.h"

#include <algorithm>

bool MExpression::logarithmCoefficientToPower()
{
    if (kind != Sum)
        return combineLogarithms();
    // Joining the terms reports only merged pairs; a term whose coefficient moved into its
    // argument changes the sum as well.
    const bool movedCoefficient = std::any_of(children.begin(), children.end(), [](const MExpression* term) {
        return term->kind == Product
            && std::any_of(term->children.begin(), term->children.end(),
                [](const MExpression* f) { return f->kind == Log && f->childCount() == 2; });
    });
    const bool merged = combineLogarithms();
    if (!movedCoefficient && !merged)
        return false;
    // The node itself must read as changed, or a following simplify would take the sum as
    // already in canonical form.
    markChanged();
    return true;
}
