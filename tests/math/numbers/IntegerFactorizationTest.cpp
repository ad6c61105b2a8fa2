#include "math/numbers/IntegerFactorization.h"
#include "math/numbers/MultivariateFactorization.h"
#include "tests/math/KnownIrreducibles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <string>

namespace {

using zvtest::Poly;
using zvtest::Sparse;

std::string factorListText(const std::vector<Poly>& list)
{
    std::string s;
    for (const Poly& p : list)
        s += zvtest::str(p);
    return s;
}

} // namespace

// Unique factorization: the factors found must be exactly the irreducible pieces the
// product was built from, and unit times factors gives the input back.
TEST(IntegerFactorization, PropertyProductsOfKnownIrreduciblesComeApartExactly)
{
    zvSrand(5303);
    for (int n = 0; n < 300; ++n) {
        const qint64 content = randomChance(30) ? randomInt(2, 9) : 1;
        const qint64 sign = randomChance(50) ? -1 : 1;
        Poly f { sign * content };
        std::vector<Poly> pieces;
        qint64 expectedUnit = sign * content;
        const int count = randomInt(1, 4);
        const bool large = randomChance(30);
        for (int i = 0; i < count; ++i) {
            Poly g = zvtest::randomIrreducible(large && i == 0);
            if (f.size() + g.size() > (large ? 7u : 14u))
                break;
            // Now and then a repeated piece.
            const int power = randomChance(15) ? 2 : 1;
            for (int k = 0; k < power; ++k) {
                f = zvtest::times(f, g);
                pieces.push_back(zvtest::normalized(g));
                // The factors have positive leading entries: a piece's sign moves into the unit.
                expectedUnit *= g.back() < 0 ? -1 : 1;
            }
        }
        IntegerFactorization result;
        ASSERT_TRUE(factorOverIntegers(f, result)) << zvtest::str(f);
        EXPECT_EQ(result.unit, expectedUnit) << zvtest::str(f);
        Poly back { result.unit };
        for (const Poly& g : result.factors) {
            EXPECT_GT(g.back(), 0) << zvtest::str(f);
            back = zvtest::times(back, g);
        }
        EXPECT_EQ(back, f) << zvtest::str(f) << " -> " << result.unit << " " << factorListText(result.factors);
        std::vector<Poly> got = result.factors;
        std::sort(got.begin(), got.end());
        std::sort(pieces.begin(), pieces.end());
        EXPECT_EQ(got, pieces) << zvtest::str(f) << " -> " << factorListText(result.factors);
        if (HasFailure())
            return;
    }
}

TEST(IntegerFactorization, PowersOfXRepeatedFactorsAndConstants)
{
    struct Row
    {
        Poly input;
        qint64 unit;
        std::vector<Poly> factors;
    };
    const Row rows[] = {
        { { 0, 0, 6 }, 6, { { 0, 1 }, { 0, 1 } } },
        { { -7 }, -7, {} },
        // (x - 1)^3 (x^2 + 1)^2 = x^7 - 3x^6 + 5x^5 - 7x^4 + 7x^3 - 5x^2 + 3x - 1
        { { -1, 3, -5, 7, -7, 5, -3, 1 }, 1, { { -1, 1 }, { -1, 1 }, { -1, 1 }, { 1, 0, 1 }, { 1, 0, 1 } } },
        { { -1, 0, 65536 }, 1, { { -1, 256 }, { 1, 256 } } },
        { { -10000, 0, 1 }, 1, { { -100, 1 }, { 100, 1 } } },
    };
    for (const Row& row : rows) {
        IntegerFactorization result;
        ASSERT_TRUE(factorOverIntegers(row.input, result)) << zvtest::str(row.input);
        EXPECT_EQ(result.unit, row.unit) << zvtest::str(row.input);
        std::vector<Poly> got = result.factors, expected = row.factors;
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected) << zvtest::str(row.input);
    }
}

TEST(IntegerFactorization, HardAndOversizedInputsEndQuickly)
{
    const auto start = std::chrono::steady_clock::now();
    // Irreducible, yet it splits into linear and quadratic factors modulo every prime.
    const Poly swinnertonDyer { 576, 0, -960, 0, 352, 0, -40, 0, 1 };
    IntegerFactorization result;
    ASSERT_TRUE(factorOverIntegers(swinnertonDyer, result));
    EXPECT_EQ(result.factors, std::vector<Poly> { swinnertonDyer });
    // Past the degree or coefficient bound the answer is a refusal, not a slow search.
    Poly high(90, 0);
    high.front() = -1;
    high.back() = 1;
    Poly wide { -(qint64(1) << 60), 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1 };
    IntegerFactorization untouched;
    untouched.unit = 42;
    EXPECT_FALSE(factorOverIntegers(high, untouched));
    EXPECT_FALSE(factorOverIntegers(wide, untouched));
    EXPECT_FALSE(factorOverIntegers(Poly {}, untouched));
    EXPECT_EQ(untouched.unit, 42);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 5.0);
}

