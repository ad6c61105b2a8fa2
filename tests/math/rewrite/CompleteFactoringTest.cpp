// The factored form is complete over the integers: built from irreducible pieces known to
// the test, an expanded polynomial must come back as exactly those pieces.
#include "math/tree/MExpression.h"
#include "math/tree/MTransformOptions.h"
#include "tests/math/ExpressionShape.h"
#include "tests/math/KnownIrreducibles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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
    };
    for (const auto& c : cases)
        EXPECT_EQ(factoredText(c.input), c.expected) << c.input;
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

} // namespace complete_factoring_test
