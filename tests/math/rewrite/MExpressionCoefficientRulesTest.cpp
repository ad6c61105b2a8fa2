/*
 * Checks the small rules that move signs, numbers and fractions around in an expression, and the
 * routines that list or find factors. Many inputs are assembled node by node with the helpers
 * below, so that a rule meets exactly the tree it is meant for and not whatever the parser would
 * build. The rule then rewrites that tree in place, and shape shows the resulting nodes and their
 * order. The later tests cover factor lists, prime factors, quadratic and cubic splits and
 * exponent comparison, where results come back through output arguments and a bool tells whether
 * they were found.
 */
#include "core/model/CObList.h"
#include "core/model/CString.h"
#include "math/tree/MExpression.h"
#include "math/numbers/MIntPolynomial.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace mexpression_coefficient_rules_test {

using zvtest::shape;
using zvtest::text;

namespace {

// Builds a node of the given kind with the parts as children, in order. The parts of an
// initializer list are const and short-lived, so each one is copied to the heap for the tree.
MExpression node(int kind, std::initializer_list<MExpression> parts)
{
    MExpression n(kind, nullptr, nullptr);
    for (const MExpression& p : parts)
        n.appendChild(new MExpression(p));
    return n;
}

// Goes through MTerm, so the whole text, such as 3xxx, becomes one leaf and not a product.
MExpression leaf(const char* termText)
{
    return MExpression(MTerm(termText));
}

// Left unreduced: the quotient keeps both numbers as given until a rule works on it.
MExpression fraction(int a, int b)
{
    return node(MExpression::Quotient, { MExpression(a), MExpression(b) });
}

} // namespace

TEST(CoefficientRules, PullOutCoefficients)
{
    MExpression twoThirdsX = node(MExpression::Quotient, { leaf("2x"), MExpression(3) });
    twoThirdsX.pullOutCoefficients(false);
    EXPECT_EQ(shape(twoThirdsX), "product(quotient(2, 3), 1 x)");

    // Neither quotient has a coefficient to separate from variables: 2/3 is all number and x/y has
    // none. The loop variable is a copy, so the shape has to be taken before the call changes it.
    for (MExpression unchanged : { fraction(2, 3), node(MExpression::Quotient, { leaf("x"), leaf("y") }) }) {
        const std::string before = shape(unchanged);
        unchanged.pullOutCoefficients(true);
        EXPECT_EQ(shape(unchanged), before);
    }

    // The numerator 4xy is a product here, not a single leaf. Only the flag true splits such a
    // product, and the fraction 4/6 is pulled out without being reduced.
    MExpression split = node(MExpression::Quotient,
        { node(MExpression::Product, { MExpression(4), leaf("x"), leaf("y") }), MExpression(6) });
    MExpression kept(split);
    kept.pullOutCoefficients(false);
    EXPECT_EQ(shape(kept), shape(split));
    split.pullOutCoefficients(true);
    EXPECT_EQ(shape(split), "product(quotient(4, 6), 1 x, 1 y)");
}

TEST(CoefficientRules, NegativeFactorsAndDenominators)
{
    struct Row
    {
        MExpression input;
        const char* expected;
    };
    const MExpression minus(-1);
    const Row rows[] = {
        { node(MExpression::Product, { minus, minus, leaf("x") }), "1 x" },
        { node(MExpression::Product, { minus, leaf("x") }), "product(-1, 1 x)" },
        { node(MExpression::Product, { leaf("x"), minus }), "product(-1, 1 x)" },
        { node(MExpression::Product, { leaf("x"), leaf("y"), minus }), "product(-1, 1 x, 1 y)" },
        { node(MExpression::Product, { minus, minus }), "1" },
        // With a sum the sign goes into the sum.
        { node(MExpression::Product, { minus, MExpression("x+1") }), "sum(-1 x, -1)" },
    };
    for (const Row& row : rows) {
        // The row is const and its input is still needed for the failure message, so the rule
        // works on a copy.
        MExpression e(row.input);
        e.tidyNegativeFactors(nullptr);
        EXPECT_EQ(shape(e), row.expected) << shape(row.input);
    }

    // The sign moves to the numerator, x/(-3) = -x/3. The second call finds a positive denominator
    // and must report that nothing changed.
    MExpression q = node(MExpression::Quotient, { leaf("x"), MExpression(-3) });
    EXPECT_TRUE(q.makeDenominatorPositive(nullptr));
    EXPECT_EQ(shape(q), "quotient(-1 x, 3)");
    EXPECT_FALSE(q.makeDenominatorPositive(nullptr));
}

