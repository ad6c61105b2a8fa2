// Polynomial questions, limits at infinity, long division, sorting by degree, logarithms in
// a given base and isolating a subexpression. Everything works on copies brought to the
// expanded form first, so the caller's tree keeps the shape it was written in.
#include "math/tree/MExpression.h"
#include "math/rewrite/MExpressionRules.h"
#include "math/tree/MTransformOptions.h"

#include <memory>
#include <utility>

using namespace exprrules;

namespace {

// A long division reduces the remainder's degree by at least one per step; this bound only
// guards against terms that never cancel (several variables).
constexpr int kMaxDivisionSteps = 256;

// The flags are the same pair that limitAtInfinity hands to coefficientOfDegree, so a degree and
// the coefficient looked up for it are read by one rule.
int polynomialDegree(const MExpression& e)
{
    return MExpression::degree(e, true, true);
}

MExpression expandedCopy(const MExpression& e, int mode)
{
    MExpression copy(e);
    copy.transform(mode, nullptr);
    return copy;
}

// For a sum this is simply the first child, so it is the term of highest degree only after
// sortByDegree has run. The reference points into e and must not outlive a change to it.
const MExpression& leadingTerm(const MExpression& e)
{
    return e.kind == MExpression::Sum && e.childCount() > 0 ? *e.childAt(0) : e;
}

} // namespace

// ---------------------------------------------------------------- queries

bool MExpression::isPolynomialShape() const
{
    if (kind == Quotient || kind == Power)
        return childCount() == 2 && !childAt(1)->hasVariables(false);
    for (const MExpression* c : children) {
        if (!c->isPolynomialShape())
            return false;
    }
    return true;
}

// The tree is first judged as written; only if that fails is a copy transformed and its top node
// examined, with children of sums and products going through the same test again. A quotient
// passes with a variable-free leaf below the line, a root or logarithm only when it holds no
// variables at all.
bool MExpression::isPolynomial() const
{
    if (kind == Illegal)
        return false;
    if (!containsFunction() && !hasImaginaryPart(*this) && isPolynomialShape())
        return true;
    const MExpression e = expandedCopy(*this, 600);
    switch (e.kind) {
    case Leaf:
        return true;
    case Sum:
    case Product:
        for (const MExpression* c : e.children) {
            if (!c->isPolynomial())
                return false;
        }
        return true;
    case Quotient:
        return e.childCount() == 2 && e.childAt(0)->isPolynomial() && e.childAt(1)->kind == Leaf
            && e.childAt(1)->countVariables(true, true) == 0;
    case Root:
    case Log:
        for (const MExpression* c : e.children) {
            if (c->countVariables(true, true) != 0)
                return false;
        }
        return true;
    default:
        return false;
    }
}

// Counts the terms of the transformed copy, so (x + 1)^2 counts as x^2 + 2x + 1 and gives 3. A
// quotient has as many terms as its numerator, and -1 means the expression is no polynomial.
int MExpression::termCount() const
{
    if (kind == Leaf)
        return 1;
    const MExpression e = expandedCopy(*this, 600);
    if (!e.isPolynomial())
        return -1;
    switch (e.kind) {
    case Sum: {
        int total = 0;
        for (const MExpression* c : e.children) {
            const int n = c->termCount();
            if (n < 0)
                return -1;
            total += n;
        }
        return total;
    }
    case Product:
    case Leaf:
        return 1;
    case Quotient:
        return e.childAt(0)->termCount();
    default:
        return -1;
    }
}

// Reads the terms as they stand, without expanding first, so callers pass an already expanded
// expression. For 3x^2 + 5x + 7 and degree 2 only the first term matches and the result is 3; a
// degree that no term has, or a negative one, gives zero.
MExpression& MExpression::coefficientOfDegree(
    const MExpression& expression, MExpression& out, int wanted, bool replacePi, bool replaceE)
{
    if (wanted < 0)
        return copyFrom(out, zero());
    MExpression w(expression);
    if (w.kind == Leaf && degree(w, replacePi, replaceE) == wanted) {
        w.keepCoefficientParts(replaceE, replacePi);
        return copyFrom(out, w);
    }
    MExpression accumulator(0);
    if (w.kind == Sum) {
        for (MExpression* t : w.children) {
            if (degree(*t, replacePi, replaceE) != wanted)
                continue;
            t->keepCoefficientParts(replaceE, replacePi);
            accumulator.addInPlace(*t);
        }
        w.markChanged();
    }
    // Reached with the matching terms already reduced to coefficients. A sum made only of
    // constants still has degree 0 here and is handed back whole when degree 0 was asked for.
    if (degree(w, replacePi, replaceE) == wanted)
        return copyFrom(out, w);
    accumulator.transform(600, nullptr);
    return copyFrom(out, accumulator);
}

