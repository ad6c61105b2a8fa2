// Exponents collected into a sum are added up when they are numbers: x^(1/2)*x is x^(3/2),
// as a textbook writes it, and exponents that sum to 1 leave the base alone.
#include "math/numbers/MNumber.h"
#include "math/numbers/MTerm.h"
#include "math/tree/ExpressionValues.h"
#include "math/tree/MExpression.h"
#include "tests/math/ExpressionShape.h"
#include "tests/math/ExpressionSheet.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QString>
#include <QtGui/QImage>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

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

// Products of three or more rational powers and square roots of numbers and of x, built as
// trees, keep their value through expanding, simplifying, and the derivative then simplifying.
// Roots of one radicand join into a power of it; a later root must not be read as if that
// power were still a root.
TEST(NumericExponentSums, ProductsOfRationalPowersKeepTheirValue)
{
    std::mt19937 random(20261221);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const double at = 1.7;
    const auto valueOf = [&](const MExpression& e, double x, double& out) { return e.evaluate(out, 'x', x); };
    const auto near = [](double got, double want, double tolerance) {
        return std::fabs(got - want) <= tolerance * std::max(1.0, std::fabs(want));
    };
    constexpr int kProducts = 300;
    static constexpr const char* kOperations[] = { "expand", "simplify", "derivative, then simplify" };
    std::array<int, 3> wrong {};
    for (int n = 0; n < kProducts; ++n) {
        MExpression e(MExpression::Product, nullptr, nullptr);
        const int factors = pick(3, 5);
        for (int k = 0; k < factors; ++k) {
            const int b = pick(0, 3);
            const MExpression base = b == 3 ? MExpression(MTerm('x', 1)) : MExpression(b == 0 ? 2 : b == 1 ? 3 : 5);
            if (pick(0, 2) == 0) {
                e.appendChild(new MExpression(exprval::squareRoot(base)));
                continue;
            }
            int p = pick(-3, 5);
            if (p == 0)
                p = 1;
            const MExpression exponent = exprval::quotient(MExpression(p), MExpression(pick(2, 6)));
            e.appendChild(new MExpression(exprval::power(base, exponent)));
        }
        double want = 0;
        ASSERT_TRUE(valueOf(e, at, want)) << zvtest::text(e);
        double above = 0, below = 0;
        ASSERT_TRUE(valueOf(e, at + 1e-6, above) && valueOf(e, at - 1e-6, below));
        const double slope = (above - below) / 2e-6;
        for (int operation = 0; operation < 3; ++operation) {
            MExpression done(e);
            if (operation == 2)
                ASSERT_EQ(done.differentiate('x', 0), 1) << zvtest::text(e);
            done.transform(operation == 0 ? 600 : 604, nullptr);
            double got = 0;
            const bool valued = valueOf(done, at, got);
            if (valued && near(got, operation == 2 ? slope : want, operation == 2 ? 1e-5 : 1e-9))
                continue;
            if (++wrong[size_t(operation)] <= 3)
                ADD_FAILURE() << kOperations[operation] << " of " << zvtest::text(e) << " gives " << zvtest::text(done)
                              << " = " << got << ", not " << (operation == 2 ? slope : want);
        }
    }
    for (int operation = 0; operation < 3; ++operation)
        EXPECT_EQ(wrong[size_t(operation)], 0) << kOperations[operation] << ": wrong of " << kProducts;
}

// Products of many fraction powers of one base, whose exponents' common denominator passes
// 64 bits (x^(1/2)*x^(1/3)*...*x^(1/59)): every form of them stays exact and reads as a
// teacher writes it, through expanding, factoring, simplifying and the derivative then
// simplifying, and keeps its value.
TEST(NumericExponentSums, ExactInputKeepsAnExactForm)
{
    std::mt19937 random(20261222);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    struct Product
    {
        char base;
        std::vector<std::pair<int, int>> exponents;
    };
    std::vector<Product> products;
    for (const int n : { 10, 20, 40, 59 }) {
        Product all { 'x', {} };
        for (int k = 2; k <= n; ++k)
            all.exponents.emplace_back(1, k);
        products.push_back(all);
    }
    Product odd { 'x', {} };
    for (int k = 3; k <= 59; k += 2)
        odd.exponents.emplace_back(1, k);
    products.push_back(odd);
    Product two { '2', {} };
    for (int k = 2; k <= 40; ++k)
        two.exponents.emplace_back(1, k);
    products.push_back(two);
    for (int round = 0; round < 16; ++round) {
        Product some { round % 4 == 0 ? '3' : 'x', std::vector<std::pair<int, int>>(size_t(pick(3, 30))) };
        for (auto& [p, q] : some.exponents) {
            p = pick(1, 7) * (pick(0, 3) == 0 ? -1 : 1);
            q = pick(2, 60);
        }
        products.push_back(some);
    }
    static constexpr const char* kOperations[] = { "expand", "factor", "simplify", "derivative, then simplify" };
    std::array<int, 4> faults {};
    for (const Product& product : products) {
        std::string text;
        double sum = 0;
        for (const auto& [p, q] : product.exponents) {
            text += (text.empty() ? "" : "*") + std::string(1, product.base) + "^(" + std::to_string(p) + "/"
                + std::to_string(q) + ")";
            sum += double(p) / q;
        }
        const MExpression e(text.c_str());
        ASSERT_TRUE(e.isValid()) << text;
        for (int operation = 0; operation < 4; ++operation) {
            MExpression done(e);
            if (operation == 3)
                ASSERT_EQ(done.differentiate('x', 0), 1) << text;
            done.transform(operation == 0 ? 600 : operation == 1 ? 601 : 604, nullptr);
            std::string fault = done.isValid() ? zvtest::exactFormFault(done) : "no form";
            for (const double x : { 0.37, 1.7, 2.9 }) {
                const double b = product.base == 'x' ? x : product.base - '0';
                double want = std::pow(b, sum);
                if (operation == 3)
                    want = product.base == 'x' ? sum * std::pow(x, sum - 1) : 0;
                double got = 0;
                if (fault.empty() && (!done.evaluate(got, 'x', x) || std::fabs(got - want) > 1e-9 * std::max(1.0, std::fabs(want))))
                    fault = "the value " + std::to_string(got) + " at " + std::to_string(x) + ", not " + std::to_string(want);
            }
            if (!fault.empty() && ++faults[size_t(operation)] <= 3)
                ADD_FAILURE() << kOperations[operation] << " of " << text << " (" << product.exponents.size()
                              << " factors) has " << fault << ": " << zvtest::text(done).substr(0, 300);
        }
    }
    for (int operation = 0; operation < 4; ++operation)
        EXPECT_EQ(faults[size_t(operation)], 0) << kOperations[operation] << ": faults of " << products.size();

    // The forms as a reader sees them: powers with fraction exponents, never roots of long
    // indices or decimals.
    const auto formOf = [](int last, bool derivative) {
        std::string text;
        for (int k = 2; k <= last; ++k)
            text += (k > 2 ? "*x^(1/" : "x^(1/") + std::to_string(k) + ")";
        MExpression e(text.c_str());
        if (derivative)
            e.differentiate('x', 0);
        e.transform(604, nullptr);
        return e;
    };
    const QImage image = zvtest::drawExpressionTrees(
        { formOf(5, false), formOf(10, false), formOf(10, true), formOf(59, false), formOf(59, true) }, 3000);
    EXPECT_TRUE(zvtest::saveSheet(image, QStringLiteral("fraction-powers-sheet.png")));
}

} // namespace numeric_exponent_sums_test
