#include "math/numbers/MIntPolynomial.h"
#include "core/model/CObList.h"
#include "core/model/CString.h"
#include "core/util/RandomHelpers.h"
#include "math/tree/MExpression.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace mint_polynomial_test {

namespace {

using Coefficients = std::vector<long long>; // highest first

MIntPolynomial make(const Coefficients& c)
{
    MIntPolynomial p(int(c.size()));
    for (size_t i = 0; i < c.size(); ++i)
        p.setCoefficient(int(c.size() - 1 - i), int(c[i]));
    while (p.degree > 0 && p.coefficient(p.degree) == 0)
        --p.degree;
    return p;
}

// "[1 -2 1]", highest entry first.
std::string str(const MIntPolynomial& p)
{
    if (!p.isValid())
        return "empty";
    std::string s = "[";
    for (int k = p.degree; k >= 0; --k) {
        s += std::to_string(p.coefficient(k));
        if (k)
            s += " ";
    }
    return s + "]";
}

std::string str(CPtrList& list)
{
    std::string s;
    for (ListPosition pos = list.GetHeadPosition(); pos;) {
        if (!s.empty())
            s += " ";
        s += str(*static_cast<MIntPolynomial*>(list.GetNext(pos)));
    }
    return s;
}

// Factors found and the cofactor left, as text.
struct FactorRun
{
    std::string factors;
    std::string cofactor;
};

FactorRun factorRun(const Coefficients& c, int bound, int flag)
{
    MIntPolynomial p = make(c);
    CPtrList list;
    p.factor(list, bound, flag);
    FactorRun r { str(list), str(p) };
    MIntPolynomial::deleteFactors(list);
    return r;
}

} // namespace

namespace {

// c·symbol^exponent (a constant for exponent 0).
MTerm t(int c, int exponent, char symbol = 'x')
{
    MTerm term = exponent ? MTerm(symbol, exponent) : MTerm(1);
    term.setCoefficient(MNumber(c));
    return term;
}

// A sum of the given terms as leaves, exactly as given (no like terms combined).
MExpression sumOfTerms(std::initializer_list<MTerm> terms)
{
    MExpression sum;
    sum.kind = MExpression::Sum;
    for (const MTerm& term : terms)
        sum.appendChild(new MExpression(term));
    return sum;
}

} // namespace

TEST(IntPolynomial, ConstructionFromExpressions)
{
    struct Row
    {
        MExpression e;
        int minimum;
        const char* expected;
    };
    MTerm imaginary(2);
    imaginary.setCoefficient(MNumber(2, 1));
    const Row rows[] = {
        { sumOfTerms({ t(3, 2), t(2, 1), t(-1, 0) }), 2, "[3 2 -1]" },
        { sumOfTerms({ t(1, 3), t(1, 1), t(-2, 1) }), 2, "[1 0 -1 0]" }, // like terms add up
        { sumOfTerms({ t(1, 2), t(5, 0), t(-1, 2) }), 2, "[5]" }, // a cancelled top entry is not the degree
        { MExpression(t(7, 1)), 1, "[7 0]" }, { MExpression(t(7, 1)), 2, "empty" },
        { sumOfTerms({ t(7, 1) }), 2, "empty" }, { sumOfTerms({ t(1, 1), t(1, 1, 'y') }), 2, "empty" },
        { sumOfTerms({ t(1, 1), t(1, 1, 'e') }), 2, "empty" }, // e counts as a variable
        { sumOfTerms({ t(1, 2), MTerm(MNumber(3.5)) }), 2, "empty" },
        { sumOfTerms({ t(1, 2), imaginary }), 2, "empty" }, { sumOfTerms({ t(1, 2), t(1, -1) }), 2, "empty" },
        { sumOfTerms({ t(1, 10000), t(1, 0) }), 2, "empty" }, // no array for a degree past the search limit
        { sumOfTerms({ t(2147483647, 1), t(1, 0) }), 2, "empty" }, // outside the tested range
        { sumOfTerms({ t(2000000000, 1), t(2000000000, 1) }), 2, "empty" }, // the sum leaves it
        { MExpression("2*x+1"), 2, "empty" }, // a product term is not a leaf
    };
    for (const Row& row : rows) {
        CString text;
        row.e.toInputText(text);
        EXPECT_EQ(str(MIntPolynomial(row.e, row.minimum)), row.expected) << text.data();
    }
}

