#include "core/model/CObList.h"
#include "core/model/CString.h"
#include "core/util/RandomHelpers.h"
#include "math/tree/MExpression.h"
#include "math/numbers/MIntPolynomial.h"
#include "math/tree/MTransformOptions.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace mexpression_factor_test {

using zvtest::shape;
using zvtest::text;

namespace {

std::string factored(const char* input, int mode = 601)
{
    MExpression e(input);
    e.transform(mode, nullptr);
    return text(e);
}

struct Case
{
    const char* input;
    const char* expected;
};

} // namespace

TEST(FactoredForm, IntegerPolynomialsInOneVariable)
{
    const Case cases[] = {
        { "x^2-1", "(x - 1) (x + 1)" },
        { "x^2+1", "xx + 1" },
        { "x^2-3x+2", "(x - 2) (x - 1)" },
        // Ascending input keeps its order; two negative constants are both negated.
        { "2-3x+x^2", "(2 - x) (1 - x)" },
        { "x^4-5x^2+4", "(x - 2) (x + 2) (x - 1) (x + 1)" },
        { "x^3-6x^2+12x-8", "(x - 2) ^ 3" },
        { "x^4+4", "(xx + 2x + 2) (xx - 2x + 2)" },
        { "2x^2-2", "2 (x - 1) (x + 1)" },
        { "6x^3+4x^2", "2xx (3x + 2)" },
        // One factor with a negative leading coefficient is an odd count: signs stay.
        { "-x^2+1", "(x - 1) (-x - 1)" },
        // Past the searches' bound the content still comes out, and what remains is split
        // only where it has factors.
        { "10000x^2+20000", "10000 (xx + 2)" },
        { "x-x+3", "3" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(factored(c.input), c.expected) << c.input;
}

TEST(FactoredForm, QuadraticFactorsNeedTheLinearTermFlag)
{
    // Mode 671 turns off quadratic factors with a linear term.
    EXPECT_EQ(factored("x^4+4", 671), "xxxx + 4");
    EXPECT_EQ(factored("x^4-4", 671), "(xx - 2) (xx + 2)");
    MTransformOptions options;
    options.quadraticFactorsWithLinearTerm = 0;
    MExpression e("x^4+4");
    e.transform(601, &options);
    EXPECT_EQ(text(e), "xxxx + 4");
}

TEST(FactoredForm, SumsInSeveralVariables)
{
    const Case cases[] = {
        { "4x^2-9y^2", "(2x - 3y) (2x + 3y)" },
        { "x^2+2xy+y^2", "(x + y) ^ 2" },
        { "8x^3+27y^3", "(2x + 3y) (4xx - 6xy + 9yy)" },
        // The cubic form orders the terms by falling powers of the first term's variable.
        { "27y^3+8x^3", "(3y + 2x) (9yy - 6yx + 4xx)" },
        // Not an integer polynomial: the rational roots are searched on the expression.
        { "x^4/2-5x^2/2+2", "((x - 2) (x + 2) (x - 1) (x + 1)) / 2" },
        { "x^4-2.5x^2+1.5", "(x - 1) (x + 1) (xx - 1.5)" },
        { "ax+ay+bx+by", "(x + y) (a + b)" },
        { "6xy+9y", "3y (2x + 3)" },
        { "-2xy-4y^2", "2y (-x - 2y)" },
        { "x(y+1)+2(y+1)", "(y + 1) (x + 2)" },
        { "x^4-y^4", "(x - y) (x + y) (xx + yy)" },
        // A term equal to 1 blocks the common factor.
        { "xy+1", "xy + 1" },
        // The pattern searches stop at a magnitude of 10000; the complete method does not.
        { "10000x^2-y^2", "(100x - y) (100x + y)" },
        { "10000x^2+y^2", "10000xx + yy" },
        { "9x^2-y^2", "(3x - y) (3x + y)" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(factored(c.input), c.expected) << c.input;
}

TEST(FactoredForm, FunctionsAndQuotients)
{
    const Case cases[] = {
        // The base comes first: log(2, 8) is the logarithm of 8 to base 2.
        { "log(2,8)", "3" },
        { "log(4,2)", "1 / 2" },
        { "log(8,4)", "2 / 3" },
        { "log(x,x)", "1" },
        { "abs(-3)", "3" },
        { "abs(x)", "abs(x)" },
        { "factorial(5)", "120" },
        { "perm(5,2)", "20" },
        { "comb(5,2)", "10" },
        { "root(2,root(3,x))", "root(6, x)" },
        { "(x^2-1)/(x-1)", "x + 1" },
        { "x/(-3)", "-x / 3" },
        { "1/(1/x)", "x" },
        { "x+1/x", "(xx + 1) / x" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(factored(c.input), c.expected) << c.input;

    // Counts outside their domain leave the node.
    for (const char* kept : { "comb(5,7)", "factorial(-1)" }) {
        MExpression e(kept);
        e.transform(601, nullptr);
        EXPECT_NE(e.kind, MExpression::Leaf) << kept;
    }
}

TEST(FactoredForm, StateAndDepthBudget)
{
    MExpression e("x^2-1");
    e.transform(601, nullptr);
    EXPECT_EQ(e.normalFormState, MExpression::Factored);
    MExpression again(e);
    again.factor(nullptr);
    EXPECT_TRUE(MExpression::isIdentical(e, again));

    MTransformOptions spent;
    spent.depthBudget = 0;
    MExpression deep("x^2-1");
    deep.factor(&spent);
    EXPECT_EQ(deep.kind, MExpression::Illegal);
    // A budget that suffices is restored on the way out.
    MTransformOptions some;
    some.depthBudget = 50;
    MExpression fine("x^2-1");
    fine.transform(601, &some);
    EXPECT_EQ(text(fine), "(x - 1) (x + 1)");
    EXPECT_EQ(some.depthBudget, 50);
}

TEST(FactoredForm, PolynomialBuilder)
{
    const MIntPolynomial p(3, 0, -2, 5);
    EXPECT_EQ(text(MExpression(p, 'x', 0)), "3xxx - 2x + 5");
    EXPECT_EQ(text(MExpression(p, 'x', 1)), "5 - 2x + 3xxx");
    const MExpression single(MIntPolynomial(4, 0), 't', 0);
    EXPECT_EQ(single.kind, MExpression::Leaf);
    EXPECT_EQ(text(single), "4t");
    EXPECT_EQ(text(MExpression(MIntPolynomial(0, 0), 'x', 0)), "0");
    EXPECT_EQ(MExpression(p, 'x', 0).normalFormState, MExpression::Expanded);
}

namespace {

// A product of one to three small linear or quadratic factors in x, written out.
std::string randomFactoredText()
{
    std::string s;
    const int factors = randomInt(1, 3);
    for (int f = 0; f < factors; ++f) {
        s += "(";
        const int degree = randomInt(1, 2);
        for (int k = degree; k >= 0; --k) {
            const int c = k == degree ? randomInt(1, 5) : randomInt(-9, 9);
            s += (c < 0 ? "-" : "+") + std::to_string(std::abs(c));
            if (k)
                s += "x^" + std::to_string(k);
        }
        s += ")";
    }
    return s;
}

} // namespace

TEST(FactoredForm, PropertyFactoredFormKeepsTheValueAndStays)
{
    zvSrand(90125);
    const double points[] = { -2.5, -0.75, 0.5, 1.25, 3.0 };
    for (int n = 0; n < 200; ++n) {
        MExpression expanded(randomFactoredText().c_str());
        expanded.transform(600, nullptr);
        const std::string input = text(expanded);
        MExpression f(expanded);
        f.transform(601, nullptr);
        ASSERT_TRUE(f.isValid()) << input;
        for (double x : points) {
            double before = 0, after = 0;
            ASSERT_TRUE(expanded.evaluate(before, 'x', x)) << input;
            ASSERT_TRUE(f.evaluate(after, 'x', x)) << input << " -> " << text(f);
            EXPECT_NEAR(before, after, 1e-9 * std::max(1.0, std::fabs(before))) << input << " -> " << text(f);
        }
        // Factoring the factored form again changes nothing.
        MExpression twice(f);
        twice.setNormalFormState(MExpression::NotNormalized, true);
        twice.transform(601, nullptr);
        EXPECT_EQ(text(twice), text(f)) << input;
        // Expanding the factored form gives back the original polynomial.
        MExpression back(f);
        back.setNormalFormState(MExpression::NotNormalized, true);
        back.transform(600, nullptr);
        EXPECT_TRUE(MExpression::isEqual(back, expanded)) << input << " -> " << text(f) << " -> " << text(back);
    }
}

} // namespace mexpression_factor_test
