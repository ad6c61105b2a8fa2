// The factored form: every node is brought into factors that do not split further, with
// sums handed to the sum factoring below. The divisor and pattern searches are bounded by
// the size of the numbers (nothing of theirs runs once a coefficient or exponent reaches
// kSearchBound); an integer polynomial they leave whole then goes to the complete
// factoring over the integers, which is bounded by degree and coefficient size instead.
#include "core/model/CObList.h"
#include "core/util/IntegerUtils.h"
#include "core/util/NumericUtils.h"
#include "math/tree/ExpressionUtils.h"
#include "math/tree/MExpression.h"
#include "math/tree/MExpressionKinds.h"
#include "math/rewrite/MExpressionRules.h"
#include "math/rewrite/RewriteBudget.h"
#include "math/numbers/CountingNumbers.h"
#include "math/numbers/MIntPolynomial.h"
#include "math/numbers/MultivariateFactorization.h"
#include "math/numbers/MVariableList.h"
#include "math/tree/MTransformOptions.h"
#include "math/numbers/MVariableFactor.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

using namespace exprrules;

namespace {

// The limit is exclusive: factorSum runs the form and grouping searches for magnitudes below 10000
// and skips them at 10000 itself. The same number goes to the polynomial factoring as its search
// bound.
constexpr int kSearchBound = 10000;
// How many terms the factors of a polynomial may hold together: a few per term of the
// polynomial and a fixed part (x^12 - 1 splits two terms into fourteen).
constexpr long kFactoredTermsPerTerm = 4;
// Together with the per-term share this gives a two-term polynomial 4·2 + 128 = 136 terms for its
// factors; the 137th makes factorAsPolynomial refuse the result.
constexpr long kFactoredTermsAllowance = 128;

// Pi sits among the variables of a term under this symbol code, so hasVariable finds it like a
// letter, and the letter ranges in isPolynomialLetter leave it out.
constexpr char kPi = 1;

bool isTrigKind(int kind)
{
    // The range test depends on the order in which MExpression declares its kinds. Asec, Acsc and
    // Acot are named one by one because they are not taken to lie inside it.
    return (kind >= MExpression::Sin && kind <= MExpression::Atan) || kind == MExpression::Asec
        || kind == MExpression::Acsc || kind == MExpression::Acot;
}

// Kinds whose value an integer polynomial cannot carry.
bool blocksPolynomial(int kind)
{
    // Both ranges follow the declaration order too: a kind inserted between Abs and Log, or
    // between Floor and Norm, is blocked without any change here.
    return (kind >= MExpression::Abs && kind <= MExpression::Log) || isTrigKind(kind)
        || (kind >= MExpression::Floor && kind <= MExpression::Norm);
}

// Walks the tree depth first and stops at the first node that rules a polynomial out. (x + 1)/2
// passes because its denominator is a number, while 2/x and 2^x are refused for the variable in
// their second child.
bool refusesPolynomial(const MExpression& e)
{
    if (blocksPolynomial(e.kind))
        return true;
    // A leaf has nothing below it, so an imaginary coefficient is the one thing that can refuse
    // it.
    if (e.kind == MExpression::Leaf)
        return e.term.isImaginary();
    // Below the first quotient or power only its second child must be free of variables.
    if ((e.kind == MExpression::Quotient || e.kind == MExpression::Power) && e.childCount() == 2
        && e.childAt(1)->hasVariables(false))
        return true;
    for (const MExpression* c : e.children) {
        if (refusesPolynomial(*c))
            return true;
    }
    return false;
}

// A leaf with a real integer coefficient and at most the one variable of the sum.
bool isIntegerLeaf(const MExpression& e)
{
    if (e.kind != MExpression::Leaf || e.term.isImaginary())
        return false;
    const MNumber c = e.term.coefficient();
    // Just the coefficient is tested. Letters are not counted here: isMonotoneIntegerPolynomial
    // counts them for the whole sum, and sparseOfSum accepts several.
    return c.kind == MNumber::Integer && c.isReal();
}

// Sum of integer leaves in at most one variable whose term degrees run in one direction.
bool isMonotoneIntegerPolynomial(const MExpression& e, bool ascending)
{
    if (e.kind != MExpression::Sum || e.countVariables(false, false) > 1)
        return false;
    int previous = 0;
    for (int i = 0; i < e.childCount(); ++i) {
        const MExpression& t = *e.childAt(i);
        if (!isIntegerLeaf(t))
            return false;
        const int d = t.term.degree(false);
        // Equal neighbouring degrees fit both directions, so a sum whose terms share one degree
        // counts as ascending and as descending. 1 + x + x^2 with degrees 0, 1, 2 is ascending
        // only.
        if (i > 0 && (ascending ? d < previous : d > previous))
            return false;
        previous = d;
    }
    return true;
}

// The leaf part of a term as the quadratic and cubic forms use it: coefficient 1, e kept.
// Terms with pi are refused (false), so that the rebuilt factors keep the sum's value.
bool monomialPart(const MExpression& leaf, MTerm& out)
{
    if (leaf.kind != MExpression::Leaf || leaf.term.isImaginary() || leaf.term.hasVariable(char(kPi)))
        return false;
    // The coefficient is dropped here and read separately through integerCoefficient: 3x^2 yields
    // x^2 here and 3 there.
    out = leaf.term.variablePart(false, false);
    out.setUnitCoefficient();
    out.normalize(604);
    return true;
}

// The value in out may be used only after true; a leaf that is no real integer, or whose integer
// does not convert to int, gives false.
bool integerCoefficient(const MExpression& leaf, int& out)
{
    return isIntegerLeaf(leaf) && leaf.term.coefficient().integerAsInt(out);
}

MTerm normalizedProduct(const MTerm& a, const MTerm& b)
{
    // The product is normalised with the same argument as monomialPart uses, so that the callers
    // can compare the two results with ==.
    MTerm p = a * b;
    p.normalize(604);
    return p;
}

// c·m as a leaf.
MExpression* scaledLeaf(const MNumber& c, const MTerm& m)
{
    // The caller takes ownership of the new leaf, in this file by handing it to a parent
    // expression straight away.
    MTerm t = MTerm(c) * m;
    t.normalize(604);
    return new MExpression(t);
}

// (p·X + q·Y) with integer p, q.
MExpression* linearForm(const MNumber& p, const MTerm& x, const MNumber& q, const MTerm& y)
{
    // The unique_ptr holds the sum until release, after which the caller owns it. The factors of
    // squares, trinomials and cubic forms are all built from this shape.
    auto sum = std::make_unique<MExpression>(MExpression::Sum, scaledLeaf(p, x), scaledLeaf(q, y));
    sum->markChanged();
    return sum.release();
}

} // namespace

// ---------------------------------------------------------------- the polynomial builder

MExpression::MExpression(const MIntPolynomial& polynomial, int symbol, int ascending)
    : MExpression(polynomial, MVariableFactor(symbol, 1, nullptr), ascending)
{
}

