// Local tidy rules for products and quotients shared by the rewrite passes: numeric
// factors folded together, fraction factors merged, a minus sign kept in front, positive
// denominators, and a coefficient written before its variables. Each leaves a node it does
// not match unchanged.
#include "core/model/CObList.h"
#include "math/tree/MExpression.h"
#include "math/rewrite/MExpressionRules.h"
#include "math/numbers/MIntPolynomial.h"
#include "math/tree/MTransformOptions.h"

#include <memory>

using namespace exprrules;

namespace {

// Both parts must be real constant leaves. A fraction stops matching once tidyFraction drops its
// denominator, so callers test it again after each tidy before they touch its two children.
bool isNumericFraction(const MExpression& e)
{
    return e.kind == MExpression::Quotient && e.childCount() == 2 && isRealConstantLeaf(*e.childAt(0))
        && isRealConstantLeaf(*e.childAt(1));
}

bool isLeafWithVariables(const MExpression& e)
{
    return e.kind == MExpression::Leaf && !e.term.isConstant(false, false);
}

// A product left with one factor becomes that factor.
void collapse(MExpression& e)
{
    if (e.kind == MExpression::Product && e.childCount() == 1)
        e.replaceByChild(0);
}

// The child list holds plain pointers, so the node is deleted here and its slot taken out as well.
// Later factors move down by one: a loop that removes factor i must look at i again instead of
// advancing. Pointers to the other factors stay valid.
void removeChild(MExpression& e, int index)
{
    delete e.childAt(index);
    e.children.removeAt(index);
    e.markChanged();
}

// n/d with both constant leaves: common factors cancelled, a unit denominator dropped.
void tidyFraction(MExpression& fraction)
{
    if (fraction.kind != MExpression::Quotient || fraction.childCount() != 2)
        return;
    fraction.childAt(0)->term.cancelCommonFactors(fraction.childAt(1)->term);
    fraction.childAt(0)->markChanged();
    fraction.childAt(1)->markChanged();
    fraction.markChanged();
    // This can turn the node from a quotient into a leaf: 6/3 cancels to 2/1 and then becomes 2.
    // After it the node may have no children to index.
    fraction.dropUnitFactors();
}

} // namespace

// Works from the leaves up, so that a quotient is split after its own parts have been. A numerator
// leaf with variables over a leaf without any gives a fraction times the variables: 3x/4 becomes
// (3/4) * x. With splitIntegerFraction, a numerator product that starts with an integer is split
// too: (3 * x * y)/4 becomes (3/4) * x * y.
void MExpression::pullOutCoefficients(bool splitIntegerFraction)
{
    for (MExpression* c : children)
        c->pullOutCoefficients(splitIntegerFraction);
    if (kind != Quotient || childCount() != 2)
        return;
    MExpression* top = childAt(0);
    MExpression* bottom = childAt(1);
    if (top->kind == Leaf && bottom->kind == Leaf && top->term.countVariables(true, true) > 0
        && bottom->term.countVariables(true, true) == 0) {
        // The coefficient with pi and e stays over the denominator; the rest is the variables.
        MTerm variables = top->term.variablePart(true, true);
        // The coefficient goes into the fraction below; left here as well, it would be counted
        // twice.
        variables.setUnitCoefficient();
        MTerm coefficientPart = top->term.constantPart(false, false);
        // The denominator is copied, not moved, because this node still owns the original until
        // moveFrom replaces its content.
        auto fraction
            = std::make_unique<MExpression>(Quotient, new MExpression(coefficientPart), new MExpression(*bottom));
        fraction->markChanged();
        MExpression product(Product, fraction.release(), new MExpression(variables));
        // The styles must be taken over before moveFrom, which puts the new product in this node's
        // place.
        product.copyStylesFrom(*this);
        moveFrom(product);
        markChanged();
        return;
    }
    int k = 0, n = 0;
    // k and n only receive the values; what matters is that both the denominator and the first
    // factor are integers.
    if (splitIntegerFraction && bottom->asInteger(n) && top->kind == Product && top->childCount() >= 2
        && top->childAt(0)->asInteger(k)) {
        auto fraction
            = std::make_unique<MExpression>(Quotient, new MExpression(*top->childAt(0)), new MExpression(*bottom));
        fraction->markChanged();
        MExpression product(Product, fraction.release(), nullptr);
        // Factor 0 already stands in the fraction. The test for two or more factors ensures that
        // something is left to append.
        for (int i = 1; i < top->childCount(); ++i)
            product.appendChild(new MExpression(*top->childAt(i)));
        product.copyStylesFrom(*this);
        moveFrom(product);
        markChanged();
    }
}

