// Every transform must end on every input, in time bounded by the input: rules that undo
// each other, numbers that never settle and indices taken from the text are all cut off by
// the rewrite budget, which turns the result illegal instead of crashing or hanging.
#include "core/util/RandomHelpers.h"
#include "math/rewrite/RewriteBudget.h"
#include "math/tree/MExpression.h"
#include "math/tree/TextNesting.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace rewrite_budget_test {

using zvtest::text;

namespace {

constexpr int kEveryMode[] = { 600, 601, 603, 604, 605, 606, 607, 610, 630, 631, 632, 641, 642, 643, 644, 646,
    647, 660, 670, 671, 672, 700, 710 };

// The modes that keep the value of the tree.
constexpr int kValueModes[] = { 600, 601, 603, 604, 607 };

bool valueAt(const MExpression& e, double x, double& out)
{
    return e.evaluate(out, 'x', x) && std::isfinite(out);
}

struct Fraction
{
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;

    Fraction operator+(const Fraction& other) const
    {
        Fraction sum { numerator * other.denominator + other.numerator * denominator,
            denominator * other.denominator };
        const std::int64_t g = std::gcd(sum.numerator, sum.denominator);
        return { sum.numerator / g, sum.denominator / g };
    }
    double value() const { return double(numerator) / double(denominator); }
};

} // namespace

// Inputs that once crashed, recursed until the stack ran out or never ended. Each must end
// in every mode; where the result is legal it keeps the value of the input.
TEST(RewriteBudget, InputsThatOnceFailedEndInEveryMode)
{
    const char* inputs[] = {
        "1/2+1/2+1/3",
        "1/3+2/3+1/4+x",
        "1/2+1/2+1/2+1/2",
        "2^31-x",
        "2^32+2^31-x",
        "x_[1/0]/m",
        "x_[1/0]/m+1",
        // Comparing factors whose simplify the budget refused copied and simplified again
        // for ever.
        "x_[x_[1/0]/m1/0]/m",
        "x_[1/0]/mSS/SS2+1/2+1/3",
        "x_[0/0]/a/2^@x",
        // Factored into thousands of terms, then every pair of terms compared, round after
        // round of mode 672.
        "2x^7311-x-x",
        "1/9^(1/536870912)",
        "2/root(536870912, 9)",
        "x/(1+9^(1/1000))",
    };
    for (const char* input : inputs) {
        const MExpression original(input);
        for (int mode : kEveryMode) {
            MExpression e(original);
            e.transform(mode, nullptr);
            bool valueMode = false;
            for (int m : kValueModes)
                valueMode = valueMode || m == mode;
            double before = 0, after = 0;
            if (!valueMode || e.kind == MExpression::Illegal || !valueAt(original, 3, before))
                continue;
            ASSERT_TRUE(valueAt(e, 3, after)) << input << " in " << mode << ": " << text(e);
            EXPECT_NEAR(after, before, 1e-9 * std::max(1.0, std::fabs(before)))
                << input << " in " << mode << ": " << text(e);
        }
    }

    MExpression sum("1/2+1/2+1/3");
    sum.transform(600, nullptr);
    EXPECT_EQ(text(sum), "4 / 3");
}

// Sums of constant fractions, some of which fold into whole numbers on the way, against
// exact rational arithmetic done here.
TEST(RewriteBudget, RandomFractionSumsAddUpExactly)
{
    zvSrand(20261215);
    for (int round = 0; round < 2000; ++round) {
        const int terms = randomInt(2, 5);
        std::string input;
        Fraction exact;
        for (int i = 0; i < terms; ++i) {
            const int denominator = randomInt(1, 6);
            const int numerator = randomInt(-denominator * 2, denominator * 2, true);
            input += (i ? "+" : "") + std::string("(") + std::to_string(numerator) + "/" + std::to_string(denominator)
                + ")";
            exact = exact + Fraction { numerator, denominator };
        }
        const bool withVariable = randomChance(30);
        if (withVariable)
            input += "+x";
        MExpression e(input.c_str());
        e.transform(600, nullptr);
        ASSERT_NE(e.kind, MExpression::Illegal) << input;
        double value = 0;
        ASSERT_TRUE(valueAt(e, 0, value)) << input << " gave " << text(e);
        EXPECT_NEAR(value, exact.value(), 1e-12) << input << " gave " << text(e);
        if (!withVariable) {
            EXPECT_EQ(e.countVariables(true, true), 0) << input << " gave " << text(e);
        }
    }
}

TEST(RewriteBudget, SpentBudgetMakesTheOutermostNodeIllegal)
{
    MExpression outer("x + 1");
    MExpression inner("2x");
    {
        RewriteBudget top(outer);
        ASSERT_TRUE(top.allows());
        std::vector<std::unique_ptr<RewriteBudget>> nested;
        for (int depth = 2; depth <= RewriteBudget::kMaxDepth; ++depth) {
            nested.push_back(std::make_unique<RewriteBudget>(inner));
            ASSERT_TRUE(nested.back()->allows()) << depth;
        }
        {
            const RewriteBudget beyond(inner);
            EXPECT_FALSE(beyond.allows());
        }
        // Once spent, the budget refuses every entry until the outermost one ends.
        nested.clear();
        const RewriteBudget later(inner);
        EXPECT_FALSE(later.allows());
    }
    EXPECT_EQ(outer.kind, MExpression::Illegal);
    EXPECT_EQ(text(inner), "2x");

    // The next outermost rewrite has a budget of its own.
    MExpression next("2x + 3x");
    next.transform(600, nullptr);
    EXPECT_EQ(text(next), "5x");
}

// Deep but ordinary trees, nested as deep as text may be, stay well inside the budget.
TEST(RewriteBudget, DeepOrdinaryInputsStayLegal)
{
    std::string nested = "x";
    for (int i = 0; i < kMaxTextNesting; ++i)
        nested = "(" + nested + "+1)";
    for (int mode : { 600, 601, 604 }) {
        MExpression e(nested.c_str());
        e.transform(mode, nullptr);
        ASSERT_NE(e.kind, MExpression::Illegal) << mode;
        double value = 0;
        ASSERT_TRUE(valueAt(e, 2, value)) << mode;
        EXPECT_DOUBLE_EQ(value, 2 + kMaxTextNesting) << mode;
    }
    MExpression power("(x+1)^12");
    power.transform(600, nullptr);
    ASSERT_NE(power.kind, MExpression::Illegal);
    double value = 0;
    ASSERT_TRUE(valueAt(power, 1, value));
    EXPECT_DOUBLE_EQ(value, 4096);
}

} // namespace rewrite_budget_test