// The expanded form read from a tree without expanding it: sums, products and whole powers
// of integer leaves in one letter; anything else, and factors with a negative leading
// coefficient, give an empty polynomial.
TEST(IntPolynomial, ExpandedFormOfATree)
{
    const struct
    {
        const char* text;
        const char* expected;
    } rows[] = {
        { "(2*x+1)^3", "[8 12 6 1]" },
        { "(3*x^2+12*x+12)*2*x+1", "[6 24 24 1]" },
        { "(x+1)*x^2+(x^2+3)*2", "[1 3 0 6]" },
        { "7", "[7]" },
        { "(x+1)*(-2)", "empty" }, // a negative factor: its sign may move when factored
        { "(5-x)*(x+1)", "empty" }, // as the text reads it, -x is the product -1·x
        { "(x+1)*(y+1)", "empty" }, // two letters
        { "x/(x+1)", "empty" },
        { "(x+1)^65", "empty" }, // past the degree bound
        { "(1000000*x+1)^2", "empty" }, // past the coefficient range
        { "2.5*x+1", "empty" },
    };
    for (const auto& row : rows) {
        char symbol = 0;
        EXPECT_EQ(str(MIntPolynomial::expandedForm(MExpression(row.text), symbol)), row.expected) << row.text;
    }
}

// Coprime is claimed only when it holds: no common content, no common factor of positive
// degree (a factor x included); a constant is coprime to any primitive polynomial.
TEST(IntPolynomial, CoprimeOnlyWithoutACommonFactor)
{
    const struct
    {
        Coefficients a, b;
        bool coprime;
    } rows[] = {
        { { 1, 1 }, { 1, -1 }, true },
        { { 1, 0, -1 }, { 1, 1 }, false }, // x + 1 divides both
        { { 2, 4 }, { 6, 0, 1 }, true }, // contents 2 and 1
        { { 2, 4 }, { 6, 0, 2 }, false }, // 2 divides both
        { { 1, 0 }, { 3, 0, 0 }, false }, // x divides both
        { { 1, 2, 1 }, { 1, 3, 2 }, false },
        { { 1, 0, 1 }, { 1, 0, -1 }, true },
        { { 4 }, { 1, 5 }, true },
        { { 4 }, { 2, 6 }, false },
        { { 0 }, { 1, 5 }, false }, // zero shares every factor
        { { 2147483645, 1 }, { 2147483645, 2 }, true },
    };
    for (const auto& row : rows) {
        EXPECT_EQ(make(row.a).isCoprimeTo(make(row.b)), row.coprime) << str(make(row.a)) << " " << str(make(row.b));
        EXPECT_EQ(make(row.b).isCoprimeTo(make(row.a)), row.coprime) << str(make(row.b)) << " " << str(make(row.a));
    }
    EXPECT_FALSE(MIntPolynomial().isCoprimeTo(make({ 1, 1 })));
}

TEST(IntPolynomial, FixedSizeConstructorsTakeTheHighestCoefficientFirst)
{
    EXPECT_EQ(str(MIntPolynomial(2, -3)), "[2 -3]");
    const MIntPolynomial q(1, -3, 2);
    EXPECT_EQ(q.coefficient(2), 1);
    EXPECT_EQ(q.coefficient(0), 2);
    EXPECT_EQ(q.coefficient(5), 0);
    EXPECT_EQ(q.coefficient(-1), 0);
    EXPECT_EQ(str(MIntPolynomial(0, 0, 4, 0)), "[4 0]");
    EXPECT_EQ(str(MIntPolynomial(0, 0)), "[0]");
    EXPECT_EQ(MIntPolynomial(3).degree, 2);
    EXPECT_FALSE(MIntPolynomial(0).isValid());
}

TEST(IntPolynomial, SmallQueries)
{
    MIntPolynomial p = make({ -2, 0, 3, -1 });
    EXPECT_EQ(p.termCount(), 3);
    EXPECT_TRUE(p.isLeadingNegative());
    EXPECT_TRUE(p.isConstantNegative());
    p.negate();
    EXPECT_EQ(str(p), "[2 0 -3 1]");
    qint64 v = 0;
    ASSERT_TRUE(p.evaluate(2, v));
    EXPECT_EQ(v, 11);
    // 2^31 - 3 is the last value inside the range.
    EXPECT_TRUE(make({ 1, 2147483644 }).evaluate(1, v));
    EXPECT_EQ(v, 2147483645);
    v = 7;
    EXPECT_FALSE(make({ 1, 2147483645 }).evaluate(1, v));
    EXPECT_FALSE(make({ 65536, 0, 0 }).evaluate(65536, v));
    EXPECT_EQ(v, 7);
}