TEST(MultivariateFactorization, PropertyProductsOfKnownIrreduciblesComeApartExactly)
{
    zvSrand(1371);
    for (int n = 0; n < 100; ++n) {
        Sparse f = zvtest::sparse({ { 1, 0, 0 } });
        std::vector<Sparse> pieces;
        const int count = randomInt(2, 3);
        for (int i = 0; i < count; ++i) {
            const Sparse g = zvtest::randomIrreducibleInTwoVariables();
            f = zvtest::times(f, g);
            pieces.push_back(zvtest::positiveFirst(g));
        }
        MultivariateFactorization result;
        ASSERT_TRUE(factorMultivariate(f, result)) << zvtest::str(f);
        EXPECT_TRUE(result.unit == 1 || result.unit == -1) << zvtest::str(f);
        Sparse back = zvtest::sparse({ { result.unit, 0, 0 } });
        std::vector<std::string> got, expected;
        for (const Sparse& g : result.factors) {
            back = zvtest::times(back, g);
            got.push_back(zvtest::str(g));
        }
        for (const Sparse& g : pieces)
            expected.push_back(zvtest::str(g));
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(zvtest::str(back), zvtest::str(f));
        EXPECT_EQ(got, expected) << zvtest::str(f);
        if (HasFailure())
            return;
    }
}

namespace {

// c·x^i·y^j·z^k in three variables.
Sparse monomialOf(qint64 c, int i, int j, int k)
{
    return Sparse { SparseIntTerm { { i, j, k }, c } };
}

Sparse timesInThree(const Sparse& a, const Sparse& b)
{
    Sparse c;
    for (const SparseIntTerm& s : a) {
        for (const SparseIntTerm& t : b)
            c.push_back(
                { { s.exponents[0] + t.exponents[0], s.exponents[1] + t.exponents[1], s.exponents[2] + t.exponents[2] },
                    s.coefficient * t.coefficient });
    }
    sortGraded(c);
    return c;
}

// p(m) for a monomial m = x^a·y^b·z^c; with `against` the homogenized form
// Σ p_k·x^k·m^(d-k) instead, weighted homogeneous when x weighs as much as m.
Sparse inMonomial(const Poly& p, int a, int b, int c, bool against)
{
    Sparse f;
    const int d = int(p.size()) - 1;
    for (int k = 0; k <= d; ++k) {
        if (p[size_t(k)] == 0)
            continue;
        const int n = against ? d - k : k;
        f.push_back({ { n * a + (against ? k : 0), n * b, n * c }, p[size_t(k)] });
    }
    sortGraded(f);
    return zvtest::positiveFirst(f);
}

} // namespace

// Degrees past the packing into one variable: weighted homogeneous products lose their
// variable of weight 1, products in one monomial become one-variable polynomials. Both keep
// pieces irreducible (the roots' orbits are those of the one-variable pieces), so the
// factors must be exactly the pieces.
TEST(MultivariateFactorization, PropertyWeightedHomogeneousAndOneMonomialProductsComeApart)
{
    zvSrand(1515);
    for (int n = 0; n < 120; ++n) {
        const bool weighted = n % 2 == 0;
        // m = y^b·z^c for the weighted form (x then weighs b + c), x^a·y^b for the other.
        // The monomial of the other form has coprime exponents: p(m^2) may split where p does not.
        const int a = weighted ? 0 : randomInt(1, 3), c = weighted ? randomInt(0, 2) : 0;
        int b = 0;
        do
            b = randomInt(1, 3);
        while (!weighted && std::gcd(a, b) != 1);
        Sparse f = monomialOf(1, 0, 0, 0);
        std::vector<std::string> expected;
        for (int i = randomInt(2, 3); i > 0; --i) {
            Poly p;
            do
                p = zvtest::normalized(zvtest::randomIrreducible(false));
            while (p.front() == 0);
            const Sparse g = inMonomial(p, a, b, c, weighted);
            f = timesInThree(f, g);
            expected.push_back(zvtest::str(g));
        }
        MultivariateFactorization result;
        ASSERT_TRUE(factorMultivariate(f, result)) << zvtest::str(f);
        Sparse back = monomialOf(result.unit, 0, 0, 0);
        std::vector<std::string> got;
        for (const Sparse& g : result.factors) {
            back = timesInThree(back, g);
            got.push_back(zvtest::str(g));
        }
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(zvtest::str(back), zvtest::str(f));
        EXPECT_EQ(got, expected) << zvtest::str(f);
        if (HasFailure())
            return;
    }
}
