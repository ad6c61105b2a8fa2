// Expansion and rewriting steps that the transform passes lean on: factor lists of a
// quotient, coefficient stripping, folding a leading -1, and the rationalising factor.
#include "math/tree/MExpression.h"
#include "math/objects/MExpVector.h"
#include "math/tree/MExpressionKinds.h"
#include "math/objects/MIntegral.h"
#include "math/objects/MMatrix.h"
#include "math/rewrite/MExpressionRules.h"
#include "math/numbers/RootIndexLimit.h"
#include "math/tree/MTransformOptions.h"
#include "math/objects/MVectorVar.h"

#include <memory>

using namespace exprrules;

void MExpression::splitQuotientFactors(MExpressionList& numerators, MExpressionList& denominators)
{
    if (kind != Quotient || childCount() != 2)
        return;
    MExpression* sides[2] = { childAt(0), childAt(1) };
    MExpressionList* lists[2] = { &numerators, &denominators };
    children.clear();
    for (int i = 0; i < 2; ++i) {
        MExpression* side = sides[i];
        if (side->kind == Product) {
            lists[i]->appendAll(side->children);
            side->children.clear();
            delete side;
        } else {
            lists[i]->push(side);
        }
    }
    markChanged();
}

// Leaves reached through products and quotients get the coefficient 1 (i for an imaginary
// one), so that multiples of one shape compare equal.
void MExpression::stripCoefficients()
{
    if (kind == Leaf) {
        const bool imaginary = term.isImaginary();
        term.setCoefficient(imaginary ? MNumber(1, 1) : MNumber(1));
        markChanged();
        return;
    }
    if (kind == Product || kind == Quotient) {
        for (MExpression* c : children)
            c->stripCoefficients();
        markChanged();
    }
}

bool MExpression::foldNegativeFactors()
{
    if (kind == Leaf)
        return false;
    if (exprkind::isEmbedded(kind))
        return foldEmbeddedNegativeFactors();
    bool changed = false;
    for (MExpression* c : children)
        changed = c->foldNegativeFactors() || changed;
    if (kind != Product || childCount() < 2)
        return changed;
    const MExpression* first = childAt(0);
    if (first->kind != Leaf || !first->term.equalsInteger(-1))
        return changed;
    MExpression* lead = childAt(1);
    while (lead->kind == Product || lead->kind == Quotient) {
        if (lead->childCount() == 0)
            return changed;
        lead = lead->childAt(0);
    }
    if (lead->kind != Leaf || !(lead->term.coefficient() < MNumber::zero()))
        return changed;
    lead->term.negate();
    lead->markChanged();
    delete childAt(0);
    children.removeAt(0);
    for (MExpression* c = childAt(0); c->kind == Product || c->kind == Quotient; c = c->childAt(0))
        c->markChanged();
    markChanged();
    return true;
}

// Embedded objects keep their expressions out of the child list, so the fold reaches them
// through the object; a summation or evaluation bar is left as it stands.
bool MExpression::foldEmbeddedNegativeFactors()
{
    bool changed = false;
    switch (kind) {
    case Matrix:
        changed = matrix && matrix->foldNegativeFactors();
        break;
    case Vector2D:
    case Vector3D:
        changed = vectorObject() && vectorObject()->components().foldNegativeFactors();
        break;
    case Integral:
        changed = integral && integral->foldNegativeFactors();
        break;
    case VectorVar:
        changed = vectorVar && vectorVar->factor.foldNegativeFactors() != 0;
        break;
    default:
        break;
    }
    if (changed)
        markChanged();
    return changed;
}

bool MExpression::rationalizingFactor(const MExpression& denominator, MExpression& out, MTransformOptions* options)
{
    MExpression e(denominator);
    if (options && options->keepQuotientFactors)
        e.setNormalFormState(NotNormalized, false);
    e.transform(603, nullptr);
    if ((e.kind != Sum && e.kind != Product && e.kind != Leaf && e.kind != Root) || e.isRational(true))
        return false;
    const int terms = e.kind == Sum ? e.childCount() : 1;
    auto conjugate = [&e, &out] {
        MExpression m(e);
        m.childAt(1)->appendFactor(minusOne());
        m.markChanged();
        out.moveFrom(m);
    };
    bool childHasRoot = false;
    for (const MExpression* c : e.children) {
        MExpression found;
        childHasRoot = childHasRoot || c->kind == Root || c->findKind(Root, found, false);
    }
    if ((terms != 1 && terms != 2) || e.kind == Root || childHasRoot) {
        switch (e.kind) {
        case Root: {
            int n = 0;
            if (!e.childAt(0)->asInteger(n) || n < 2 || n > kMaxRationalizedRootIndex
                || e.hasVariableInExponent())
                return false;
            MExpression m(e);
            if (n > 2) {
                // A leaf radicand needs only what completes its power, not all n - 1 copies.
                MExpression power;
                bool completed = false;
                if (m.childAt(1)->kind == Leaf) {
                    power = m.childAt(1)->term.rationalizingFactor(n);
                    completed = power.kind == Leaf;
                }
                if (!completed)
                    makePower(*m.childAt(1), power, MExpression(n - 1));
                m.childAt(1)->moveFrom(power);
            }
            m.markChanged();
            out.moveFrom(m);
            return true;
        }
        case Product: {
            MExpression m(Product, nullptr, nullptr);
            for (const MExpression* c : e.children) {
                MExpression f;
                if (rationalizingFactor(*c, f, options))
                    m.appendChild(new MExpression(f));
            }
            if (m.childCount() == 0)
                return false;
            m.markChanged();
            m.unwrapSingleChild();
            out.moveFrom(m);
            return true;
        }
        case Sum:
            if (terms != 2 || !e.hasOnlySquareRoots())
                return false;
            conjugate();
            return true;
        default:
            return false;
        }
    }
    if (terms == 2) {
        conjugate();
        return true;
    }
    // A single imaginary term: multiplying by -i (or i) makes it real and positive.
    MExpression m(1);
    if (e.kind == Leaf && e.term.isImaginary()) {
        m.appendFactor(imaginaryUnit());
        if (e.term.coefficient() > MNumber::zero())
            m.appendFactor(minusOne());
    }
    m.tidyBasic();
    out.moveFrom(m);
    return true;
}