MExpression::MExpression(const MIntPolynomial& polynomial, const MVariableFactor& variable, int ascending)
    : MExpression()
{
    // The variable is copied whole, subscript and all: the factors of x_1^2 - 1 are in x_1.
    auto termOf = [&variable](int c, int k) {
        // The constant term gets no variable at all, not one with exponent 0.
        if (k == 0)
            return MTerm(c);
        // Each term needs its own exponent, so it works on a copy and leaves the shared variable
        // alone.
        MVariableFactor power(variable);
        power.exponent = k;
        return MTerm(MNumber(c), power);
    };
    MExpression sum(Sum, nullptr, nullptr);
    for (int i = 0; i <= polynomial.degree; ++i) {
        // Both directions visit every exponent from 0 to the degree once; ascending only decides
        // which end comes first. For degree 2 that is 0, 1, 2 or 2, 1, 0.
        const int k = ascending ? i : polynomial.degree - i;
        const int c = polynomial.coefficient(k);
        if (c != 0)
            sum.appendChild(new MExpression(termOf(c, k)));
    }
    // Zero coefficients were left out above, so the zero polynomial arrives here with no children
    // and becomes the leaf 0. A single term becomes a leaf, not a sum of one.
    if (sum.childCount() == 0) {
        term = MTerm(0);
    } else if (sum.childCount() == 1) {
        term = sum.childAt(0)->term;
    } else {
        kind = Sum;
        children = std::move(sum.children);
        // The child pointers now belong to this node. Clearing the temporary's list makes sure it
        // no longer refers to them when it goes out of scope.
        sum.children.clear();
    }
    // Every power appears at most once and zero terms are gone, so there is nothing left to expand
    // or combine.
    setNormalFormState(Expanded, true);
}

// ---------------------------------------------------------------- the factored form

void MExpression::factor(MTransformOptions* options)
{
    // Rules below call factor again on nodes they have rebuilt; this early return is what ends
    // such repeats once a node has reached the state.
    if (normalFormState == Factored)
        return;
    // When the budget refuses the work or the depth is used up, the expression is given up through
    // clear() and not left half factored. Callers therefore test the kind after factoring a child.
    const RewriteBudget rewriteBudget(*this);
    if (!rewriteBudget.allows() || (options && options->depthBudget == 0)) {
        clear();
        return;
    }
    {
        BudgetGuard budget(options);
        factorNode(options);
        // The kind is read after factorNode, which may have replaced the node. factorNode leaves
        // trigonometric nodes alone, so their argument is factored here, before the special values
        // are looked up on it.
        if (exprkind::isTrig(kind)) {
            factorChildren(options);
            specialAngleValue();
        } else if (exprkind::isInverseTrig(kind)) {
            factorChildren(options);
            inverseSpecialValue();
        }
    }
    // An illegal result is final too, so callers that factor until the state says so stop.
    normalFormState = Factored;
    invalidateLayout();
}

void MExpression::factorChildren(MTransformOptions* options)
{
    // The callers look at their own kind again after this call, since the parent need not survive
    // what happened to a child; factorSumNode, for one, stops on Illegal.
    transformChildren(&MExpression::factor, options);
}

void MExpression::factorNode(MTransformOptions* options)
{
    // Dispatches on the kind the node has now. The rules call it directly, instead of factor, when
    // a node changed its kind inside a running factor call, which sets the final state itself.
    switch (kind) {
    case Sum:
        factorSumNode(options);
        break;
    case Product:
        factorProduct(options);
        break;
    case Quotient:
        factorQuotient(options);
        break;
    case Power:
        factorPower(options);
        break;
    case Leaf:
        term.normalize(600);
        break;
    case Abs:
        factorAbs(options);
        break;
    case Root:
        factorRoot(options);
        break;
    case Log:
        factorChildren(options);
        // Each step may replace the node, so the kind is asked again before the next. The power
        // evaluation is a fallback for logarithms that evaluateLogarithm left alone, and the rules
        // for special pairs come last.
        if (kind == Log && !evaluateLogarithm() && kind == Log)
            evaluateConstantPower();
        if (kind == Log)
            logarithmRules();
        break;
    case Floor:
        factorChildren(options);
        if (kind == Floor)
            evaluateInt();
        // The floor of a value known to be an integer is that value, which also covers arguments
        // that are not plain numbers.
        if (kind == Floor && childCount() == 1 && childAt(0)->isIntegerValued()) {
            replaceByChild(0);
            markChanged();
        }
        break;
    case Factorial:
    case Perm:
    case Comb:
        evaluateCountingNode(&MExpression::factor, options);
        break;
    case Matrix:
    case Vector2D:
    case Vector3D:
    case Norm:
        factorEmbedded(options);
        break;
    case Evaluation:
        // Once the value has been put in, the node is a different expression, so factoring starts
        // again from the top for its new kind.
        if (replaceEvaluationByValue())
            factor(options);
        break;
    default:
        // Trigonometric arguments are factored by the caller; the other kinds (summations,
        // integrals, limits, derivatives, compositions) keep their children as they are.
        break;
    }
}

// Tries two routes and keeps the better result: the sum with its children factored as they stand,
// and a simplified copy. The first keeps a factored structure that was typed, the second brings
// out like terms hidden inside products.
void MExpression::factorSumNode(MTransformOptions* options)
{
    flatten();
    collapseSingleChild();
    // A sum with one child has become that child, which may be of any kind, so it is dispatched
    // afresh.
    if (kind != Sum) {
        factorNode(options);
        return;
    }
    MExpression expanded(*this);
    expanded.simplify(options);
    // A sum that shrinks to one term or becomes undefined needs no factoring: (x + 1)^2 - x^2 - 2x
    // ends here as 1.
    if (expanded.kind == Leaf || expanded.kind == Illegal) {
        moveFrom(expanded);
        markChanged();
        return;
    }
    factorChildren(options);
    if (kind == Illegal)
        return;
    // If both routes start from the same expression, the second would repeat the work of the
    // first.
    if (isIdentical(*this, expanded)) {
        factorSum(options);
        return;
    }
    factorSum(options);
    expanded.factorSum(options);
    const bool bothSums = kind == Sum && expanded.kind == Sum;
    bool takeExpanded = false;
    // Between two sums the less complex wins, and so does a copy free of products with sum factors
    // when this one has some. Equal complexity alone keeps the typed structure.
    if (bothSums) {
        takeExpanded = expanded.complexity() < complexity()
            || (!expanded.hasProductWithSumFactor() && hasProductWithSumFactor());
    } else {
        // Otherwise the copy is taken if it alone became a product, or if it alone became a single
        // term.
        takeExpanded = (expanded.kind == Product && kind != Product) || (expanded.kind == Leaf && kind != Leaf);
    }
    if (takeExpanded)
        moveFrom(expanded);
}

// The steps run from merging to ordering, and nearly every one can turn the product into something
// else. The repeated kind tests stop the sequence there, because the later steps assume a product.
void MExpression::factorProduct(MTransformOptions* options)
{
    factorChildren(options);
    if (kind != Product)
        return;
    flatten();
    if (dropZero())
        return;
    collapseSingleChild();
    if (kind != Product)
        return;
    // A quotient among the factors takes the other factors into its numerator. The node is then a
    // quotient that absorbIntoQuotient has factored itself, so nothing remains to do here.
    absorbIntoQuotient(kFactoredPass, options);
    if (kind != Product)
        return;
    // Merging can leave new factors that have not been factored; those already in the factored
    // state return at once, so the second round costs little.
    factorChildren(options);
    if (kind != Product)
        return;
    mergeRootFactors(kFactoredPass, options);
    if (kind != Product)
        return;
    mergeAbsFactors(kFactoredPass, options);
    if (kind != Product)
        return;
    // Merged roots and absolute values can be products or leaves themselves, so they are flattened
    // in before the leaves are multiplied together.
    flatten();
    mergeLeafFactors();
    multiplyAdjacentMatrices(kFactoredPass);
    if (kind != Product)
        return;
    scaleVector(kFactoredPass);
    if (kind != Product)
        return;
    // The second try is for quotients that came out of the merging steps above.
    absorbIntoQuotient(kFactoredPass, options);
    if (kind != Product)
        return;
    dropUnitFactors();
    collapseSingleChild();
    if (kind != Product)
        return;
    // The order of factors is settled last, when nothing merges any more. Vectors are moved after
    // the roots, sums and logarithms, which puts them at the very end.
    moveFirstLeafToFront();
    moveRootsSumsLogsLast();
    moveVectorsLast();
}

