// Exponents collected into a sum are added up when they are numbers: x^(1/2)*x is x^(3/2),
// as a textbook writes it, and exponents that sum to 1 leave the base alone.
#include "math/numbers/MNumber.h"
#include "math/tree/MExpression.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>
#include <string>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace numeric_exponent_sums_test {

namespace {

std::string factored(const std::string& input)
{
    MExpression e(input.c_str());
    e.transform(601, nullptr);
    return zvtest::text(e);
}

} // namespace

TEST(NumericExponentSums, CollectedExponentsAreAddedUp)
{
    const struct
    {
        const char* input;
        const char* expected;
    } cases[] = {
        { "x^(1/2)*x", "(x) ^ ((3 / 2))" },
        { "x^(1/2)*x^(1/2)", "x" },
        { "2^(1/3)*2^(1/2)", "2 ^ ((5 / 6))" },
        { "x^(1/3)*x^(2/3)", "x" },
        { "x^(1/3)*x^(-1/3)", "1" },
        { "x^(3/4)*x^(-1/4)", "(x) ^ ((1 / 2))" },
        { "y*x^(1/2)*x^(1/3)", "y ((x) ^ ((5 / 6)))" },
        // A letter in the exponent keeps the sum.
        { "x^a*x", "(x) ^ (1 + a)" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(factored(c.input), c.expected) << c.input;
}

// Products of powers of x with random fraction exponents: the factored form has one power
// whose exponent is a number, of the value of their sum.
TEST(NumericExponentSums, RandomFractionExponents)
{
    std::mt19937 random(20261220);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int n = 0; n < 200; ++n) {
        std::string text;
        long numerator = 0, denominator = 1;
        const int factors = pick(2, 4);
        for (int k = 0; k < factors; ++k) {
            const int p = pick(1, 5), q = pick(2, 6);
            text += (k ? "*x^(" : "x^(") + std::to_string(p) + "/" + std::to_string(q) + ")";
            numerator = numerator * q + p * denominator;
            denominator *= q;
            const long g = std::gcd(numerator, denominator);
            numerator /= g;
            denominator /= g;
        }
        MExpression e(text.c_str());
        e.transform(601, nullptr);
        SCOPED_TRACE(text + " -> " + zvtest::text(e));
        if (denominator != 1) {
            ASSERT_EQ(e.kind, MExpression::Power);
        }
        if (e.kind == MExpression::Power) {
            EXPECT_NE(e.childAt(1)->kind, MExpression::Sum);
        }
        double got = 0;
        ASSERT_TRUE(e.evaluate(got, 'x', 1.7));
        EXPECT_NEAR(got, std::pow(1.7, double(numerator) / double(denominator)), 1e-9);
    }
}

} // namespace numeric_exponent_sums_test
