// Builders that recognise trivial operands, the denominator-power rewrite, and the small
// tree utilities generators use to vary and reduce expressions.
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "math/tree/MExpression.h"
#include "math/rewrite/MExpressionRules.h"
#include "math/numbers/MVariableFactor.h"
#include "math/numbers/MVariableList.h"

#include <cmath>
#include <memory>
#include <utility>

using namespace exprrules;

namespace {

// Only an operand without variables counts as the constant 0 or 1.
bool isTrivially(const MExpression& e, const MExpression& constant)
{
    // The variable test comes first, so an operand that still mentions a variable is left alone
    // even if its value would always be 0 or 1.
    return !e.hasVariables(false) && MExpression::isEqual(e, constant);
}

// The copy is finished before out is touched, so value may be out itself or a node inside out's
// own tree.
MExpression& assignCopy(MExpression& out, const MExpression& value)
{
    MExpression copy(value);
    out.moveFrom(copy);
    return out;
}

// Both operands are copied into the new node before out is overwritten, so a or b may also be out.
MExpression& assignBinary(MExpression& out, int kind, const MExpression& a, const MExpression& b)
{
    MExpression node(kind, new MExpression(a), new MExpression(b));
    out.moveFrom(node);
    return out;
}

// The simplifying builders take their parts over: a derivative's parts hold many nodes, and
// a copy at every level of the product rule cost the cube of the factors' count.
MExpression& assignTaken(MExpression& out, MExpression& value)
{
    out.moveFrom(value);
    return out;
}

// Both operands are moved from, so a and b must be two different nodes and callers must not read
// them afterwards.
MExpression& assignBinaryTaken(MExpression& out, int kind, MExpression& a, MExpression& b)
{
    MExpression node(kind, new MExpression(std::move(a)), new MExpression(std::move(b)));
    out.moveFrom(node);
    return out;
}

// In a term, pi is stored under the character with code 1, which is not the digit '1'.
constexpr char kPiSymbol = 1;

} // namespace

// ---------------------------------------------------------------- simplifying builders

MExpression& MExpression::makeSimpleSum(MExpression& out, const MExpression& a, const MExpression& b)
{
    // The copies made here are what the taking version uses up, so the caller's a and b stay
    // intact.
    return takeSimpleSum(out, MExpression(a), MExpression(b));
}

// Both zero tests run before anything is moved, because a moved-from operand can no longer be
// examined. With a = 0 and b = x the result is x itself, with no Sum node around it.
MExpression& MExpression::takeSimpleSum(MExpression& out, MExpression&& a, MExpression&& b)
{
    const bool aZero = isTrivially(a, zero());
    const bool bZero = isTrivially(b, zero());
    if (aZero && bZero)
        return assignCopy(out, zero());
    if (aZero)
        return assignTaken(out, b);
    if (bZero)
        return assignTaken(out, a);
    return assignBinaryTaken(out, Sum, a, b);
}

MExpression& MExpression::makeSimpleDifference(MExpression& out, const MExpression& a, const MExpression& b)
{
    const bool aZero = isTrivially(a, zero());
    const bool bZero = isTrivially(b, zero());
    if (aZero && bZero)
        return assignCopy(out, zero());
    // makeNegation takes its source first and its output second, the reverse of the builders here:
    // 0 - b becomes the negation of b.
    if (aZero)
        return makeNegation(b, out);
    if (bZero)
        return assignCopy(out, a);
    return a.difference(out, b);
}

MExpression& MExpression::makeSimpleProduct(MExpression& out, const MExpression& a, const MExpression& b)
{
    return takeSimpleProduct(out, MExpression(a), MExpression(b));
}

// Two operands with variables go straight into a Product, since neither can be a constant 0 or 1.
// Otherwise zero is tested before one, so 0·x gives 0, 1·x gives x, and 2·x stays a Product.
MExpression& MExpression::takeSimpleProduct(MExpression& out, MExpression&& a, MExpression&& b)
{
    const bool aVars = a.hasVariables(false);
    const bool bVars = b.hasVariables(false);
    if (aVars && bVars)
        return assignBinaryTaken(out, Product, a, b);
    if ((aVars && isTrivially(b, zero())) || (!aVars && isTrivially(a, zero()))
        || (!aVars && !bVars && isTrivially(b, zero())))
        return assignCopy(out, zero());
    const bool aOne = isTrivially(a, one());
    const bool bOne = isTrivially(b, one());
    if (aOne && bOne)
        return assignCopy(out, one());
    if (aOne)
        return assignTaken(out, b);
    if (bOne)
        return assignTaken(out, a);
    return assignBinaryTaken(out, Product, a, b);
}