TEST(CoefficientRules, ConstantAndFractionFactors)
{
    // Constants gather into the one leaf with variables; a leading -1 stays the sign.
    MExpression constants = node(MExpression::Product, { MExpression(-1), MExpression(2), leaf("x"), MExpression(3) });
    // 2 and 3 multiply into the leaf x to give 6x, while the -1 remains a factor of its own.
    EXPECT_TRUE(constants.mergeConstantFactors());
    EXPECT_EQ(shape(constants), "product(-1, 6 x)");

    // 2/3 * 3/4 = 6/12, which is reduced to 1/2 and placed before x.
    MExpression fractions = node(MExpression::Product, { fraction(2, 3), leaf("x"), fraction(3, 4) });
    EXPECT_TRUE(fractions.mergeNumericFractions());
    EXPECT_EQ(shape(fractions), "product(quotient(1, 2), 1 x)");

    // 1/3 * 6 = 2 is whole, so the quotient node disappears.
    MExpression fold = node(MExpression::Product, { fraction(1, 3), MExpression(6), leaf("x") });
    EXPECT_TRUE(fold.foldConstantsIntoFraction());
    EXPECT_EQ(shape(fold), "product(2, 1 x)");
    // The 5 is taken out of the leaf into the numerator, leaving x with coefficient 1.
    MExpression coefficient = node(MExpression::Product, { fraction(1, 3), leaf("5x") });
    EXPECT_TRUE(coefficient.foldConstantsIntoFraction());
    EXPECT_EQ(shape(coefficient), "product(quotient(5, 3), 1 x)");

    // 4 and 2 share a factor 2, 9 and 3 share a factor 3, so 4/9 * 3x/(2y) becomes 2x/(3y) in a
    // single quotient.
    MExpression cross
        = node(MExpression::Product, { fraction(4, 9), node(MExpression::Quotient, { leaf("3x"), leaf("2y") }) });
    EXPECT_TRUE(cross.crossCancelFractions());
    EXPECT_EQ(shape(cross), "quotient(2 x, 3 y)");
}

TEST(CoefficientRules, ShapeQueries)
{
    // The sign may sit on the first term itself or on the first factor of a product that is the
    // first term, but a minus inside a function argument does not count.
    EXPECT_TRUE(MExpression("-x+1").hasLeadingNegative());
    EXPECT_TRUE(node(MExpression::Sum, { node(MExpression::Product, { leaf("-2"), leaf("x") }), leaf("1") })
                    .hasLeadingNegative());
    EXPECT_FALSE(MExpression("abs(-x)").hasLeadingNegative());

    // The product is found although it is only one term of the sum.
    EXPECT_TRUE(node(MExpression::Sum, { leaf("x"), node(MExpression::Product, { leaf("2"), MExpression("x+1") }) })
                    .hasProductWithSumFactor());
    EXPECT_FALSE(MExpression("2x+1").hasProductWithSumFactor());

    // Missing powers are allowed, as in x^3 + x - 5. Rising order or a second variable is refused.
    EXPECT_TRUE(node(MExpression::Sum, { leaf("3xxx"), leaf("x"), leaf("-5") }).isDescendingIntegerPolynomial());
    EXPECT_FALSE(node(MExpression::Sum, { leaf("-5"), leaf("x") }).isDescendingIntegerPolynomial());
    EXPECT_FALSE(node(MExpression::Sum, { leaf("x"), leaf("y") }).isDescendingIntegerPolynomial());

    // Only which function nodes occur counts, not how often.
    const MExpression a("2sin(x)*cos(x)");
    // Coefficients 2 and 3 and the repeated sin(x) make no difference; in the last check the
    // different arguments x and 2x do.
    EXPECT_FALSE(a.factorsDiffer(MExpression("3cos(x)*sin(x)*sin(x)")));
    EXPECT_TRUE(a.factorsDiffer(MExpression("sin(x)")));
    EXPECT_TRUE(MExpression("sin(x)").factorsDiffer(MExpression("sin(2x)")));

    MExpression out;
    // The result is substituted but not added up, hence 2 + 1. Putting 0 into 1/x gives no valid
    // value, so the call returns false.
    EXPECT_TRUE(MExpression("x+1").substituteAndCheck(MExpression("x"), MExpression(2), out));
    EXPECT_EQ(text(out), "2 + 1");
    EXPECT_FALSE(MExpression("1/x").substituteAndCheck(MExpression("x"), MExpression(0), out));
}

