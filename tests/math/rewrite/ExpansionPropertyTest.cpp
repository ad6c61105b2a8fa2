// Expansion against an independent multiplication written here: polynomials in x and y with
// exact 128-bit coefficients. A canonical form must hold exactly those coefficients while 64
// bits hold them, and their decimals past that; it may never be legal and wrong. The cases include
// exponents up to the cap and long products, which once took exponential time.
#include "core/util/RandomHelpers.h"
#include "math/tree/MExpression.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace expansion_property_test {

using zvtest::text;

namespace {

using Wide = __int128;
using Monomial = std::pair<int, int>; // exponents of x and y
using Poly = std::map<Monomial, Wide>;

constexpr Wide kInt64Max = std::numeric_limits<qint64>::max();
// Beyond this the bound saturates; it only has to be compared with 64 bits.
constexpr Wide kSaturated = Wide(1) << 100;

struct Factor
{
    Poly terms;
    int power = 1;
};

Poly multiply(const Poly& a, const Poly& b)
{
    Poly out;
    for (const auto& [ma, ca] : a) {
        for (const auto& [mb, cb] : b)
            out[{ ma.first + mb.first, ma.second + mb.second }] += ca * cb;
    }
    for (auto it = out.begin(); it != out.end();) {
        if (it->second == 0)
            it = out.erase(it);
        else
            ++it;
    }
    return out;
}

Wide absWide(Wide v)
{
    return v < 0 ? -v : v;
}

std::string termText(Wide c, const Monomial& m)
{
    std::string s = std::to_string(static_cast<long long>(c));
    if (m.first)
        s += "*x^" + std::to_string(m.first);
    if (m.second)
        s += "*y^" + std::to_string(m.second);
    return s;
}

std::string factorText(const Factor& f)
{
    std::string s = "(";
    bool first = true;
    for (const auto& [m, c] : f.terms) {
        if (!first && c > 0)
            s += "+";
        s += termText(c, m);
        first = false;
    }
    s += ")";
    if (f.power != 1)
        s += "^" + std::to_string(f.power);
    return s;
}

using Decimals = std::map<Monomial, double>;

// The expansion's terms read off the tree: exact integer coefficients, and decimals where a
// coefficient passed 64 bits; false when it is not a sum of such leaves in x and y.
bool readPolynomial(const MExpression& e, Poly& out, Decimals& decimals, std::string& why)
{
    std::vector<const MExpression*> leaves;
    if (e.kind == MExpression::Leaf) {
        leaves.push_back(&e);
    } else if (e.kind == MExpression::Sum) {
        for (const MExpression* c : e.children)
            leaves.push_back(c);
    } else {
        why = "not a sum";
        return false;
    }
    for (const MExpression* l : leaves) {
        if (l->kind != MExpression::Leaf) {
            why = "term is no leaf: " + zvtest::shape(*l);
            return false;
        }
        MTerm t = l->term;
        t.normalize(MTerm::kShortestForm);
        MNumber n = t.coefficient();
        const Monomial m { t.exponentOf('x'), t.exponentOf('y') };
        if (t.variables().count() != (m.first ? 1 : 0) + (m.second ? 1 : 0)) {
            why = "other variables: " + zvtest::dump(t);
            return false;
        }
        qint64 value = 0;
        if (n.kind == MNumber::Decimal && n.isReal())
            decimals[m] += n.decimal;
        else if (n.toInteger(value))
            out[m] += value;
        else {
            why = "coefficient is no integer: " + zvtest::dump(t);
            return false;
        }
    }
    for (auto it = out.begin(); it != out.end();) {
        if (it->second == 0)
            it = out.erase(it);
        else
            ++it;
    }
    return true;
}

// Expands the product of the factors both ways and compares. Every coefficient of every
// partial product is bounded by the product of the factors' coefficient sums, so below 64
// bits the result must be legal and exact. Past that a partial product may have gone on as
// a decimal; the coefficients then hold the exact ones to the rounding of that bound.
void checkExpansion(const std::vector<Factor>& factors)
{
    std::string input;
    Poly expected { { { 0, 0 }, 1 } };
    Wide bound = 1;
    for (size_t i = 0; i < factors.size(); ++i) {
        if (i)
            input += "*";
        input += factorText(factors[i]);
        Wide l1 = 0;
        for (const auto& term : factors[i].terms)
            l1 += absWide(term.second);
        for (int p = 0; p < factors[i].power; ++p) {
            expected = multiply(expected, factors[i].terms);
            bound = bound > kSaturated / (l1 ? l1 : 1) ? kSaturated : bound * l1;
        }
    }
    MExpression e(input.c_str());
    ASSERT_TRUE(e.isValid()) << input;
    e.transform(600, nullptr);
    const bool exact = bound <= kInt64Max;
    if (exact)
        ASSERT_TRUE(e.isValid()) << input;
    else if (!e.isValid())
        return; // the rewrite budget may stop a long product past 64 bits
    Poly got;
    Decimals decimals;
    std::string why;
    ASSERT_TRUE(readPolynomial(e, got, decimals, why)) << input << " -> " << text(e) << ": " << why;
    if (decimals.empty()) {
        EXPECT_TRUE(got == expected) << input << " -> " << text(e);
        return;
    }
    ASSERT_FALSE(exact) << input << " -> " << text(e) << ": a decimal below 64 bits";
    const double tolerance = 1e-12 * double(bound);
    Poly all = expected;
    for (const auto& [m, c] : got)
        all[m] += 0;
    for (const auto& [m, c] : decimals)
        all[m] += 0;
    for (const auto& [m, want] : all) {
        const double have = double(got.count(m) ? got[m] : 0) + (decimals.count(m) ? decimals[m] : 0.0);
        EXPECT_NEAR(have, double(want), tolerance) << input << " at x^" << m.first << " y^" << m.second;
    }
}

Factor linear(int a, int b, int c, int power)
{
    Factor f;
    f.power = power;
    if (a)
        f.terms[{ 1, 0 }] = a;
    if (b)
        f.terms[{ 0, 1 }] = b;
    if (c)
        f.terms[{ 0, 0 }] = c;
    return f;
}

Factor randomFactor(int maxPower)
{
    Factor f;
    const int count = randomInt(2, 4);
    for (int i = 0; i < count; ++i) {
        const Monomial m { randomInt(0, 2), randomInt(0, 1) };
        f.terms[m] = randomInt(-4, 4, true);
    }
    if (f.terms.size() < 2)
        f.terms[{ 0, 0 }] += 1;
    f.power = randomInt(1, maxPower);
    return f;
}

} // namespace

