/*
 * Answers questions about an expression tree: which variables it holds, which node kinds occur,
 * what sort of number it is and what polynomial degree it has. The usual pattern is a recursion in
 * which a leaf asks its term and an inner node combines the answers of its children, while
 * embedded objects answer for themselves where a method provides for it. Variable questions gather
 * the leaves into one list or product first and then read symbols from that. Number and degree
 * tests work on normalized or simplified copies, so the queried tree stays as it is. A few methods
 * do change the tree: substitution, negating the leading leaf, and pulling a power out of a
 * product.
 */
#include "core/model/CString.h"
#include "core/util/NumericUtils.h"
#include "math/tree/MExpression.h"
#include "math/tree/MExpressionKinds.h"
#include "math/numbers/MVariableFactor.h"
#include "math/numbers/MVariableList.h"
#include "math/rewrite/RewriteBudget.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Pi is stored as the character with code 1, so it cannot be matched or printed as a letter.
constexpr char kPiSymbol = 1;
constexpr char kESymbol = 'e';

// A leaf whose only variables are e and pi (when allowed) and that carries no subscripts.
bool isConstantLeaf(const MExpression& e)
{
    // The coefficient is not tested here, so isDecimalConstant adds its own check for imaginary
    // values.
    return e.kind == MExpression::Leaf && e.term.countVariables(true, true) == 0;
}

// A leaf with no variable factors at all and a real coefficient.
bool isNumberLeaf(const MExpression& e)
{
    // Here e and pi do count as variable factors: 2π is a constant leaf but not a number leaf.
    return e.kind == MExpression::Leaf && e.term.variables().count() == 0 && !e.term.coefficient().isImaginary();
}

// Normalizes a copy, so that const queries can compare coefficients and exponents without touching
// the tree.
MTerm normalized(const MTerm& t)
{
    MTerm copy(t);
    copy.normalize(604);
    return copy;
}

} // namespace

// ---------------------------------------------------------------- variables

void MExpression::collectVariables(MVariableList& list) const
{
    if (kind == Leaf) {
        // A leaf equal to zero contributes no variables.
        if (!(term == MTerm::zero()))
            list.mergeMax(normalized(term).variables());
        return;
    }
    for (const MExpression* c : children)
        c->collectVariables(list);
}

// Multiplies into out without clearing it, so the caller has to start from 1, as listVariables
// does. Node kinds are ignored: x + x gives x^2 and x / y gives x·y, so the result serves to name
// the symbols and is not a factor of the expression.
void MExpression::variableProduct(MTerm& out, bool leaveOutE, bool leaveOutPi) const
{
    if (kind == Leaf) {
        if (!(term == MTerm::zero()))
            out *= term.variablePart(leaveOutE, leaveOutPi);
        return;
    }
    for (const MExpression* c : children)
        c->variableProduct(out, leaveOutE, leaveOutPi);
}

// Counts in one list merged from all leaves; adding up counts per leaf would count a shared
// variable again for each leaf that holds it.
int MExpression::countVariables(bool leaveOutE, bool leaveOutPi) const
{
    MVariableList list;
    collectVariables(list);
    return list.countVariables(leaveOutE, leaveOutPi);
}

// Returns 0 both for no variable and for several; singleVariableOr lets the caller tell the first
// case apart.
char MExpression::singleVariable() const
{
    MVariableList list;
    collectVariables(list);
    const std::vector<char> symbols = list.symbols(true, true);
    return symbols.size() == 1 ? symbols[0] : char(0);
}

// The fallback stands in for a tree without variables only: 3 gives the fallback, x gives x, and x
// + y still gives 0.
char MExpression::singleVariableOr(char fallback) const
{
    MVariableList list;
    collectVariables(list);
    const std::vector<char> symbols = list.symbols(true, true);
    if (symbols.empty())
        return fallback;
    return symbols.size() == 1 ? symbols[0] : char(0);
}

// On false, out keeps its old content, whether there were no factors or several.
bool MExpression::singleVariableFactor(MVariableFactor& out, bool skipE, bool skipPi, bool skipZero) const
{
    MVariableList list;
    collectVariables(list);
    const std::vector<MVariableFactor> factors = list.factorArray(skipE, skipPi, skipZero);
    if (factors.size() != 1)
        return false;
    out = factors[0];
    // The caller gets the bare variable: a tree holding x^3 yields x with exponent 1.
    out.exponent = 1;
    return true;
}