// Returns 1 with the limit in out, -1 when the numerator has the higher degree or both degrees are
// 0, and 0 when either part is no polynomial. Only a return of 1 writes to out.
qint8 MExpression::limitAtInfinity(const MExpression& expression, MExpression& out)
{
    const MExpression e = expandedCopy(expression, 600);
    const bool isRatio = e.kind == Quotient && e.childCount() == 2;
    const MExpression& numerator = isRatio ? *e.childAt(0) : e;
    const MExpression& denominator = isRatio ? *e.childAt(1) : one();
    if (!numerator.isPolynomial() || !denominator.isPolynomial())
        return 0;
    const int g = polynomialDegree(numerator);
    const int h = polynomialDegree(denominator);
    if ((g == 0 && h == 0) || h < g)
        return -1;
    if (g < h) {
        copyFrom(out, zero());
        return 1;
    }
    // With equal degrees the leading coefficients alone decide: (3x^2 + 1) / (2x^2 - x) tends to
    // 3/2.
    MExpression top;
    MExpression bottom;
    coefficientOfDegree(numerator, top, g, true, true);
    coefficientOfDegree(denominator, bottom, h, true, true);
    MExpression ratio;
    makeQuotient(top, ratio, bottom);
    ratio.transform(600, nullptr);
    out.moveFrom(ratio);
    return 1;
}

// The child order variable, approached point, function is the one simplifyLimit reads. A fourth
// child exists only for side -1 or 1; its absence means a two-sided limit. All arguments are
// copied before out is written, so out may be one of them.
MExpression& MExpression::makeLimit(
    MExpression& out, const MExpression& variable, const MExpression& approached, const MExpression& function, int side)
{
    MExpression node(Limit, new MExpression(variable), new MExpression(approached));
    node.appendChild(new MExpression(function));
    if (side == -1 || side == 1)
        node.appendChild(new MExpression(side));
    node.markChanged();
    out.moveFrom(node);
    return out;
}

// ---------------------------------------------------------------- division

void MExpression::sortByDegree(MExpression& sum)
{
    // Selection sort, highest degree first: degrees 0, 2, 1 become 2, 1, 0.
    if (sum.kind != Sum)
        return;
    MExpressionList& terms = sum.children;
    for (int i = 0; i < terms.size(); ++i) {
        int best = i;
        int bestDegree = polynomialDegree(*terms.at(i));
        for (int j = i + 1; j < terms.size(); ++j) {
            const int d = polynomialDegree(*terms.at(j));
            if (d > bestDegree) {
                bestDegree = d;
                best = j;
            }
        }
        if (best != i) {
            // takeAt puts the second argument into the slot and returns the node that was there,
            // so the two calls swap pointers without copying or freeing a term.
            MExpression* moved = terms.takeAt(i, terms.at(best));
            terms.takeAt(best, moved);
        }
    }
    sum.invalidateLayout();
}

// Order 500 sorts by rising exponent of the symbol, 501 by falling. Every term must be a leaf,
// since the exponent is read from its term; this is checked before anything moves, so a refused
// sum keeps its order.
bool MExpression::sortByExponent(MExpression& sum, char symbol, int order)
{
    if (sum.kind != Sum || (order != 500 && order != 501))
        return false;
    MExpressionList& terms = sum.children;
    for (const MExpression* t : terms) {
        if (t->kind != Leaf)
            return false;
    }
    auto before = [&](const MExpression* a, const MExpression* b) {
        const int x = a->term.exponentOf(symbol);
        const int y = b->term.exponentOf(symbol);
        return order == 500 ? x < y : x > y;
    };
    for (int i = 0; i < terms.size(); ++i) {
        int best = i;
        for (int j = i + 1; j < terms.size(); ++j) {
            if (before(terms.at(j), terms.at(best)))
                best = j;
        }
        if (best != i) {
            MExpression* moved = terms.takeAt(i, terms.at(best));
            terms.takeAt(best, moved);
        }
    }
    sum.invalidateLayout();
    return true;
}

