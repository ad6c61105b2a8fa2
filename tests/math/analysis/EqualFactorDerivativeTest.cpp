// The derivative of a product of equal factors costs what expanding the product costs: the
// factors are collected into a power before the rule, where the product rule over n equal
// factors builds n products of n factors. Work is counted in node copies and budget units,
// not in time, so the check holds on any machine.
#include "math/rewrite/RewriteBudget.h"
#include "math/tree/MExpression.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <utility>
#include <vector>
#include <string>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace equal_factor_derivative_test {

namespace {

long workOf(const std::function<void()>& operation)
{
    const long before = RewriteBudget::drawn() + MExpression::nodesCopied();
    operation();
    return RewriteBudget::drawn() + MExpression::nodesCopied() - before;
}

std::string repeated(const std::string& factor, int times, const char* join = "*")
{
    std::string text = factor;
    for (int i = 1; i < times; ++i)
        text += join + factor;
    return text;
}

} // namespace

TEST(EqualFactorDerivative, CostsWhatExpandingCosts)
{
    const struct
    {
        std::string text;
        int n;
        double shift; // the derivative is n (x + shift)^(n - 1)
    } cases[] = {
        { repeated("x", 300), 300, 0 },
        { repeated("(x+1)", 300), 300, 1 },
        { repeated("x", 500, ""), 500, 0 },
        { repeated("(2x-3)", 40) + "*" + repeated("(2x-3)", 40), 80, 0 },
    };
    for (const auto& c : cases) {
        const MExpression e(c.text.c_str());
        MExpression derivative(e);
        const long derivativeWork = workOf([&] { ASSERT_EQ(derivative.differentiate('x', 0), 1); });
        const long expansionWork = workOf([&] {
            MExpression expanded(e);
            expanded.transform(600, nullptr);
        });
        EXPECT_LE(derivativeWork, expansionWork) << c.text.substr(0, 40) << " (" << c.text.size() << " characters)";
        // The collected power keeps the value: n (x + shift)^(n - 1), or 2n (2x - 3)^(n - 1).
        for (const double x : { 0.001, -0.002 }) {
            double got = 0;
            ASSERT_TRUE(derivative.evaluate(got, 'x', x)) << zvtest::text(derivative);
            const bool linear = c.text[1] == '2';
            const double want = linear ? 2.0 * c.n * std::pow(2 * x - 3, c.n - 1)
                                       : c.n * std::pow(x + c.shift, c.n - 1);
            EXPECT_NEAR(got, want, 1e-9 * std::fabs(want)) << c.text.substr(0, 40) << " at " << x;
        }
    }
    // Factors that differ keep the product rule's shape.
    MExpression distinct("x*(x+1)*(x+2)");
    distinct.differentiate('x', 0);
    EXPECT_EQ(distinct.kind, MExpression::Sum);
}

// Products of many different letters: the factors free of the variable stand beside the
// derivative of the rest, so the derivative's work grows as the product's length does, where
// the product rule carried every factor through every one of its terms. Expanding such a long
// product costs seconds here, so the work is compared between lengths n and 2n, and with
// expanding at a short length.
TEST(EqualFactorDerivative, DistinctFactorsCostWhatExpandingCosts)
{
    const auto numbered = [](const char* letter, int count) {
        std::string text;
        for (int k = 1; k <= count; ++k)
            text += (text.empty() ? "" : "*") + std::string(letter) + std::to_string(k);
        return text;
    };
    const struct
    {
        const char* name;
        std::function<std::string(int)> make;
        const char* derivative; // the leading characters of its tidied text
    } cases[] = {
        { "x1*x2*...", [&](int n) { return numbered("x", n); }, "0" },
        { "x1*x2*...-a", [&](int n) { return numbered("x", n) + "-a"; }, "0" },
        { "a1*a2*...", [&](int n) { return numbered("a", n); }, "0" },
        { "x*a1*a2*...", [&](int n) { return "x*" + numbered("a", n); }, "a1" },
        { "a1*...*x^2*b1*...", [&](int n) { return numbered("a", n / 2) + "*x^2*" + numbered("b", n / 2); }, "2a1" },
    };
    for (const auto& c : cases) {
        long work[2] = {};
        for (int doubled = 0; doubled < 2; ++doubled) {
            const MExpression e(c.make(doubled ? 240 : 120).c_str());
            MExpression derivative(e);
            work[doubled] = workOf([&] { ASSERT_EQ(derivative.differentiate('x', 0), 1); });
            MExpression tidy(derivative);
            tidy.transform(600, nullptr);
            EXPECT_EQ(zvtest::text(tidy).substr(0, std::string(c.derivative).size()), c.derivative) << c.name;
        }
        EXPECT_LE(work[1], 5 * work[0] / 2) << c.name << ": " << work[0] << " units for 120 factors, " << work[1]
                                             << " for 240";
        const MExpression shortOne(c.make(30).c_str());
        MExpression derivative(shortOne);
        const long derivativeWork = workOf([&] { derivative.differentiate('x', 0); });
        const long expansionWork = workOf([&] {
            MExpression expanded(shortOne);
            expanded.transform(600, nullptr);
        });
        EXPECT_LE(derivativeWork, expansionWork) << c.name << " of 30 factors";
    }
}

