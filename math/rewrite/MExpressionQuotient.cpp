// Cancellation inside quotients and the rules that move division around. The working lists
// of the cancellation point into the tree itself, so a factor set to 1 is set in place and
// the calling pass removes the ones afterwards.
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "math/tree/MExpression.h"
#include "math/rewrite/MExpressionRules.h"
#include "math/tree/MTransformOptions.h"

#include <memory>
#include <vector>

using namespace exprrules;

namespace {

// Cancels factors shared by the two sides of a quotient and rewrites quotients by splitting,
// inverting, merging, adding or dividing them out. The rules edit the tree in place: a rule that
// does not apply leaves by an early return, and most of the others build a result apart from the
// node and then move it in. cancelQuotient is the core, and removeCommonFactor pairs it with
// tidyQuotientCoefficients, since cancelQuotient skips a quotient with a leaf on either side.
// addTwoFractions in turn relies on removeCommonFactor to keep the common denominator small.
bool isQuotientNode(const MExpression& e)
{
    return e.kind == MExpression::Quotient && e.childCount() == 2;
}

void setTo(MExpression& node, const MExpression& constant)
{
    // The constants are shared const objects, so a copy is made and its content moved in; the node
    // keeps its address, which the factor lists depend on.
    MExpression copy(constant);
    node.moveFrom(copy);
    node.markChanged();
}

bool equalsZero(const MExpression& e)
{
    return MExpression::isEqual(e, MExpression::zero());
}

// Works on a copy so that comparing factors by value does not reshape the ones in the tree.
std::unique_ptr<MExpression> simplifiedCopy(const MExpression& e, MTransformOptions* options)
{
    auto copy = std::make_unique<MExpression>(e);
    copy->simplify(options);
    return copy;
}

// The sign test of a summed exponent: a leaf by its coefficient, a product or quotient by
// its leading factor; anything else counts as not negative.
bool exponentIsNegative(const MExpression& e)
{
    if (e.kind == MExpression::Leaf)
        return e.term.coefficient() < MNumber::zero();
    if ((e.kind == MExpression::Product || e.kind == MExpression::Quotient) && e.childCount() > 0)
        return e.childAt(0)->hasNegativeLeadingFactor();
    return false;
}

bool isPower(const MExpression& e)
{
    return e.kind == MExpression::Power && e.childCount() == 2;
}

// a - b, simplified with the options.
MExpression exponentDifference(const MExpression& a, const MExpression& b, MTransformOptions* options)
{
    MExpression negated, result;
    MExpression::makeNegation(b, negated);
    MExpression::makeSum(a, result, negated);
    result.simplify(options);
    return result;
}

// Gives the factor node the exponent, making it a power of its simplified copy's base first
// when the tree holds it in another shape.
void giveExponent(MExpression& factor, const MExpression& simplified, MExpression& exponent)
{
    // The simplified copy may be a power while the tree node is not, and without this step there
    // would be no exponent child to replace.
    if (!isPower(factor)) {
        MExpression copy(simplified);
        factor.moveFrom(copy);
    }
    factor.childAt(1)->takeOver(exponent);
    factor.markChanged();
}

// The finishing pass of a pass code; any other code leaves the node as the rule built it.
void finishRule(MExpression& e, int pass, MTransformOptions* options)
{
    if (pass == kSimplifyPass)
        e.simplify(options);
    else if (pass == kFactoredPass)
        e.factor(options);
}

} // namespace

