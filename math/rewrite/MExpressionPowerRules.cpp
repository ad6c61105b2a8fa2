// Rules on powers, roots, logarithms, absolute values, floors and trigonometric nodes. Each
// works on one node in place; the simplifier and the exponent arrangers call them in turn.
#include "core/util/NumericUtils.h"
#include "math/tree/MExpression.h"
#include "math/rewrite/MExpressionRules.h"
#include "math/numbers/MNumber.h"
#include "math/tree/MTransformOptions.h"
#include "math/numbers/MVariableList.h"
#include "math/numbers/RootIndexLimit.h"
#include "math/rewrite/TrigExactValues.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>
#include <vector>

using namespace exprrules;

namespace {

bool isBinary(const MExpression& e, int kind)
{
    return e.kind == kind && e.childCount() == 2;
}

// A leaf without variables other than e and pi.
bool isConstantLeaf(const MExpression& e)
{
    return e.kind == MExpression::Leaf && e.term.isConstant(true, true);
}

// A real integer leaf without variables.
bool isIntegerLeaf(const MExpression& e)
{
    return e.kind == MExpression::Leaf && e.term.isConstant(false, false) && !e.term.isImaginary()
        && e.term.coefficient().kind == MNumber::Integer;
}

// Whether a base raised to a whole power and written out keeps exact parts: a number, or a
// sum of terms, whose coefficients then pass them stand as decimals. Under a root that turns
// an exact power (7^(47/60), (x-3)^(-41/56)) into decimals that a reader cannot use, and
// whose value in doubles drifts. The sum's bound is that of its coefficients' magnitudes
// added up, over their common denominator; other bases are written out as before.
bool powerWrittenOutStaysExact(const MExpression& base, qint64 exponent)
{
    std::vector<const MExpression*> terms;
    if (base.kind == MExpression::Leaf && base.term.isConstant(false, false))
        terms.push_back(&base);
    else if (base.kind == MExpression::Sum)
        for (const MExpression* c : base.children) {
            if (c->kind != MExpression::Leaf)
                return true;
            terms.push_back(c);
        }
    else
        return true;
    qint64 common = 1;
    for (const MExpression* t : terms) {
        __int128 n = 0, d = 0;
        if (!t->term.coefficient().exactValue(n, d) || d > INT64_MAX)
            return false;
        const qint64 den = static_cast<qint64>(d);
        if (__builtin_mul_overflow(common / std::gcd(common, den), den, &common))
            return false;
    }
    double magnitude = 0;
    for (const MExpression* t : terms) {
        __int128 n = 0, d = 0;
        t->term.coefficient().exactValue(n, d);
        magnitude += std::fabs(static_cast<double>(n)) * static_cast<double>(common / d);
    }
    const auto bits = [exponent](double value) { return value <= 1 ? 0.0 : exponent * std::log2(value); };
    return exponent >= 0 && bits(magnitude) < 63 && bits(static_cast<double>(common)) < 63;
}

void becomeConstant(MExpression& node, const MExpression& constant)
{
    MExpression copy(constant);
    node.moveFrom(copy);
    node.markChanged();
}

void finishRule(MExpression& e, int pass, MTransformOptions* options)
{
    if (pass == kSimplifyPass)
        e.simplify(options);
    else if (pass == kFactoredPass)
        e.factor(options);
}

} // namespace

bool MExpression::fractionalExponentToRoot(int pass, MTransformOptions* options)
{
    if (options && options->fractionalExponentsToRoots == 0)
        return true;
    fractionNumbersToQuotients();
    if (!isBinary(*this, Power) || !isBinary(*childAt(1), Quotient))
        return false;
    const MExpression& p = *childAt(1)->childAt(0);
    const MExpression& q = *childAt(1)->childAt(1);
    if (!isConstantLeaf(p) || !isConstantLeaf(q))
        return false;
    // A root of a higher index than the engine can clear from a denominator reads worse than
    // the power it came from (root(2520, x^2341) against x^(2341/2520)), and the power under
    // it soon passes what a term's exponent holds.
    if (isIntegerLeaf(q) && q.term.coefficient().integer > kMaxRationalizedRootIndex)
        return false;
    if (isIntegerLeaf(p) && !powerWrittenOutStaysExact(*childAt(0), p.term.coefficient().integer))
        return false;
    MExpression power, root;
    makePower(*childAt(0), power, p);
    makeRoot(root, q, power);
    moveFrom(root);
    markChanged();
    if (pass == kFactoredPass)
        factor(options);
    else
        simplify(options);
    return true;
}