TEST(IntPolynomial, Division)
{
    MIntPolynomial p = make({ 6, -5, -6 }); // (2x - 3)(3x + 2)
    EXPECT_TRUE(p.dividesExactly(2, 3));
    EXPECT_FALSE(p.dividesExactly(2, -3));
    EXPECT_FALSE(p.dividesExactly(0, 1));
    EXPECT_EQ(p.divideByLinear(2, -3), nullptr);
    EXPECT_EQ(str(p), "[6 -5 -6]"); // unchanged after a failed division
    auto f = p.divideByLinear(2, 3);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(str(*f), "[2 -3]");
    EXPECT_EQ(str(p), "[3 2]");
    EXPECT_EQ(p.divideByLinear(0, 1), nullptr);

    MIntPolynomial m = make({ 1, 0, -7, 6 }); // (x - 1)(x - 2)(x + 3)
    EXPECT_EQ(m.divideByLinear(1, 3), nullptr);
    ASSERT_NE(m.divideByLinear(1, -3), nullptr);
    EXPECT_EQ(str(m), "[1 -3 2]");

    MIntPolynomial q = make({ 2, 1, 3, 1, 1 }); // (x^2 + 1)(2x^2 + x + 1)
    EXPECT_EQ(q.divideByQuadratic(1, 0, -1), nullptr);
    EXPECT_EQ(str(q), "[2 1 3 1 1]");
    auto g = q.divideByQuadratic(1, 0, 1);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(str(*g), "[1 0 1]");
    EXPECT_EQ(str(q), "[2 1 1]");
    MIntPolynomial r = make({ 1, -1, -2 });
    ASSERT_NE(r.divideByQuadratic(0, 1, 1), nullptr); // a = 0 divides by x + 1
    EXPECT_EQ(str(r), "[1 -2]");

    // Quotients that leave the range are refused rather than wrapped.
    MIntPolynomial big = make({ 2147483645, 0, -2147483645 });
    EXPECT_EQ(big.divideByLinear(1, 2147483645), nullptr);
    EXPECT_EQ(big.divideByQuadratic(1, -2147483645, 2147483645), nullptr);
    EXPECT_EQ(str(big), "[2147483645 0 -2147483645]");
}

TEST(IntPolynomial, ContentExtraction)
{
    struct Row
    {
        Coefficients input;
        bool appended;
        const char* factor;
        const char* rest;
    };
    const Row rows[] = {
        { { 6, 4, 0, 0 }, true, "[2 0 0]", "[3 2]" },
        { { -6, 4, 0 }, true, "[2 0]", "[-3 2]" }, // the sign stays with the polynomial
        { { 4, 0, 6 }, true, "[2]", "[2 0 3]" },
        { { 4, 6, 1 }, false, "", "[4 6 1]" }, // constant entry 1
        { { 5, 0, 0 }, false, "", "[5 0 0]" }, // a single nonzero entry
        { { 3, 5 }, false, "", "[3 5]" },
        { { 2147483645, -2147483645 }, true, "[2147483645]", "[1 -1]" },
    };
    for (const Row& row : rows) {
        MIntPolynomial p = make(row.input);
        CPtrList list;
        EXPECT_EQ(p.extractContent(list), row.appended) << str(make(row.input));
        EXPECT_EQ(str(list), row.factor) << str(make(row.input));
        EXPECT_EQ(str(p), row.rest) << str(make(row.input));
        MIntPolynomial::deleteFactors(list);
    }
}