TEST(CoefficientRules, LikeMultiplesNeedTheSameFunctionNodes)
{
    // The coefficients add, 2 + 3 = 5, because both terms hold the same sin(x). With sin(2x) in
    // the second term both terms must stay.
    MExpression same("2sin(x)+3sin(x)");
    same.combineLikeNonLeafTerms();
    EXPECT_EQ(text(same), "(5 * sin(x))");
    MExpression other("2sin(x)+3sin(2x)");
    other.combineLikeNonLeafTerms();
    EXPECT_EQ(other.childCount(), 2);
}

TEST(CoefficientRules, NegatingFactorsKeepsTheProduct)
{
    struct Row
    {
        // Chooses which coefficient decides whether a factor is negative: the constant term when
        // true, the leading one when false. The polynomials are written leading coefficient first,
        // so (-2, 3) is -2x + 3.
        bool byConstant;
        std::vector<MIntPolynomial> factors;
        const char* expected;
    };
    auto run = [](const Row& row) {
        // The list holds plain pointers, while owned keeps the polynomials alive and frees them.
        // The signs are changed in place, so the result is read back through owned. Growing that
        // vector moves the unique_ptrs but not the polynomials they point to.
        CPtrList list;
        std::vector<std::unique_ptr<MIntPolynomial>> owned;
        for (const MIntPolynomial& p : row.factors) {
            owned.push_back(std::make_unique<MIntPolynomial>(p));
            list.AddTail(owned.back().get());
        }
        negateNegativeFactors(list, row.byConstant);
        std::string s;
        for (const auto& p : owned)
            s += "(" + std::to_string(p->coefficient(1)) + "," + std::to_string(p->coefficient(0)) + ")";
        return s;
    };
    const Row rows[] = {
        { false, { MIntPolynomial(-2, 3), MIntPolynomial(-1, 1) }, "(2,-3)(1,-1)" },
        // An odd count would change the product's sign: nothing is negated.
        { false, { MIntPolynomial(-2, 3), MIntPolynomial(1, 1) }, "(-2,3)(1,1)" },
        { true, { MIntPolynomial(1, -2), MIntPolynomial(1, -1) }, "(-1,2)(-1,1)" },
        { true, { MIntPolynomial(1, -2), MIntPolynomial(1, 1) }, "(1,-2)(1,1)" },
    };
    for (const Row& row : rows)
        EXPECT_EQ(run(row), row.expected);
}

TEST(CoefficientRules, ProductArrangingModes)
{
    // x * 2/3 * 3 collapses to the single leaf 2x. Below, mode 632 gathers 2 * 5 into the
    // numerator and leaves the quotient standing.
    MExpression e = node(MExpression::Product, { leaf("x"), fraction(2, 3), MExpression(3) });
    e.transform(630, nullptr);
    EXPECT_EQ(shape(e), "2 x");
    MExpression q = node(MExpression::Quotient,
        { node(MExpression::Product, { leaf("x"), MExpression(2), MExpression(5) }), leaf("y") });
    q.transform(632, nullptr);
    EXPECT_EQ(shape(q), "quotient(10 x, 1 y)");
}