void MExpression::rootToPower(int mode, MTransformOptions* options)
{
    if (!isBinary(*this, Root))
        return;
    std::unique_ptr<MExpression> index(childAt(0));
    std::unique_ptr<MExpression> radicand(childAt(1));
    children.clear();
    auto reciprocal = std::make_unique<MExpression>(Quotient, new MExpression(1), new MExpression(*index));
    reciprocal->markChanged();
    if (isBinary(*radicand, Power)) {
        MExpression* exponent = radicand->childAt(1);
        exponent->appendFactor(*reciprocal);
        exponent->applyTransform(mode, options);
        radicand->markChanged();
        takeOver(*radicand);
        markChanged();
        return;
    }
    std::unique_ptr<MExpression> base;
    std::unique_ptr<MExpression> exponent;
    if (radicand->kind == Leaf)
        radicand->term.normalize(604);
    const MVariableList& vars = radicand->term.variables();
    if (radicand->kind == Leaf && vars.count() == 1 && radicand->term.coefficient() == MNumber::one()
        && !radicand->term.isImaginary()) {
        // x^k under an n-th root: x^(k/n).
        base = std::make_unique<MExpression>(MTerm(MVariableFactor(vars[0].symbol, 1, nullptr)));
        exponent = std::make_unique<MExpression>(Quotient, new MExpression(vars[0].exponent), new MExpression(*index));
    } else {
        base = std::move(radicand);
        exponent = std::move(reciprocal);
    }
    exponent->markChanged();
    exponent->applyTransform(mode, options);
    kind = Power;
    children.push(base.release());
    children.push(exponent.release());
    markChanged();
}

void MExpression::fractionalPowersToRoots()
{
    for (MExpression* c : children)
        c->fractionalPowersToRoots();
    if (!isBinary(*this, Power) || !isBinary(*childAt(1), Quotient))
        return;
    std::unique_ptr<MExpression> base(childAt(0));
    std::unique_ptr<MExpression> exponent(childAt(1));
    children.clear();
    MExpression* a = exponent->childAt(0);
    MExpression* b = exponent->childAt(1);
    exponent->children.clear();
    std::unique_ptr<MExpression> numerator(a);
    MExpression* radicand = nullptr;
    if (isUnitLeaf(*numerator)) {
        radicand = base.release();
    } else {
        radicand = new MExpression(Power, base.release(), numerator.release());
        radicand->markChanged();
    }
    kind = Root;
    children.push(b);
    children.push(radicand);
    markChanged();
}

void MExpression::rootsToFractionalPowers()
{
    if (isBinary(*this, Root)) {
        MExpression* index = childAt(0);
        MExpression* radicand = childAt(1);
        children.clear();
        auto exponent = new MExpression(Quotient, new MExpression(1), index);
        exponent->markChanged();
        kind = Power;
        children.push(radicand);
        children.push(exponent);
        markChanged();
    }
    for (MExpression* c : children)
        c->rootsToFractionalPowers();
}

void MExpression::rewriteRoots(int mode, MTransformOptions* options, int onlyWithVariables)
{
    if (isBinary(*this, Root) && (!onlyWithVariables || hasVariables(true)))
        rootToPower(mode, options);
    for (MExpression* c : children)
        c->rewriteRoots(mode, options, onlyWithVariables);
}

void MExpression::powerOfPower(MTransformOptions* options)
{
    if (!isBinary(*this, Power) || !isBinary(*childAt(0), Power))
        return;
    MExpression* inner = childAt(0);
    MExpression* a = inner->childAt(0);
    // An even power forgets the sign of its base: (a^2)^(1/2) is |a|, not a. The sign is kept
    // for a constant outer exponent unless the new exponent is even again; a symbolic outer
    // exponent follows the textbook law.
    int b = 0;
    double c = 0;
    bool keepSign = (!options || options->absOnEvenRoots) && inner->childAt(1)->asInteger(b) && b != 0 && b % 2 == 0
        && childAt(1)->evaluate(c, 0, 0) && !a->isNonNegative();
    inner->children.removeAt(0);
    // The inner power node becomes the product [b, c].
    inner->children.push(childAt(1));
    inner->kind = Product;
    inner->markChanged();
    inner->simplify(options);
    int bc = 0;
    if (keepSign && inner->asInteger(bc) && bc % 2 == 0)
        keepSign = false;
    if (keepSign) {
        a = new MExpression(Abs, a, nullptr);
        a->simplify(options);
    }
    children.clear();
    children.push(a);
    children.push(inner);
    markChanged();
}