TEST(IntPolynomial, FactoringOrderAndCofactor)
{
    struct Row
    {
        Coefficients input;
        int bound;
        int flag;
        const char* factors;
        const char* cofactor;
    };
    const Row rows[] = {
        { { 1, 0, -1 }, 10000, 1, "[1 -1]", "[1 1]" },
        { { 1, 0, 1 }, 10000, 1, "", "[1 0 1]" },
        { { 1, 0, -5, 0, 4 }, 10000, 1, "[1 -2] [1 2] [1 -1] [1 1]", "[1]" },
        { { 1, -4, 4 }, 10000, 1, "[1 -2]", "[1 -2]" },
        { { 1, -6, 12, -8 }, 10000, 1, "[1 -2] [1 -2]", "[1 -2]" },
        { { 1, 0, 0, 0, 4 }, 10000, 1, "[1 2 2]", "[1 -2 2]" },
        { { 1, 0, 0, 0, 4 }, 10000, 0, "", "[1 0 0 0 4]" },
        { { 1, 0, 0, 0, -4 }, 10000, 0, "[1 0 -2] [1 0 2]", "[1]" }, // through x^(n/2)
        // Past the bound the searches are skipped, and the complete method gives the
        // factors in the order the searches would: (x + 9999)(x + 1) either way.
        { { 2, 20000, 19998, 0 }, 10000, 1, "[2 0] [1 9999]", "[1 1]" },
        { { 2, 20000, 19998, 0 }, 0, 1, "[2 0] [1 9999]", "[1 1]" },
        { { 65536, 0, -1 }, 10000, 1, "[256 -1]", "[256 1]" },
        { { -1, 0, 10000 }, 10000, 1, "[1 -100]", "[-1 -100]" }, // the sign stays with the cofactor
        // (x^3 + x + 1)(x^3 - 2): no linear or quadratic factor for the searches to find.
        { { 1, 0, 1, -1, 0, -2, -2 }, 10000, 1, "[1 0 0 -2]", "[1 0 1 1]" },
        // Without linear terms in quadratic factors, x^2 + x + 1 stays in the cofactor.
        { { 1, 1, 1, -2, -2, -2 }, 10000, 0, "[1 0 0 -2]", "[1 1 1]" },
        { { 6, 5, -6 }, 10000, 1, "[3 -2]", "[2 3]" }, // leading divisors ascending
        { { 5, 0, 0, 0 }, 10000, 1, "[1 0] [1 0]", "[5 0]" },
        { { 7 }, 10000, 1, "", "[7]" },
    };
    for (const Row& row : rows) {
        const FactorRun r = factorRun(row.input, row.bound, row.flag);
        EXPECT_EQ(r.factors, row.factors) << str(make(row.input)) << " flag " << row.flag;
        EXPECT_EQ(r.cofactor, row.cofactor) << str(make(row.input)) << " flag " << row.flag;
    }
}

TEST(IntPolynomial, DivisorCountBound)
{
    EXPECT_EQ(divisorCountBound(0), 1);
    EXPECT_EQ(divisorCountBound(1), 1);
    EXPECT_EQ(divisorCountBound(13), 3); // odd: 9 has three
    EXPECT_EQ(divisorCountBound(14), 6); // 12 has six
    EXPECT_EQ(divisorCountBound(-12), 6);
    EXPECT_EQ(divisorCountBound(9), 3); // odd: 9 has three
    EXPECT_EQ(divisorCountBound(4655851200LL), 2016);
    EXPECT_EQ(divisorCountBound(4583103525LL), 720);
}

namespace {

using Wide = __int128;

std::vector<Wide> coefficientsOf(const MIntPolynomial& p)
{
    std::vector<Wide> c;
    for (int k = 0; k <= p.degree; ++k)
        c.push_back(p.coefficient(k));
    return c;
}

std::vector<Wide> multiply(const std::vector<Wide>& a, const std::vector<Wide>& b)
{
    std::vector<Wide> c(a.size() + b.size() - 1, 0);
    for (size_t i = 0; i < a.size(); ++i) {
        for (size_t j = 0; j < b.size(); ++j)
            c[i + j] += a[i] * b[j];
    }
    while (c.size() > 1 && c.back() == 0)
        c.pop_back();
    return c;
}

// Exact division over the rationals restricted to integer results; false when a·x^k... does
// not divide.
bool dividesOverIntegers(std::vector<Wide> p, const std::vector<Wide>& d)
{
    const size_t n = d.size() - 1;
    while (p.size() > n && !(p.size() == 1 && p[0] == 0)) {
        const Wide lead = p.back();
        if (lead % d.back())
            return false;
        const Wide h = lead / d.back();
        const size_t shift = p.size() - 1 - n;
        for (size_t i = 0; i <= n; ++i)
            p[shift + i] -= h * d[i];
        p.pop_back();
    }
    for (Wide v : p) {
        if (v != 0)
            return false;
    }
    return true;
}

std::vector<long long> divisorsOf(long long v)
{
    std::vector<long long> out;
    v = v < 0 ? -v : v;
    for (long long i = 1; i <= v; ++i) {
        if (v % i == 0)
            out.push_back(i);
    }
    return out;
}

// Brute force over every primitive factor of degree 1 or 2 allowed by the divisors of the
// end coefficients and a coefficient bound; enough for the degrees tested (at most 5).
bool isIrreducible(const MIntPolynomial& p)
{
    const std::vector<Wide> c = coefficientsOf(p);
    const int n = p.degree;
    if (n <= 1)
        return true;
    long long norm = 0;
    for (Wide v : c)
        norm += (long long)(v < 0 ? -v : v);
    for (long long a : divisorsOf((long long)c.back())) {
        for (long long b : divisorsOf((long long)c.front())) {
            for (long long s : { 1, -1 }) {
                if (dividesOverIntegers(c, { Wide(s * b), Wide(a) }))
                    return false;
            }
        }
    }
    if (n < 4)
        return true;
    const long long limit = 4 * norm;
    for (long long a : divisorsOf((long long)c.back())) {
        for (long long cc : divisorsOf((long long)c.front())) {
            for (long long s : { 1, -1 }) {
                for (long long b = -limit; b <= limit; ++b) {
                    if (dividesOverIntegers(c, { Wide(s * cc), Wide(b), Wide(a) }))
                        return false;
                }
            }
        }
    }
    return true;
}

Coefficients randomFactoredPolynomial()
{
    // Products of small linear and quadratic pieces, so that there is something to find,
    // with now and then a common content.
    std::vector<Wide> p { Wide(randomChance(25) ? randomInt(2, 6) : 1) };
    const int pieces = randomInt(1, 3);
    for (int i = 0; i < pieces && p.size() < 6; ++i) {
        std::vector<Wide> piece;
        const int deg = randomInt(1, 2);
        for (int k = 0; k <= deg; ++k)
            piece.push_back(randomInt(-6, 6));
        if (piece.back() == 0)
            piece.back() = randomInt(1, 4);
        if (p.size() + piece.size() - 1 > 6)
            break;
        p = multiply(p, piece);
    }
    Coefficients c;
    for (auto it = p.rbegin(); it != p.rend(); ++it)
        c.push_back((long long)*it);
    return c;
}

} // namespace