TEST(ExpansionProperty, RandomProductsOfPowersOfSums)
{
    zvSrand(6021);
    for (int i = 0; i < 2500; ++i) {
        std::vector<Factor> factors;
        const int count = randomInt(1, 4);
        for (int f = 0; f < count; ++f)
            factors.push_back(randomFactor(count == 1 ? 9 : 4));
        checkExpansion(factors);
        if (HasFailure())
            return;
    }
}

// Up to the cap on written-out exponents; the coefficients of (x+1)^n leave 32 bits at
// n = 34 and stay exact, those of (2x-1)^n leave 64 bits at n = 63 and go on as decimals.
TEST(ExpansionProperty, PowersOfBinomialsAndTrinomialsUpToTheCap)
{
    for (int n = 1; n <= 64; ++n) {
        checkExpansion({ linear(1, 0, 1, n) });
        checkExpansion({ linear(1, 0, -1, n) });
        checkExpansion({ linear(2, 0, -1, n) });
    }
    for (int n = 1; n <= 24; ++n)
        checkExpansion({ linear(1, 1, 1, n) });
    checkExpansion({ linear(5, 0, 7, 10) });
}

TEST(ExpansionProperty, LongProductsOfLinearFactors)
{
    zvSrand(24);
    for (int i = 0; i < 300; ++i) {
        std::vector<Factor> factors;
        const int count = randomInt(2, 26);
        for (int f = 0; f < count; ++f)
            factors.push_back(linear(randomInt(-1, 1, true), randomChance(30) ? randomInt(-1, 1) : 0,
                randomInt(-2, 2, true), 1));
        checkExpansion(factors);
        if (HasFailure())
            return;
    }
}

// Past the cap a power of a sum is not written out: it stays a power and keeps its value.
TEST(ExpansionProperty, ExponentsPastTheCapStayPowers)
{
    for (const char* input : { "(x+1)^65", "(x+y+1)^200", "(x-1)^100000" }) {
        MExpression e(input);
        e.transform(600, nullptr);
        ASSERT_TRUE(e.isValid()) << input;
        EXPECT_TRUE(e.kind == MExpression::Power && e.childAt(0)->kind == MExpression::Sum)
            << input << " -> " << text(e);
    }
}

} // namespace expansion_property_test