void MExpression::nestedRoots(MTransformOptions* options)
{
    if (!isBinary(*this, Root))
        return;
    bool merged = false;
    while (isBinary(*childAt(1), Root)) {
        MExpression inner(*childAt(1));
        childAt(0)->appendFactor(*inner.childAt(0));
        childAt(1)->moveFrom(*inner.childAt(1));
        markChanged();
        merged = true;
    }
    if (merged)
        simplify(options);
}

void MExpression::evaluateConstantPower()
{
    if ((kind != Power && kind != Log) || childCount() != 2 || !isConstantLeaf(*childAt(0))
        || !isConstantLeaf(*childAt(1)))
        return;
    const bool anyDecimal = childAt(0)->term.coefficient().kind == MNumber::Decimal
        || childAt(1)->term.coefficient().kind == MNumber::Decimal;
    // A logarithm between exact values, also ones past the 64-bit parts (a decimal that still
    // stands for 2^63), is decided exactly by the logarithm rules.
    __int128 n0 = 0, d0 = 1, n1 = 0, d1 = 1;
    if (kind == Log && childAt(0)->term.coefficient().exactValue(n0, d0)
        && childAt(1)->term.coefficient().exactValue(n1, d1))
        return;
    if (!anyDecimal) {
        if (kind == Log)
            return;
        if (!isIntegerLeaf(*childAt(0)) || !isIntegerLeaf(*childAt(1)) || childAt(1)->term.coefficient().isNegative())
            return;
        // Exactly, by squaring: a power past 32 bits becomes undefined instead of a rounded
        // decimal that later quotients would flush to 0. 0^0 is left to the numeric rule.
        int n = 0;
        if (childAt(1)->asInteger(n) && !(n == 0 && isZeroLeaf(*childAt(0)))) {
            MExpression leaf(termToPower(childAt(0)->term, n));
            moveFrom(leaf);
            markChanged();
            return;
        }
    }
    // A real decimal to a whole power multiplies out as its own decimal (5.6^3 is 175.616),
    // not as the rounding of the double power.
    int n = 0;
    const MExpression& base = *childAt(0);
    if (kind == Power && base.term.coefficient().kind == MNumber::Decimal && base.term.isConstant(false, false)
        && !base.term.isImaginary() && isIntegerLeaf(*childAt(1)) && childAt(1)->asInteger(n) && n > 0) {
        const MTerm raised = termToPower(base.term, n);
        if (!raised.coefficient().isZero()) {
            MExpression leaf(raised);
            moveFrom(leaf);
            markChanged();
            return;
        }
    }
    double value = 0;
    if (!evaluate(value, 0, 0) || !isFiniteDouble(value)) {
        clear();
        return;
    }
    // A power of numbers that are not 0 is not 0: one too small for a decimal stays a power.
    const MNumber number(value, 0);
    if (value != 0 && number.isZero())
        return;
    MExpression leaf(number);
    moveFrom(leaf);
    markChanged();
}

bool MExpression::evenPowerOfAbs()
{
    int n = 0;
    if (!isBinary(*this, Power) || childAt(0)->kind != Abs || childAt(0)->childCount() != 1
        || !isIntegerLeaf(*childAt(1)) || !childAt(1)->asInteger(n) || n <= 0 || n % 2 != 0)
        return false;
    childAt(0)->replaceByChild(0);
    markChanged();
    return true;
}

bool MExpression::powerOfLogarithm()
{
    if (!isBinary(*this, Power) || !isBinary(*childAt(1), Log) || !isEqual(*childAt(1)->childAt(0), *childAt(0)))
        return false;
    MExpression argument(*childAt(1)->childAt(1));
    moveFrom(argument);
    markChanged();
    return true;
}

bool MExpression::negativeExponentToQuotient(int pass, MTransformOptions* options)
{
    if (!hasNegativeExponent())
        return false;
    childAt(1)->appendFactor(minusOne());
    // A bare constant exponent is folded at once, so the power reads x^2 and not x^(-2·-1).
    childAt(1)->basicTidy();
    if (isBinary(*childAt(0), Quotient)) {
        MExpression* q = childAt(0);
        MExpression* top = q->children.takeAt(0, nullptr);
        MExpression* bottom = q->children.takeAt(1, top);
        q->children.takeAt(0, bottom);
        q->markChanged();
        markChanged();
    } else {
        auto power = std::make_unique<MExpression>();
        power->takeOver(*this);
        power->markChanged();
        MExpression quotient(Quotient, new MExpression(1), power.release());
        moveFrom(quotient);
        markChanged();
    }
    finishRule(*this, pass, options);
    return true;
}