TEST(IntPolynomial, PropertyFactorsMultiplyBackAndAreIrreducible)
{
    zvSrand(777);
    for (int n = 0; n < 400; ++n) {
        const Coefficients input = randomFactoredPolynomial();
        MIntPolynomial p = make(input);
        const std::vector<Wide> original = coefficientsOf(p);
        CPtrList list;
        p.factor(list, 10000, 1);
        std::vector<Wide> product = coefficientsOf(p);
        for (ListPosition pos = list.GetHeadPosition(); pos;) {
            const auto* f = static_cast<MIntPolynomial*>(list.GetNext(pos));
            product = multiply(product, coefficientsOf(*f));
            // Content factors are g·x^j; every other factor is irreducible.
            if (f->termCount() > 1) {
                EXPECT_TRUE(isIrreducible(*f)) << str(make(input)) << ": factor " << str(*f);
            }
        }
        EXPECT_EQ(product, original) << str(make(input)) << " -> " << str(list) << " / " << str(p);
        // With linear and quadratic searches complete, the cofactor of degree 5 or less is
        // irreducible too.
        if (p.degree <= 5) {
            EXPECT_TRUE(isIrreducible(p)) << str(make(input)) << " cofactor " << str(p);
        }
        MIntPolynomial::deleteFactors(list);
    }
}

TEST(IntPolynomial, PropertyLargeCoefficientsNeverOverflow)
{
    // Under the sanitizer any overflow fails the run; the product must still come back.
    zvSrand(4711);
    const int edges[] = { 2147483645, -2147483645, 1073741823, -1073741824, 46341, -46341, 65536, 1, -1, 0 };
    for (int n = 0; n < 300; ++n) {
        const int deg = randomInt(2, 6);
        Coefficients c;
        for (int k = 0; k <= deg; ++k)
            c.push_back(randomChance(50) ? edges[randomInt(0, 9)] : randomInt(-30000, 30000));
        if (c.front() == 0)
            c.front() = 1;
        MIntPolynomial p = make(c);
        CPtrList list;
        // Without a bound the quadratic search is only bounded by the divisors of the
        // leading entry, so the unbounded runs keep that entry small.
        const bool unbounded = n % 2;
        if (unbounded)
            p.setCoefficient(p.degree, randomInt(1, 12));
        const std::vector<Wide> original = coefficientsOf(p);
        p.factor(list, unbounded ? 0 : 10000, n % 3 ? 1 : 0);
        std::vector<Wide> product = coefficientsOf(p);
        for (ListPosition pos = list.GetHeadPosition(); pos;)
            product = multiply(product, coefficientsOf(*static_cast<MIntPolynomial*>(list.GetNext(pos))));
        EXPECT_EQ(product, original) << str(make(c));
        MIntPolynomial::deleteFactors(list);
    }
}

} // namespace mint_polynomial_test