// Acts only on a denominator that is a single leaf; a sum such as -2 + y is left alone. Top and
// bottom are both negated, which keeps the value: 3/(-4) becomes (-3)/4.
bool MExpression::makeDenominatorPositive(MTransformOptions* options)
{
    if (kind != Quotient || childCount() != 2)
        return false;
    const MExpression* bottom = childAt(1);
    if (bottom->kind != Leaf || MNumber::zero() < bottom->term.coefficient())
        return false;
    for (int i = 0; i < 2; ++i) {
        MExpression negated;
        makeNegation(*childAt(i), negated);
        // makeNegation only builds the negated form; simplifying folds the sign into it before it
        // replaces the old part.
        negated.simplify(options);
        childAt(i)->moveFrom(negated);
    }
    markChanged();
    return true;
}

// Does one step per call and returns true, so a caller repeats it to fold everything. 2 * (3/4) *
// 5 first gives 6/4, tidied to 3/2, with the 5 still beside it; a second call gives 15/2.
bool MExpression::foldConstantsIntoFraction()
{
    if (kind != Product)
        return false;
    int at = -1;
    for (int i = 0; i < childCount() && at < 0; ++i) {
        if (isNumericFraction(*childAt(i)))
            at = i;
    }
    // Without a fraction of two numbers, a quotient with just a constant numerator will do, such
    // as 3/x.
    for (int i = 0; i < childCount() && at < 0; ++i) {
        const MExpression* c = childAt(i);
        if (c->kind == Quotient && c->childCount() == 2 && isRealConstantLeaf(*c->childAt(0)))
            at = i;
    }
    if (at < 0)
        return false;
    MExpression* fraction = childAt(at);
    for (int i = 0; i < childCount(); ++i) {
        if (i == at || !isRealConstantLeaf(*childAt(i)))
            continue;
        fraction->childAt(0)->term *= childAt(i)->term;
        fraction->childAt(0)->markChanged();
        removeChild(*this, i);
        if (isNumericFraction(*fraction))
            tidyFraction(*fraction);
        collapse(*this);
        return true;
    }
    // No separate constant was found, so the coefficient of a variable leaf is taken instead:
    // (1/2) * 4x becomes 4/2 * x and then 2 * x. With several such leaves there is no single one
    // to take it from, and nothing changes.
    int withVariables = -1;
    int count = 0;
    for (int i = 0; i < childCount(); ++i) {
        if (isLeafWithVariables(*childAt(i))) {
            withVariables = i;
            ++count;
        }
    }
    if (count != 1)
        return false;
    MExpression* leaf = childAt(withVariables);
    MNumber c = leaf->term.coefficient();
    if (c == MNumber::one())
        return false;
    // The imaginary unit stays with the variables and only the real factor moves: (1/2) * 3ix
    // becomes (3/2) * ix.
    const bool imaginary = c.isImaginary();
    c.clearImaginary();
    leaf->term.setCoefficient(imaginary ? MNumber::imaginaryUnit() : MNumber::one());
    leaf->markChanged();
    fraction->childAt(0)->term *= MTerm(c);
    fraction->childAt(0)->markChanged();
    fraction->markChanged();
    // A fraction of numbers left unreduced (6/3) would read as a wrong answer.
    if (isNumericFraction(*fraction))
        tidyFraction(*fraction);
    markChanged();
    return true;
}

// Multiplies later numeric fractions into the first and reduces after each step, which keeps the
// numbers small: (1/2) * (2/3) * (3/4) goes through 2/6 = 1/3 and 3/12 to 1/4.
bool MExpression::mergeNumericFractions()
{
    if (kind != Product)
        return false;
    int first = -1;
    for (int i = 0; i < childCount() && first < 0; ++i) {
        if (isNumericFraction(*childAt(i)))
            first = i;
    }
    if (first < 0)
        return false;
    MExpression* fraction = childAt(first);
    bool changed = false;
    for (int i = first + 1; i < childCount();) {
        const MExpression* other = childAt(i);
        if (!isNumericFraction(*other)) {
            ++i;
            continue;
        }
        fraction->childAt(0)->term *= other->childAt(0)->term;
        fraction->childAt(1)->term *= other->childAt(1)->term;
        removeChild(*this, i);
        tidyFraction(*fraction);
        changed = true;
        // The running result has become a whole number, as (2/3) * (3/2) does, and has no
        // numerator and denominator left to multiply into. Further fractions stay as they are in
        // this call.
        if (!isNumericFraction(*fraction))
            break;
    }
    if (changed)
        collapse(*this);
    return changed;
}