bool MExpression::tidyPower()
{
    if (!isBinary(*this, Power))
        return false;
    const MExpression& base = *childAt(0);
    const MExpression& exponent = *childAt(1);
    auto leafIs = [](const MExpression& e, const MTerm& t) { return e.kind == Leaf && e.term == t; };
    // A base that is zero without being the leaf 0 (cot(90)) makes 0^0 and 0^-1 as undefined
    // as the leaf does, so this test comes before the exponent's.
    if (isUndefinedPowerOfZero(base, exponent))
        return clear();
    if (leafIs(exponent, MTerm::zero())) {
        becomeConstant(*this, one());
        return true;
    }
    if (leafIs(base, MTerm::zero())) {
        becomeConstant(*this, zero());
        return true;
    }
    if (leafIs(base, MTerm::one())) {
        becomeConstant(*this, one());
        return true;
    }
    if (leafIs(exponent, MTerm::one())) {
        replaceByChild(0);
        markChanged();
        return true;
    }
    return false;
}

bool MExpression::tidyRoot(MTransformOptions* options)
{
    if (!isBinary(*this, Root))
        return false;
    if (isEqual(*childAt(0), zero()))
        return clear();
    if (isEqual(*childAt(0), one())) {
        replaceByChild(1);
        markChanged();
        simplify(options);
        return true;
    }
    if (isEqual(*childAt(1), zero())) {
        becomeConstant(*this, zero());
        return true;
    }
    if (isEqual(*childAt(1), one())) {
        becomeConstant(*this, one());
        return true;
    }
    return false;
}

bool MExpression::evaluateLogarithm()
{
    if (!isBinary(*this, Log))
        return false;
    double base = 0;
    double argument = 0;
    const bool baseKnown = childAt(0)->evaluate(base, 0, 0);
    const bool argumentKnown = childAt(1)->evaluate(argument, 0, 0);
    if ((baseKnown && (nearlyEqual(base, 1, 4) || base <= 0)) || (argumentKnown && argument <= 0)) {
        clear();
        return false;
    }
    if (isEqual(*childAt(1), one())) {
        becomeConstant(*this, zero());
        return true;
    }
    return false;
}

void MExpression::collapseNestedAbs()
{
    if (kind == Abs && childCount() == 1 && childAt(0)->kind == Abs) {
        replaceByChild(0);
        markChanged();
    }
}

void MExpression::evaluateInt()
{
    double value = 0;
    if (kind != Floor || childCount() != 1 || !evaluate(value, 0, 0))
        return;
    MExpression leaf(roundToInt(value));
    moveFrom(leaf);
}

void MExpression::specialAngleValue()
{
    if (kind < Sin || kind > Cot || childCount() != 1)
        return;
    const MExpression& argument = *childAt(0);
    if (argument.angleUnit == Degrees) {
        if (argument.countVariables(false, false) > 0)
            return;
    } else if (argument.angleUnit == Radians) {
        MVariableList variables;
        argument.collectVariables(variables);
        if (variables.countVariables(false, true) > 0)
            return;
    } else {
        return;
    }
    double value = 0;
    if (!argument.evaluate(value, 0, 0))
        return;
    if (angleUnit == Radians)
        value = radiansToDegrees(value);
    MExpression exact;
    if (!exactTrigValue(trigFunctionIndex(kind), exact, value, true))
        return;
    // The table writes a pole (tan 90°, csc 0°) as 1/0, which must not enter a tree as a value.
    double check = 0;
    if (!exact.evaluate(check, 0, 0)) {
        clear();
        return;
    }
    moveFrom(exact);
    markChanged();
}

void MExpression::inverseSpecialValue()
{
    const bool inverse = (kind >= Asin && kind <= Atan) || (kind >= Asec && kind <= Acot);
    if (!inverse || childCount() != 1 || childAt(0)->countVariables(false, false) > 0 || childAt(0)->isImaginary())
        return;
    double degrees = 0;
    if (!exactInverseTrigAngle(trigFunctionIndex(kind), degrees, *childAt(0)))
        return;
    if (angleUnit == Degrees) {
        MExpression leaf(MNumber(degrees, 0));
        moveFrom(leaf);
    } else if (angleUnit == Radians) {
        MExpression angle = radiansExpression(degrees);
        moveFrom(angle);
    } else {
        return;
    }
    markChanged();
}