// Runs from the cheapest test to the costliest: whole sides, identical factors, roots of equal
// index, factors equal up to sign, then powers of one base. nf and df point at nodes inside the
// tree, so factors are overwritten in place and no node may be removed while a later step still
// uses the lists.
void MExpression::cancelQuotient(MTransformOptions* options)
{
    if (!isQuotientNode(*this) || childAt(0)->kind == Leaf || childAt(1)->kind == Leaf)
        return;
    // A null options pointer does not stop the cancellation; removeCommonFactor relies on that.
    if (options && options->keepQuotientFactors)
        return;
    MExpression* top = childAt(0);
    MExpression* bottom = childAt(1);
    if (top->kind == Illegal || bottom->kind == Illegal)
        return;
    MExpressionList nf, df;
    factorsOf(*top, nf);
    factorsOf(*bottom, df);

    if (nf.size() == 1 && df.size() == 1) {
        const auto n = simplifiedCopy(*top, nullptr);
        const auto d = simplifiedCopy(*bottom, nullptr);
        if (isEqual(*n, *d)) {
            // 0/0 has no value to cancel to, so the node is cleared instead of becoming 1.
            if (equalsZero(*n))
                clear();
            else
                setTo(*this, one());
            return;
        }
        // Opposite sides give -1, as in (a-b)/(b-a).
        MExpression negatedD;
        makeNegation(*d, negatedD);
        if (isEqual(*n, negatedD)) {
            if (equalsZero(*n))
                clear();
            else
                setTo(*this, minusOne());
            return;
        }
        // With a single factor on each side, only powers of the same base can still be reduced, as
        // in x^5/x^3; anything else is finished here.
        if (!(isPower(*n) && isPower(*d) && isEqual(*n->childAt(0), *d->childAt(0))))
            return;
    }

    // Identical factors; a zero factor is never cancelled against itself.
    int cancelled = 0;
    // Marks denominator factors already spent, so that each cancels once: in (x·x)/x the second x
    // finds no partner and stays.
    std::vector<bool> usedD(size_t(df.size()), false);
    for (MExpression* n : nf) {
        for (int j = 0; j < df.size(); ++j) {
            if (usedD[size_t(j)] || !isIdentical(*n, *df.at(j)))
                continue;
            if (equalsZero(*n))
                break;
            setTo(*n, one());
            setTo(*df.at(j), one());
            usedD[size_t(j)] = true;
            ++cancelled;
            markChanged();
            break;
        }
    }
    // One side now consists of ones alone, so the later steps have nothing to match. Unit factors
    // are dropped only here, just before returning, because nf and df are no longer needed.
    if (cancelled > 0 && (cancelled == nf.size() || cancelled == df.size())) {
        for (MExpression* side : { top, bottom }) {
            while (side->dropUnitFactors()) { }
            side->collapseSingleChild();
        }
        dropUnitFactors();
        return;
    }

    // Child 0 of a root is its index and child 1 its radicand. Roots of equal index share the
    // reduced quotient of their radicands, and the inner loop goes on with the updated numerator:
    // root(2, 6)/(root(2, 2)·root(2, 3)) takes 6/2 = 3, then 3/3 = 1, leaving 1 under all three
    // roots.
    if (top->hasNodeOfKind(Root, false) && bottom->hasNodeOfKind(Root, false)) {
        for (MExpression* n : nf) {
            if (n->kind != Root || n->childCount() != 2)
                continue;
            for (MExpression* d : df) {
                if (d->kind != Root || d->childCount() != 2 || !isEqual(*n->childAt(0), *d->childAt(0)))
                    continue;
                MExpression q;
                makeQuotient(*n->childAt(1), q, *d->childAt(1));
                q.simplify(options);
                // A radicand quotient that stays a fraction is shared out again between both
                // roots; otherwise the numerator root takes it whole and the denominator radicand
                // becomes 1.
                if (isQuotientNode(q)) {
                    n->childAt(1)->moveFrom(*q.childAt(0));
                    d->childAt(1)->moveFrom(*q.childAt(1));
                } else {
                    n->childAt(1)->moveFrom(q);
                    setTo(*d->childAt(1), one());
                }
                n->markChanged();
                d->markChanged();
                markChanged();
            }
        }
    }

    // Simplified copies; a copy equal to 0 ends its side's list, so nc[i] belongs to nf[i].
    auto copiesOf = [](const MExpressionList& list) {
        std::vector<std::unique_ptr<MExpression>> copies;
        for (const MExpression* f : list) {
            auto c = simplifiedCopy(*f, nullptr);
            if (equalsZero(*c))
                break;
            copies.push_back(std::move(c));
        }
        return copies;
    };
    // Taken after the root step, so the copies show the radicands as they are now.
    std::vector<std::unique_ptr<MExpression>> nc = copiesOf(nf);
    std::vector<std::unique_ptr<MExpression>> dc = copiesOf(df);
    if (nc.empty() || dc.empty())
        return;

    for (size_t i = 0; i < nc.size(); ++i) {
        int found = -1;
        const MExpression* replacement = &one();
        for (size_t j = 0; j < dc.size() && found < 0; ++j) {
            if (isEqual(*nc[i], *dc[j]))
                found = int(j);
        }
        // No equal partner was found, so the negated factor is tried; a match leaves -1 in the
        // numerator and 1 in the denominator.
        if (found < 0) {
            MExpression negated;
            makeNegation(*nc[i], negated);
            negated.simplify(nullptr);
            for (size_t j = 0; j < dc.size() && found < 0; ++j) {
                if (isEqual(negated, *dc[j]))
                    found = int(j);
            }
            replacement = &minusOne();
        }
        if (found < 0)
            continue;
        // Tree node and copy are changed together. A stale copy would let a later factor, or the
        // power loop below, match something already cancelled.
        setTo(*nf.at(int(i)), *replacement);
        setTo(*nc[i], one());
        setTo(*df.at(found), one());
        setTo(*dc[size_t(found)], one());
        markChanged();
    }

    // Subtracts exponents of equal bases and keeps the power on the side where the difference is
    // not negative: x^5/x^3 leaves x^2 above, x^3/x^5 leaves x^2 below. Both factors must be
    // powers, so a bare x is not paired with x^3 here.
    for (size_t m = 0; m < nc.size(); ++m) {
        if (!isPower(*nc[m]))
            continue;
        for (size_t k = 0; k < dc.size(); ++k) {
            if (!isPower(*dc[k]) || !isEqual(*dc[k]->childAt(0), *nc[m]->childAt(0)))
                continue;
            MExpression e = exponentDifference(*nc[m]->childAt(1), *dc[k]->childAt(1), options);
            // A symbolic difference such as a-b is a sum and counts as not negative, so x^a/x^b
            // becomes x^(a-b) in the numerator.
            if (!exponentIsNegative(e)) {
                giveExponent(*nf.at(int(m)), *nc[m], e);
                nc[m] = simplifiedCopy(*nf.at(int(m)), nullptr);
                setTo(*df.at(int(k)), one());
                setTo(*dc[k], one());
                markChanged();
                break;
            }
            // The reverse difference is computed and tested on its own; if it also reads as
            // negative, the pair is left alone.
            MExpression f = exponentDifference(*dc[k]->childAt(1), *nc[m]->childAt(1), options);
            if (exponentIsNegative(f))
                continue;
            giveExponent(*df.at(int(k)), *dc[k], f);
            // The refreshed copy lets the next numerator power use what remains: in (x^2·x^3)/x^7
            // the denominator goes to x^5 and then to x^2.
            dc[k] = simplifiedCopy(*df.at(int(k)), nullptr);
            setTo(*nf.at(int(m)), one());
            setTo(*nc[m], one());
            markChanged();
            break;
        }
    }
}