void MExpression::factorQuotient(MTransformOptions* options)
{
    factorChildren(options);
    if (kind != Quotient || childCount() != 2)
        return;
    invertDenominatorQuotient(kFactoredPass, options);
    // A rule that rewrote the quotient may have factored the result already. The state shows it,
    // and going on would work on a node that need not be a quotient any longer.
    if (normalFormState == Factored)
        return;
    mergeNumeratorQuotient(kFactoredPass, options);
    if (normalFormState == Factored || kind != Quotient || childCount() != 2)
        return;
    if (dropZero()) {
        // Removing a zero can leave another kind of node, which then needs its own rules. An
        // illegal result or a remaining quotient is left as it is.
        if (kind != Illegal && kind != Quotient)
            factorNode(options);
        return;
    }
    // Cancelling comes before rationalising, so that roots which drop out against the numerator
    // are not multiplied through first.
    cancelQuotient(options);
    if (kind == Quotient)
        tidyQuotientCoefficients();
    if (kind == Quotient) {
        rationalizeQuotient(kFactoredPass, options);
        // A rationalised quotient has been factored again already.
        if (normalFormState == Factored || kind != Quotient)
            return;
    }
    if (kind == Quotient)
        makeDenominatorPositive(options);
    if (kind == Quotient)
        dropUnitFactors();
    collapseSingleChild();
    // Signs are tidied in numerator and denominator separately. If the denominator fell away and
    // left a product, the node itself is tidied.
    if (kind == Quotient && childCount() == 2) {
        childAt(0)->tidyNegativeFactors(options);
        childAt(1)->tidyNegativeFactors(options);
    } else if (kind == Product) {
        tidyNegativeFactors(options);
    }
}

void MExpression::factorPower(MTransformOptions* options)
{
    factorChildren(options);
    if (kind != Power || childCount() != 2)
        return;
    if (simplifyPowerOfRoot(kFactoredPass, options))
        return;
    // With this option a power of a quotient is handled as a whole and the method ends, so the
    // rules below do not distribute the exponent again.
    if (options && options->keepQuotientFactors && childAt(0)->kind == Quotient) {
        powerOfQuotient(kFactoredPass, options);
        return;
    }
    if (powerToProduct(kFactoredPass, options))
        return;
    distributePower(kFactoredPass, options);
    if (kind != Power)
        return;
    raiseTermToPower(kFactoredPass, options);
    if (kind != Power)
        return;
    // A tidied power may fit an earlier rule, so it goes round once more unless it became illegal
    // or was factored on the way.
    if (tidyPower() && kind != Illegal && normalFormState != Factored)
        factorNode(options);
}

void MExpression::factorAbs(MTransformOptions* options)
{
    if (kind != Abs || childCount() != 1)
        return;
    // | |a| | = |a|, so inner absolute values are peeled off until the argument is something else.
    while (childAt(0)->kind == Abs && childAt(0)->childCount() == 1)
        childAt(0)->replaceByChild(0);
    childAt(0)->factor(options);
    if (childAt(0)->kind == Illegal) {
        clear();
        return;
    }
    double value = 0;
    // The numeric value only decides the sign; the result stays exact. For |1 - √2| the value is
    // about -0.41, so the argument is negated symbolically and not replaced by a decimal.
    if (childAt(0)->evaluate(value, 0, 0)) {
        if (value < 0) {
            MExpression negated;
            makeNegation(*childAt(0), negated);
            negated.simplify(options);
            childAt(0)->moveFrom(negated);
        }
        replaceByChild(0);
        markChanged();
        return;
    }
    // The argument has no single value here, but its sign may still be known, and then the bars
    // can go.
    if (childAt(0)->isNonNegative()) {
        replaceByChild(0);
        markChanged();
    }
}

void MExpression::factorRoot(MTransformOptions* options)
{
    if (kind != Root || childCount() != 2)
        return;
    // root(m, root(n, a)) = root(m·n, a)
    bool merged = false;
    while (childAt(1)->kind == Root && childAt(1)->childCount() == 2) {
        // The index of the inner root is multiplied into the outer one, and the inner node is
        // overwritten by a copy of its radicand; the copy is needed because the radicand lies
        // inside the node being replaced. root(2, root(3, a)) becomes root(2·3, a), and a third
        // level goes round again.
        MExpression* inner = childAt(1);
        childAt(0)->appendFactor(*inner->childAt(0));
        MExpression radicand(*inner->childAt(1));
        inner->moveFrom(radicand);
        merged = true;
    }
    if (merged)
        markChanged();
    factorChildren(options);
    if (kind != Root)
        return;
    if (extractRootFactors(kFactoredPass, options) || kind != Root)
        return;
    // Index 0 is tested before the shortcuts below; otherwise root(0, 1) would come out as 1 and
    // not as undefined.
    if (isZeroLeaf(*childAt(0))) {
        clear();
        return;
    }
    // With index 1, or with radicand 0 or 1, the root equals its radicand.
    if (isUnitLeaf(*childAt(0)) || isZeroLeaf(*childAt(1)) || isUnitLeaf(*childAt(1))) {
        replaceByChild(1);
        markChanged();
        return;
    }
    // The split leaves a different kind of node, so the whole factoring starts again on it.
    if (splitRootOfQuotient())
        factor(options);
}

bool MExpression::logarithmRules()
{
    if (kind != Log || childCount() != 2)
        return false;
    // Children are base, then argument.
    if (isEqual(*childAt(0), *childAt(1))) {
        MExpression unit(1);
        moveFrom(unit);
        markChanged();
        return true;
    }
    MExpression exact;
    // The argument is passed first and the base second, the reverse of the order of the children.
    if (logarithmInBase(*childAt(1), *childAt(0), exact)) {
        moveFrom(exact);
        markChanged();
        return true;
    }
    // Exact numbers were decided exactly above; a floating quotient of logarithms can land
    // just beside the integer (log 1000 / log 10 is 2.9999999999999996).
    auto exactNumber = [](const MExpression& e) {
        return e.kind == Leaf && !e.term.hasVariables(true) && e.term.coefficient().kind != MNumber::Decimal;
    };
    // Two exact numbers that got this far have no exact result, so a value that merely lies close
    // to an integer must not be rounded to it.
    if (exactNumber(*childAt(0)) && exactNumber(*childAt(1)))
        return false;
    double value = 0;
    // The limit keeps the rounded value within int before roundToInt is used; infinite and
    // undefined values are stopped here as well.
    const bool numeric = evaluate(value, 0, 0) && std::isfinite(value) && std::fabs(value) <= 2147483647.0;
    if (!numeric || !nearlyEqual(value, std::round(value)))
        return false;
    MExpression result(roundToInt(value));
    moveFrom(result);
    markChanged();
    return true;
}

