// The typographic decisions both printers share: a stacked fraction, brackets around a power's
// base or a product's factor, and a visible multiplication sign between two factors.
#include "math/tree/MExpression.h"
#include "math/tree/MExpressionKinds.h"
#include "math/numbers/MVariableFactor.h"
#include "math/printing/NegationRuns.h"

namespace {

using K = MExpression::Kind;

// The edition whose calculus notation (capital delta, dx) is written without a sign. One
// build is one edition and this build is not that one.
constexpr int kCalculusEdition = 7;
constexpr int kThisEdition = 1;
constexpr char kCapitalDelta = 30;

bool isLeafNode(const MExpression& e)
{
    return e.kind == K::Leaf;
}

// Null unless the node is a power with exactly two children, so callers must test the result
// before using it.
const MExpression* baseOf(const MExpression& e)
{
    return e.kind == K::Power && e.childCount() == 2 ? e.childAt(0) : nullptr;
}

// The test runs only on a real base. Anything that is not a two-child power gives false, which
// lets the sign rules pass in either factor without checking its kind first.
bool powerWithBase(const MExpression& e, bool (*test)(const MExpression&))
{
    const MExpression* base = baseOf(e);
    return base && test(*base);
}

bool trigOrInverse(const MExpression& e)
{
    return exprkind::isTrig(e.kind) || exprkind::isInverseTrig(e.kind);
}

bool trigOrInverseOrSum(const MExpression& e)
{
    return trigOrInverse(e) || e.kind == K::Sum;
}

bool isSum(const MExpression& e)
{
    return e.kind == K::Sum;
}

bool isTrig(const MExpression& e)
{
    return exprkind::isTrig(e.kind);
}

bool isSingleVariableLeaf(const MExpression& e)
{
    return e.isSingleVariable(true, true);
}

bool isImaginaryUnitLeaf(const MExpression& e)
{
    return isLeafNode(e) && e.term == MTerm::imaginaryUnit();
}

bool containsSymbol(const MExpression& e, char symbol)
{
    // Only leaves hold a term, so the recursion ends here; an inner node holds the symbol if at
    // least one child does, and a node without children does not.
    if (isLeafNode(e))
        return e.term.hasVariable(symbol);
    for (const MExpression* c : e.children) {
        if (containsSymbol(*c, symbol))
            return true;
    }
    return false;
}

bool isDx(const MExpression& e)
{
    if (!isLeafNode(e) || !(e.term.coefficient() == MNumber::one()))
        return false;
    const MVariableList& v = e.term.variables();
    // The match depends on the order of the variable list: d first, then x, each to the power 1. A
    // term such as 2dx has already failed on its coefficient.
    return v.count() == 2 && v[0].symbol == 'd' && v[0].exponent == 1 && v[1].symbol == 'x' && v[1].exponent == 1;
}

// The first factor, through products, is a leaf with a coefficient other than 1.
bool startsWithOtherCoefficient(const MExpression& e)
{
    const MExpression* f = &e;
    // For (3x)·y the walk goes from the product to its first child 3x and stops there with
    // coefficient 3, so the answer is true. The child count check stops an empty product from
    // being asked for a child; it then fails the leaf test.
    while (f->kind == K::Product && f->childCount() > 0)
        f = f->childAt(0);
    return isLeafNode(*f) && !(f->term.coefficient() == MNumber::one());
}

// How a factor's printed form begins or ends, as far as a neighbouring factor can merge with
// it: digits run together into one number, and a leading minus after a factor reads as a
// subtraction. Brackets a printer may add only make the answer safer.
enum class Edge
{
    Digit,
    Minus,
    Other
};

Edge leadingEdge(const MExpression& e)
{
    const MExpression* leaf = leadingPrintedLeaf(e);
    if (!leaf)
        return Edge::Other;
    const MNumber& c = leaf->term.coefficient();
    // The sign is tested before the digit, so -3 counts as Minus and gets a sign after every kind
    // of left factor, not just after one that ends in a digit.
    if (c < MNumber::zero())
        return Edge::Minus;
    if (!(c == MNumber::one()))
        return Edge::Digit;
    // A coefficient of 1 is not printed before letters, so x starts with a letter, while a bare 1
    // still starts with a digit.
    return leaf->term.hasVariables(true) ? Edge::Other : Edge::Digit;
}

bool endsWithDigit(const MExpression& e)
{
    switch (e.kind) {
    case K::Leaf:
        return !e.term.hasVariables(true);
    case K::Product:
    case K::Quotient:
    case K::Power:
        // The last child is printed last, so it decides: x^2 ends with its exponent 2 and gives
        // true, while 3·x ends with a letter and gives false. The count check keeps the index from
        // becoming -1.
        return e.childCount() > 0 && endsWithDigit(*e.childAt(e.childCount() - 1));
    default:
        return false;
    }
}

} // namespace