// Reduces the numeric parts that cancelQuotient leaves alone, such as 6 over 4 to 3 over 2. True
// means that both sides had a leaf to work on, not that something was cancelled.
bool MExpression::tidyQuotientCoefficients()
{
    if (kind != Quotient || childCount() != 2)
        return false;
    // Looks at the side itself or at the direct children of a product, and takes the first leaf
    // found; deeper leaves are not searched.
    auto leafOf = [](MExpression* side) -> MExpression* {
        if (side->kind == Leaf)
            return side;
        if (side->kind == Product) {
            for (MExpression* c : side->children) {
                if (c->kind == Leaf)
                    return c;
            }
        }
        return nullptr;
    };
    MExpression* a = leafOf(childAt(0));
    MExpression* b = leafOf(childAt(1));
    if (!a || !b)
        return false;
    a->term.cancelCommonFactors(b->term);
    a->markChanged();
    b->markChanged();
    childAt(0)->markChanged();
    childAt(1)->markChanged();
    markChanged();
    childAt(0)->basicTidy();
    childAt(1)->basicTidy();
    return true;
}

// Divides both expressions by their greatest common factor, changing both: 6x and 4x become 3 and
// 2. Both are factored first and stay factored even when nothing common is found.
void MExpression::removeCommonFactor(MExpression& other)
{
    factor(nullptr);
    other.factor(nullptr);
    MExpression g;
    greatestCommonFactor(g, *this, other);
    if (g.kind == Leaf && g.term == MTerm::one())
        return;
    if (g.kind == Illegal)
        return;
    g.factor(nullptr);
    for (MExpression* side : { this, &other }) {
        // The division leaves a quotient by g, which the next two calls reduce: cancelQuotient for
        // compound factors, tidyQuotientCoefficients for leaves, which covers a purely numeric g.
        side->divideInPlace(g);
        side->cancelQuotient(nullptr);
        side->tidyQuotientCoefficients();
        if (side->kind == Quotient && side->childCount() == 2) {
            for (int i = 0; i < 2; ++i) {
                MExpression* part = side->childAt(i);
                while (part->dropUnitFactors()) { }
                part->collapseSingleChild();
            }
        }
        side->dropUnitFactors();
    }
}

