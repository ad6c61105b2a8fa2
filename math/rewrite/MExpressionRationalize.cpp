// Clearing radicals from denominators, and the factored form of the embedded objects that
// sit in expression nodes.
#include "math/objects/MExpVector.h"
#include "math/tree/MExpression.h"
#include "math/rewrite/MExpressionRules.h"
#include "math/objects/MMatrix.h"
#include "math/tree/MTransformOptions.h"

using namespace exprrules;

namespace {

// A root of a power b^k in a denominator that cannot be cleared, where the power is the
// longer part of the n-th power it falls short of, goes back to the power b^(k/n): written out
// under the root its radicand stands at a degree past what its small form, the completion
// b^(n-k) over b, would need (1/root(40, (x-2)^39) against root(40, x-2)/abs(x-2)).
void keepRootsOfPowersAsPowers(MExpression& e)
{
    int n = 0, k = 0;
    MExpression base;
    if (e.kind == MExpression::Root && e.childCount() == 2 && e.childAt(0)->asInteger(n)
        && radicandAsPower(*e.childAt(1), n, base, k) && 2 * k > n) {
        MExpression exponent(MExpression::Quotient, new MExpression(k), new MExpression(n));
        MExpression power;
        MExpression::makePower(base, power, exponent);
        power.setNormalFormState(MExpression::Expanded, false);
        e.moveFrom(power);
        return;
    }
    for (MExpression* c : e.children)
        keepRootsOfPowersAsPowers(*c);
}

} // namespace

void MExpression::rationalizeQuotient(int pass, MTransformOptions* options)
{
    if (kind != Quotient || childCount() != 2)
        return;
    if (options && !options->rationalizeDenominators)
        return;
    if (childAt(1)->isRational(true))
        return;
    MExpression multiplier;
    if (!rationalizingFactor(*childAt(1), multiplier, options))
        return;
    MExpression original(*this);
    if (options && options->keepQuotientFactors) {
        // Quotient-keeping modes must not see the roots expanded away again by the
        // canonical form, so the factor travels as fractional powers.
        multiplier.removeAbs();
        multiplier.rootsToFractionalPowers();
        multiplier.transform(600, options);
        for (int i = 0; i < 2; ++i) {
            childAt(i)->appendFactor(multiplier);
            childAt(i)->transform(600, options);
        }
    } else {
        for (int i = 0; i < 2; ++i) {
            childAt(i)->appendFactor(multiplier);
            childAt(i)->simplify(options);
        }
    }
    // Some denominators keep a radical after the multiplication (a factor 1 + root(3, 2) has
    // no conjugate that clears it); the quotient then keeps its radical denominator rather
    // than turning a valid value illegal.
    if (childAt(0)->kind == Illegal || childAt(1)->kind == Illegal || !childAt(1)->isRational(true)) {
        moveFrom(original);
        keepRootsOfPowersAsPowers(*childAt(1));
        return;
    }
    markChanged();
    if (pass == kFactoredPass)
        factor(options);
    else
        simplify(options);
}

void MExpression::factorEmbedded(MTransformOptions* options)
{
    switch (kind) {
    case Matrix:
        if (matrix())
            matrix()->transform(601);
        break;
    case Vector2D:
    case Vector3D:
        if (MExpVectorBase* v = vectorObject())
            v->components().transform(601);
        break;
    case Norm:
        if (childCount() == 1 && childAt(0)->vectorObject()) {
            MExpression length = childAt(0)->vectorObject()->magnitude();
            moveFrom(length);
            factor(options);
        } else {
            factorChildren(options);
        }
        break;
    default:
        break;
    }
}
