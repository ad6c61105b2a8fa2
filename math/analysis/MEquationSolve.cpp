// Solving relations for their one variable: everything moved to one side, factored, each
// factor solved by itself; candidates of the non-polynomial solvers are checked against the
// equation before they are kept.
#include "core/util/NumericUtils.h"
#include "math/analysis/AnalysisBudget.h"
#include "math/objects/MBinaryRelation.h"
#include "math/tree/MExpression.h"
#include "math/objects/MSolutionSet.h"
#include "math/tree/MValueInterval.h"

#include <memory>
#include <vector>

namespace {

bool onlyVariable(const MExpression& e, char& symbol)
{
    int count = 0;
    const std::unique_ptr<char[]> symbols = e.listVariables(count, true, true);
    if (count != 1 || !symbols)
        return false;
    symbol = symbols[0];
    return true;
}

bool inRange(double value, const MValueInterval& range)
{
    return inInterval(value, range.low, range.lowClosed != 0, range.high, range.highClosed != 0);
}

// A range asks for the points inside it: a value outside, or one that is no real number
// at all, is not a solution there.
void keepValuesInRange(MSolutionSet& set, const MValueInterval& range)
{
    if (set.state() != MSolutionSet::List)
        return;
    for (int i = 0; i < set.count();) {
        MExpression value;
        set.solutionAt(i, value);
        double v = 0;
        if (value.evaluate(v, 0, 0) && inRange(v, range))
            ++i;
        else
            set.removeCurrent();
    }
}

int solveInto(const MEquation& equation, MSolutionSet& out, const MValueInterval* range, int excludeUndefined)
{
    const MExpression& left = equation.left;
    const MExpression& right = equation.right;
    // Solving a factor can search the excluded values of new equations, which solve again:
    // the whole of it draws on the budget of the analysis under way.
    const AnalysisBudget budget(left, &right, long(left.nodeCount()) + right.nodeCount());
    if (!budget.allows())
        return 0;
    MSolutionSet found, rejected;
    found.setCountMultiplicity(out.countsMultiplicity());
    rejected.setCountMultiplicity(out.countsMultiplicity());

    MExpression d;
    left.difference(d, right);
    const int variables = d.countVariables(true, true);
    if (variables > 1)
        return 0;
    out.clear();
    d.transform(601, nullptr);
    if (variables == 0) {
        // The variable may have gone when the text was read (0x is 0 at once): the equation
        // is then an identity, true for every value, or a contradiction, true for none.
        double value = 0;
        if (MExpression::isEqual(d, MExpression::zero()))
            out.setState(MSolutionSet::AllReals);
        else if (!d.evaluate(value, 0, 0) || value == 0)
            return 0;
        return AnalysisBudget::spent() ? 0 : 1;
    }
    if (d.kind == MExpression::Quotient && d.childCount() == 2) {
        MExpression numerator(*d.childAt(0));
        d = numerator;
    }

    // Whole powers of compound bases stand as repeated factors, so that (x - 2)^2 gives the
    // root 2 twice.
    std::vector<MExpression> factors(size_t(d.factorCount()));
    d.copyFactors(factors.data());

    const bool degrees = left.angleUnit == MExpression::Degrees && right.angleUnit != 0;
    for (const MExpression& factor : factors) {
        if (!AnalysisBudget::charge(1))
            return 0;
        found.clear();
        const int n = MExpression::degree(factor, true, true);
        if (n == 0)
            continue;
        if (n == 1) {
            factor.solveLinear(found);
        } else if (n == 2) {
            if (!factor.solveQuadratic(found))
                return 0;
        } else if (n > 2 && factor.kind == MExpression::Leaf) {
            if (!range || inRange(0, *range))
                out.add(MExpression::zero(), n);
            continue;
        } else if (n > 2 && factor.termCount() == 2) {
            if (!factor.solveTwoTermPolynomial(found))
                return 0;
        } else {
            MExpression node;
            int solved = -1;
            if (factor.findKind(MExpression::Log, node, true))
                solved = factor.solveLogarithmic(found);
            else if (factor.findKind(MExpression::Power, node, true))
                solved = factor.solvePowerEquation(found);
            else if (factor.findKind(MExpression::Root, node, true))
                solved = factor.solveRadical(found);
            else if (factor.findKind(MExpression::Abs, node, true))
                solved = factor.solveAbsoluteValue(found);
            else if (factor.hasTrigFunction()) {
                if (!factor.solveTrigonometric(found, degrees))
                    return 0;
                if (range)
                    found.restrictToRange(range->low, range->lowClosed != 0, range->high, range->highClosed != 0);
                solved = 1;
            }
            if (solved < 0 || solved == 0)
                return 0;
            if (equation.extraneousSolutions(found, rejected))
                found.subtract(rejected);
        }
        if (range)
            keepValuesInRange(found, *range);
        out.unionWith(found);
    }
    if (MExpression::isEqual(d, MExpression::zero()))
        out.setState(MSolutionSet::AllReals);
    if (excludeUndefined) {
        MSolutionSet undefinedLeft, undefinedRight, undefined;
        left.excludedValues(undefinedLeft, range);
        right.excludedValues(undefinedRight, range);
        undefinedLeft.unionOf(undefinedRight, undefined);
        out.subtract(undefined);
    }
    // Work refused below this solve leaves sets that are no answer.
    return AnalysisBudget::spent() ? 0 : 1;
}

} // namespace