// Returns an array that the caller owns, with its length in count. It has no terminating zero, and
// it is null when count is 0.
std::unique_ptr<char[]> MExpression::listVariables(int& count, bool leaveOutE, bool leaveOutPi) const
{
    MTerm product(1);
    variableProduct(product, leaveOutE, leaveOutPi);
    MVariableList variables = product.variables();
    // The flags were already applied while the product was built, so nothing more is left out
    // here.
    const std::vector<char> symbols = variables.symbols(false, false);
    count = int(symbols.size());
    if (count == 0)
        return nullptr;
    auto result = std::make_unique<char[]>(size_t(count));
    std::copy(symbols.begin(), symbols.end(), result.get());
    return result;
}

CString MExpression::variablesText(bool leaveOutE) const
{
    int count = 0;
    const std::unique_ptr<char[]> symbols = listVariables(count, leaveOutE, true);
    // The length is passed along because the array is not terminated, and the test on count keeps
    // a null pointer out of the constructor.
    return count ? CString(symbols.get(), count) : CString();
}

// e and pi are left out of the list, so asking for either gives false; hasVariableSymbol does find
// them.
bool MExpression::hasVariable(char symbol) const
{
    int count = 0;
    const std::unique_ptr<char[]> symbols = listVariables(count, true, true);
    // With no variables the range is empty, find returns its end, and the answer is false.
    return std::find(symbols.get(), symbols.get() + count, symbol) != symbols.get() + count;
}

// Reads the factors of each leaf as they stand, without normalizing or leaving out e and pi.
// Factors flagged as attached do not count.
bool MExpression::hasVariableSymbol(char symbol) const
{
    if (kind == Leaf) {
        const MVariableList& list = term.variables();
        for (int i = 0; i < list.count(); ++i) {
            if (list[i].symbol == symbol && !list[i].attached)
                return true;
        }
        return false;
    }
    for (int i = childCount() - 1; i >= 0; --i) {
        if (childAt(i)->hasVariableSymbol(symbol))
            return true;
    }
    return false;
}

bool MExpression::hasVariables(bool imaginaryCounts) const
{
    if (kind == Leaf)
        return term.hasVariables(imaginaryCounts);
    for (const MExpression* c : children) {
        if (c->hasVariables(imaginaryCounts))
            return true;
    }
    return false;
}

bool MExpression::hasVariableInExponent() const
{
    if (kind == Leaf || kind == Illegal)
        return false;
    // Only the exponent is examined, and e and pi do not count there: 2^x matches, x^2 and x^π do
    // not. Powers nested deeper, in the base too, are found by the loop below.
    if (kind == Power && childCount() == 2 && childAt(1)->countVariables(true, true) > 0)
        return true;
    for (const MExpression* c : children) {
        if (c->hasVariableInExponent())
            return true;
    }
    return false;
}

bool MExpression::isImaginary() const
{
    if (kind == Leaf)
        return term.isImaginary();
    for (const MExpression* c : children) {
        if (c->isImaginary())
            return true;
    }
    return false;
}

// Counts leaves, not occurrences: a leaf adds at most 1 whatever the exponent, so x^2 + x gives 2.
int MExpression::countLeavesWithVariable(char symbol) const
{
    if (kind == Leaf) {
        const MVariableList& list = term.variables();
        for (int i = 0; i < list.count(); ++i) {
            if (list[i].symbol == symbol && !list[i].attached)
                return 1;
        }
        return 0;
    }
    int n = 0;
    for (const MExpression* c : children)
        n += c->countLeavesWithVariable(symbol);
    return n;
}

// ---------------------------------------------------------------- kinds and shape

bool MExpression::findKind(int wanted, MExpression& out, bool needVariables) const
{
    // The node is tested before its children, so out receives the outermost match on the first
    // branch that has one.
    if (kind == wanted) {
        if (!needVariables || countVariables(true, true) > 0) {
            copyFrom(out, *this);
            return true;
        }
        // There is no need to search below: if this node has no variables, no node of the same
        // kind inside it can have any.
        return false;
    }
    for (const MExpression* c : children) {
        if (c->findKind(wanted, out, needVariables))
            return true;
    }
    return false;
}

bool MExpression::findKindOrPowerOfKind(int wanted, MExpression& out) const
{
    // Copies the whole power, not just its base: a search for Sin in 1 + sin(x)^2 yields sin(x)^2.
    // Testing the power before descending is what keeps the exponent in the result.
    if (kind == wanted || (kind == Power && childCount() > 0 && childAt(0)->kind == wanted)) {
        copyFrom(out, *this);
        return true;
    }
    for (const MExpression* c : children) {
        if (c->findKindOrPowerOfKind(wanted, out))
            return true;
    }
    return false;
}

// The match is copied into a temporary that is thrown away; containsNodeKind answers the question
// without a copy when variables do not matter.
bool MExpression::hasNodeOfKind(int wanted, bool withVariablesOnly) const
{
    MExpression found;
    return findKind(wanted, found, withVariablesOnly);
}