// Only a divisor of 1 is folded away; a zero numerator still yields a Quotient node.
MExpression& MExpression::makeSimpleQuotient(MExpression& out, const MExpression& a, const MExpression& b)
{
    if (isTrivially(b, one()))
        return assignCopy(out, a);
    return assignBinary(out, Quotient, a, b);
}

// Only the exponent 1 is folded; a power with exponent 0 stays a Power node.
MExpression& MExpression::makeSimplePower(MExpression& out, const MExpression& a, const MExpression& b)
{
    if (isTrivially(b, one()))
        return assignCopy(out, a);
    return assignBinary(out, Power, a, b);
}

MExpression& MExpression::makeLog(MExpression& out, const MExpression& base, const MExpression& argument)
{
    return assignBinary(out, Log, base, argument);
}

// A natural logarithm has no kind of its own: it is a Log whose first child, the base, is e.
MExpression& MExpression::makeLn(MExpression& out, const MExpression& argument)
{
    return makeLog(out, MExpression("e"), argument);
}

// Moves a power of v out of a quotient's denominator by negating its exponent, for a numerator
// free of v. Every return of false comes before the first change, so a refused quotient is left as
// it was.
bool MExpression::raiseDenominatorPower(char v)
{
    if (kind != Quotient || childCount() != 2)
        return false;
    MExpression* n = childAt(0);
    MExpression* d = childAt(1);
    if (n->kind == Leaf) {
        if (n->term.hasVariable(v))
            return false;
    } else {
        for (int i = n->childCount() - 1; i >= 0; --i) {
            if (n->childAt(i)->hasVariable(v))
                return false;
        }
    }
    auto powerOfV
        = [v](int exponent) { return MExpression(Power, new MExpression(MTerm(v, 1)), new MExpression(exponent)); };
    // A Sum as exponent is refused, so x^(n+1) in the denominator is not rewritten.
    auto singleVariablePower = [](const MExpression& p) {
        return p.kind == Power && p.childCount() == 2 && p.childAt(0)->isSingleVariable(true, true)
            && p.childAt(1)->kind != Sum;
    };
    // A single term keeps its other parts below the line: 3/(2x^2) reads w = 2, leaves 2 as
    // denominator and appends x^-2 to the 3.
    if (d->kind == Leaf) {
        const int w = d->term.exponentOf(v);
        d->term.setExponent(v, 0);
        d->markChanged();
        n->appendFactor(powerOfV(-w));
        markChanged();
        basicTidy();
        return true;
    }
    // Here the power is the whole denominator, so nothing stays below the line: 5/x^3 becomes
    // 5·x^-3. The factor is appended before replaceByChild(0), while d is still in the tree.
    if (singleVariablePower(*d)) {
        MExpression negated;
        makeNegation(*d->childAt(1), negated);
        d->childAt(1)->moveFrom(negated);
        n->appendFactor(*d);
        replaceByChild(0);
        markChanged();
        return true;
    }
    if (d->kind != Product)
        return false;
    // The product may hold just one power containing v, and every other factor must be a real
    // constant term. So 2·x^3 passes, while 2·x^3·x^2 and 2·y·x^3 are refused.
    int powerAt = -1;
    for (int i = 0; i < d->childCount(); ++i) {
        const MExpression* f = d->childAt(i);
        if (f->kind == Power && f->hasVariable(v)) {
            if (powerAt >= 0)
                return false;
            powerAt = i;
        } else if (!(f->kind == Leaf && !f->term.hasVariables(false) && !f->term.isImaginary())) {
            return false;
        }
    }
    if (powerAt < 0 || !singleVariablePower(*d->childAt(powerAt)))
        return false;
    // Taking the pointer out of children leaves this unique_ptr as the factor's owner, which frees
    // it on return. For 5/(2·x^3) the denominator shrinks to 2 and the numerator becomes 5·x^-3.
    std::unique_ptr<MExpression> power(d->childAt(powerAt));
    d->children.removeAt(powerAt);
    d->collapseSingleChild();
    d->markChanged();
    MExpression negated;
    makeNegation(*power->childAt(1), negated);
    power->childAt(1)->moveFrom(negated);
    n->appendFactor(*power);
    markChanged();
    return true;
}

