// The factored form is complete over the integers: built from irreducible pieces known to
// the test, an expanded polynomial must come back as exactly those pieces.
#include "math/tree/MExpression.h"
#include "math/tree/MTransformOptions.h"
#include "tests/math/ExpressionShape.h"
#include "tests/math/KnownIrreducibles.h"

#include <gtest/gtest.h>

#include <QtCore/QByteArray>

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace complete_factoring_test {

namespace {

using zvtest::Poly;
using zvtest::Sparse;

std::string factoredText(const char* input, int mode = 601)
{
    MExpression e(input);
    e.transform(mode, nullptr);
    return zvtest::text(e);
}

// Input text of a polynomial in x and y: "3*x^2*y-2*y+1".
std::string inputText(const Sparse& f)
{
    std::string s;
    for (const SparseIntTerm& t : f) {
        const qint64 c = t.coefficient;
        s += c < 0 ? "-" : (s.empty() ? "" : "+");
        s += std::to_string(c < 0 ? -c : c);
        for (size_t i = 0; i < t.exponents.size(); ++i) {
            if (t.exponents[i])
                s += std::string("*") + char('x' + i) + "^" + std::to_string(t.exponents[i]);
        }
    }
    return s;
}

Sparse inTwoVariables(const Poly& p)
{
    Sparse f;
    for (size_t k = 0; k < p.size(); ++k)
        f.push_back({ { int(k), 0 }, p[k] });
    sortGraded(f);
    return f;
}

// The factored form read back as unit · pieces; false for a node a complete factoring over
// the integers does not produce.
struct ReadBack
{
    qint64 unit = 1;
    std::vector<Sparse> pieces;
};

bool readSum(const MExpression& e, Sparse& out)
{
    out.clear();
    const bool leaf = e.kind == MExpression::Leaf;
    const int count = leaf ? 1 : e.childCount();
    for (int i = 0; i < count; ++i) {
        const MExpression& t = leaf ? e : *e.childAt(i);
        if (t.kind != MExpression::Leaf || t.term.coefficient().kind != MNumber::Integer)
            return false;
        const int ex = t.term.exponentOf('x'), ey = t.term.exponentOf('y');
        if (ex < 0 || ey < 0 || t.term.degree(false) != ex + ey)
            return false;
        out.push_back({ { ex, ey }, qint64(t.term.coefficient().integer) });
    }
    sortGraded(out);
    return true;
}

bool readFactor(const MExpression& e, int power, ReadBack& out)
{
    switch (e.kind) {
    case MExpression::Product:
        for (const MExpression* c : e.children) {
            if (!readFactor(*c, power, out))
                return false;
        }
        return true;
    case MExpression::Power: {
        int n = 0;
        return e.childCount() == 2 && e.childAt(1)->kind == MExpression::Leaf && e.childAt(1)->term.asInteger(n)
            && n > 0 && readFactor(*e.childAt(0), power * n, out);
    }
    case MExpression::Leaf:
    case MExpression::Sum: {
        Sparse f;
        if (!readSum(e, f))
            return false;
        if (f.size() == 1) {
            // A monomial: its coefficient and one piece x or y per power.
            for (int k = 0; k < power; ++k)
                out.unit *= f.front().coefficient;
            for (int v = 0; v < 2; ++v) {
                for (int k = 0; k < f.front().exponents[size_t(v)] * power; ++k)
                    out.pieces.push_back(zvtest::sparse({ { 1, v == 0, v == 1 } }));
            }
            return true;
        }
        const Sparse positive = zvtest::positiveFirst(f);
        for (int k = 0; k < power; ++k) {
            out.unit *= positive.front().coefficient == f.front().coefficient ? 1 : -1;
            out.pieces.push_back(positive);
        }
        return true;
    }
    default:
        return false;
    }
}

// Factors the expanded text of unit · ∏ pieces and checks the result piece by piece.
void expectFactoredInto(const Sparse& expanded, std::vector<Sparse> pieces, int mode)
{
    const std::string input = inputText(expanded);
    MExpression e(input.c_str());
    e.transform(mode, nullptr);
    ReadBack got;
    ASSERT_TRUE(readFactor(e, 1, got)) << input << " -> " << zvtest::text(e);
    Sparse back = zvtest::sparse({ { got.unit, 0, 0 } });
    std::vector<std::string> gotText, expectedText;
    for (const Sparse& g : got.pieces) {
        back = zvtest::times(back, g);
        gotText.push_back(zvtest::str(g));
    }
    for (const Sparse& g : pieces)
        expectedText.push_back(zvtest::str(zvtest::positiveFirst(g)));
    std::sort(gotText.begin(), gotText.end());
    std::sort(expectedText.begin(), expectedText.end());
    EXPECT_EQ(zvtest::str(back), zvtest::str(expanded)) << input << " -> " << zvtest::text(e);
    EXPECT_EQ(gotText, expectedText) << input << " -> " << zvtest::text(e);
}

} // namespace

TEST(CompleteFactoring, FactorsPastTheSearchBoundsInTheSearchesOrder)
{
    const struct
    {
        const char* input;
        const char* expected;
    } cases[] = {
        { "65536x^2-1", "(256x - 1) (256x + 1)" },
        { "1000000x^2-1", "(1000x - 1) (1000x + 1)" },
        { "x^2-10000", "(x - 100) (x + 100)" },
        { "x^2+10000x+9999", "(x + 9999) (x + 1)" },
        { "20000x^2*y-2y^3", "2y (100x - y) (100x + y)" },
        // Two irreducible cubics: no divisor search finds either.
        { "x^6+x^4-x^3-2x-2", "(xxx - 2) (xxx + x + 1)" },
        { "x^2-y^2+2y-1", "(x - y + 1) (x + y - 1)" },
        { "x^2+2xy+y^2-1", "(x + y - 1) (x + y + 1)" },
        { "x^2*y+x*y^2+x+y", "(x + y) (xy + 1)" },
        { "x^2+y^2+1", "xx + yy + 1" },
        // Degrees past the packing into one variable: homogeneous (also under weights) and
        // in one monomial.
        { "x^14-y^14",
            "(x - y) (xxxxxx + xxxxxy + xxxxyy + xxxyyy + xxyyyy + xyyyyy + yyyyyy) (x + y) "
            "(xxxxxx - xxxxxy + xxxxyy - xxxyyy + xxyyyy - xyyyyy + yyyyyy)" },
        { "x^3+y^3+z^3-3xyz", "(x + y + z) (xx - xy - xz + yy - yz + zz)" },
        { "x^5y^5-z^10", "(xy - zz) (xxxxyyyy + xxxyyyzz + xxyyzzzz + xyzzzzzz + zzzzzzzz)" },
        { "x^10y^5-32", "(xxy - 2) (xxxxxxxxyyyy + 2xxxxxxyyy + 4xxxxyy + 8xxy + 16)" },
        { "x^8y^8+x^4y^4+1", "(xxyy - xy + 1) (xxyy + xy + 1) (xxxxyyyy - xxyy + 1)" },
        // Factors with coefficients past 32 bits.
        { "3000000000x^2+2999999999xy-y^2", "(x + y) (3000000000x - y)" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(factoredText(c.input), c.expected) << c.input;
    // Past every bound of the complete method (here, one monomial to a huge power) the sum
    // stays as it is.
    MExpression huge("x^100000*y^100000-1");
    huge.transform(601, nullptr);
    EXPECT_EQ(huge.kind, MExpression::Sum);
    // Without quadratic factors that have a linear term, such factors stay together.
    EXPECT_EQ(factoredText("x^4+4y^4", 671), "xxxx + 4yyyy");
    EXPECT_EQ(factoredText("x^5+x^4+x^3-2x^2-2x-2", 671), "(xxx - 2) (xx + x + 1)");
}

TEST(CompleteFactoring, PropertyPolynomialsInOneVariableComeBackAsTheirPieces)
{
    zvSrand(65536);
    for (int n = 0; n < 150; ++n) {
        const bool large = randomChance(30);
        Poly f { randomChance(20) ? randomInt(2, 6) : 1 };
        std::vector<Sparse> pieces;
        for (int i = randomInt(1, 3); i > 0; --i) {
            const Poly g = zvtest::randomIrreducible(large && i == 1);
            if (f.size() + g.size() > (large ? 6u : 10u))
                break;
            f = zvtest::times(f, g);
            pieces.push_back(inTwoVariables(g));
        }
        expectFactoredInto(inTwoVariables(f), pieces, 601);
        if (HasFailure())
            return;
    }
}

TEST(CompleteFactoring, PropertyPolynomialsInTwoVariablesComeBackAsTheirPieces)
{
    zvSrand(1371);
    for (int n = 0; n < 60; ++n) {
        Sparse f = zvtest::sparse({ { 1, 0, 0 } });
        std::vector<Sparse> pieces;
        for (int i = randomInt(2, 3); i > 0; --i) {
            const Sparse g = zvtest::randomIrreducibleInTwoVariables();
            f = zvtest::times(f, g);
            pieces.push_back(g);
        }
        expectFactoredInto(f, pieces, 601);
        if (HasFailure())
            return;
    }
}

namespace {

Sparse power(const Sparse& f, int n)
{
    Sparse r = zvtest::sparse({ { 1, 0, 0 } });
    for (int k = 0; k < n; ++k)
        r = zvtest::times(r, f);
    return r;
}

// f(x + a·y + b, y + c): a ring automorphism, so it keeps irreducible pieces irreducible
// while hiding the shapes the pattern searches look for.
Sparse substituted(const Sparse& f, qint64 a, qint64 b, qint64 c)
{
    const Sparse x = zvtest::sparse({ { 1, 1, 0 }, { a, 0, 1 }, { b, 0, 0 } });
    const Sparse y = zvtest::sparse({ { 1, 0, 1 }, { c, 0, 0 } });
    Sparse sum;
    for (const SparseIntTerm& t : f) {
        Sparse term = zvtest::times(power(x, t.exponents[0]), power(y, t.exponents[1]));
        for (SparseIntTerm& u : term)
            u.coefficient *= t.coefficient;
        sum.insert(sum.end(), term.begin(), term.end());
    }
    sortGraded(sum);
    return sum;
}

Sparse primitive(Sparse f)
{
    qint64 g = 0;
    for (const SparseIntTerm& t : f)
        g = std::gcd(g, t.coefficient);
    for (SparseIntTerm& t : f)
        t.coefficient /= g;
    return f;
}

int totalDegree(const Sparse& f)
{
    int d = 0;
    for (const SparseIntTerm& t : f)
        d = std::max(d, t.exponents[0] + t.exponents[1]);
    return d;
}

Sparse randomLinearForm(int range)
{
    qint64 a = 0, b = 0, c = 0;
    do {
        a = randomInt(-range, range);
        b = randomInt(-range, range);
        c = randomInt(-range, range);
    } while (a == 0 && b == 0);
    return zvtest::sparse({ { a, 1, 0 }, { b, 0, 1 }, { c, 0, 0 } });
}

// Pieces irreducible by construction: a primitive linear form (now and then with a large
// leading coefficient), y + p(x), x^n ± y^m with n and m coprime, x^2 + y^2 + k, or a
// known irreducible in x alone.
Sparse randomPiece(bool large)
{
    switch (large ? 0 : randomInt(0, 4)) {
    case 0: {
        static const qint64 leads[] = { 1, 2, 3, 256, 1000, 65536, 1000000 };
        Sparse f;
        do
            f = randomLinearForm(6);
        while (f.front().coefficient == 0);
        if (large)
            f.front().coefficient = leads[randomInt(3, 6)] * (randomChance(50) ? 1 : -1);
        return primitive(f);
    }
    case 1:
        return zvtest::sparse({ { 1, 0, 1 }, { randomInt(-2, 2, true), randomInt(1, 3), 0 }, { randomInt(-3, 3), 1, 0 },
            { randomInt(-4, 4), 0, 0 } });
    case 2: {
        static const std::pair<int, int> exponents[] = { { 2, 3 }, { 3, 2 }, { 1, 2 }, { 3, 1 }, { 3, 4 } };
        const auto [n, m] = exponents[randomInt(0, 4)];
        return zvtest::sparse({ { 1, n, 0 }, { randomChance(50) ? 1 : -1, 0, m } });
    }
    case 3:
        return zvtest::sparse({ { 1, 2, 0 }, { 1, 0, 2 }, { randomInt(0, 5), 0, 0 } });
    default:
        return inTwoVariables(zvtest::randomIrreducible(false));
    }
}

// A random input of known pieces: a product of irreducible pieces, or a difference of two
// squares of linear forms, or a square of a linear form less a square number.
void randomFactorable(Sparse& f, std::vector<Sparse>& pieces)
{
    pieces.clear();
    const int kind = randomInt(0, 9);
    if (kind <= 1) {
        const Sparse a = randomLinearForm(4);
        const Sparse b = kind == 0 ? randomLinearForm(4) : zvtest::sparse({ { randomInt(1, 12), 0, 0 } });
        Sparse difference = a, sum = a;
        for (const SparseIntTerm& t : b) {
            difference.push_back({ t.exponents, -t.coefficient });
            sum.push_back(t);
        }
        sortGraded(difference);
        sortGraded(sum);
        f = zvtest::times(difference, sum);
        for (const Sparse* g : { &difference, &sum }) {
            if (totalDegree(*g) == 0)
                continue;
            pieces.push_back(primitive(*g));
        }
        if (pieces.size() < 2)
            f.clear();
        return;
    }
    if (kind == 9) {
        // Homogeneous: y^d·p(x/y) for irreducible p of degree d keeps p irreducible, and the
        // degrees reach past what the packing into one variable takes.
        f = zvtest::sparse({ { 1, 0, 0 } });
        for (int i = randomInt(2, 3); i > 0; --i) {
            const Poly p = zvtest::randomIrreducible(false);
            Sparse g;
            for (size_t k = 0; k < p.size(); ++k)
                g.push_back({ { int(k), int(p.size() - 1 - k) }, p[k] });
            sortGraded(g);
            f = zvtest::times(f, g);
            pieces.push_back(zvtest::positiveFirst(g));
        }
        return;
    }
    const bool large = randomChance(20);
    f = zvtest::sparse({ { 1, 0, 0 } });
    for (int i = large ? 2 : randomInt(2, 3); i > 0; --i) {
        Sparse g = randomPiece(large && i == 1);
        if (totalDegree(f) + totalDegree(g) > 6)
            break;
        f = zvtest::times(f, g);
        pieces.push_back(g);
    }
    if (!large && randomChance(60)) {
        const qint64 a = randomInt(-1, 2), b = randomInt(-2, 2), c = randomInt(-2, 2);
        f = substituted(f, a, b, c);
        for (Sparse& g : pieces)
            g = substituted(g, a, b, c);
    }
}

int sweepFactor()
{
    const QByteArray value = qgetenv("ZV_FACTOR_SWEEP");
    return value.isEmpty() ? 1 : std::max(1, value.toInt());
}

} // namespace

// Unique factorization makes the check independent of the engine: every reported piece
// must be one of the irreducible pieces the input was built from, as many times as it was
// used, and the product of what is reported must expand back to the input. A deep sweep
// runs with ZV_FACTOR_SWEEP set to a multiple of the cases.
TEST(CompleteFactoring, PropertyHiddenAndLargePiecesInTwoVariablesAllComeApart)
{
    zvSrand(256);
    const int cases = 300 * sweepFactor();
    for (int n = 0; n < cases; ++n) {
        Sparse f;
        std::vector<Sparse> pieces;
        randomFactorable(f, pieces);
        if (f.size() < 2)
            continue;
        expectFactoredInto(f, pieces, 601);
        if (HasFailure())
            return;
    }
}

} // namespace complete_factoring_test
