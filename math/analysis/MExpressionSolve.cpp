// Solvers for one factor of an equation brought to the form factor = 0. Each writes what
// it finds into a solution set unchecked; the equation's own solve removes extraneous
// candidates afterwards.
#include "math/objects/MBinaryRelation.h"
#include "math/tree/MExpression.h"
#include "math/objects/MSolutionSet.h"
#include "math/numbers/MVariableFactor.h"
#include "math/rewrite/TrigGeneralSolutions.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The power, logarithm, radical and absolute-value solvers solve new equations, which can
// lead back to the same kind of factor (x^(1/2) = 3 becomes 1/2 = log(x, 3) and back).
// Deeper than this nothing sensible is being found, so the solve gives up.
constexpr int kMaxNestedSolves = 8;
thread_local int nestedSolves = 0;

class NestedSolve
{
public:
    NestedSolve() { ++nestedSolves; }
    ~NestedSolve() { --nestedSolves; }
    NestedSolve(const NestedSolve&) = delete;
    NestedSolve& operator=(const NestedSolve&) = delete;
    bool allowed() const { return nestedSolves <= kMaxNestedSolves; }
};

int solveNested(const MExpression& left, const MExpression& right, MSolutionSet& set, bool excludeUndefined)
{
    NestedSolve guard;
    if (!guard.allowed())
        return 0;
    return MEquation(left, right).solve(set, nullptr, excludeUndefined);
}

// The first node of the kind that holds a variable: the expression itself or one inside it.
bool firstNodeOfKind(const MExpression& e, int kind, MExpression& out)
{
    return e.findKind(kind, out, true);
}

// Coefficients are read from the expanded form: a factor can still hold products of sums.
// A constant denominator does not move the zeros, so only the numerator is kept: a factor
// x - 2^-3 left by the factored form expands to (8x - 1)/8.
MExpression expandedCopy(const MExpression& e)
{
    MExpression w(e);
    w.transform(600, nullptr);
    if (w.kind == MExpression::Quotient && w.childCount() == 2 && w.childAt(1)->countVariables(true, true) == 0) {
        MExpression numerator(*w.childAt(0));
        return numerator;
    }
    return w;
}

bool holdsVariable(const MExpression& e)
{
    return e.countVariables(true, true) > 0;
}

constexpr char kThetaSymbol = 2;

char freeParameterLetter(const MExpression& e)
{
    for (char letter : { 'n', 'm', 'a', 'b', 'd', 'h', 'r', 'c', 'k' }) {
        if (!e.hasVariable(letter))
            return letter;
    }
    return kThetaSymbol;
}

// The values of `from` joined into `into` once each. The two cases of an absolute value are
// alternatives, not factors: a value that solves both (x = 0 in |x| = 0) is one root, so its
// multiplicity is the larger of the two, never their sum.
void joinAlternatives(MSolutionSet& into, const MSolutionSet& from)
{
    MSolutionSet walkFrom(from);
    for (int i = 0; i < walkFrom.count(); ++i) {
        MExpression value;
        walkFrom.solutionAt(i, value);
        const int multiplicity = std::max(1, walkFrom.multiplicityAt(i));
        int held = 0;
        for (int j = 0; j < into.count() && held == 0; ++j) {
            MExpression listed;
            into.solutionAt(j, listed);
            if (MExpression::isEqual(listed, value))
                held = std::max(1, into.multiplicityAt(j));
        }
        if (held == 0)
            into.add(value, multiplicity);
        else if (multiplicity > held && into.countsMultiplicity())
            into.add(value, multiplicity - held);
    }
}

// A case of an absolute value (content = |content| or -content = |content|) holds only
// where the content has that case's sign. Its solutions when it is a list are checked
// against the equation by the caller; but a case that holds for every x (|x| = x gives
// x - x = 0) holds exactly where the content has the sign, a ray or band that a solution
// set cannot hold. That is kept only when the content has one sign everywhere: no real
// zeros and no excluded values, so one sample decides whether the case holds on the whole
// line or nowhere. False when the case cannot be settled.
bool keepCaseWhereSignHolds(const MExpression& content, int sign, MSolutionSet& caseSet)
{
    if (caseSet.state() == MSolutionSet::List)
        return true;
    int count = 0;
    const std::unique_ptr<char[]> symbols = content.listVariables(count, true, true);
    if (count != 1 || !symbols)
        return false;
    MSolutionSet zeros, excluded;
    if (!solveNested(content, MExpression::zero(), zeros, false) || zeros.state() != MSolutionSet::List)
        return false;
    zeros.removeImaginary();
    content.excludedValues(excluded, nullptr);
    if (zeros.count() > 0 || excluded.count() > 0 || excluded.state() != MSolutionSet::List)
        return false;
    double sample = 0;
    if (!content.evaluate(sample, symbols[0], 0.5))
        return false;
    if (sample * sign < 0)
        caseSet.clear();
    return true;
}