// ---------------------------------------------------------------- builders

MExpression& MExpression::makeRoot(MExpression& out, const MExpression& index, const MExpression& radicand)
{
    return assignBinary(out, Root, index, radicand);
}

MExpression& MExpression::makeSquareRoot(MExpression& out, const MExpression& radicand)
{
    // The index comes first and the radicand second; perturbNumbers relies on that order.
    return makeRoot(out, two(), radicand);
}

MExpression& MExpression::makeSin(MExpression& out, const MExpression& argument)
{
    return makeFunction(out, Sin, argument);
}

// ---------------------------------------------------------------- tree utilities

bool MExpression::replaceAll(const MExpression& pattern, const MExpression& replacement)
{
    // A match ends the search in this subtree, so a replacement that contains the pattern is not
    // searched again.
    if (isEqual(*this, pattern)) {
        assignCopy(*this, replacement);
        markChanged();
        return true;
    }
    if (kind == Leaf) {
        // Dividing by 1 or -1 never uses a term up, so those patterns match only as whole nodes,
        // by the test above.
        if (pattern.kind != Leaf || pattern.term.equalsInteger(1) || pattern.term.equalsInteger(-1))
            return false;
        int count = 0;
        MTerm rest;
        // Every division takes the pattern's variables out once; a constant pattern
        // divides a non-zero term only finitely often too, and the cap keeps it so.
        while (count < kMaxRepeatedFactors && !(term == MTerm::zero()) && term.isDivisibleBy(pattern.term)
            && term.divideBy(pattern.term, rest)) {
            term = rest;
            ++count;
        }
        // The replacements go in after the counting, so the loop never meets them. Replacing x by
        // y+1 in 4x^3 counts 3, leaves the term 4 and appends y+1 three times.
        for (int i = 0; i < count; ++i)
            appendFactor(replacement);
        if (count > 0)
            markChanged();
        return count > 0;
    }
    bool any = false;
    // The recursive call stands to the left of ||, so every child is visited even after one has
    // matched.
    for (MExpression* c : children)
        any = c->replaceAll(pattern, replacement) || any;
    if (any)
        markChanged();
    return any;
}

// Picks the first variable that is neither e nor pi. If only those occur, the first of them is
// taken, and fallback serves when the list is empty.
void MExpression::firstVariable(MExpression& out, const MVariableFactor& fallback) const
{
    MVariableList list;
    collectVariables(list);
    const MVariableFactor* chosen = nullptr;
    for (int i = 0; i < list.count() && !chosen; ++i) {
        if (list[i].symbol != 'e' && list[i].symbol != kPiSymbol)
            chosen = &list[i];
    }
    if (!chosen && list.count() > 0)
        chosen = &list[0];
    // Working on a copy lets the exponent be reset to 1, so x^3 yields plain x, without altering
    // the list or fallback.
    MVariableFactor factor = chosen ? *chosen : fallback;
    factor.exponent = 1;
    MExpression leaf { MTerm(factor) };
    out.moveFrom(leaf);
}

// Both outputs are cleared first, so neither may be this node. A return of false can leave them
// partly filled; use them only after true.
bool MExpression::splitByVariable(char symbol, MExpression& with, MExpression& rest) const
{
    assignCopy(with, zero());
    assignCopy(rest, zero());
    // Only positive exponents count, so a term in x^-1 does not go to with.
    auto holds = [symbol](const MTerm& t) { return t.exponentOf(symbol) > 0; };
    if (kind == Leaf) {
        assignCopy(holds(term) ? with : rest, *this);
    } else if (kind == Sum) {
        for (const MExpression* c : children) {
            if (c->kind != Leaf)
                return false;
            // The remaining terms change sign, as if carried across an equals sign: 2x + 3 gives
            // with = 2x and rest = -3.
            if (holds(c->term))
                with.addInPlace(*c);
            else
                rest.subtractInPlace(*c);
        }
    } else {
        return false;
    }
    with.basicTidy();
    rest.basicTidy();
    return true;
}