// Gathers the constants in the first one found, then moves that into the variable leaf if there is
// exactly one: 2 * x * 3 becomes 6x. With a leading -1, -1 * 2 * 3 * x becomes -1 * 6x.
bool MExpression::mergeConstantFactors()
{
    if (kind != Product)
        return false;
    int at = -1;
    for (int i = 0; i < childCount() && at < 0; ++i) {
        if (!isRealConstantLeaf(*childAt(i)))
            continue;
        // A leading -1 stays where it is: it is the sign of the product.
        if (i == 0 && childAt(0)->term.equalsInteger(-1))
            continue;
        at = i;
    }
    if (at < 0)
        return false;
    bool changed = false;
    for (int i = at + 1; i < childCount();) {
        if (!isRealConstantLeaf(*childAt(i))) {
            ++i;
            continue;
        }
        childAt(at)->term *= childAt(i)->term;
        childAt(at)->markChanged();
        removeChild(*this, i);
        changed = true;
    }
    int withVariables = -1;
    int count = 0;
    for (int i = 0; i < childCount(); ++i) {
        if (isLeafWithVariables(*childAt(i))) {
            withVariables = i;
            ++count;
        }
    }
    if (count == 1) {
        childAt(withVariables)->term *= childAt(at)->term;
        childAt(withVariables)->markChanged();
        // Removed only after the multiplication, since removing it first would shift the index of
        // the variable leaf.
        removeChild(*this, at);
        changed = true;
    }
    if (changed) {
        markChanged();
        collapse(*this);
    }
    return changed;
}

// Needs exactly one fraction of numbers and one other quotient of two leaves; further factors are
// kept. Each numerator is cancelled against the other's denominator before multiplying: in (3/4) *
// (2x/9), 3 with 9 leaves 1 and 3, 4 with 2x leaves 2 and x, and the result is x/6.
bool MExpression::crossCancelFractions()
{
    if (kind != Product)
        return false;
    int numeric = -1, leaves = -1, numericCount = 0, leafCount = 0;
    for (int i = 0; i < childCount(); ++i) {
        const MExpression* c = childAt(i);
        if (isNumericFraction(*c)) {
            numeric = i;
            ++numericCount;
        } else if (c->kind == Quotient && c->childCount() == 2 && c->childAt(0)->kind == Leaf
            && c->childAt(1)->kind == Leaf) {
            leaves = i;
            ++leafCount;
        }
    }
    if (numericCount != 1 || leafCount != 1)
        return false;
    // These are copies, so the tree is unchanged until the finished products are written back.
    MTerm a = childAt(numeric)->childAt(0)->term;
    MTerm b = childAt(numeric)->childAt(1)->term;
    MExpression* q = childAt(leaves);
    MTerm x = q->childAt(0)->term;
    MTerm y = q->childAt(1)->term;
    a.cancelCommonFactors(y);
    b.cancelCommonFactors(x);
    q->childAt(0)->term = x * a;
    q->childAt(1)->term = y * b;
    q->childAt(0)->markChanged();
    q->childAt(1)->markChanged();
    q->markChanged();
    removeChild(*this, numeric);
    collapse(*this);
    return true;
}

// Removes -1 factors in pairs and gives a remaining one its place in front, or works it into a
// lone sum. True means that the product held a -1, not that anything moved.
bool MExpression::tidyNegativeFactors(MTransformOptions* options)
{
    if (kind != Product)
        return false;
    int count = 0;
    for (const MExpression* c : children)
        count += isLeafInteger(*c, -1) ? 1 : 0;
    if (count == 0)
        return false;
    // The largest even number of them: of three, two go and one stays as the sign.
    int toRemove = count >= 2 ? count - count % 2 : 0;
    for (int i = 0; i < childCount() && toRemove > 0;) {
        if (isLeafInteger(*childAt(i), -1)) {
            removeChild(*this, i);
            --toRemove;
        } else {
            ++i;
        }
    }
    // All factors were -1 and cancelled, as in -1 * -1. An empty product stands for 1, so the node
    // becomes that number.
    if (childCount() == 0) {
        MExpression unit(1);
        unit.markChanged();
        moveFrom(unit);
        return true;
    }
    if (childCount() > 1 && count % 2 == 1) {
        int minus = -1;
        for (int i = 0; i < childCount() && minus < 0; ++i) {
            if (isLeafInteger(*childAt(i), -1))
                minus = i;
        }
        if (childCount() >= 3) {
            if (minus > 0) {
                children.moveToFront(minus);
                markChanged();
            }
        } else {
            // With two factors left, the other one is at index 0 or 1, opposite the sign.
            const int other = 1 - minus;
            if (childAt(other)->kind != Sum) {
                if (minus != 0) {
                    children.moveToFront(minus);
                    markChanged();
                }
            } else {
                // The sign is worked into the sum, so -1 * (x - 3) becomes 3 - x. Once it is
                // removed the sum is at index 0, whichever side the sign was on, and collapse then
                // puts the sum in place of the product.
                removeChild(*this, minus);
                MExpression* sum = childAt(0);
                MExpression negated;
                makeNegation(*sum, negated);
                negated.simplify(options);
                negated.factor(options);
                sum->moveFrom(negated);
                markChanged();
            }
        }
    }
    collapse(*this);
    return true;
}