bool addTrigFamilies(int index, const MExpression& value, bool degrees, char letter, MSolutionSet& set)
{
    std::vector<MExpression> families;
    if (!trigGeneralSolutionFamilies(index, value, families, degrees, letter))
        return false;
    for (const MExpression& f : families)
        set.add(f, 1);
    return true;
}

} // namespace

int MExpression::solveLinear(MSolutionSet& set) const
{
    const MExpression w = expandedCopy(*this);
    if ((w.kind != Leaf && w.kind != Sum) || degree(w, true, true) != 1)
        return 0;
    MExpression c0, c1;
    coefficientOfDegree(w, c0, 0, true, true);
    coefficientOfDegree(w, c1, 1, true, true);
    MExpression minusC0, solution;
    makeNegation(c0, minusC0);
    makeQuotient(minusC0, solution, c1);
    solution.transform(600, nullptr);
    set.add(solution, 1);
    c1.simplify(nullptr);
    const bool negativeConstant
        = c1.kind == Leaf && c1.countVariables(true, true) == 0 && c1.hasNegativeLeadingCoefficient();
    return negativeConstant ? 2 : 1;
}

int MExpression::solveQuadratic(MSolutionSet& set) const
{
    const MExpression w = expandedCopy(*this);
    if ((w.kind != Leaf && w.kind != Sum) || degree(w, true, true) != 2)
        return 0;
    MExpression a, b, c;
    coefficientOfDegree(w, a, 2, true, true);
    coefficientOfDegree(w, b, 1, true, true);
    coefficientOfDegree(w, c, 0, true, true);
    a.basicTidy();
    b.basicTidy();
    c.basicTidy();
    MExpression bb, fourA, fourAC, discriminant;
    makeProduct(b, bb, b);
    makeProduct(four(), fourA, a);
    makeProduct(fourA, fourAC, c);
    bb.difference(discriminant, fourAC);
    discriminant.simplify(nullptr);

    MExpression minusB, root, twoA;
    makeNegation(b, minusB);
    makeSquareRoot(root, discriminant);
    makeProduct(two(), twoA, a);
    for (int sign : { 1, -1 }) {
        MExpression numerator, solution;
        if (sign > 0)
            makeSum(minusB, numerator, root);
        else
            minusB.difference(numerator, root);
        makeQuotient(numerator, solution, twoA);
        solution.transform(600, nullptr);
        set.add(solution, 1);
    }
    return 1;
}

int MExpression::solveTwoTermPolynomial(MSolutionSet& set) const
{
    const MExpression w = expandedCopy(*this);
    if (w.kind != Sum || w.childCount() != 2)
        return 0;
    const int d0 = degree(*w.childAt(0), true, true);
    const int d1 = degree(*w.childAt(1), true, true);
    if (std::min(d0, d1) != 0)
        return 0;
    const int n = std::max(d0, d1);
    if (n < 1)
        return 0;
    MExpression c0, cn, minusC0, ratio, value;
    coefficientOfDegree(w, c0, 0, true, true);
    coefficientOfDegree(w, cn, n, true, true);
    makeNegation(c0, minusC0);
    makeQuotient(minusC0, ratio, cn);
    // An even power is never negative: x^4 = -16 has no real root, and the even root of
    // a negative number is a value nothing downstream can evaluate.
    double ratioValue = 0;
    if (n % 2 == 0 && ratio.evaluate(ratioValue, 0, 0) && ratioValue < 0)
        return 1;
    makeRoot(value, MExpression(n), ratio);
    value.transform(600, nullptr);
    set.add(value, 1);
    if (n % 2 == 0) {
        MExpression negated;
        makeNegation(value, negated);
        negated.transform(600, nullptr);
        set.add(negated, 1);
    }
    return 1;
}

int MExpression::solvePowerEquation(MSolutionSet& set) const
{
    set.clear();
    MExpression power;
    if (!firstNodeOfKind(*this, Power, power) || power.childCount() != 2)
        return 0;
    MExpression value(0);
    if (!isolateSubexpression(*this, power, value) || holdsVariable(value))
        return 0;
    MExpression logarithm;
    makeLog(logarithm, *power.childAt(0), value);
    return solveNested(*power.childAt(1), logarithm, set, true);
}

int MExpression::solveLogarithmic(MSolutionSet& set) const
{
    set.clear();
    MExpression f(*this);
    f.simplify(nullptr);
    if (f.logarithmCoefficientToPower())
        f.simplify(nullptr);
    MExpression logarithm;
    if (!firstNodeOfKind(f, Log, logarithm) || logarithm.childCount() != 2)
        return 0;
    MExpression value(0);
    if (!isolateSubexpression(f, logarithm, value) || holdsVariable(value))
        return 0;
    MExpression power;
    makePower(*logarithm.childAt(0), power, value);
    return solveNested(*logarithm.childAt(1), power, set, true);
}