int MEquation::solve(MSolutionSet& out, const MValueInterval* range, int excludeUndefined) const
{
    // A refused solve leaves the set as it was given, so that what the refused work left in it
    // never reads as an answer (an empty list would say "no solutions").
    const MSolutionSet given(out);
    // A side read with a part left out (x+/2) is no equation: "no solutions" would answer one
    // the teacher never typed.
    if (!left.isWellFormed() || !right.isWellFormed())
        return 0;
    const int solved = solveInto(*this, out, range, excludeUndefined);
    if (!solved)
        out = given;
    return solved;
}

int MEquation::extraneousSolutions(const MSolutionSet& candidates, MSolutionSet& rejected) const
{
    rejected.clear();
    int count = 0;
    const std::unique_ptr<char[]> symbols = listVariables(count, true, true);
    if (candidates.state() != MSolutionSet::List || count != 1 || !symbols)
        return 0;
    const char symbol = symbols[0];
    MSolutionSet walk(candidates);
    const long perCandidate = long(left.nodeCount()) + right.nodeCount();
    for (int i = 0; i < walk.count(); ++i) {
        // Each candidate is put into a copy of the whole equation.
        if (!AnalysisBudget::charge(perCandidate))
            break;
        MExpression candidate;
        walk.solutionAt(i, candidate);
        MExpression l(left), r(right);
        l.substitute(symbol, candidate);
        r.substitute(symbol, candidate);
        double lv = 0, rv = 0;
        const bool evaluated = l.evaluate(lv, 0, 0) && r.evaluate(rv, 0, 0);
        if (MExpression::isNotEqual(l, r) && (!evaluated || !equalWithin(lv, rv, 1e-11)))
            rejected.add(candidate, 1);
    }
    return 1;
}

int MEquation::isolateVariable(char symbol, MEquation& out, int mode) const
{
    MExpression l(left), r(right);
    l.transform(600, nullptr);
    r.transform(600, nullptr);
    // a/b = c/d becomes a·d = b·c.
    const bool lq = l.kind == MExpression::Quotient && l.childCount() == 2;
    const bool rq = r.kind == MExpression::Quotient && r.childCount() == 2;
    const MExpression a = lq ? *l.childAt(0) : l;
    const MExpression b = lq ? *l.childAt(1) : MExpression::one();
    const MExpression c = rq ? *r.childAt(0) : r;
    const MExpression dd = rq ? *r.childAt(1) : MExpression::one();
    MExpression::makeProduct(a, l, dd);
    MExpression::makeProduct(b, r, c);

    MExpression g;
    l.difference(g, r);
    g.transform(600, nullptr);
    MExpression p, q;
    if (!g.hasVariable(symbol) || !g.splitByVariable(symbol, p, q))
        return 0;
    const MTerm variable(symbol, 1);
    int n = 0;
    MExpression k(p);
    for (;;) {
        MExpression next;
        if (!k.divideByTerm(variable, next))
            break;
        k = next;
        ++n;
    }
    if (n == 0 || k.hasVariable(symbol))
        return 0;
    MExpression rightSide;
    MExpression::makeQuotient(q, rightSide, k);
    rightSide.transform(mode, nullptr);
    MExpression leftSide(MTerm(symbol, n));
    leftSide.transform(600, nullptr);
    out.left = leftSide;
    out.right = rightSide;
    return 1;
}

bool MInequality::solveLinear(MInequality& out) const
{
    if (!left.isWellFormed() || !right.isWellFormed())
        return false;
    MExpression d;
    left.difference(d, right);
    char symbol = 0;
    if (!onlyVariable(d, symbol))
        return false;
    d.transform(600, nullptr);
    MExpression denominator;
    if (d.denominator(denominator)) {
        if (denominator.countVariables(true, true) > 0)
            return false;
        MExpression numerator(*d.childAt(0));
        d = numerator;
    }
    if (MExpression::degree(d, true, true) != 1)
        return false;
    MSolutionSet set;
    const int r = d.solveLinear(set);
    MExpression value;
    if (r == 0 || !set.solutionAt(0, value))
        return false;
    MInequality solved(MExpression(MTerm(symbol, 1)), m_relation, value);
    if (r == 2)
        solved.reverseRelation();
    out = solved;
    return true;
}