bool MExpression::isStackedFraction() const
{
    if (quotientStyle == QuotientStacked)
        return true;
    // This style stacks only a simple fraction: exactly two children, both leaves, neither with a
    // mixed number as coefficient. So 3 over 4 is stacked, but 1½ over 4 or (x+1) over 4 is not.
    if (quotientStyle != QuotientStackedLeaves || childCount() != 2)
        return false;
    const MExpression& n = *childAt(0);
    const MExpression& d = *childAt(1);
    return isLeafNode(n) && isLeafNode(d) && n.term.coefficient().kind != MNumber::Mixed
        && d.term.coefficient().kind != MNumber::Mixed;
}

bool MExpression::baseNeedsBrackets() const
{
    if (kind == Abs || kind == Matrix || kind == Floor || kind == Norm)
        return false;
    // This must come before the next test, which asks for brackets around every imaginary term and
    // would otherwise catch a plain i as well.
    if (isImaginaryUnitLeaf(*this))
        return false;
    if (kind != Leaf || term.isImaginary() || term.coefficient().kind == MNumber::Mixed)
        return true;
    const MNumber c = term.coefficient();
    // A number without variables stands bare if it is not negative: 5 needs no brackets, but -5
    // goes on and ends at the final true, since -5² would read as -(5²).
    if (!(c < MNumber::zero()) && term.variables().count() == 0)
        return false;
    const MVariableList& v = term.variables();
    // Only a lone letter to the power 1 with coefficient 1 stays bare. Both 2x and a leaf holding
    // x² need brackets, because an exponent would otherwise seem to apply to the last letter or to
    // merge with the inner exponent.
    if (v.count() == 1 && v[0].exponent == 1 && c == MNumber::one())
        return false;
    return true;
}

bool MExpression::needsParentheses(int firstFactor, int signOmitted, int productStyle) const
{
    // Without a sign, brackets must separate the factors, so every factor that is not a power gets
    // them.
    if (productStyle == ProductNoSign) {
        if (kind != Power)
            return true;
        if (isTrigPower())
            return true;
        // A power whose base is already bracketed, such as (x+1)², separates itself. One with a
        // bare base, such as 2³, needs brackets around the whole power.
        return childCount() == 2 && !childAt(0)->baseNeedsBrackets();
    }
    if (kind == Sum || kind == Compose)
        return true;
    if (negativeStyle == NegativeInParentheses) {
        // A negative first factor has nothing before it that its minus could be taken to subtract
        // from, so this exception has to precede the constant fraction test below.
        if (firstFactor && signOmitted && (kind == Product || kind == Quotient || kind == Leaf))
            return false;
        if (isConstantFraction() && hasNegativeLeadingCoefficient())
            return true;
    }
    if (kind == Product && !firstFactor && containsKind(Matrix))
        return true;
    return false;
}