// The order matters: distributing can leave sums and products nested in each other, and flattening
// brings their factors to one level before powers are combined. Leaves are moved to the front
// last, in the children before the node itself.
void MExpression::expandAndOrderFactors(int mode, MTransformOptions* options)
{
    distributeOverSum(mode, options);
    flattenSumsAndProducts();
    combinePowersInProducts(mode, options);
    basicTidy();
    for (MExpression* c : children)
        c->moveFirstLeafToFront();
    moveFirstLeafToFront();
}

// Follows the first child down to a leaf and tests its sign. Any kind other than a sum, product or
// quotient ends the walk with false, so the minus inside the base of a power does not count.
bool MExpression::hasLeadingNegative() const
{
    const MExpression* e = this;
    while (e->kind != Leaf) {
        if ((e->kind != Sum && e->kind != Product && e->kind != Quotient) || e->childCount() == 0)
            return false;
        e = e->childAt(0);
    }
    return e->term.coefficient() < MNumber::zero();
}

// out receives the substituted expression unsimplified, and is overwritten even when the result is
// false. The check simplifies a copy of its own.
bool MExpression::substituteAndCheck(const MExpression& a, const MExpression& b, MExpression& out) const
{
    out = *this;
    out.replaceAll(a, b);
    MExpression check(out);
    check.simplify(nullptr);
    return check.isWellFormed();
}

void MExpression::tidyArithmetic()
{
    transform(610, nullptr);
}

// Looks only at the direct terms of a sum: 2 * (x + 1) + 3 qualifies, while (x + 1) * (x + 2)
// alone does not.
bool MExpression::hasProductWithSumFactor() const
{
    if (kind != Sum)
        return false;
    for (const MExpression* t : children) {
        if (t->kind != Product)
            continue;
        for (const MExpression* f : t->children) {
            if (f->kind == Sum)
                return true;
        }
    }
    return false;
}

// Degrees may repeat but not rise: x^2 + 3x - 1 passes with 2, 1, 0, and 1 + x fails at its second
// term.
bool MExpression::isDescendingIntegerPolynomial() const
{
    if (kind != Sum || countVariables(false, false) > 1)
        return false;
    int previous = 0;
    for (int i = 0; i < childCount(); ++i) {
        const MExpression* t = childAt(i);
        if (t->kind != Leaf || t->term.isImaginary() || t->term.coefficient().kind != MNumber::Integer)
            return false;
        const int d = t->term.degree(false);
        if (i > 0 && d > previous)
            return false;
        previous = d;
    }
    return true;
}

// Compares the collected nodes as sets, in both directions, because one list may be contained in
// the other. Order and repetition do not matter, and two empty lists do not differ.
bool MExpression::factorsDiffer(const MExpression& other) const
{
    MExpressionList mine, theirs;
    // The lists only point into the trees; collecting does not change them.
    const_cast<MExpression*>(this)->collectFunctionNodes(mine);
    const_cast<MExpression&>(other).collectFunctionNodes(theirs);
    auto allFound = [](const MExpressionList& from, const MExpressionList& in) {
        for (const MExpression* f : from) {
            bool found = false;
            for (const MExpression* g : in) {
                if (isEqual(*f, *g)) {
                    found = true;
                    break;
                }
            }
            if (!found)
                return false;
        }
        return true;
    };
    return !allFound(mine, theirs) || !allFound(theirs, mine);
}

// The list must hold MIntPolynomial pointers, as the casts rely on it; the polynomials are negated
// in place. (-x + 1)(-x + 2) becomes (x - 1)(x - 2) when judged by the leading sign. With three
// negative factors none is changed, not even two of them.
void negateNegativeFactors(CPtrList& list, bool byConstantTerm)
{
    // Negating an even number of factors keeps the product; an odd number would not.
    CPtrList negative;
    for (ListPosition pos = list.GetHeadPosition(); pos;) {
        auto* p = static_cast<MIntPolynomial*>(list.GetNext(pos));
        if (byConstantTerm ? p->isConstantNegative() : p->isLeadingNegative())
            negative.AddTail(p);
    }
    if (negative.GetCount() % 2)
        return;
    for (ListPosition pos = negative.GetHeadPosition(); pos;)
        static_cast<MIntPolynomial*>(negative.GetNext(pos))->negate();
}