namespace {

// The integer of an integer constant leaf (a reducible fraction counts).
bool integerArgument(const MExpression& e, int& out)
{
    if (e.kind != MExpression::Leaf || e.term.isImaginary() || e.term.hasVariables(true))
        return false;
    // The reduction works on a copy, so 6/3 counts as 2 without changing the leaf.
    MNumber n = e.term.coefficient();
    n.reduce();
    return n.integerAsInt(out);
}

// When the count was refused the node keeps its form, and the false result tells the caller that
// nothing was replaced.
bool replaceByCount(MExpression& node, bool counted, const MNumber& value)
{
    if (!counted)
        return false;
    MExpression result(value);
    node.moveFrom(result);
    node.markChanged();
    return true;
}

} // namespace

bool MExpression::evaluateFactorial()
{
    int n = 0;
    if (kind != Factorial || childCount() != 1 || !integerArgument(*childAt(0), n))
        return false;
    MNumber value;
    // The number is filled in by factorialNumber while the arguments are evaluated. It is passed
    // by reference, so replaceByCount sees the finished value in whichever order that happens;
    // permutations and combinations rely on the same.
    return replaceByCount(*this, factorialNumber(n, value), value);
}

bool MExpression::evaluatePerm()
{
    int n = 0, k = 0;
    if (kind != Perm || childCount() != 2 || !integerArgument(*childAt(0), n) || !integerArgument(*childAt(1), k))
        return false;
    MNumber value;
    return replaceByCount(*this, permutationsNumber(n, k, value), value);
}

bool MExpression::evaluateComb()
{
    int n = 0, k = 0;
    if (kind != Comb || childCount() != 2 || !integerArgument(*childAt(0), n) || !integerArgument(*childAt(1), k))
        return false;
    MNumber value;
    return replaceByCount(*this, combinationsNumber(n, k, value), value);
}

// The step is passed in so that another normal form can use the same sequence with its own method
// for the arguments.
void MExpression::evaluateCountingNode(void (MExpression::*step)(MTransformOptions*), MTransformOptions* options)
{
    // The kind is read at each call, because transforming the children may have changed the node;
    // for any other kind this does nothing.
    auto evaluateHere = [this] {
        switch (kind) {
        case Factorial:
            return evaluateFactorial();
        case Perm:
            return evaluatePerm();
        case Comb:
            return evaluateComb();
        default:
            return false;
        }
    };
    // With integers already in place the arguments need no transformation.
    if (evaluateHere())
        return;
    // Arguments such as 2 + 3 become integers only in normal form.
    transformChildren(step, options);
    evaluateHere();
}

bool MExpression::combineQuotientTerm(int mode, MTransformOptions* options)
{
    if (kind != Sum)
        return false;
    int at = -1;
    for (int i = childCount() - 1; i >= 0; --i) {
        if (childAt(i)->kind == Quotient && childAt(i)->childCount() == 2)
            at = i;
    }
    if (at < 0)
        return false;
    // Fractions are added in pairs until no further pair can be joined or the sum has become one
    // fraction.
    while (kind == Sum && addTwoFractions(options)) { }
    if (kind != Sum) {
        if (mode == kFactoredPass)
            factor(options);
        else
            simplify(options);
        return true;
    }
    // The position is looked up again because the additions have changed the children.
    at = -1;
    for (int i = 0; i < childCount() && at < 0; ++i) {
        if (childAt(i)->kind == Quotient && childAt(i)->childCount() == 2)
            at = i;
    }
    // True although no quotient is left: the sum had one and was changed.
    if (at < 0)
        return true;
    // rest + N/D = (rest·D + N) / D
    std::unique_ptr<MExpression> q(childAt(at));
    // Taking the entry out of the list leaves q as the owner of the fraction. The remaining terms
    // then carry out the formula in place: for x + 1/y the rest x becomes x·y, then x·y + 1, then
    // (x·y + 1)/y.
    children.removeAt(at);
    collapseSingleChild();
    appendFactor(*q->childAt(1));
    addInPlace(*q->childAt(0));
    divideInPlace(*q->childAt(1));
    markChanged();
    if (mode == kFactoredPass)
        factor(options);
    else
        simplify(options);
    // The factoring may have ended in a sum again, so like terms are gathered once more; where the
    // node is no longer a sum there is little for these steps to do.
    flatten();
    combineLikeParts();
    combineLikeNonLeafTerms();
    combineLikeParts();
    dropZero();
    return true;
}

bool MExpression::absorbIntoQuotient(int mode, MTransformOptions* options)
{
    if (kind != Product)
        return false;
    // Quotients are merged with one another first, so at most a leftover one has to take in the
    // other factors.
    while (kind == Product && mergeQuotientFactors()) { }
    if (kind == Product) {
        int at = -1;
        for (int i = 0; i < childCount() && at < 0; ++i) {
            if (childAt(i)->kind == Quotient && childAt(i)->childCount() == 2)
                at = i;
        }
        // The result is true even without a quotient to absorb into; the callers in factorProduct
        // look at the kind afterwards and ignore the result.
        if (at < 0)
            return true;
        std::unique_ptr<MExpression> q(childAt(at));
        // q now owns the quotient and the node holds the other factors. These move into rest, go
        // to the end of the numerator, and the node takes over the quotient: x·(a/b)·y becomes
        // (a·x·y)/b.
        children.removeAt(at);
        collapseSingleChild();
        MExpression rest;
        rest.takeOver(*this);
        q->childAt(0)->appendFactor(rest);
        q->markChanged();
        takeOver(*q);
        markChanged();
    }
    // A mode other than these two leaves the rebuilt quotient untransformed, for the caller to
    // finish.
    if (mode == kFactoredPass)
        factor(options);
    else if (mode == kSimplifyPass)
        simplify(options);
    return true;
}

// ---------------------------------------------------------------- factoring a sum

