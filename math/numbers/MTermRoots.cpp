// Term operations that build expressions: root splitting, rationalising factors, symbolic
// powers, prime factorisation and substitution.
#include "math/numbers/MTerm.h"

#include "core/util/IntegerUtils.h"
#include "math/numbers/RootIndexLimit.h"
#include "math/tree/MExpression.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MTransformOptions.h"

#include <utility>
#include <vector>

namespace {

// The leaf 1·symbol^exponent, keeping the factor's subscript.
MExpression symbolLeaf(const MVariableFactor& factor, int exponent)
{
    // Copying the factor clones its subscript too, so the leaf stays valid on its own after the
    // source term changes or goes away.
    MVariableFactor f(factor);
    f.exponent = exponent;
    return MExpression(MTerm(MNumber(1), f));
}

// Prime p with multiplicity m of |n|, smallest first; n is widened so -2^31 has a magnitude.
std::vector<std::pair<int, int>> primePowers(qint64 n)
{
    // Trial division: 360 gives (2,3), (3,2), (5,1). The values 0, 1 and -1 give an empty list,
    // which callers must be ready for.
    std::vector<std::pair<int, int>> out;
    if (n < 0)
        n = -n;
    // The square is computed in 64 bits, because p * p could overflow an int when n is near 2^31.
    // The test p > 0 ends the loop should nextPrime return no positive number.
    for (int p = 2; p > 0 && qint64(p) * p <= n; p = nextPrime(p)) {
        int m = 0;
        while (n % p == 0) {
            n /= p;
            ++m;
        }
        if (m)
            out.emplace_back(p, m);
    }
    // What is left has no divisor up to its square root, so it is itself prime. It fits an int:
    // the one magnitude that would not, 2^31, has been divided down to 1 by then.
    if (n > 1)
        out.emplace_back(int(n), 1);
    return out;
}

// One flat product of the items, or the single item.
MExpression groupOf(const std::vector<MExpression>& items)
{
    // The list must not be empty, or the result would be a product without children.
    // primeFactorization keeps to this, since each group it builds gets at least one item.
    if (items.size() == 1)
        return items.front();
    MExpression group(MExpression::Product, nullptr, nullptr);
    for (const MExpression& item : items)
        group.appendChild(new MExpression(item));
    group.markChanged();
    return group;
}

} // namespace

void MTerm::splitRoot(int index, MExpression& outside, MExpression& inside, const MTransformOptions* options) const
{
    // t can refer to scratch, so scratch has to live as long as t is used.
    MTerm scratch;
    const MTerm& t = normalizedView(scratch);
    if (index < 1) {
        // No root to take: a zero or negative index would divide by zero below.
        outside = MExpression(1);
        inside = MExpression(t);
        return;
    }
    MNumber r = t.m_number;
    // The root is extracted from a real, non-negative number. The imaginary mark and the sign are
    // taken off first, remembered in the two flags, and put back separately below.
    const bool imaginary = r.isImaginary();
    r.clearImaginary();
    const bool negative = r.isNegative();
    if (negative)
        r = r.negated();
    MNumber out, in;
    r.extractRoot(index, out, in);
    // The imaginary unit stays under the root; only the real magnitude is split into out and in.
    if (imaginary)
        in.setImaginary();
    outside = MExpression(out);
    inside = MExpression(in);
    // The sign goes where the index allows: a square root turns it into i outside, a fourth root
    // keeps -1 inside, and a cube root moves -1 outside, as (-1)^3 is -1.
    if (negative) {
        if (index == 2)
            outside.appendFactor(MExpression::imaginaryUnit());
        else if (index % 2 == 0)
            inside.appendFactor(MExpression::minusOne());
        else
            outside.appendFactor(MExpression::minusOne());
    }
    // Without options the absolute value is on, the same as with absOnEvenRoots set.
    const bool absolute = !options || options->absOnEvenRoots;
    for (int j = 0; j < t.m_variables.count(); ++j) {
        const MVariableFactor& f = t.m_variables[j];
        if (f.attached)
            continue;
        const int d = f.exponent;
        // A positive exponent d splits into q whole groups of index and a remainder. For a square
        // root, x^5 gives q = 2 and remainder 1, so x^2 goes outside and x stays inside.
        const int q = d / index;
        if (q > 0) {
            MExpression power = symbolLeaf(f, q);
            // An even root is never negative, but an odd power may be: the square root of x^6 is
            // |x^3|. With q even, as in x^4 giving x^2, no bars are needed.
            if (absolute && index % 2 == 0 && q % 2 != 0) {
                MExpression wrapped;
                MExpression::makeAbs(wrapped, power);
                power = std::move(wrapped);
            }
            outside.appendFactor(power);
        }
        if (d % index > 0)
            inside.appendFactor(symbolLeaf(f, d % index));
    }
}

// For a real integer coefficient, finds the factor that fills each prime up to a multiple of
// index. With index 3, 12 is 2^2·3 and needs 2·3^2 = 18, since 12·18 = 216 = 6^3. Other
// coefficients and larger indices take the general form at the end.
MExpression MTerm::rationalizingFactor(int index) const
{
    MTerm scratch;
    const MTerm& t = normalizedView(scratch);
    if (index < 2)
        return MExpression(1);
    int value = 0;
    // The index limit also bounds the work, as the inner loop below multiplies up to index times
    // for each prime.
    if (t.m_number.kind == MNumber::Integer && t.m_number.isReal() && t.m_number.isDefined()
        && index <= kMaxRationalizedRootIndex) {
        value = t.m_number.toInt();
        MNumber coefficient(1);
        // primePowers works on the magnitude, so the sign of value has no influence on the
        // coefficient: -12 gives the same 18 as 12.
        for (const auto& [p, m] : primePowers(value)) {
            for (int k = index - m % index; k > 0; --k)
                coefficient *= MNumber(p);
        }
        MTerm factor(coefficient);
        factor.m_variables = t.m_variables.complementExponents(index);
        // The variables were put in directly, so the term is marked as not normalized before
        // normalize is called.
        factor.changed(NotNormalized);
        factor.normalize(kShortestForm);
        return MExpression(factor);
    }
    // The general form is the index-th root of t^(index - 1). Multiplied by the index-th root of t
    // it gives the index-th root of t^index.
    MExpression power, root;
    MExpression::makePower(MExpression(t), power, MExpression(index - 1));
    MExpression::makeRoot(root, MExpression(index), power);
    return root;
}