bool MExpression::containsNodeKind(int wanted) const
{
    if (kind == wanted)
        return true;
    for (const MExpression* c : children) {
        if (c->containsNodeKind(wanted))
            return true;
    }
    return false;
}

// Unlike containsNodeKind, this also looks inside leaf terms and embedded objects, so it can find
// a kind that no node of the tree itself has.
bool MExpression::containsKind(int wanted) const
{
    if (kind == wanted)
        return true;
    if (kind == Leaf)
        return term.containsKind(wanted);
    // An embedded object gives the final answer here; its children are not visited.
    if (exprkind::isEmbedded(kind))
        return embeddedContainsKind(wanted);
    for (const MExpression* c : children) {
        if (c->containsKind(wanted))
            return true;
    }
    return false;
}

bool MExpression::containsFunction() const
{
    if (exprkind::isFunction(kind))
        return true;
    for (const MExpression* c : children) {
        if (c->containsFunction())
            return true;
    }
    return false;
}

// Leaf terms are asked too, so an operator held inside a term counts as well as one that is a
// node.
bool MExpression::hasBigOperator() const
{
    if (kind == Summation || kind == Limit || kind == Integral)
        return true;
    if (kind == Leaf)
        return term.hasBigOperator();
    for (const MExpression* c : children) {
        if (c->hasBigOperator())
            return true;
    }
    return false;
}

bool MExpression::hasTrigFunction() const
{
    // Runs one search of the tree for each kind, and stops at the first kind that is found.
    for (int k : { Sin, Cos, Tan, Csc, Sec, Cot }) {
        if (hasNodeOfKind(k, false))
            return true;
    }
    return false;
}

bool MExpression::isLeafOrObject() const
{
    return kind == Leaf || exprkind::isEmbedded(kind);
}

bool MExpression::isWellFormed() const
{
    // What fails is an Illegal node or an invalid embedded object. A wrong number of children is
    // not noticed here; hasRequiredChildren tests that.
    if (kind == Illegal)
        return false;
    if (exprkind::isEmbedded(kind))
        return embeddedIsValid();
    for (const MExpression* c : children) {
        if (!c->isWellFormed())
            return false;
    }
    return true;
}

bool MExpression::isRightSidedLimit() const
{
    // The side is held in a fourth child, where the value 1 means from the right. A limit with
    // three children therefore gives false.
    return kind == Limit && childCount() == 4 && isEqual(*childAt(3), one());
}

bool MExpression::containsSubexpression(const MExpression& target) const
{
    if (isEqual(*this, target))
        return true;
    for (const MExpression* c : children) {
        if (c->containsSubexpression(target))
            return true;
    }
    // With no equal subtree, a leaf still contains another leaf whose variables divide its own:
    // x^2·y contains x. As the recursion reaches the leaves, x^2 + 1 contains x too.
    return kind == Leaf && target.kind == Leaf && term.variablesDivisibleBy(target.term);
}

// Collects pointers to nodes of this tree, not copies, and stops at the outermost functions:
// sin(ln(x)) + 1 gives the sine node but not the logarithm inside it.
void MExpression::collectFunctionNodes(MExpressionList& list)
{
    if (kind == Illegal)
        return;
    if (exprkind::isFunction(kind)) {
        list.push(this);
        return;
    }
    for (MExpression* c : children) {
        if (exprkind::isFunction(c->kind))
            list.push(c);
        else
            c->collectFunctionNodes(list);
    }
}

bool MExpression::isFlat() const
{
    // The kinds grouped before the first break are flat when all their children are. Kinds that
    // are not named, Power and Root among them, end in the default and are not flat.
    switch (kind) {
    case Sum:
    case Product:
    case Log:
    case Sin:
    case Cos:
    case Tan:
    case Sec:
    case Csc:
    case Cot:
    case Compose:
    case Floor:
    case Factorial:
    case Perm:
    case Comb:
        break;
    case Quotient:
        // A quotient in any other style fails at once, even if both of its parts are flat.
        if (quotientStyle != QuotientInline)
            return false;
        break;
    case Leaf:
        return term.isFlat();
    case VectorVar:
    case Vector2D:
    case Vector3D:
        return embeddedIsFlat();
    default:
        return false;
    }
    for (const MExpression* c : children) {
        if (!c->isFlat())
            return false;
    }
    return true;
}

bool MExpression::hasRequiredChildren() const
{
    // A Lagrange derivative may leave out its variable.
    if (kind == Lagrange)
        return childCount() >= 2;
    const int implied = exprkind::impliedChildCount(kind);
    // An implied count of zero or less means that the kind fixes no number, so any number of
    // children passes.
    return implied <= 0 || childCount() == implied;
}