TEST(FactorLists, FactorsWithMultiplicity)
{
    // factorList fills the list with heap nodes that the caller must delete, so each is freed once
    // its text has been taken.
    auto listOf = [](const char* input) {
        MExpressionList list;
        MExpression::factorList(MExpression(input), list);
        std::string s;
        for (MExpression* f : list) {
            s += (s.empty() ? "" : " | ") + text(*f);
            delete f;
        }
        return s;
    };
    // A monomial is one factor of the factored form.
    EXPECT_EQ(listOf("12x^2(x+1)^3"), "12xx | x + 1 | x + 1 | x + 1");
    // For a quotient only the factors of the numerator are listed.
    EXPECT_EQ(listOf("(x+1)/(x-1)"), "x + 1");
    EXPECT_EQ(listOf("x^2-1"), "x - 1 | x + 1");

    // The 7 is a marker: when there is no quotient, the output must be left untouched.
    MExpression out(7);
    EXPECT_FALSE(MExpression("x+1").numerator(out));
    EXPECT_EQ(text(out), "7");
    EXPECT_TRUE(MExpression("x/y").numerator(out));
    EXPECT_EQ(text(out), "x");

    // A power is written out as repeated copies, so (x+1)^2*y fills three slots. The callee gets
    // only a pointer, so the array must be large enough beforehand.
    MExpression product("(x+1)^2*y");
    MExpression copies[3];
    product.copyFactors(copies);
    EXPECT_EQ(text(copies[0]), "x + 1");
    EXPECT_EQ(text(copies[1]), "x + 1");
    EXPECT_EQ(text(copies[2]), "y");
}

// An array sized by factorCount must take every factor copyFactors writes, also where the
// expansion's tidy merges leaves, opens a product base, or leaves a long power alone.
TEST(FactorLists, CopyFactorsFillsExactlyTheCountedArray)
{
    struct Case
    {
        const char* input;
        // Counts factors after tidying: (2(x+1))^2 becomes 4, x+1, x+1, while 2*x^2 is one leaf,
        // and the 100th power stays one factor rather than a hundred copies.
        int count;
        const char* factors;
    } cases[] = {
        { "(x+1)^3", 3, "x + 1 | x + 1 | x + 1" },
        { "(2(x+1))^2", 3, "4 | x + 1 | x + 1" },
        { "2*x^2", 1, "2xx" },
        { "2*x*sin(x)", 2, "2x | sin(x)" },
        { "(x+1)^100", 1, "(x + 1) ^ 100" },
        { "x+1", 1, "x + 1" },
    };
    for (const Case& c : cases) {
        MExpression e(c.input);
        const int n = e.factorCount();
        ASSERT_EQ(n, c.count) << c.input;
        // One slot more than counted, all holding -7. If the last one changes, copyFactors wrote
        // more factors than factorCount announced.
        std::vector<MExpression> copies(size_t(n) + 1, MExpression(-7));
        e.copyFactors(copies.data());
        std::string s;
        for (int i = 0; i < n; ++i)
            s += (i ? " | " : "") + text(copies[size_t(i)]);
        EXPECT_EQ(s, c.factors) << c.input;
        EXPECT_EQ(text(copies[size_t(n)]), "-7") << c.input << ": written past the count";
    }
}

TEST(FactorLists, PrimeFactorization)
{
    MExpression out;
    // The flag true writes 12 as 2^2 * 3; false writes the repeated prime out as separate factors.
    ASSERT_TRUE(MExpression(12).primeFactorization(out, true));
    EXPECT_EQ(shape(out), "product(power(2, 2), 3)");
    // Each group of copies is one flat product; groups join left to right, one new
    // product per step.
    ASSERT_TRUE(MExpression(12).primeFactorization(out, false));
    EXPECT_EQ(shape(out), "product(product(2, 2), 3)");
    // The sign becomes a factor -1 and the variable part is appended last. Below, a coefficient
    // that is not whole, or is imaginary, is refused.
    ASSERT_TRUE(leaf("-7x").primeFactorization(out, true));
    EXPECT_EQ(shape(out), "product(product(-1, 7), 1 x)");
    EXPECT_FALSE(MExpression(3.5).primeFactorization(out, true));
    EXPECT_FALSE(leaf("7i").primeFactorization(out, true));
    // The largest prime below 2^31 needs trial division up to its square root only.
    ASSERT_TRUE(MExpression(2147483647).primeFactorization(out, true));
    EXPECT_EQ(shape(out), "2147483647");
}