namespace {

bool isPolynomialLetter(char symbol)
{
    const bool letter = (symbol >= 'a' && symbol <= 'z') || (symbol >= 'A' && symbol <= 'Z');
    // The letters e and i stand for constants, so treating them as unknowns would mix numbers with
    // variables.
    return letter && symbol != 'e' && symbol != 'i';
}

// The sum as a polynomial in its letters, listed in the order they first appear; false
// for anything but leaves with real integer coefficients and plain letters to positive powers.
bool sparseOfSum(const MExpression& sum, std::vector<char>& symbols, SparseIntPolynomial& out)
{
    // How many letters there are is known only after the last term has been read, so the powers
    // are kept as pairs first and spread into exponent lists of equal length later.
    std::vector<std::vector<std::pair<char, int>>> powers;
    std::vector<qint64> coefficients;
    for (const MExpression* t : sum.children) {
        if (!isIntegerLeaf(*t))
            return false;
        std::vector<std::pair<char, int>> term;
        const MVariableList& variables = t->term.variables();
        for (int i = 0; i < variables.count(); ++i) {
            const MVariableFactor& v = variables[i];
            // A variable with something attached cannot be told apart by its letter alone, so the
            // sum is refused.
            if (v.attached || v.exponent <= 0 || !isPolynomialLetter(v.symbol))
                return false;
            if (std::find(symbols.begin(), symbols.end(), v.symbol) == symbols.end())
                symbols.push_back(v.symbol);
            term.emplace_back(v.symbol, v.exponent);
        }
        powers.push_back(std::move(term));
        coefficients.push_back(qint64(t->term.coefficient().integer));
    }
    out.clear();
    for (size_t k = 0; k < powers.size(); ++k) {
        SparseIntTerm term;
        term.coefficient = coefficients[k];
        term.exponents.assign(symbols.size(), 0);
        for (const auto& [symbol, exponent] : powers[k]) {
            const auto at = std::find(symbols.begin(), symbols.end(), symbol) - symbols.begin();
            // Exponents are added, so a letter listed twice in one term still counts in full. For
            // 3x^2·y + y the letters are x, y and the exponents (2, 1) and (0, 1).
            term.exponents[size_t(at)] += exponent;
        }
        out.push_back(std::move(term));
    }
    return sortGraded(out);
}

// The polynomial as a sum of leaves in graded order (a single term gives a leaf). Numbers
// hold 64 bits, and every factor's coefficients stay within the factoring's limit.
MExpression* sumOfSparse(const SparseIntPolynomial& f, const std::vector<char>& symbols)
{
    auto sum = std::make_unique<MExpression>(MExpression::Sum, nullptr, nullptr);
    for (const SparseIntTerm& t : f) {
        // The monomial starts at 1, so a term without letters comes out as a plain number.
        MTerm monomial(1);
        for (size_t i = 0; i < symbols.size(); ++i) {
            if (t.exponents[i] > 0)
                monomial = normalizedProduct(monomial, MTerm(symbols[i], t.exponents[i]));
        }
        sum->appendChild(scaledLeaf(MNumber::fromInteger(t.coefficient), monomial));
    }
    sum->collapseSingleChild();
    sum->markChanged();
    return sum.release();
}

// The analogue of a quadratic a·x² + b·x + c with b != 0: total degree 2 with a term of odd
// degree in some letter.
bool isQuadraticWithLinearTerm(const SparseIntPolynomial& f)
{
    bool odd = false;
    for (const SparseIntTerm& t : f) {
        int total = 0;
        for (int e : t.exponents) {
            total += e;
            // One odd exponent in any letter is enough: x^2 + x + 1 and x·y + 1 qualify, x^2 + 1
            // does not.
            odd = odd || e % 2 != 0;
        }
        if (total > 2)
            return false;
    }
    // The first term must carry the highest total degree, so this relies on the graded order. It
    // is what rejects x + 1, whose exponents are odd but whose degree is 1.
    return odd && !f.empty() && std::accumulate(f.front().exponents.begin(), f.front().exponents.end(), 0) == 2;
}

// A sum of integer leaves that the searches left whole, as the product of its irreducible
// factors over the integers; null when it has none or lies beyond the factoring's bounds.
std::unique_ptr<MExpression> completeIntegerFactors(const MExpression& sum, MTransformOptions* options)
{
    if (sum.kind != MExpression::Sum || sum.childCount() < 2)
        return nullptr;
    std::vector<char> symbols;
    SparseIntPolynomial f;
    if (!sparseOfSum(sum, symbols, f) || symbols.empty())
        return nullptr;
    MultivariateFactorization found;
    if (!factorMultivariate(f, found))
        return nullptr;
    const bool withLinearTerm = options ? options->quadraticFactorsWithLinearTerm : true;
    std::vector<SparseIntPolynomial> split;
    SparseIntPolynomial rest;
    // With the option off, quadratics that have a linear term are not shown split off; they are
    // multiplied back together into one factor. If that product cannot be formed, the sum stays
    // whole.
    for (SparseIntPolynomial& g : found.factors) {
        if (withLinearTerm || !isQuadraticWithLinearTerm(g))
            split.push_back(std::move(g));
        else if (rest.empty())
            rest = std::move(g);
        else if (!multiplySparse(rest, g, rest))
            return nullptr;
    }
    if (!rest.empty())
        split.push_back(std::move(rest));
    // A content other than 1 or -1 counts as a factor of its own. 2x + 2 has the two parts 2 and x
    // + 1; x + 1 has one part and would only be replaced by itself.
    if (split.size() + (found.unit == 1 || found.unit == -1 ? 0 : 1) < 2)
        return nullptr;
    // The sign stays with the last factor, as with the cofactor of one variable.
    if (found.unit < 0) {
        // The sign has moved into the last factor here, so the content below is taken as positive.
        for (SparseIntTerm& t : split.back())
            t.coefficient = -t.coefficient;
    }
    auto product = std::make_unique<MExpression>(MExpression::Product, nullptr, nullptr);
    const qint64 content = found.unit < 0 ? -found.unit : found.unit;
    if (content != 1)
        product->appendChild(scaledLeaf(MNumber::fromInteger(content), MTerm(1)));
    for (const SparseIntPolynomial& g : split)
        product->appendChild(sumOfSparse(g, symbols));
    return product;
}

} // namespace

// Tries the cheapest and most general steps first and the special forms after them. Every path
// returns true, so callers learn the outcome from the kind of the node.
bool MExpression::factorSum(MTransformOptions* options)
{
    if (kind != Sum)
        return true;
    flatten();
    combineLikeParts();
    combineLikeNonLeafTerms();
    combineLikeParts();
    dropZero();
    collapseSingleChild();
    if (kind != Sum)
        return true;
    // Fractions go over a common denominator first; the node is then usually a quotient, which
    // combineQuotientTerm has factored already.
    combineQuotientTerm(kFactoredPass, options);
    if (kind != Sum)
        return true;
    if (factorAsPolynomial(kSearchBound, options))
        return true;
    extractCommonFactor(options);
    if (kind != Sum)
        return true;
    double m = 0;
    if (!largestMagnitude(m))
        return true;
    if (m < kSearchBound) {
        const int d = degree(*this, false, false);
        // Each of these methods returns at once if the node is no longer a sum, so they can follow
        // one another without tests in between. The degree is taken once, before any of them runs.
        if (d >= 2) {
            factorTwoSquares(options);
            factorQuadraticTrinomial(options);
            factorCubicForm(options);
            factorByRationalRoots(d, options);
        }
        factorByGrouping();
    }
    if (kind == Sum) {
        if (auto product = completeIntegerFactors(*this, options)) {
            product->copyStylesFrom(*this);
            moveFrom(*product);
            markChanged();
        }
    }
    return true;
}