int MExpression::solveRadical(MSolutionSet& set) const
{
    set.clear();
    MExpression root;
    if (!firstNodeOfKind(*this, Root, root) || root.childCount() != 2)
        return 0;
    MExpression value(0);
    if (!isolateSubexpression(*this, root, value))
        return 0;
    const MExpression& index = *root.childAt(0);
    const MExpression& radicand = *root.childAt(1);
    MExpression raised;
    if (radicand.kind == Power && radicand.childCount() == 2) {
        MExpression exponent;
        makeQuotient(index, exponent, *radicand.childAt(1));
        makePower(value, raised, exponent);
        return solveNested(*radicand.childAt(0), raised, set, false);
    }
    makePower(value, raised, index);
    return solveNested(radicand, raised, set, false);
}

int MExpression::solveAbsoluteValue(MSolutionSet& set) const
{
    MExpression absolute;
    if (!firstNodeOfKind(*this, Abs, absolute) || absolute.childCount() != 1)
        return 0;
    const MExpression& content = *absolute.childAt(0);
    MExpression negated;
    makeNegation(content, negated);

    MExpression positiveCase(*this), negativeCase(*this);
    positiveCase.replaceAll(absolute, content);
    negativeCase.replaceAll(absolute, negated);

    // Both cases count multiplicities as the result does. A case that cannot be solved
    // leaves the answer unknown, so the whole factor is not solved.
    MSolutionSet working, second;
    working.setCountMultiplicity(set.countsMultiplicity());
    second.setCountMultiplicity(set.countsMultiplicity());
    if (!solveNested(positiveCase, zero(), working, true) || !solveNested(negativeCase, zero(), second, true))
        return 0;
    if (!keepCaseWhereSignHolds(content, 1, working) || !keepCaseWhereSignHolds(content, -1, second))
        return 0;
    if (working.state() != MSolutionSet::List || second.state() != MSolutionSet::List) {
        // The content has one sign everywhere and one case holds on the whole line; the
        // other case can only add points of that line.
        MSolutionSet whole = working.state() != MSolutionSet::List ? working : second;
        set = whole;
        return 1;
    }
    joinAlternatives(working, second);
    set = working;
    return 1;
}

int MExpression::solveTrigonometric(MSolutionSet& set, bool degrees) const
{
    MExpression f(*this);
    f.collectEqualFactors(nullptr);
    MSolutionSet working;

    int functionKind = 0;
    MExpression node;
    for (int k : { Sin, Cos, Tan, Csc, Sec, Cot }) {
        if (f.findKindOrPowerOfKind(k, node)) {
            functionKind = k;
            break;
        }
    }
    if (!functionKind)
        return 0;
    int exponent = 1;
    if (node.kind == Power) {
        if (node.childCount() != 2 || !node.childAt(1)->asInteger(exponent) || (exponent != 2 && exponent != 3))
            return 0;
    }

    MExpression value(0);
    if (!isolateSubexpression(f, node, value))
        return 0;
    if (exponent > 1) {
        MExpression root;
        makeRoot(root, MExpression(exponent), value);
        if (exponent == 2) {
            double v = 0;
            if (value.evaluate(v, 0, 0) && v < 0) {
                set.clear();
                return 1;
            }
        }
        root.transform(600, nullptr);
        value = root;
        MExpression function(*node.childAt(0));
        node = function;
    }
    if (node.childCount() < 1)
        return 0;

    const char letter = freeParameterLetter(f);
    const int index = trigFunctionIndex(functionKind);
    if (!addTrigFamilies(index, value, degrees, letter, working))
        return 0;
    if (exponent == 2) {
        MExpression negated;
        makeNegation(value, negated);
        negated.transform(600, nullptr);
        MSolutionSet other;
        if (!addTrigFamilies(index, negated, degrees, letter, other))
            return 0;
        working.unionWith(other);
    }

    const MExpression& argument = *node.childAt(0);
    if (argument.isSingleVariable(false, false)) {
        set = working;
        return 1;
    }
    if (degree(argument, true, true) != 1)
        return 0;
    MExpression variable;
    argument.firstVariable(variable, MVariableFactor('x', 1, nullptr));
    MSolutionSet values;
    for (int i = 0; i < working.count(); ++i) {
        MExpression s;
        working.solutionAt(i, s);
        if (!isolateSubexpression(argument, variable, s))
            return 0;
        s.transform(600, nullptr);
        s.transform(603, nullptr);
        values.add(s, 1);
    }
    set = values;
    return 1;
}