bool MExpression::canWriteText(int notation) const
{
    if (kind == Leaf)
        return term.canWriteText(notation);
    // An incomplete node is refused first, before the checks that look at particular children.
    if (kind == Illegal || !hasRequiredChildren())
        return false;
    if (exprkind::isEmbedded(kind))
        return embeddedCanWriteText(notation);
    // Notation 1 has two extra bans. A stacked fraction may not have an integral or sum directly
    // as a child, while an exponent may not contain one at any depth.
    if (notation == 1) {
        auto directChildIsBig = [&] {
            for (const MExpression* c : children) {
                if (c->kind == Integral || c->kind == Summation)
                    return true;
            }
            return false;
        };
        if (kind == Quotient && isStackedFraction() && directChildIsBig())
            return false;
        if (kind == Power && childCount() == 2
            && (childAt(1)->containsNodeKind(Integral) || childAt(1)->containsNodeKind(Summation)))
            return false;
    }
    for (const MExpression* c : children) {
        if (!c->canWriteText(notation))
            return false;
    }
    return true;
}

QList<MPrintable*> MExpression::containedPrintables() const
{
    return {};
}

// ---------------------------------------------------------------- number tests

bool MExpression::asInteger(qint64& out) const
{
    if (!isNumberLeaf(*this))
        return false;
    // Normalizing comes before the kind test, and out is written only on success.
    const MNumber c = normalized(term).coefficient();
    if (c.kind != MNumber::Integer)
        return false;
    out = c.integer;
    return true;
}