bool MExpression::factorAsPolynomial(int bound, MTransformOptions* options)
{
    if (kind != Sum || refusesPolynomial(*this))
        return false;
    MIntPolynomial p(*this, 2);
    if (!p.isValid())
        return false;
    // The terms are counted before factoring, because p.factor takes the factors out of p and
    // leaves only the cofactor there.
    const long givenTerms = p.termCount();
    CPtrList list;
    p.factor(list, bound, options ? options->quadraticFactorsWithLinearTerm : 1);
    if (list.IsEmpty())
        return true;
    // Factors can hold far more terms than their product (x^n - 1 has a factor of about n
    // terms), and every later step of a round works on them. A factored form that outgrows its
    // polynomial is refused as work past the budget is, so what follows stays bounded by the
    // size of what was typed.
    long factoredTerms = p.degree >= 1 ? p.termCount() : 0;
    for (ListPosition pos = list.GetHeadPosition(); pos;)
        factoredTerms += static_cast<MIntPolynomial*>(list.GetNext(pos))->termCount();
    // The sum itself has not been touched yet, so it survives as it was. The list owns its
    // polynomials, which are freed here, and charging one unit more than remains makes the later
    // budget tests refuse further work.
    if (factoredTerms > kFactoredTermsPerTerm * givenTerms + kFactoredTermsAllowance) {
        MIntPolynomial::deleteFactors(list);
        RewriteBudget::charge(RewriteBudget::remaining() + 1);
        return false;
    }
    MTerm variables(1);
    variableProduct(variables, false, false);
    if (variables.variables().count() == 0) {
        MIntPolynomial::deleteFactors(list);
        return true;
    }
    const MVariableFactor& variable = variables.variables()[0];
    // The factors are written upwards only if the sum clearly was: one that fits both directions,
    // with all degrees equal, is written downwards.
    const bool ascending = isMonotoneIntegerPolynomial(*this, true) && !isMonotoneIntegerPolynomial(*this, false);
    // The cofactor takes part in the sign tidy while it still belongs to the polynomial.
    MIntPolynomial* cofactor = p.degree >= 1 ? &p : nullptr;
    if (cofactor)
        list.AddTail(cofactor);
    negateNegativeFactors(list, ascending);
    // The cofactor is the local p, not a heap object of the list. It has to leave the list before
    // deleteFactors frees the entries.
    if (cofactor)
        list.RemoveTail();
    MExpression product(Product, nullptr, nullptr);
    for (ListPosition pos = list.GetHeadPosition(); pos;)
        product.appendChild(new MExpression(*static_cast<MIntPolynomial*>(list.GetNext(pos)), variable, ascending));
    if (cofactor)
        product.appendChild(new MExpression(p, variable, ascending));
    MIntPolynomial::deleteFactors(list);
    // The factors were built from the variable and the direction of the old sum, and its styles
    // are still needed, so the node is replaced after this step.
    product.copyStylesFrom(*this);
    moveFrom(product);
    collapseSingleChild();
    markChanged();
    return true;
}

void MExpression::extractCommonFactor(MTransformOptions* options)
{
    if (kind != Sum || childCount() < 2)
        return;
    for (const MExpression* t : children) {
        // With a term 1 the common factor can only be 1, which saves the search.
        if (isUnitLeaf(*t))
            return;
    }
    // The common factor is narrowed term by term and the search ends as soon as it is 1. For 6x +
    // 9 it starts at 6x and becomes 3.
    MExpression g(*childAt(0));
    for (int i = 1; i < childCount(); ++i) {
        MExpression next;
        greatestCommonFactor(next, g, *childAt(i));
        g.moveFrom(next);
        if (isUnitLeaf(g))
            return;
    }
    // A factor that holds an undefined number divides nothing exactly; taking it out would
    // only send the quotients round the cancelling rules with values that never settle.
    if (g.kind == Illegal || exprrules::holdsUndefinedNumber(g))
        return;
    MExpression sum(Sum, nullptr, nullptr);
    for (const MExpression* t : children) {
        auto q = std::make_unique<MExpression>();
        // Each term is divided by the common factor and reduced on its own. All of this happens in
        // copies, so leaving the method early keeps the sum unchanged.
        makeQuotient(*t, *q, g);
        q->tidyQuotientCoefficients();
        if (q->kind == Quotient)
            q->cancelQuotientPowers(600, 1, options);
        if (q->kind == Quotient)
            q->cancelQuotient(options);
        if (q->kind == Quotient)
            q->tidyQuotientCoefficients();
        while (q->dropUnitFactors()) { }
        q->collapseSingleChild();
        if (q->kind == Illegal)
            return;
        sum.appendChild(q.release());
    }
    // A division that did not go through would leave the same common factor behind, and
    // factoring the product would take it out again without end.
    MExpression rest(*sum.childAt(0));
    // For 6x + 9 the quotients 2x and 3 share nothing but 1, so 3·(2x + 3) is accepted.
    for (int i = 1; i < sum.childCount() && !isUnitLeaf(rest); ++i) {
        MExpression next;
        greatestCommonFactor(next, rest, *sum.childAt(i));
        rest.moveFrom(next);
    }
    if (!isUnitLeaf(rest))
        return;
    MExpression product(Product, new MExpression(g), nullptr);
    sum.markChanged();
    product.appendChild(new MExpression(sum));
    product.copyStylesFrom(*this);
    moveFrom(product);
    markChanged();
    // The product is new, and the sum left inside it may split further, so both go through
    // factoring again.
    factor(options);
}

bool MExpression::factorTwoSquares(MTransformOptions* options)
{
    if (kind != Sum || childCount() != 2 || !hasVariables(false) || countVariables(true, true) == 0)
        return false;
    // Treats a·X^2 + c·Y^2 as a quadratic without a middle term. For 4x^2 - 9y^2 the roots are x
    // and y, and the numbers must satisfy p·r = 4, p·s + q·r = 0 and q·s = -9, as 2, 3, 2, -3 do.
    MTerm m1, m2, x, y;
    int a = 0, c = 0;
    if (!monomialPart(*childAt(0), m1) || !monomialPart(*childAt(1), m2) || !integerCoefficient(*childAt(0), a)
        || !integerCoefficient(*childAt(1), c) || !m1.rootOfVariables(2, x) || !m2.rootOfVariables(2, y))
        return false;
    MNumber p, q, r, s;
    if (!findQuadraticFactorPair(MNumber(a), MNumber(0), MNumber(c), p, q, r, s))
        return false;
    MExpression product(Product, linearForm(p, x, q, y), linearForm(r, x, s, y));
    product.copyStylesFrom(*this);
    moveFrom(product);
    markChanged();
    factor(options);
    return true;
}

bool MExpression::factorQuadraticTrinomial(MTransformOptions* options)
{
    if (kind != Sum || childCount() != 3)
        return false;
    MTerm m[3];
    int c[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (!monomialPart(*childAt(i), m[i]) || !integerCoefficient(*childAt(i), c[i]))
            return false;
    }
    MTerm v, w, a;
    const bool hasV = m[0].rootOfVariables(2, v);
    const bool hasW = m[1].rootOfVariables(2, w);
    const bool hasA = m[2].rootOfVariables(2, a);
    MTerm x, y;
    int ca = 0, cb = 0, cc = 0;
    // The middle term may stand in any place; it is the one that equals the product of the roots
    // of the other two. In x^2 + 5xy + 6y^2 these are x and y, their product matches the second
    // term, and 1, 5, 6 go on to give (x + 2y)(x + 3y).
    if (hasV && hasA && normalizedProduct(v, a) == m[1]) {
        x = v, y = a, ca = c[0], cb = c[1], cc = c[2];
    }
    if (hasW && hasA && normalizedProduct(w, a) == m[0]) {
        x = w, y = a, ca = c[1], cb = c[0], cc = c[2];
    }
    if (hasV && hasW && normalizedProduct(v, w) == m[2]) {
        x = v, y = w, ca = c[0], cb = c[2], cc = c[1];
    }
    // If no arrangement matched, the three numbers are still 0. The search then refuses them
    // because it needs degree 2.
    MNumber p, q, r, s;
    if (!findQuadraticFactorPair(MNumber(ca), MNumber(cb), MNumber(cc), p, q, r, s))
        return false;
    MExpression product(Product, linearForm(p, x, q, y), linearForm(r, x, s, y));
    product.copyStylesFrom(*this);
    moveFrom(product);
    markChanged();
    factor(options);
    return true;
}