// The first rule that matches decides, so the order of the tests is part of the result. The early
// rules mostly name pairs that go without a sign, and the broader switches further down would give
// many of those same pairs one.
bool MExpression::needsProductSign(
    const MExpression& product, const MExpression& L, const MExpression& R, int m, int w, MExpression& scratch)
{
    Q_UNUSED(product);
    Q_UNUSED(scratch);
    // The unit first factor prints as nothing or a bare minus sign; a sign after it would
    // stand alone ("-·3!").
    if (m == 0 && w)
        return false;
    // Wherever two numbers meet, or a minus follows a factor, only a sign keeps the value:
    // 2·3 is not 23, 1·½ is not a mixed number and 2·(-3) is not 2 - 3.
    const Edge lead = leadingEdge(R);
    // This stands ahead of all the no-sign rules below so that none of them can drop a sign the
    // value depends on.
    if (lead == Edge::Minus || (lead == Edge::Digit && endsWithDigit(L)))
        return true;
    const bool leafL = isLeafNode(L);
    const bool leafR = isLeafNode(R);
    const bool powerR = R.kind == Power;

    if (leafL && powerWithBase(R, trigOrInverseOrSum)) // 1
        return false;
    if (!leafL && L.isConstantFraction() && powerWithBase(R, isSum)) // 2
        return false;
    // Keeps 3 followed by x² as 3x². The Leaf case under 13 would put a sign before any power when
    // w is 0.
    if (leafL && powerWithBase(R, isSingleVariableLeaf)) // 3
        return false;
    if (leafL && m == 0 && leafR && R.imaginaryStyle == ImaginaryInParentheses && R.term.isImaginary()) // 4
        return false;
    if (leafL && leafR && L.imaginaryStyle == ImaginaryInParentheses && R.imaginaryStyle == ImaginaryInParentheses
        && L.term.isImaginary() && R.term.isImaginary()) // 5
        return false;
    // 6 (a number before an evaluation bar at one value) needs the evaluation objects, which
    // no node of this build can hold.
    if (powerWithBase(L, isSingleVariableLeaf) && powerWithBase(R, isSingleVariableLeaf)) // 7
        return false;
    if (L.kind == Quotient && R.kind == Sum) // 8
        return false;
    if (L.kind == Sum && powerWithBase(R, isSum))
        return false;
    if (L.isConstantFraction() && (powerWithBase(R, isSingleVariableLeaf) || R.kind == Root)) // 9
        return false;
    // Pairs such as sin x cos x must leave here, because under 14 every trigonometric left factor
    // takes a sign.
    if (isTrig(L) && (isTrig(R) || powerWithBase(R, trigOrInverse))) // 10
        return false;
    // Two factorials stand together without a sign; a factorial beside another kind of factor can
    // still reach the test near the end that adds one.
    if (L.kind == Factorial && R.kind == Factorial)
        return false;
    if (L.isTrigPower() && powerWithBase(R, trigOrInverse)) // 11
        return false;
    if (leafL && powerWithBase(R, trigOrInverse))
        return false;
    if (powerWithBase(L, isTrig) && !L.isTrigPower()) {
        if (isTrig(R))
            return true;
        if (powerWithBase(R, isTrig) && !R.isTrigPower())
            return false;
    }
    if (kThisEdition == kCalculusEdition // 12
        && (containsSymbol(L, kCapitalDelta) || containsSymbol(R, kCapitalDelta) || isDx(R)))
        return false;

    // 13
    switch (L.kind) {
    case Power:
        // A leaf after a power takes a sign, so x² times y is written x²·y, although x²y³ was let
        // through by rule 7.
        if (leafR || R.kind == Product || R.kind == Quotient || powerR)
            return true;
        break;
    case Leaf:
        if (!w && (powerR || R.kind == Product || R.kind == Quotient))
            return true;
        // Two leaves go without a sign only if the left one ends with a constant and the right one
        // starts with a unit coefficient; otherwise they get one while w is 0.
        if (!w && leafR && !(L.endsWithConstant() && R.startsWithUnitCoefficient()))
            return true;
        break;
    case Quotient:
        if (powerR || R.kind == Sum || R.kind == Quotient)
            return true;
        // The imaginary unit is a leaf too, so it has to be let through before the next test,
        // which signs any quotient that contains variables.
        if (R.kind == VectorVar || isImaginaryUnitLeaf(R))
            return false;
        if ((leafR && !R.startsWithUnitCoefficient()) || L.countVariables(false, true) > 0)
            return true;
        if (!leafR && startsWithOtherCoefficient(R))
            return true;
        if (R.kind == Product)
            return true;
        break;
    case Product:
        if (R.kind == Product || R.kind == Quotient || powerR || leafR)
            return true;
        if (R.kind == Root && L.containsNodeKind(Root))
            return true;
        // Since m == 0 with a nonzero w returned at the top, this applies only when w is 0.
        if (R.kind == Matrix && m == 0)
            return true;
        break;
    case Sum:
        if ((leafR || powerR || R.kind == Product) && !R.startsWithUnitCoefficient())
            return true;
        if (R.kind == Quotient || R.kind == Matrix)
            return true;
        break;
    case Abs:
        if (R.kind == Abs || R.kind == Quotient || leafR)
            return true;
        // A bare base needs the sign, so |x| times x² gets one, while |x| times (x+1)² is already
        // separated by the brackets of its base.
        if (powerR && baseOf(R) && !baseOf(R)->baseNeedsBrackets())
            return true;
        break;
    case Root:
        if (R.kind == Root || R.kind == Product || R.kind == Quotient || leafR || R.kind == VectorVar)
            return true;
        // Unlike after Abs, a leaf base is exempt here, so √2 times x² stays without a sign.
        if (powerR && baseOf(R) && !baseOf(R)->baseNeedsBrackets() && !isLeafNode(*baseOf(R)))
            return true;
        break;
    default:
        break;
    }

    // 14
    switch (L.kind) {
    case Log:
    case Summation:
    case Limit:
    case Evaluation:
    case Lagrange:
    case Leibniz:
    case Integral:
        // A left factor that broke out of the switch above still arrives here. For these kinds a
        // sign is added whatever follows; after log x, for instance, a bare y could be read as
        // part of the argument.
        return true;
    default:
        break;
    }
    if (trigOrInverse(L))
        return true;
    if (L.kind == Matrix && (!leafR || !R.startsWithUnitCoefficient()))
        return true;
    if (L.kind == Floor && (R.kind == Floor || leafR))
        return true;
    // The sign before a limit is left out only after a leaf with w nonzero.
    if (R.kind == Limit && !(leafL && w))
        return true;
    if (R.kind == Evaluation && (!leafL || !w))
        return true;
    if ((R.kind == Summation || R.kind == Lagrange || R.kind == Leibniz) && !w)
        return true;
    if (R.kind == Integral && !leafL)
        return true;
    if (L.kind == Factorial || R.kind == Factorial)
        return true;
    if (L.kind == Perm || L.kind == Comb || R.kind == Perm || R.kind == Comb)
        return true;
    // What no rule has claimed is written side by side: x times (y+1) passes every test and
    // becomes x(y+1).
    return false;
}