// Replaces the whole expression by one numeric leaf; if it cannot be evaluated, the replacement is
// not made and false is returned.
bool MExpression::roundToDecimal(int partsPerUnit)
{
    double value = 0;
    if (!evaluate(value, 0, 0))
        return false;
    MExpression leaf(MNumber(roundToFraction(value, partsPerUnit)));
    leaf.normalFormState = Expanded;
    moveFrom(leaf);
    return true;
}

// Reduces each term to its real coefficient, so 3x becomes 3. Products and quotients are handled
// factor by factor.
void MExpression::keepNumericCoefficients()
{
    markChanged();
    if (kind == Leaf) {
        MNumber number = term.coefficient();
        number.clearImaginary();
        term = MTerm(number);
        return;
    }
    if (kind == Product || kind == Quotient) {
        for (MExpression* c : children)
            c->keepNumericCoefficients();
        return;
    }
    // Any other node with variables, a sum included, turns into the neutral factor 1, so 3·sin(x)
    // becomes 3·1. Nodes without variables keep their value.
    if (hasVariables(true)) {
        MExpression unit(1);
        moveFrom(unit);
        markChanged();
    }
}

// Unlike keepNumericCoefficients, this descends into every kind of node and keeps its shape: 2x +
// 3 becomes 2 + 3. With keepE set, 3·e^2·x becomes 3·e^2.
void MExpression::keepCoefficientParts(bool keepE, bool keepPi)
{
    markChanged();
    if (kind == Leaf) {
        MTerm reduced(term.coefficient());
        if (keepE && term.exponentOf('e') != 0)
            reduced.setExponent('e', term.exponentOf('e'));
        if (keepPi && term.exponentOf(kPiSymbol) != 0)
            reduced.setExponent(kPiSymbol, term.exponentOf(kPiSymbol));
        term = reduced;
        return;
    }
    for (MExpression* c : children)
        c->keepCoefficientParts(keepE, keepPi);
}

// Here percent is the chance that each number changes at all, and range is how far it may move.
// Only coefficients change, so variables and the tree's shape stay.
void MExpression::perturbNumbers(int range, int percent, bool keepPositive, bool leaveLogBases)
{
    markChanged();
    switch (kind) {
    case Leaf: {
        if (!randomChance(percent))
            return;
        const double v = term.coefficient().toDouble();
        double moved = 0;
        // Near-integers move by whole steps and others by tenths: with range 5, 7 moves by a whole
        // offset drawn from -5 to 5, while 2.5 may move by 1.3.
        if (isNearlyInteger(v, 400))
            moved = v + randomInt(-range, range);
        else
            moved = v + randomInt(-10 * range, 10 * range) / 10.0;
        // A negative result is mirrored rather than drawn again, so -2 becomes 2; zero can still
        // occur.
        if (keepPositive && moved < 0)
            moved = -moved;
        term.setCoefficient(MNumber(moved));
        term.normalize(604);
        return;
    }
    // The exponent is left alone; only the base varies.
    case Power:
        if (childCount() == 2)
            childAt(0)->perturbNumbers(range, percent, keepPositive, leaveLogBases);
        return;
    // The index stays fixed, and keepPositive is forced on for the whole radicand, whatever the
    // caller passed, so no changed coefficient under the root turns negative.
    case Root:
        if (childCount() == 2)
            childAt(1)->perturbNumbers(range, percent, true, leaveLogBases);
        return;
    case Log:
        if (childCount() != 2)
            return;
        if (!leaveLogBases)
            childAt(0)->perturbNumbers(range, percent, keepPositive, leaveLogBases);
        childAt(1)->perturbNumbers(range, percent, keepPositive, leaveLogBases);
        return;
    default:
        for (MExpression* c : children)
            c->perturbNumbers(range, percent, keepPositive, leaveLogBases);
        return;
    }
}

// Derives one range from the value of the whole expression and applies it to every number inside.
// With percent 10 and minimum 5, a value of 250 gives 25, while 20 gives 2 and so falls back to 5.
void MExpression::perturbByPercent(int percent, int minimum, int chancePercent, bool keepPositive)
{
    double value = 0;
    int range = minimum;
    // An expression that cannot be evaluated, such as one with an unset variable, still gets
    // varied, using minimum as the range.
    if (evaluate(value, 0, 0)) {
        const int r = roundToInt(std::fabs(percent * value / 100.0));
        if (r >= minimum)
            range = r;
    }
    // The last argument is false, so logarithm bases are varied as well.
    perturbNumbers(range, chancePercent, keepPositive, false);
}