// Products of powers of x with fraction exponents, x^(1/2)*x^(1/3)*...*x^(1/n) and random
// ones: the derivative, tidied, keeps its value, and the tidying costs what tidying the
// product itself costs, though the exponents' common denominator passes 64 bits.
TEST(EqualFactorDerivative, PowersOfOneBaseWithFractionExponents)
{
    std::mt19937 random(20261218);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::vector<std::vector<std::pair<int, int>>> products;
    for (const int n : { 4, 9, 20, 40, 59 }) {
        std::vector<std::pair<int, int>> exponents;
        for (int k = 2; k <= n; ++k)
            exponents.emplace_back(1, k);
        products.push_back(exponents);
    }
    // Odd roots only, whose common denominator passes 64 bits from 1/3 ... 1/59 on.
    for (const int n : { 15, 59 }) {
        std::vector<std::pair<int, int>> exponents;
        for (int k = 3; k <= n; k += 2)
            exponents.emplace_back(1, k);
        products.push_back(exponents);
    }
    for (int round = 0; round < 12; ++round) {
        std::vector<std::pair<int, int>> exponents(size_t(pick(3, 30)));
        for (auto& [p, q] : exponents) {
            p = pick(1, 7) * (pick(0, 3) == 0 ? -1 : 1);
            q = pick(2, 60);
        }
        products.push_back(exponents);
    }
    for (const auto& exponents : products) {
        std::string text;
        double sum = 0;
        int numerators = 0;
        bool oddRoots = true;
        for (const auto& [p, q] : exponents) {
            text += (text.empty() ? "" : "*") + std::string("x^(") + std::to_string(p) + "/" + std::to_string(q) + ")";
            sum += double(p) / q;
            numerators += p;
            oddRoots = oddRoots && q % 2 != 0;
        }
        const MExpression e(text.c_str());
        ASSERT_TRUE(e.isValid()) << text;
        const long expansionWork = workOf([&] {
            MExpression expanded(e);
            expanded.transform(600, nullptr);
        });
        MExpression derivative(e);
        const long derivativeWork = workOf([&] {
            ASSERT_EQ(derivative.differentiate('x', 0), 1) << text;
            derivative.transform(600, nullptr);
        });
        ASSERT_TRUE(derivative.isValid()) << text;
        // Exact exponents stay exact: no decimal, and a root only of small, reduced index.
        EXPECT_EQ(zvtest::exactFormFault(derivative), "") << text << " -> " << zvtest::text(derivative).substr(0, 300);
        EXPECT_LE(derivativeWork, 4 * expansionWork + 20000)
            << text.substr(0, 60) << " (" << exponents.size() << " factors): " << derivativeWork << " units, "
            << expansionWork << " to tidy the product";
        // Odd roots have values at negative x: the product is sign(x)^(sum of numerators) |x|^sum.
        for (const double x : { 0.37, 1.0, 2.9, -0.6 }) {
            if (x < 0 && !oddRoots)
                continue;
            double got = 0;
            ASSERT_TRUE(derivative.evaluate(got, 'x', x)) << text.substr(0, 60) << " -> " << zvtest::text(derivative);
            const double sign = x < 0 && numerators % 2 == 0 ? -1 : 1;
            const double want = sign * sum * std::pow(std::fabs(x), sum - 1);
            EXPECT_NEAR(got, want, 1e-9 * std::fabs(want) + 1e-12)
                << text.substr(0, 60) << " at " << x << " -> " << zvtest::text(derivative).substr(0, 200);
        }
    }
    // Integer powers keep the product rule's shape, and so do even roots whose exponents sum
    // to an odd denominator: x^(1/2)*x^(3/2) has no value below 0, x^2 has.
    for (const char* kept : { "x^2*x^3", "x^(1/2)*x^(3/2)" }) {
        MExpression derivative(kept);
        ASSERT_EQ(derivative.differentiate('x', 0), 1) << kept;
        EXPECT_EQ(derivative.kind, MExpression::Sum) << kept << " -> " << zvtest::text(derivative);
    }
}

} // namespace equal_factor_derivative_test