bool MExpression::asInteger(int& out) const
{
    qint64 wide = 0;
    // The range is tested on the wide value before narrowing: 3000000000 fits qint64 but not a
    // 32-bit int, so the call returns false and leaves out alone.
    if (!asInteger(wide) || wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        return false;
    out = int(wide);
    return true;
}

bool MExpression::isInteger() const
{
    qint64 ignored = 0;
    return asInteger(ignored);
}

bool MExpression::isDecimalConstant() const
{
    // Factors e and pi are allowed, so 0.5π counts as a decimal constant.
    return isConstantLeaf(*this) && !term.isImaginary() && term.coefficient().kind == MNumber::Decimal;
}

bool MExpression::isFractionOfConstants() const
{
    return kind == Quotient && childCount() == 2 && isConstantLeaf(*childAt(0)) && isConstantLeaf(*childAt(1));
}

bool MExpression::isFractionOfNumbers() const
{
    // Stricter than isFractionOfConstants: 2/3 passes both tests, π/2 only the other one.
    return kind == Quotient && childCount() == 2 && isNumberLeaf(*childAt(0)) && isNumberLeaf(*childAt(1));
}

bool MExpression::isConstantFraction() const
{
    if (isFractionOfConstants())
        return true;
    if (kind != Product || childCount() != 2)
        return false;
    const MExpression& first = *childAt(0);
    // Accepts a sign or unit written as a separate factor: (-1)·(2/3) passes, 2·(1/3) does not.
    return first.kind == Leaf && (first.term == MTerm::one() || first.term == MTerm::minusOne())
        && childAt(1)->isFractionOfConstants();
}

bool MExpression::isLeafEqualTo(int n) const
{
    if (kind != Leaf)
        return false;
    const MTerm t = normalized(term);
    const MNumber c = t.coefficient();
    // A coefficient that is still a decimal after normalizing does not match, even if its value is
    // n.
    return t.variables().count() == 0 && !c.isImaginary() && c.kind == MNumber::Integer && c.integer == n;
}

bool MExpression::isSingleVariable(bool iCounts, bool eCounts) const
{
    if (kind != Leaf)
        return false;
    const MTerm t = normalized(term);
    // i sits in the coefficient, not among the variable factors, so it has to be tested before the
    // check for exactly one factor would reject it.
    if (iCounts && t.variables().count() == 0 && t.coefficient().isI())
        return true;
    // Coefficient and exponent must both be 1: 2x, x^2 and x·y all fail. Pi fails in any case, and
    // e passes only if eCounts is set.
    if (t.variables().count() != 1 || t.isImaginary() || !(t.coefficient() == MNumber::one()))
        return false;
    const MVariableFactor& f = t.variables()[0];
    if (f.symbol == kPiSymbol || f.exponent != 1)
        return false;
    return eCounts || f.symbol != kESymbol;
}

bool MExpression::hasNegativeExponent() const
{
    if (kind != Power || childCount() != 2)
        return false;
    const MExpression& exponent = *childAt(1);
    double v = 0;
    if (exponent.evaluate(v, 0, 0) && v < 0)
        return true;
    // An exponent that has no numeric value is judged by the sign of its coefficient, so x^(-n)
    // counts as negative although n is unknown.
    return exponent.kind == Leaf && !exponent.term.isImaginary() && exponent.term.coefficient().isNegative();
}

// A sufficient test: true means the form shows it, false means it could not be shown. x^2 + 1
// gives true since each summand passes, while x + 5 gives false because x has an odd exponent.
bool MExpression::isNonNegative() const
{
    switch (kind) {
    case Sum:
    case Product:
    case Quotient:
        for (const MExpression* c : children) {
            if (!c->isNonNegative())
                return false;
        }
        return true;
    case Power: {
        if (childCount() != 2)
            return false;
        if (childAt(0)->isNonNegative())
            return true;
        int n = 0;
        // An even whole exponent makes up for a base of unknown sign: (x - 1)^2 passes, (x - 1)^3
        // does not.
        return childAt(1)->asInteger(n) && n % 2 == 0;
    }
    case Abs:
    case Factorial:
    case Perm:
    case Comb:
    case Norm:
        return true;
    case Leaf: {
        const MTerm t = normalized(term);
        return !t.isImaginary() && !t.coefficient().isNegative() && t.variables().allExponentsEven();
    }
    // Child 0 is the index and child 1 the radicand. An even index is enough by itself, while a
    // cube root needs a radicand that passes the test.
    case Root: {
        if (childCount() != 2)
            return false;
        if (childAt(1)->isNonNegative())
            return true;
        int n = 0;
        return childAt(0)->asInteger(n) && n % 2 == 0;
    }
    // The sign of a logarithm is not visible from its parts, so it has to be evaluated; if that
    // fails, the answer is false.
    case Log: {
        double v = 0;
        return evaluate(v, 0, 0) && v >= 0;
    }
    case Floor:
        return childCount() == 1 && childAt(0)->isNonNegative();
    default:
        return false;
    }
}

bool MExpression::isIntegerValued() const
{
    switch (kind) {
    case Leaf:
        return isNumberLeaf(*this) && normalized(term).coefficient().kind == MNumber::Integer;
    case Floor:
    case Factorial:
    case Perm:
    case Comb:
        return true;
    case Sum:
    case Product:
    case Power:
    case Abs:
        for (const MExpression* c : children) {
            if (!c->isIntegerValued())
                return false;
        }
        return true;
    // Other kinds, such as quotients, are judged by value: 6/3 evaluates to 2 and passes, 1/2 does
    // not.
    default: {
        double v = 0;
        return evaluate(v, 0, 0) && isNearlyInteger(v, 400);
    }
    }
}

bool MExpression::isRational(bool onlyImaginaryExcluded) const
{
    // Every root and power below is simplified on a copy: one budget for the whole tree.
    const RewriteBudget budget = RewriteBudget::forOperation(*this);
    switch (kind) {
    case Leaf:
        return term.isRational(onlyImaginaryExcluded);
    case Root: {
        MExpression copy(*this);
        copy.simplify(nullptr);
        // A root that survives simplifying is not rational. This return also ends the recursion:
        // calling isRational on a copy that is still a Root would simplify it again without end.
        if (copy.kind == Root)
            return false;
        return copy.isRational(onlyImaginaryExcluded);
    }
    case Power: {
        MExpression copy(*this);
        // The copy inherits the state of the original; resetting it marks the power as still to be
        // simplified.
        copy.setNormalFormState(NotNormalized);
        copy.simplify(nullptr);
        return copy.kind != Root && !copy.hasNodeOfKind(Root, false);
    }
    default:
        for (const MExpression* c : children) {
            if (!c->isRational(onlyImaginaryExcluded))
                return false;
        }
        return true;
    }
}

// Variables are ignored: 3x gives 3, whereas asInteger refuses it.
bool MExpression::coefficientAsInteger(int& out) const
{
    if (kind != Leaf)
        return false;
    MNumber c = normalized(term).coefficient();
    c.reduce();
    return !c.isImaginary() && c.integerAsInt(out);
}

bool MExpression::hasNegativeLeadingFactor() const
{
    const MExpression* e = this;
    // Follows the first child through products and quotients only: (-2x)/3 leads to -2x and gives
    // true. A sum or a power on the way ends the walk with false.
    while (e->kind != Leaf) {
        if ((e->kind != Product && e->kind != Quotient) || e->childCount() == 0)
            return false;
        e = e->childAt(0);
    }
    return e->term.coefficient() < MNumber::zero();
}

bool MExpression::hasNegativeLeadingCoefficient() const
{
    return hasNegativeLeadingFactor();
}

bool MExpression::hasMonicLeadingFactor() const
{
    const MExpression* e = this;
    while (e->kind != Leaf) {
        if (e->kind != Product || e->childCount() == 0)
            return false;
        e = e->childAt(0);
    }
    // At least one variable is required, so x·(x + 1) passes while a plain 1 does not.
    return e->term.coefficient() == MNumber::one() && !e->term.isImaginary() && e->term.variables().count() > 0;
}

// Changes the first leaf in place, going down through any kind of node. In x + 1 this negates x
// alone, and in a power it reaches the base, so the caller must know that the sign belongs there.
// Returns false when a node without children is met.
bool MExpression::negateLeadingLeaf()
{
    MExpression* e = this;
    while (e->kind != Leaf) {
        if (e->childCount() == 0)
            return false;
        e = e->childAt(0);
    }
    return e->term.negate();
}

bool MExpression::isTrigPower() const
{
    if (kind != Power || childCount() != 2 || !exprkind::isTrig(childAt(0)->kind))
        return false;
    int n = 0;
    // The exponent must be a positive whole number: sin(x)^2 passes, sin(x)^(-1) and sin(x)^n do
    // not.
    return childAt(1)->asInteger(n) && n > 0;
}

// Follows the last factor through nested products: x·(y·3) ends at 3 and passes.
bool MExpression::endsWithConstant() const
{
    const MExpression* e = this;
    while (e->kind == Product && e->childCount() > 0)
        e = e->childAt(e->childCount() - 1);
    return e->kind == Leaf && !e->term.hasVariables(false) && !e->term.isImaginary();
}

bool MExpression::startsWithUnitCoefficient() const
{
    const MExpression* e = this;
    while (e->kind == Product && e->childCount() > 0)
        e = e->childAt(0);
    // Unlike hasMonicLeadingFactor, this accepts a plain 1 as well as x.
    return e->kind == Leaf && e->term.coefficient() == MNumber::one();
}

// ---------------------------------------------------------------- degree and accessors

namespace {

// Shape test for a polynomial tree: sums, products, powers with whole non-negative exponents
// of polynomial bases, quotients by constants, and leaves with non-negative exponents.
bool hasDegreeShape(const MExpression& e)
{
    switch (e.kind) {
    case MExpression::Leaf: {
        const MVariableList& list = e.term.variables();
        for (int i = 0; i < list.count(); ++i) {
            if (list[i].exponent < 0)
                return false;
        }
        return !e.term.isImaginary();
    }
    case MExpression::Sum:
    case MExpression::Product:
        for (const MExpression* c : e.children) {
            if (!hasDegreeShape(*c))
                return false;
        }
        return true;
    case MExpression::Quotient:
        // Dividing by a constant leaf only scales the coefficients, so x/2 has the shape and 2/x
        // does not.
        return e.childCount() == 2 && hasDegreeShape(*e.childAt(0)) && e.childAt(1)->countVariables(true, true) == 0
            && e.childAt(1)->kind == MExpression::Leaf;
    case MExpression::Power: {
        int n = 0;
        return e.childCount() == 2 && hasDegreeShape(*e.childAt(0)) && e.childAt(1)->asInteger(n) && n >= 0;
    }
    case MExpression::Root:
    case MExpression::Log:
        // A root or logarithm may appear only as a constant coefficient: √2 passes, ln(x) does
        // not.
        return e.countVariables(true, true) == 0;
    default:
        return false;
    }
}

// Works in place, so degree calls it on its own copy.
void replaceSymbolByOne(MExpression& e, char symbol)
{
    if (e.kind == MExpression::Leaf) {
        if (e.term.exponentOf(symbol) != 0) {
            // Exponent 0 makes the factor 1: with pi as the symbol, 3π^2 becomes 3.
            e.term.setExponent(symbol, 0);
            e.setNormalFormState(MExpression::NotNormalized);
        }
        return;
    }
    // e and pi count as constant coefficients, but as the base of a power with a variable
    // exponent or of a logarithm they are what the variable hangs on: e^x - 1 would turn
    // into 1^x - 1, which is 0, and ln(x) into a logarithm of base 1. Such a node is no
    // polynomial whatever the constant, so it is left as it is.
    const bool variableExponent = e.kind == MExpression::Power && e.childCount() == 2
        && e.childAt(1)->countVariables(true, true) > 0;
    const bool variableRootOrLog
        = (e.kind == MExpression::Log || e.kind == MExpression::Root) && e.countVariables(true, true) > 0;
    if (variableExponent || variableRootOrLog)
        return;
    for (MExpression* c : e.children)
        replaceSymbolByOne(*c, symbol);
}

// Expects a tree that has passed hasDegreeShape, and gives -1 for forms it cannot measure.
int degreeOf(const MExpression& f)
{
    switch (f.kind) {
    case MExpression::Leaf:
        return f.term.degree(true);
    case MExpression::Root:
    case MExpression::Log:
        // The shape test lets only constant roots and logarithms through, and those have degree 0.
        return 0;
    // The maximum starts at 0, so a -1 from a summand would be lost here; that is why the shape
    // has to be tested before.
    case MExpression::Sum: {
        int best = 0;
        for (const MExpression* c : f.children)
            best = std::max(best, degreeOf(*c));
        return best;
    }
    case MExpression::Quotient:
        // The denominator is known to be constant by now, so the numerator alone sets the degree.
        return f.childCount() ? degreeOf(*f.childAt(0)) : -1;
    // Degrees add up: x^2·(x + 1) gives 2 + 1 = 3.
    case MExpression::Product: {
        int total = 0;
        for (const MExpression* c : f.children) {
            const int d = degreeOf(*c);
            if (d < 0)
                return -1;
            total += d;
        }
        return total;
    }
    case MExpression::Power: {
        int n = 0;
        if (f.childCount() != 2 || !f.childAt(1)->asInteger(n) || n < 0)
            return -1;
        const int d = degreeOf(*f.childAt(0));
        // Degrees multiply: (x^2 + 1)^3 gives 2·3 = 6.
        return d < 0 ? -1 : d * n;
    }
    default:
        return -1;
    }
}

} // namespace

int MExpression::maxDigits() const
{
    if (kind == Leaf)
        return term.maxDigits();
    if (const MPrintable* object = embeddedObject())
        return object->maxDigits();
    int best = 0;
    for (const MExpression* c : children)
        best = std::max(best, c->maxDigits());
    return best;
}

// Gives 0 for a constant and -1 for something that is not a polynomial, so callers must tell the
// two apart.
int MExpression::degree(const MExpression& expression, bool replacePi, bool replaceE)
{
    // e and pi count as variables in this test, so an expression such as π + 2 goes on to the
    // steps below.
    if (expression.countVariables(false, false) == 0)
        return 0;
    // Simplifying an expanded tree changes nothing, and the factoring passes ask this of
    // their sums again and again: such a tree is read as it stands, without a copy.
    if (!replacePi && !replaceE && expression.normalFormState == Expanded)
        return hasDegreeShape(expression) ? degreeOf(expression) : -1;
    MExpression f(expression);
    if (replacePi)
        replaceSymbolByOne(f, kPiSymbol);
    if (replaceE)
        replaceSymbolByOne(f, kESymbol);
    // Replacing may have removed the last symbol: with replacePi set, π + 2 has become 1 + 2.
    if (f.countVariables(false, false) == 0)
        return 0;
    // The shape is judged after simplifying, and degreeOf runs only once that test has passed.
    f.simplify(nullptr);
    if (!hasDegreeShape(f))
        return -1;
    return degreeOf(f);
}

bool MExpression::denominator(MExpression& out) const
{
    if (kind != Quotient || childCount() != 2)
        return false;
    copyFrom(out, *childAt(1));
    return true;
}

MExpression& MExpression::child(MExpression& out, int index) const
{
    if (const MExpression* c = childAt(index))
        return copyFrom(out, *c);
    // If there is no child at this index, out becomes a default expression and does not keep its
    // earlier content.
    MExpression empty;
    out.moveFrom(empty);
    return out;
}

bool MExpression::divideByTerm(const MTerm& divisor, MExpression& out) const
{
    // A single leaf is handled as a sum with one term.
    std::vector<const MExpression*> terms;
    if (kind == Leaf)
        terms.push_back(this);
    else if (kind == Sum)
        terms.assign(children.begin(), children.end());
    else
        return false;
    MExpression accumulator(0);
    bool first = true;
    for (const MExpression* t : terms) {
        MTerm quotient;
        // One term that is not a leaf or cannot be divided makes the whole division fail. out is
        // written only at the end, so it is unchanged then. For example, 6x^2 + 4x by x gives 6x +
        // 4, but 6x^2 + 4 fails.
        if (t->kind != Leaf || !t->term.variablesDivisibleBy(divisor) || !t->term.divideVariablesBy(divisor, quotient))
            return false;
        // The first quotient replaces the starting 0, so that no 0 is left as a summand.
        if (first)
            accumulator = MExpression(quotient);
        else
            accumulator.addInPlace(MExpression(quotient));
        first = false;
    }
    accumulator.flattenSumsAndProducts();
    copyFrom(out, accumulator);
    return true;
}

// value is read again at each leaf that holds the variable, so it must not be a node of this tree,
// which changes during the walk.
void MExpression::substitute(char variable, const MExpression& value)
{
    if (kind == Leaf) {
        const int n = term.exponentOf(variable);
        if (n == 0)
            return;
        // c·x^n·rest becomes (c·rest)·value^n
        MTerm rest(term);
        rest.setExponent(variable, 0);
        MExpression replaced;
        // Exponent 1 is handled apart, so that no power with exponent 1 is built.
        if (n == 1)
            replaced = value;
        else
            makePower(value, replaced, MExpression(n));
        MExpression result;
        // With y + 1 for x, 3x^2 gives the rest 3 and the power (y + 1)^2, hence 3·(y + 1)^2. A
        // rest of 1 is not written as a factor.
        if (rest == MTerm::one())
            result = replaced;
        else
            makeProduct(MExpression(rest), result, replaced);
        // takeOver replaces the content of this node, so its styles are saved beforehand and put
        // back after.
        const MExpression keep(*this);
        takeOver(result);
        copyStylesFrom(keep);
        markChanged();
        // The inserted nodes are not visited, so replacing x by x + 1 ends after one round.
        return;
    }
    for (MExpression* c : children)
        c->substitute(variable, value);
    markChanged();
}

MExpression& MExpression::substituteSingleVariable(MExpression& out, const MExpression& value) const
{
    const int n = countVariables(true, true);
    // Two or more variables give 0 and not a copy, so callers must make sure there is at most one.
    // Without variables the result is a plain copy.
    if (n >= 2)
        return copyFrom(out, zero());
    copyFrom(out, *this);
    if (n == 1)
        out.substitute(singleVariable(), value);
    return out;
}

bool powerCancellationAllowed(const MExpression& numeratorExponent, const MExpression& denominatorExponent)
{
    double a = 0, b = 0;
    // Exponents without a numeric value do not stand in the way of cancelling.
    if (!numeratorExponent.evaluate(a, 0, 0) || !denominatorExponent.evaluate(b, 0, 0))
        return true;
    // Refuses a numerator exponent from 0 up to but not including 1 against a whole, non-negative
    // denominator exponent. Exponents 0.5 and 1 are refused, 1.5 and 1 are allowed.
    return !(a >= 0 && a < 1 && b >= 0 && isNearlyInteger(b, 400));
}

// Takes a power of base out of tree, leaving the remaining factor behind, and returns it as a new
// node that the caller must delete. Null means nothing was taken.
MExpression* MExpression::extractPower(MExpression& tree, const MExpression& base, const MExpression& exponent)
{
    if (tree.kind == Power && tree.childCount() == 2 && isEqual(*tree.childAt(0), base)
        && powerCancellationAllowed(exponent, *tree.childAt(1))) {
        auto found = std::make_unique<MExpression>(Power, nullptr, nullptr);
        // The child nodes themselves move to the new power, not copies. The list of tree is
        // cleared before it becomes 1, so that the two nodes do not stay in both places.
        found->children.push(tree.childAt(0));
        found->children.push(tree.childAt(1));
        tree.children.clear();
        MExpression unit(1);
        tree.moveFrom(unit);
        return found.release();
    }
    if (tree.kind == Product) {
        // The first factor that yields a power ends the search, so further powers of the same base
        // stay in the product.
        for (MExpression* factor : tree.children) {
            if (MExpression* found = extractPower(*factor, base, exponent))
                return found;
        }
        return nullptr;
    }
    // The base needs variables because the loop below ends when they run out. For 3x^3 and base x
    // it divides three times, leaving 3 in tree and returning x^3.
    if (tree.kind == Leaf && base.kind == Leaf && base.term.hasVariables(false)) {
        const MTerm original = tree.term;
        int i = 0;
        MTerm current = tree.term;
        while (current.variablesDivisibleBy(base.term)) {
            MTerm next;
            // Tries to divide the whole term first, and falls back to dividing just the variables
            // if that fails.
            if (!current.divideBy(base.term, next) && !current.divideVariablesBy(base.term, next))
                break;
            current = next;
            ++i;
            const bool plainDecimal = !current.hasVariables(false) && current.coefficient().kind == MNumber::Decimal;
            if (plainDecimal)
                break;
        }
        // The exponent found is known only after counting, so the cancellation test comes last and
        // tree.term takes the reduced value only if it passes.
        if (i >= 1 && powerCancellationAllowed(exponent, MExpression(i))) {
            tree.term = current;
            tree.setNormalFormState(NotNormalized);
            auto found = std::make_unique<MExpression>(Power, new MExpression(base), new MExpression(i));
            return found.release();
        }
        tree.term = original;
        return nullptr;
    }
    return nullptr;
}

int MExpression::factorCount() const
{
    // Counted on the very form copyFactors writes, so that an array sized by this count
    // holds every factor: whole powers of compound bases stand as repeated factors, and
    // the tidy after the expansion may merge leaf factors or open nested products.
    MExpression prepared(*this);
    prepared.expandIntegerPowers(nullptr);
    // Anything that is not a product counts as one factor: x + 1 gives 1, while (x + 1)^3 is
    // written out as three factors and gives 3.
    return prepared.kind == Product ? prepared.childCount() : 1;
}