// Spreads the power over the parts of the term: coefficient, imaginary unit and each variable. So
// 2x^3 to the power n becomes 2^n · x^(3·n), with the product 3·n built as an expression because n
// need not be a number.
MExpression MTerm::raiseToPower(const MExpression& exponent) const
{
    MTerm scratch;
    const MTerm& t = normalizedView(scratch);
    MNumber c = t.m_number;
    c.clearImaginary();
    MExpression result(1);
    // A coefficient of 1 adds no power, so result keeps its starting value 1.
    if (c != MNumber::one())
        MExpression::makePower(MExpression(c), result, exponent);
    if (t.m_number.isImaginary()) {
        MExpression unit, product;
        MExpression::makePower(MExpression::imaginaryUnit(), unit, exponent);
        MExpression::makeProduct(result, product, unit);
        result = std::move(product);
    }
    for (int j = 0; j < t.m_variables.count(); ++j) {
        const MVariableFactor& f = t.m_variables[j];
        MExpression times(MExpression::Product, new MExpression(int(f.exponent)), new MExpression(exponent));
        MExpression power;
        MExpression::makePower(symbolLeaf(f, 1), power, times);
        result.appendFactor(power);
    }
    return result;
}

// Collects one group per prime or variable and joins the groups with products in that order.
// Without powers 12x^2 gives the groups {2,2}, {3}, {x,x}; with powers it gives {2^2}, {3}, {x^2}.
// A coefficient that is not a real integer returns the term unfactored.
void MTerm::primeFactorization(MExpression& out, bool withPowers) const
{
    MTerm scratch;
    const MTerm& t = normalizedView(scratch);
    if (t.m_number.kind != MNumber::Integer || !t.m_number.isReal() || !t.m_number.isDefined()) {
        out = MExpression(t);
        return;
    }
    const int value = t.m_number.toInt();
    std::vector<std::vector<MExpression>> groups;
    for (const auto& [p, m] : primePowers(value)) {
        if (withPowers && m > 1) {
            groups.push_back({});
            // emplace_back adds an empty expression to the new group and returns a reference to
            // it, which makePower then fills in place.
            MExpression::makePower(MExpression(p), groups.back().emplace_back(), MExpression(m));
        } else {
            groups.emplace_back(m, MExpression(p));
        }
    }
    for (int j = 0; j < t.m_variables.count(); ++j) {
        const MVariableFactor& f = t.m_variables[j];
        if (f.attached || f.exponent <= 0)
            continue;
        if (withPowers && f.exponent > 1) {
            groups.push_back({});
            MExpression::makePower(symbolLeaf(f, 1), groups.back().emplace_back(), MExpression(int(f.exponent)));
        } else {
            groups.emplace_back(f.exponent, symbolLeaf(f, 1));
        }
    }
    if (groups.empty()) {
        // 0, 1 and -1 have no prime factors.
        out = MExpression(t);
        return;
    }
    // The sign joins the first group instead of forming its own, so -12 becomes {-1,2,2}, {3}.
    // This needs a first group, hence the check for empty groups before it.
    if (value < 0)
        groups.front().insert(groups.front().begin(), MExpression::minusOne());
    MExpression result = groupOf(groups.front());
    for (std::size_t g = 1; g < groups.size(); ++g) {
        MExpression next;
        MExpression::makeProduct(result, next, groupOf(groups[g]));
        result = std::move(next);
    }
    out = std::move(result);
}

// Takes the symbol's power out of a copy of the term and multiplies what is left by the
// replacement to that power. In 3x^2 with y+1 for x, rest becomes 3 and replaced becomes (y+1)^2.
void MTerm::substitute(MExpression& out, char symbol, const MExpression& replacement, bool dropUnitRest) const
{
    MTerm rest(*this);
    rest.m_variables.substitute(symbol, replacement);
    rest.changed(NotNormalized);
    const int n = exponentOf(symbol);
    // The imaginary unit is a mark on the coefficient, not a variable, so exponentOf can be 0 for
    // 'i' although the term contains it. In 5i with y for i, the mark is cleared, rest is 5 and
    // replaced is y.
    const bool imaginaryUnit = n == 0 && symbol == 'i' && isImaginary();
    if (n == 0 && !imaginaryUnit) {
        out = MExpression(rest);
        return;
    }
    MExpression replaced;
    if (n == 0) {
        MNumber c = rest.m_number;
        c.clearImaginary();
        rest.setCoefficient(c);
        replaced = replacement;
    } else {
        rest.setExponent(symbol, 0);
        // A negative power stays a power: x^-1 is 1/replacement, not replacement.
        if (n == 1)
            replaced = replacement;
        else
            MExpression::makePower(replacement, replaced, MExpression(n));
    }
    // With dropUnitRest a bare x gives just the replacement, without a product by 1.
    if (dropUnitRest && rest == MTerm::one())
        out = std::move(replaced);
    else
        MExpression::makeProduct(MExpression(rest), out, replaced);
}
