// Expressions broken into factors with their multiplicities, prime factorisations of
// integer leaves, and the smaller of two like exponent terms.
#include "math/tree/MExpression.h"
#include "math/rewrite/MExpressionRules.h"

#include <memory>

using namespace exprrules;

namespace {

// A sum's terms, or the node itself.
void factorsOfSum(const MExpression& e, MExpressionList& out)
{
    if (e.kind == MExpression::Sum)
        out.appendAll(e.children);
    else
        out.push(const_cast<MExpression*>(&e));
}

// Factors of a product are copied whole, except powers, which recurse: x^3*y comes out as x, x, x,
// y if the repeat cap allows it. A quotient yields only its numerator's factors and an Illegal
// node nothing. Each push is a fresh copy, so the results do not depend on the lifetime of e.
void appendFactors(MExpression& e, MExpressionList& out)
{
    switch (e.kind) {
    case MExpression::Illegal:
        return;
    case MExpression::Product:
        for (MExpression* f : e.children) {
            if (f->kind == MExpression::Power)
                appendFactors(*f, out);
            else
                out.push(new MExpression(*f));
        }
        return;
    case MExpression::Quotient:
        if (e.childCount() == 2)
            appendFactors(*e.childAt(0), out);
        return;
    case MExpression::Power: {
        int n = 0;
        // Only a positive whole exponent is written out; x^0, x^-2 or x^n falls through and is
        // kept as one power node.
        if (e.childCount() == 2 && e.childAt(1)->asInteger(n) && n > 0) {
            // A factor written n times stands n times; beyond the repeat cap it stays a power.
            if (n <= kMaxRepeatedFactors) {
                for (int i = 0; i < n; ++i)
                    out.push(new MExpression(*e.childAt(0)));
                return;
            }
        }
        out.push(new MExpression(e));
        return;
    }
    default:
        out.push(new MExpression(e));
        return;
    }
}

} // namespace

void MExpression::factorList(const MExpression& expression, MExpressionList& out)
{
    MExpression copy(expression);
    copy.factor(nullptr);
    appendFactors(copy, out);
}

// Changes this node: the expansion runs before kind and child count are read. The array must
// therefore have room for the children present after it; a node that is no product fills only
// out[0].
void MExpression::copyFactors(MExpression* out)
{
    expandIntegerPowers(nullptr);
    if (kind != Product) {
        out[0] = *this;
        return;
    }
    for (int i = 0; i < childCount(); ++i)
        out[i] = *childAt(i);
}

bool MExpression::numerator(MExpression& out) const
{
    if (kind != Quotient || childCount() != 2)
        return false;
    out = *childAt(0);
    return true;
}

bool MExpression::primeFactorization(MExpression& out, bool withPowers) const
{
    if (kind != Leaf || term.isImaginary())
        return false;
    const MNumber c = term.coefficient();
    if (c.kind != MNumber::Integer || !c.isReal())
        return false;
    term.primeFactorization(out, withPowers);
    return true;
}

bool MExpressionList::hasMatchingPowers(const MExpressionList& first, const MExpressionList& second)
{
    for (const MExpression* l : first) {
        if (l->kind != MExpression::Power || l->childCount() != 2)
            continue;
        for (const MExpression* m : second) {
            if (m->kind != MExpression::Power || m->childCount() != 2
                || !MExpression::isEqual(*l->childAt(0), *m->childAt(0)))
                continue;
            // smallerExponent rewrites both of its operands, so it gets copies and the lists stay
            // as they were. For exponents 2x and 3x the common term is 2x, which has a variable
            // and counts as a match; a shared plain number does not.
            MExpression e(*l->childAt(1)), f(*m->childAt(1)), common;
            if (e.smallerExponent(f, common) && common.hasVariables(false))
                return true;
        }
    }
    return false;
}

// Compares the terms of both exponents pair by pair and keeps the one with the smaller
// coefficient: 2x against 3x gives 2x. Both operands are left transformed, and when several pairs
// match, out holds the result of the last one.
bool MExpression::smallerExponent(MExpression& other, MExpression& out)
{
    transform(603, nullptr);
    other.transform(603, nullptr);
    MExpressionList mine, theirs;
    factorsOfSum(*this, mine);
    factorsOfSum(other, theirs);
    bool found = false;
    for (const MExpression* e : mine) {
        for (const MExpression* f : theirs) {
            if (!sameUpToCoefficients(*e, *f))
                continue;
            MExpression ev(*e), fv(*f);
            ev.keepNumericCoefficients();
            fv.keepNumericCoefficients();
            double a = 0, b = 0;
            if (!ev.evaluate(a, 0, 0) || !fv.evaluate(b, 0, 0))
                continue;
            out = a > b ? *f : *e;
            found = true;
        }
    }
    return found;
}