// ---------------------------------------------------------------- quotient and fraction rules

bool MExpression::splitOverLeafDenominator(MTransformOptions* options)
{
    if (!isQuotientNode(*this) || childAt(0)->kind != Sum || childAt(0)->childCount() < 2 || childAt(1)->kind != Leaf)
        return false;
    MExpression result(Sum, nullptr, nullptr);
    for (const MExpression* t : childAt(0)->children) {
        auto q = std::make_unique<MExpression>();
        makeQuotient(*t, *q, *childAt(1));
        q->simplify(options);
        q->evaluateDecimalQuotient();
        // The sum takes ownership of the released term.
        result.appendChild(q.release());
    }
    result.markChanged();
    takeOver(result);
    return true;
}

// Splits like splitOverLeafDenominator but over any denominator, and passes each part through the
// transform named by mode without options.
bool MExpression::splitQuotientOverSum(int mode)
{
    if (!isQuotientNode(*this) || childAt(0)->kind != Sum || childAt(0)->childCount() < 2)
        return false;
    MExpression result(Sum, nullptr, nullptr);
    for (const MExpression* t : childAt(0)->children) {
        auto q = std::make_unique<MExpression>();
        makeQuotient(*t, *q, *childAt(1));
        q->applyTransform(mode, nullptr);
        result.appendChild(q.release());
    }
    result.markChanged();
    takeOver(result);
    return true;
}

// Rewrites a/(b/c) as a·(c/b), reusing the existing nodes: 2/(3/5) becomes 2·(5/3).
void MExpression::invertDenominatorQuotient(int pass, MTransformOptions* options)
{
    if (!isQuotientNode(*this) || !isQuotientNode(*childAt(1)))
        return;
    MExpression* inner = childAt(1);
    // takeAt hands back the old child and puts the given one in its place, so the three calls swap
    // b and c without a copy; the slot is null only in between.
    MExpression* b = inner->children.takeAt(0, nullptr);
    MExpression* c = inner->children.takeAt(1, b);
    inner->children.takeAt(0, c);
    inner->markChanged();
    kind = Product;
    markChanged();
    finishRule(*this, pass, options);
}

// Rewrites (a/b)/c as a/(b·c).
void MExpression::mergeNumeratorQuotient(int pass, MTransformOptions* options)
{
    if (!isQuotientNode(*this) || !isQuotientNode(*childAt(0)))
        return;
    MExpression* inner = childAt(0);
    MExpression denominator;
    makeProduct(*inner->childAt(1), denominator, *childAt(1));
    inner->childAt(1)->moveFrom(denominator);
    // A copy is needed because inner is a child of the very node that takeOver is about to
    // overwrite.
    MExpression merged(*inner);
    merged.markChanged();
    takeOver(merged);
    markChanged();
    finishRule(*this, pass, options);
}