// Long division. For x^2 + 3x + 2 by x + 1 the first step takes x and leaves 2x + 2, the second
// takes 2 and leaves 0, so the quotient is x + 2. A dividend of lower degree than the divisor is
// refused, not answered with quotient 0. The outputs are written only on success.
bool MExpression::dividePolynomials(
    const MExpression& dividend, const MExpression& divisor, MExpression& quotientOut, MExpression& remainderOut)
{
    if (!dividend.isPolynomial() || !divisor.isPolynomial())
        return false;
    if (polynomialDegree(dividend) < polynomialDegree(divisor))
        return false;
    MExpression remainder = expandedCopy(dividend, 603);
    const MExpression d = expandedCopy(divisor, 603);
    const int divisorDegree = polynomialDegree(d);
    if (divisorDegree < 0 || polynomialDegree(remainder) < 0 || isZeroLeaf(d))
        return false;
    MExpression sortedDivisor(d);
    // Both operands must be sorted before the loop, because leadingTerm takes whatever stands
    // first.
    sortByDegree(remainder);
    sortByDegree(sortedDivisor);
    MExpression quotient(0);
    for (int step = 0; step < kMaxDivisionSteps; ++step) {
        MExpression t;
        makeQuotient(leadingTerm(remainder), t, leadingTerm(sortedDivisor));
        t.simplify(nullptr);
        // With several variables the leading terms need not divide, as in y by x; the division
        // then fails as a whole.
        if (!t.isPolynomial())
            return false;
        MExpression product;
        makeProduct(sortedDivisor, product, t);
        remainder.subtractInPlace(product);
        // Like terms must be collected for the leading ones to cancel, and since this may reorder
        // the sum, it is sorted again before the next step.
        remainder.transform(603, nullptr);
        sortByDegree(remainder);
        quotient.addInPlace(t);
        const int r = polynomialDegree(remainder);
        if (r < 0)
            return false;
        // A constant divisor leaves no remainder of lower degree: an exact zero ends it.
        if (r < divisorDegree || isZeroLeaf(remainder)) {
            quotient.transform(600, nullptr);
            quotientOut.moveFrom(quotient);
            remainderOut.moveFrom(remainder);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- logarithms and isolation

namespace {

// The exact real number of a constant leaf or of a quotient of two such leaves (the form a
// fraction takes once coefficients become quotients).
bool exactConstantValue(const MExpression& e, MNumber& out)
{
    // Refuses leaves with variables and every number kind except integer, fraction and mixed, so
    // no approximate value enters the exact comparison.
    auto leafValue = [](const MExpression& leaf, MNumber& value) {
        if (leaf.kind != MExpression::Leaf || leaf.term.hasVariables(true))
            return false;
        value = leaf.term.coefficient();
        return value.kind == MNumber::Integer || value.kind == MNumber::Fraction || value.kind == MNumber::Mixed;
    };
    if (e.kind == MExpression::Quotient && e.childCount() == 2) {
        MNumber top, bottom;
        if (!leafValue(*e.childAt(0), top) || !leafValue(*e.childAt(1), bottom) || bottom.isZero())
            return false;
        top.divide(bottom, out);
        return out.isDefined();
    }
    return leafValue(e, out);
}

// The exponent k of a power relation as the logarithm's value.
void setExponentValue(const MNumber& k, MExpression& out)
{
    MExpression exponent(k);
    exponent.transform(600, nullptr);
    out.moveFrom(exponent);
}

} // namespace

// Applies the logarithm rules down the tree and fails as soon as one part has no logarithm in this
// base. For 8 * 2^x in base 2 the product gives 3 for the 8 and 1 * x for the power, together 3 +
// x. On failure out is not written.
bool MExpression::logarithmInBase(const MExpression& e, const MExpression& base, MExpression& out)
{
    if (isEqual(e, one())) {
        copyFrom(out, zero());
        return true;
    }
    if (isEqual(e, base)) {
        copyFrom(out, one());
        return true;
    }
    // Between exact numbers the logarithm is decided exactly, whatever form each takes.
    MNumber exactArgument, exactBase;
    if (exactConstantValue(e, exactArgument) && exactConstantValue(base, exactBase)) {
        MNumber k;
        // Two exact numbers without a power relation, such as 3 in base 2, end the search here;
        // the structural rules below are not tried.
        if (!MTerm(exactArgument).powerRelation(MTerm(exactBase), k))
            return false;
        setExponentValue(k, out);
        return true;
    }
    MExpression result;
    switch (e.kind) {
    case Leaf: {
        MNumber k;
        if (base.kind != Leaf || !e.term.powerRelation(base.term, k))
            return false;
        setExponentValue(k, out);
        return true;
    }
    case Power: {
        MExpression inner;
        if (e.childCount() != 2 || !logarithmInBase(*e.childAt(0), base, inner))
            return false;
        makeProduct(inner, result, *e.childAt(1));
        break;
    }
    case Root: {
        MExpression inner;
        // A root keeps its index in child 0 and its radicand in child 1, the reverse of a power's
        // base and exponent. The cube root of 4 in base 2 gives 2 / 3.
        if (e.childCount() != 2 || !logarithmInBase(*e.childAt(1), base, inner))
            return false;
        makeQuotient(inner, result, *e.childAt(0));
        break;
    }
    case Product: {
        MExpression sum(Sum, nullptr, nullptr);
        for (const MExpression* f : e.children) {
            // The pointer owns the node until its logarithm is known, so an early return frees it;
            // release then passes it to the sum.
            auto inner = std::make_unique<MExpression>();
            if (!logarithmInBase(*f, base, *inner))
                return false;
            sum.appendChild(inner.release());
        }
        result.moveFrom(sum);
        break;
    }
    case Quotient: {
        MExpression top;
        MExpression bottom;
        if (e.childCount() != 2 || !logarithmInBase(*e.childAt(0), base, top)
            || !logarithmInBase(*e.childAt(1), base, bottom))
            return false;
        MExpression negated;
        makeNegation(bottom, negated);
        makeSum(top, result, negated);
        break;
    }
    default:
        return false;
    }
    // Without the mark, simplify could take the freshly built node as already canonical and leave
    // it alone.
    result.markChanged();
    result.simplify(nullptr);
    out.moveFrom(result);
    return true;
}

// Treats e = other as an equation and rewrites other until it equals target. A true result means
// other now holds the target's value; where e is the target itself, other is already right and
// stays as it is.
bool MExpression::isolateSubexpression(const MExpression& e, const MExpression& target, MExpression& other)
{
    auto divideOther = [&other](const MExpression& by) {
        MExpression q;
        makeQuotient(other, q, by);
        q.simplify(nullptr);
        other.moveFrom(q);
    };
    auto multipleOfTarget = [&target](const MExpression& term) {
        MExpression k;
        makeQuotient(term, k, target);
        k.simplify(nullptr);
        return k;
    };
    switch (e.kind) {
    case Sum: {
        bool found = false;
        for (const MExpression* t : e.children)
            found = found || t->containsSubexpression(target);
        // The other side changes only when the rearrangement succeeds.
        if (!found)
            return isEqual(e, target);
        // Terms with the target add up in coefficient, the rest move to the other side. For 2x + 3
        // = 11 that gives coefficient 2 and other 8, then 8 / 2 = 4.
        MExpression coefficient(0);
        for (const MExpression* t : e.children) {
            if (t->containsSubexpression(target))
                coefficient.addInPlace(multipleOfTarget(*t));
            else
                other.subtractInPlace(*t);
        }
        coefficient.simplify(nullptr);
        divideOther(coefficient);
        return true;
    }
    case Product:
    case Leaf:
        if (!e.containsSubexpression(target))
            return isEqual(e, target);
        divideOther(multipleOfTarget(e));
        return true;
    case Quotient: {
        if (e.childCount() != 2)
            return false;
        const MExpression& n = *e.childAt(0);
        const MExpression& d = *e.childAt(1);
        const bool inN = n.containsSubexpression(target);
        // Equal answers mean the target is in both parts or in neither, and no single step can
        // free it.
        if (inN == d.containsSubexpression(target))
            return isEqual(e, target);
        MExpression next;
        if (inN) {
            // x / 3 = 5 becomes x = 15, and the search goes on in the numerator.
            makeProduct(other, next, d);
            next.simplify(nullptr);
            other.moveFrom(next);
            return isolateSubexpression(n, target, other);
        }
        // With the target below the line the sides trade places: 6 / x = 2 becomes x = 6 / 2 = 3.
        makeQuotient(n, next, other);
        next.simplify(nullptr);
        other.moveFrom(next);
        return isolateSubexpression(d, target, other);
    }
    default:
        return isEqual(e, target);
    }
}