namespace {

// The variable with the largest exponent in the first term (e left out), else in the last.
char orderingVariable(const MExpression& sum)
{
    for (const MExpression* t : { sum.childAt(0), sum.childAt(sum.childCount() - 1) }) {
        if (t->kind != MExpression::Leaf)
            continue;
        char best = 0;
        int exponent = 0;
        for (char v : t->term.variableSymbols()) {
            // The comparison is strict, so among equal exponents the variable listed first is
            // kept.
            if (v != 'e' && (best == 0 || t->term.exponentOf(v) > exponent)) {
                best = v;
                exponent = t->term.exponentOf(v);
            }
        }
        if (best)
            return best;
    }
    // 0 tells the callers that neither end of the sum is a leaf with a usable variable, and they
    // give up.
    return 0;
}

} // namespace

bool MExpression::factorCubicForm(MTransformOptions* options)
{
    if (kind != Sum || childCount() < 2 || childCount() > 4)
        return false;
    for (const MExpression* t : children) {
        int c = 0;
        if (!integerCoefficient(*t, c))
            return false;
    }
    // Sorting works on a copy, so the node keeps its order if the form does not fit.
    MExpression f(*this);
    const char v = orderingVariable(f);
    if (!v || !sortByExponent(f, v, 501))
        return false;
    const int n = f.childCount();
    int coefficients[4] = {};
    MTerm monomials[4];
    for (int i = 0; i < n; ++i) {
        if (!monomialPart(*f.childAt(i), monomials[i]) || !integerCoefficient(*f.childAt(i), coefficients[i]))
            return false;
    }
    MTerm x, y;
    // After sorting, the first and last terms must be the cubes X^3 and Y^3; the terms between
    // them are checked against X^2·Y and X·Y^2.
    if (!monomials[0].rootOfVariables(3, x) || !monomials[n - 1].rootOfVariables(3, y))
        return false;
    const MTerm xxy = normalizedProduct(normalizedProduct(x, x), y);
    const MTerm xyy = normalizedProduct(normalizedProduct(x, y), y);
    // Coefficients of absent middle terms stay 0. For 8x^3 + 27y^3 that gives 8, 0, 0, 27 and the
    // factors (2x + 3y)(4x^2 - 6xy + 9y^2).
    int a = coefficients[0], b = 0, c = 0, d = coefficients[n - 1];
    if (n == 4) {
        if (!(monomials[1] == xxy) || !(monomials[2] == xyy))
            return false;
        b = coefficients[1];
        c = coefficients[2];
    } else if (n == 3) {
        if (monomials[1] == xxy)
            b = coefficients[1];
        else if (monomials[1] == xyy)
            c = coefficients[1];
        else
            return false;
    }
    MNumber p, q, r, s, w;
    if (!factorCubicCoefficients(MNumber(a), MNumber(b), MNumber(c), MNumber(d), p, q, r, s, w))
        return false;
    // (pX + qY)(rX² + sXY + wY²)
    auto quadratic = std::make_unique<MExpression>(Sum, scaledLeaf(r, normalizedProduct(x, x)), nullptr);
    quadratic->appendChild(scaledLeaf(s, normalizedProduct(x, y)));
    quadratic->appendChild(scaledLeaf(w, normalizedProduct(y, y)));
    quadratic->markChanged();
    MExpression product(Product, linearForm(p, x, q, y), quadratic.release());
    product.copyStylesFrom(*this);
    moveFrom(product);
    markChanged();
    transform(601, options);
    return true;
}

bool MExpression::factorByRationalRoots(int degreeOfSum, MTransformOptions* options)
{
    // Degrees 2 and 3 belong to the quadratic and cubic forms, which factorSum tries before this.
    if (kind != Sum || degreeOfSum < 4)
        return false;
    MExpression f(*this);
    if (!f.isPolynomial() || f.countVariables(true, true) != 1)
        return false;
    const char v = f.singleVariable();
    f.splitOverLeafDenominator(options);
    if (f.kind == Sum) {
        const char order = orderingVariable(f);
        if (!order || !sortByExponent(f, order, 501))
            return false;
    }
    if (f.kind != Sum || f.childCount() < 2 || f.childAt(0)->kind != Leaf
        || f.childAt(f.childCount() - 1)->kind != Leaf)
        return false;
    // A rational root in lowest terms has a numerator dividing the last coefficient and a
    // denominator dividing the first. The loops below build the candidates p/q from factor pairs
    // of these two numbers.
    const MNumber lead = f.childAt(0)->term.coefficient();
    const MNumber last = f.childAt(f.childCount() - 1)->term.coefficient();
    const char name[2] = { v, 0 };
    const MExpression variable(name);
    MExpression collected(1);
    bool found = false;
    MNumber q(1), qOther = lead;
    do {
        MNumber p(1), pOther = last;
        do {
            MNumber r;
            p.divide(q, r);
            // A root divides out again until it stops being one.
            while (r.isDefined() && degree(f, false, false) >= 1) {
                MExpression at(f);
                at.substitute(v, MExpression(r));
                double value = 1;
                // The value is a floating one, so being close to zero only makes r a candidate;
                // the polynomial division below has to confirm it without a remainder.
                if (!at.evaluate(value, 0, 0) || !nearlyEqual(value, 0.0))
                    break;
                MExpression divisor, quotient, remainder;
                makeSum(variable, divisor, MExpression(MTerm(r.negated())));
                divisor.simplify(nullptr);
                if (!dividePolynomials(f, divisor, quotient, remainder) || !isZeroLeaf(remainder))
                    return false;
                // The first divisor replaces the initial 1, so that no factor 1 is left in the
                // product.
                if (found)
                    collected.appendFactor(divisor);
                else
                    collected = divisor;
                found = true;
                // Later candidates are tried on the reduced polynomial. The factor pairs still
                // come from the original coefficients, which also cover the roots that remain.
                f = quotient;
            }
        } while (changeFactorPair(p, pOther));
    } while (changeFactorPair(q, qOther));
    if (!found)
        return true;
    // What no root divides any more becomes the last factor.
    collected.appendFactor(f);
    collected.copyStylesFrom(*this);
    moveFrom(collected);
    markChanged();
    transform(601, options);
    return true;
}