// Merges only the first two quotients of the sum, so a sum with more fractions needs further
// calls. For 1/6 + 1/4 the reduced denominators are 3 and 2, the numerator is 1·2 + 1·3 = 5 and
// the denominator 6·2 = 12.
bool MExpression::addTwoFractions(MTransformOptions* options)
{
    if (kind != Sum)
        return false;
    int first = -1;
    int second = -1;
    for (int i = 0; i < childCount() && second < 0; ++i) {
        if (!isQuotientNode(*childAt(i)))
            continue;
        if (first < 0)
            first = i;
        else
            second = i;
    }
    if (second < 0)
        return false;
    MExpression* p = childAt(first);
    MExpression* s = childAt(second);
    // Copies, because removeCommonFactor changes both operands while the first fraction must keep
    // its full denominator for the product below.
    MExpression d(*p->childAt(1));
    MExpression b(*s->childAt(1));
    d.factor(options);
    b.factor(options);
    d.removeCommonFactor(b);
    MExpression left, right, top;
    makeProduct(*p->childAt(0), left, b);
    makeProduct(*s->childAt(0), right, d);
    makeSum(left, top, right);
    p->childAt(0)->moveFrom(top);
    // A reduced b of 1 means the first denominator already contains the second, as in 1/4 + 1/2,
    // where 4 stays the common denominator.
    if (!(b.kind == Leaf && b.term == MTerm::one()))
        p->childAt(1)->appendFactor(b);
    p->markChanged();
    // removeAt only detaches the node, so it is deleted by hand; its numerator has already gone
    // into the new top.
    children.removeAt(second);
    delete s;
    if (!p->hasVariables(true))
        p->simplify(nullptr);
    markChanged();
    // A sum of just these two fractions now has one child and gives way to it.
    collapseSingleChild();
    return true;
}

bool MExpression::quotientToMixedNumber(MExpression& out) const
{
    qint64 a = 0;
    qint64 b = 0;
    if (!isQuotientNode(*this) || !childAt(0)->asInteger(a) || !childAt(1)->asInteger(b))
        return false;
    // Compared as magnitudes in unsigned form, so that no 64-bit value can overflow.
    const auto size = [](qint64 v) { return v < 0 ? 0 - quint64(v) : quint64(v); };
    // Only improper fractions qualify: 7/3 passes, while 3/3 and 3/7 do not. On failure out is
    // left untouched.
    if (!(size(a) > size(b)))
        return false;
    MExpression leaf(MNumber(a, b, 1, 0));
    out.moveFrom(leaf);
    return true;
}

void MExpression::toMixedNumbersRandomly(MExpression& expression, int percent)
{
    if (isQuotientNode(expression) && expression.childAt(0)->isInteger() && expression.childAt(1)->isInteger()) {
        // The draw comes before the size test, so a proper fraction such as 3/7 uses up a random
        // number too.
        if (randomChance(percent)) {
            MExpression out(expression);
            if (expression.quotientToMixedNumber(out))
                expression.moveFrom(out);
        }
        return;
    }
    for (MExpression* c : expression.children)
        toMixedNumbersRandomly(*c, percent);
}

// Writes a quotient as whole part plus remainder fraction: (x^2+1)/(x-1) becomes x+1 + 2/(x-1). A
// leaf denominator needs no long division and is split term by term.
bool MExpression::divideOutQuotient(MTransformOptions* options)
{
    if (!isQuotientNode(*this) || childAt(0)->kind != Sum)
        return false;
    if (childAt(1)->kind == Leaf)
        return splitOverLeafDenominator(options);
    MExpression q;
    MExpression r;
    // A failed division returns before the node is touched.
    if (!dividePolynomials(*childAt(0), *childAt(1), q, r))
        return false;
    MExpression fraction;
    makeQuotient(r, fraction, *childAt(1));
    fraction.simplify(options);
    MExpression result(Sum, new MExpression(q), new MExpression(fraction));
    result.markChanged();
    takeOver(result);
    basicTidy();
    return true;
}