TEST(FactorLists, QuadraticFactorPairs)
{
    MNumber l1, c1, l2, c2;
    // 2x² + 5x + 2 = (2x + 1)(x + 2), but the order of the factors is open, so only the products
    // of the coefficients are compared.
    ASSERT_TRUE(findQuadraticFactorPair(MNumber(2), MNumber(5), MNumber(2), l1, c1, l2, c2));
    // (l1 x + c1)(l2 x + c2) multiplied out gives the coefficients back.
    EXPECT_EQ(l1.toInt() * l2.toInt(), 2);
    EXPECT_EQ(l1.toInt() * c2.toInt() + c1.toInt() * l2.toInt(), 5);
    EXPECT_EQ(c1.toInt() * c2.toInt(), 2);
    // x² + 1 has no real roots and so no such pair.
    EXPECT_FALSE(findQuadraticFactorPair(MNumber(1), MNumber(0), MNumber(1), l1, c1, l2, c2));
    // A common content goes into the first factor: 6x² - 6 = (6x - 6)(x + 1).
    ASSERT_TRUE(findQuadraticFactorPair(MNumber(6), MNumber(0), MNumber(-6), l1, c1, l2, c2));
    EXPECT_EQ(l1.toInt() * l2.toInt(), 6);
    EXPECT_EQ(l1.toInt() * c2.toInt() + c1.toInt() * l2.toInt(), 0);
    EXPECT_EQ(c1.toInt() * c2.toInt(), -6);
    // Fractions take the pair search: (1/2)x² + (3/2)x + 1 = (1/2 x + 1/2)(x + 2) or similar.
    ASSERT_TRUE(findQuadraticFactorPair(MNumber(1, 2, 0, 0), MNumber(3, 2, 0, 0), MNumber(1), l1, c1, l2, c2));
    // toInt would lose the halves, so the factors are multiplied out in exact MNumber arithmetic.
    MNumber lead, cross1, cross2, middle, constant;
    l1.multiply(l2, lead);
    l1.multiply(c2, cross1);
    c1.multiply(l2, cross2);
    ASSERT_TRUE(cross1.add(cross2, middle));
    c1.multiply(c2, constant);
    EXPECT_TRUE(lead == MNumber(1, 2, 0, 0));
    EXPECT_TRUE(middle == MNumber(3, 2, 0, 0));
    EXPECT_TRUE(constant == MNumber(1));

    MNumber p, q, r, s, w;
    // 8x³ + 27 = (2x + 3)(4x² - 6x + 9). The outputs stand for (p x + q)(r x² + s x + w), so p r
    // is the leading coefficient and q w the constant.
    ASSERT_TRUE(factorCubicCoefficients(MNumber(8), MNumber(0), MNumber(0), MNumber(27), p, q, r, s, w));
    EXPECT_EQ(p.toInt() * r.toInt(), 8);
    EXPECT_EQ(q.toInt() * w.toInt(), 27);
    // Three linear factors are not one linear factor times a quadratic.
    EXPECT_FALSE(factorCubicCoefficients(MNumber(1), MNumber(0), MNumber(-1), MNumber(0), p, q, r, s, w));
}

TEST(FactorLists, SmallerExponent)
{
    MExpression e("2x"), f("3x-4"), out;
    // 2x is compared with 3x and is the smaller; -4 has no like term in e and plays no part.
    ASSERT_TRUE(e.smallerExponent(f, out));
    EXPECT_EQ(text(out), "2x");
    // Every like pair is compared and the last match wins: the constants 1 and -4.
    MExpression e2("2x+1"), f2("3x-4");
    ASSERT_TRUE(e2.smallerExponent(f2, out));
    EXPECT_EQ(text(out), "-4");
    MExpression g("x"), h("y");
    EXPECT_FALSE(g.smallerExponent(h, out));

    MExpressionList l, m;
    // These lists point at local variables, so nothing is deleted here. a^(2x) and b^(2x) share
    // only the exponent, which is no match; a^(2x) and a^(5x) share the base and have like
    // exponents.
    MExpression a("a^(2x)"), b("a^(5x)"), c("b^(2x)");
    l.push(&a);
    m.push(&c);
    EXPECT_FALSE(MExpressionList::hasMatchingPowers(l, m));
    m.push(&b);
    EXPECT_TRUE(MExpressionList::hasMatchingPowers(l, m));
}

} // namespace mexpression_coefficient_rules_test