bool MExpression::factorByGrouping()
{
    if (kind != Sum || (childCount() != 4 && childCount() != 6) || countVariables(false, false) < 2)
        return false;
    for (const MExpression* t : children) {
        if (t->kind != Leaf)
            return false;
    }
    // Builds the two groups from copies and changes the node only on success, so the indices stay
    // valid for the next attempt. In a·x + a·y + b·x + b·y the groups become a·(x + y) and b·(x +
    // y), and x + y can be taken out.
    auto tryGrouping = [this](std::initializer_list<int> first, std::initializer_list<int> second) {
        auto group = [this](std::initializer_list<int> indices) {
            auto g = std::make_unique<MExpression>(Sum, nullptr, nullptr);
            for (int i : indices)
                g->appendChild(new MExpression(*childAt(i)));
            g->markChanged();
            // The greatest common factor compares factors, so each group shows its own first.
            g->factor(nullptr);
            return g.release();
        };
        MExpression s(Sum, group(first), group(second));
        s.markChanged();
        s.extractCommonFactor(nullptr);
        if (s.kind != Product)
            return false;
        s.copyStylesFrom(*this);
        moveFrom(s);
        markChanged();
        return true;
    };
    if (childCount() == 4)
        return tryGrouping({ 0, 1 }, { 2, 3 }) || tryGrouping({ 0, 2 }, { 1, 3 });
    // The first term stays in the first group, since swapping the groups changes nothing. Choosing
    // its two partners from the other five gives 10 splits.
    for (int j = 1; j <= 4; ++j) {
        for (int l = j + 1; l <= 5; ++l) {
            int rest[3];
            int n = 0;
            for (int k = 1; k <= 5; ++k) {
                if (k != j && k != l)
                    rest[n++] = k;
            }
            if (tryGrouping({ 0, j, l }, { rest[0], rest[1], rest[2] }))
                return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- factor pairs

namespace {

// Takes the content and the linear factors out of p. True when exactly one linear factor
// came out, leaving p of the given degree: its coefficients, scaled by a constant content,
// go to lead and constant. A common power of x cannot stand in one linear factor.
bool splitOneLinearFactor(MIntPolynomial& p, int remainingDegree, qint64& lead, qint64& constant)
{
    CPtrList common, linear;
    const bool hasCommon = p.extractContent(common);
    // The content is out by now, so the linear factors are sought in what remains. p is changed
    // even when the result is false, which is why the callers pass a polynomial of their own and
    // drop it then.
    p.findLinearFactors(linear);
    bool found = false;
    if (linear.GetCount() == 1 && p.degree == remainingDegree && (!hasCommon || common.GetCount() == 1)) {
        const auto* f = static_cast<MIntPolynomial*>(linear.GetValueAt(linear.GetHeadPosition()));
        qint64 k = 1;
        if (hasCommon) {
            const auto* g = static_cast<MIntPolynomial*>(common.GetValueAt(common.GetHeadPosition()));
            // A content with a power of x gives 0, which marks the split as not usable further
            // down.
            k = g->degree == 0 ? g->coefficient(0) : 0;
        }
        // The content goes into the linear factor: 2x^2 + 10x + 12 has content 2, so a factor x +
        // 2 is returned as 2 and 4 and leaves x + 3 in p.
        lead = k * f->coefficient(1);
        constant = k * f->coefficient(0);
        // The scaled values are formed in 64 bits and checked against the range before the callers
        // narrow them to int.
        const auto fits = [](qint64 v) { return v >= -MIntPolynomial::kRange && v <= MIntPolynomial::kRange; };
        found = k != 0 && fits(lead) && fits(constant);
    }
    MIntPolynomial::deleteFactors(common);
    MIntPolynomial::deleteFactors(linear);
    return found;
}

} // namespace

bool findQuadraticFactorPair(const MNumber& a, const MNumber& b, const MNumber& c, MNumber& lead1, MNumber& const1,
    MNumber& lead2, MNumber& const2)
{
    int ai = 0, bi = 0, ci = 0;
    const bool integers = a.integerAsInt(ai) && b.integerAsInt(bi) && c.integerAsInt(ci) && a.isReal() && b.isReal()
        && c.isReal();
    // Integers go through the polynomial search. Other numbers, such as fractions, are tried pair
    // by pair below.
    if (integers) {
        MIntPolynomial p(ai, bi, ci);
        // A leading coefficient 0 is refused here, since one linear factor and one linear rest
        // need degree 2.
        if (!p.isValid() || p.degree != 2)
            return false;
        qint64 l1 = 0, c1 = 0;
        if (!splitOneLinearFactor(p, 1, l1, c1))
            return false;
        lead1 = MNumber(int(l1));
        const1 = MNumber(int(c1));
        lead2 = MNumber(p.coefficient(1));
        const2 = MNumber(p.coefficient(0));
        return true;
    }
    if (a.isZero() || c.isZero() || !a.isDefined() || !b.isDefined() || !c.isDefined())
        return false;
    // The pairs keep l1·l2 = a and k1·k2 = c, so only the middle coefficient has to be matched:
    // l1·k2 + k1·l2 = b. The inner pair starts again from 1 and c for each outer pair.
    MNumber l1 = a, l2(1);
    do {
        MNumber k1(1), k2 = c;
        do {
            MNumber cross1, cross2, total;
            l1.multiply(k2, cross1);
            k1.multiply(l2, cross2);
            if (cross1.add(cross2, total) && total == b && !l1.isImaginary() && !l2.isImaginary() && !k1.isImaginary()
                && !k2.isImaginary()) {
                lead1 = l1, const1 = k1, lead2 = l2, const2 = k2;
                return true;
            }
        } while (changeFactorPair(k1, k2));
    } while (changeFactorPair(l1, l2));
    return false;
}

bool factorIntegerCubicCoefficients(const MNumber& a, const MNumber& b, const MNumber& c, const MNumber& d, MNumber& p,
    MNumber& q, MNumber& r, MNumber& s, MNumber& w)
{
    int ai = 0, bi = 0, ci = 0, di = 0;
    if (!a.integerAsInt(ai) || !b.integerAsInt(bi) || !c.integerAsInt(ci) || !d.integerAsInt(di))
        return false;
    MIntPolynomial poly(ai, bi, ci, di);
    if (!poly.isValid() || poly.degree != 3)
        return false;
    qint64 u = 0, v = 0;
    // One linear factor must come out and leave a quadratic; the results are written only after
    // that, so a failed call leaves them as they were.
    if (!splitOneLinearFactor(poly, 2, u, v))
        return false;
    p = MNumber(int(u));
    q = MNumber(int(v));
    r = MNumber(poly.coefficient(2));
    s = MNumber(poly.coefficient(1));
    w = MNumber(poly.coefficient(0));
    return true;
}

bool factorCubicCoefficients(const MNumber& a, const MNumber& b, const MNumber& c, const MNumber& d, MNumber& p,
    MNumber& q, MNumber& r, MNumber& s, MNumber& w)
{
    auto isInt = [](const MNumber& n) { return n.kind == MNumber::Integer && n.isReal(); };
    if (isInt(a) && isInt(b) && isInt(c) && isInt(d))
        return factorIntegerCubicCoefficients(a, b, c, d, p, q, r, s, w);
    // A zero at either end has no factor pairs to run through, and an undefined number could not
    // match anything.
    if (a.isZero() || d.isZero() || !a.isDefined() || !b.isDefined() || !c.isDefined() || !d.isDefined())
        return false;
    // Expanding (p·t + q)(r·t^2 + s·t + w) gives p·r, p·s + q·r, p·w + q·s and q·w. The pairs
    // settle the first and last, the second yields s, and the third is the test.
    MNumber pp = a, rr(1);
    do {
        MNumber qq(1), ww = d;
        do {
            // s = (b - q·r) / p, and the match needs p·w + q·s = c.
            MNumber qr, diff, ss, pw, qs, total;
            qq.multiply(rr, qr);
            // In a do-while loop continue goes to the condition, so the next pair is still taken
            // and the search moves on.
            if (!b.subtract(qr, diff))
                continue;
            diff.divide(pp, ss);
            pp.multiply(ww, pw);
            qq.multiply(ss, qs);
            if (ss.isDefined() && pw.add(qs, total) && total == c) {
                p = pp, q = qq, r = rr, s = ss, w = ww;
                return true;
            }
        } while (changeFactorPair(qq, ww));
    } while (changeFactorPair(pp, rr));
    return false;
}
