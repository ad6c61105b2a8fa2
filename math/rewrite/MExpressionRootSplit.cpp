// Taking perfect powers out of roots. The expanded and the factored form share one
// extraction; they differ only in the normal form that finishes the parts.
#include "core/util/IntegerUtils.h"
#include "math/tree/MExpression.h"
#include "math/rewrite/MExpressionRules.h"
#include "math/tree/MTransformOptions.h"

#include <memory>
#include <utility>

using namespace exprrules;

namespace {

bool isBinary(const MExpression& e, int kind)
{
    return e.kind == kind && e.childCount() == 2;
}

// base^k, with k = 1 giving the base itself.
MExpression powerOf(const MExpression& base, int k)
{
    if (k == 1)
        return base;
    MExpression power;
    MExpression::makePower(base, power, MExpression(k));
    return power;
}

// Multiplies a part into a collected product, skipping unit parts so that a radicand
// without perfect powers leaves the leaf 1 and not a product of ones.
void collect(MExpression& product, const MExpression& part)
{
    if (isUnitLeaf(part))
        return;
    if (isUnitLeaf(product))
        product = part;
    else
        product.appendFactor(part);
}

} // namespace

void MExpression::splitForRoot(
    const MExpression& factor, int n, MExpression& outside, MExpression& inside, MTransformOptions* options)
{
    int e = 0;
    if (n >= 1 && factor.kind == Leaf) {
        factor.term.splitRoot(n, outside, inside, options);
        return;
    }
    // A negative exponent stays inside whole: dividing it would give a zero quotient and
    // a negative remainder, and both parts would read as 1, losing the factor.
    if (n < 1 || !isBinary(factor, Power) || !factor.childAt(1)->asInteger(e) || e <= 0) {
        outside = one();
        inside = factor;
        return;
    }
    const MExpression& base = *factor.childAt(0);
    const int q = e / n;
    const int r = e % n;
    outside = q > 0 ? powerOf(base, q) : one();
    // An odd power taken out of an even root keeps the sign of the root, which is never negative.
    if (q > 0 && n % 2 == 0 && q % 2 != 0 && (!options || options->absOnEvenRoots)) {
        MExpression wrapped;
        makeAbs(wrapped, outside);
        outside = std::move(wrapped);
    }
    inside = r > 0 ? powerOf(base, r) : one();
}

void MExpression::splitRadicand(
    const MExpression& radicand, int n, MExpression& out, MExpression& in, MTransformOptions* options)
{
    if (radicand.kind != Product) {
        splitForRoot(radicand, n, out, in, options);
        return;
    }
    out = one();
    in = one();
    for (const MExpression* f : radicand.children) {
        MExpression outside, inside;
        splitForRoot(*f, n, outside, inside, options);
        collect(out, outside);
        collect(in, inside);
    }
}

bool MExpression::extractRootFactors(int pass, MTransformOptions* options)
{
    int n = 0;
    // Other indices (symbols, fractions, negative or below 2) are left unextracted: taking
    // "order 1" out of them would change the value.
    if (!isBinary(*this, Root) || !childAt(0)->asInteger(n) || n < 2)
        return false;
    MExpression* radicand = childAt(1);
    radicand->transform(601, options);
    if (radicand->kind == Illegal) {
        clear();
        return true;
    }
    if (radicand->kind == Leaf && !radicand->term.hasRootFactor(n))
        return false;
    MExpression out, in;
    splitRadicand(*radicand, n, out, in, options);
    if (isEqual(out, one()))
        return false;
    if (pass == kFactoredPass) {
        out.factor(options);
        in.factor(options);
    } else {
        out.simplify(options);
        in.simplify(options);
    }
    auto root = std::make_unique<MExpression>();
    makeRoot(*root, *childAt(0), in);
    root->tidyRoot(options);
    MExpression product(Product, new MExpression(std::move(out)), root.release());
    moveFrom(product);
    markChanged();
    // The expanded form only tidies the product (2i·1 becomes 2i) and does not multiply a
    // sum taken out into the root: (x + 1)·root(2, x + 1) stays as it reads. The factored
    // form brings it into the order and shape of any factored product.
    if (pass == kFactoredPass)
        factorProduct(options);
    else
        basicTidy();
    return true;
}

bool MExpression::splitRootOfQuotient()
{
    if (!isBinary(*this, Root))
        return false;
    bool changed = false;
    for (MExpression* c : children)
        changed = c->fractionNumbersToQuotients() || changed;
    if (changed)
        invalidateLayout();
    if (!isBinary(*childAt(1), Quotient))
        return false;
    // Split so that the denominator's root can be rationalised like any other.
    MExpression top, bottom, quotient;
    makeRoot(top, *childAt(0), *childAt(1)->childAt(0));
    makeRoot(bottom, *childAt(0), *childAt(1)->childAt(1));
    makeQuotient(top, quotient, bottom);
    moveFrom(quotient);
    markChanged();
    return true;
}

bool MExpression::simplifyPowerOfRoot(int pass, MTransformOptions* options)
{
    if (!isBinary(*this, Power) || !isBinary(*childAt(0), Root))
        return false;
    MExpression* root = childAt(0);
    int m = 0;
    int n = 0;
    if (!childAt(1)->asInteger(m) || !root->childAt(0)->asInteger(n) || m == 0 || n < 2)
        return false;
    const int g = gcd(m, n);
    if (g == 1)
        return false;
    *childAt(1) = MExpression(m / g);
    *root->childAt(0) = MExpression(n / g);
    root->markChanged();
    markChanged();
    if (pass == kFactoredPass)
        factor(options);
    else if (pass == kSimplifyPass)
        simplify(options);
    return true;
}
