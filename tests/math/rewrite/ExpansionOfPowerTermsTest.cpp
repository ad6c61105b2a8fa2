// Sums whose terms are not plain monomials (powers with a letter in the exponent, roots,
// functions, nested sums) raised past the exponents written out in one go. Their multiples
// once never combined while the power was multiplied out, so the work doubled with every
// factor; `(701^A-/3)^40` ran for minutes. Each input must now end within seconds in every
// mode (a generous bound for sanitized builds, counted in this thread's processor time so that
// a busy machine does not stretch it), and in the modes that keep
// the value the result is illegal or equal to the input at random points (to the rounding of
// the decimals that coefficients past 64 bits become).
#include "core/util/RandomHelpers.h"
#include "math/rewrite/MExpressionRules.h"
#include "math/rewrite/RewriteBudget.h"
#include "math/tree/MExpression.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <ctime>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace expansion_of_power_terms_test {

using zvtest::text;

namespace {

constexpr int kEveryMode[] = { 600, 601, 603, 604, 605, 606, 607, 610, 630, 631, 632, 641, 642, 643, 644, 646,
    647, 660, 670, 671, 672, 700, 710 };

bool keepsValue(int mode)
{
    return mode == 600 || mode == 601 || mode == 603 || mode == 604 || mode == 607;
}

// The value with every letter bound to the given point; false when it does not evaluate.
bool valueAt(const MExpression& e, const char* letters, const double* point, double& out)
{
    MExpression bound(e);
    for (int i = 0; letters[i]; ++i)
        bound.substitute(letters[i], MExpression(point[i]));
    return bound.evaluate(out, 0, 0) && std::isfinite(out);
}

// The sum of the terms' magnitudes at the point: a coefficient past 64 bits goes on as a
// decimal, rounded to this scale, and terms that nearly cancel keep only that much of it.
double termScaleAt(const MExpression& e, const char* letters, const double* point)
{
    double scale = 0, v = 0;
    if (e.kind != MExpression::Sum)
        return valueAt(e, letters, point, v) ? std::fabs(v) : 0;
    for (const MExpression* t : e.children) {
        if (valueAt(*t, letters, point, v))
            scale += std::fabs(v);
    }
    return scale;
}

double threadSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Case
{
    const char* input;
    // Whether the exact result fits the engine's numbers, so the canonical form must be legal.
    bool fits;
};

} // namespace

TEST(ExpansionOfPowerTerms, EndsQuicklyAndKeepsTheValue)
{
    const Case cases[] = {
        // Large constants to high powers: a coefficient overflows on the way.
        { "(701^A-/3)^40", false },
        { "(701^A-/3)^27", false },
        { "(701^A-/3)^64", false },
        { "(701^A+5)^33", false },
        { "(3^x-2)^45", false },
        { "(9^y+1/7)^30", false },
        { "(2^(x+1)+3)^50", false },
        { "((2^x+1)^2+y)^27", false },
        // Small enough to be held exactly: every multiple must have combined.
        { "(2^x+1)^16", true },
        { "(2^x+1)^30", true },
        { "(2^x+3^y)^14", true },
        { "(x^2+2^x)^28", true },
        { "(sqrt(2)+x)^13", true },
        { "(sin(x)+cos(x)+1)^6", true },
        { "(2^x+1)^13(2^x-1)^13", true },
        { "((2^x+1)^2+y)^7", true },
        { "(e^x+y)^20", true },
    };
    zvSrand(4021);
    for (const Case& c : cases) {
        const MExpression original(c.input);
        ASSERT_TRUE(original.isValid()) << c.input;
        int letterCount = 0;
        const std::unique_ptr<char[]> letterList = original.listVariables(letterCount, true, true);
        const std::string letters(letterList.get(), size_t(letterCount));
        for (int mode : kEveryMode) {
            MExpression e(original);
            const double start = threadSeconds();
            e.transform(mode, nullptr);
            const double seconds = threadSeconds() - start;
            EXPECT_LT(seconds, 5.0) << c.input << " in " << mode;
            if (!keepsValue(mode))
                continue;
            if (mode == 600 && c.fits) {
                ASSERT_TRUE(e.isValid()) << c.input;
                // Combined: a written-out power keeps one term per monomial, not one per pick.
                EXPECT_LT(e.nodeCount(), 2000) << c.input;
            }
            if (!e.isValid())
                continue;
            for (int round = 0; round < 4; ++round) {
                double point[4] = {};
                for (size_t i = 0; i < letters.size(); ++i)
                    point[i] = randomInt(-40, 40, true) / 100.0;
                double before = 0, after = 0;
                ASSERT_TRUE(valueAt(original, letters.c_str(), point, before)) << c.input;
                ASSERT_TRUE(valueAt(e, letters.c_str(), point, after)) << c.input << " in " << mode << ": " << text(e);
                const double scale = std::max({ 1.0, std::fabs(before), 1e-7 * termScaleAt(e, letters.c_str(), point) });
                EXPECT_NEAR(after, before, 1e-7 * scale)
                    << c.input << " in " << mode << ": " << text(e);
            }
        }
    }
}

// Terms that fail to combine must not grow unchecked: each product made while multiplying
// out draws on the rewrite budget, and once it is spent the loop stops and the product ends
// illegal.
TEST(ExpansionOfPowerTerms, MultiplyingOutStopsWhenTheBudgetIsSpent)
{
    MExpression outer("x");
    MExpression product("(2^x+1)(2^x+2)(2^x+3)(2^x+4)(2^x+5)(2^x+6)");
    MExpression fresh(product);
    {
        const RewriteBudget top(outer);
        ASSERT_TRUE(top.allows());
        RewriteBudget::charge(RewriteBudget::kBaseEntries + RewriteBudget::kEntriesPerNode * outer.nodeCount() - 10);
        EXPECT_TRUE(exprrules::multiplySumFactors(product, nullptr));
        EXPECT_FALSE(product.isValid());
    }
    EXPECT_FALSE(outer.isValid());

    // Without the spent budget the six sums become one, with seven powers of 2^x from the
    // 0th to the 6th, each once.
    ASSERT_TRUE(exprrules::multiplySumFactors(fresh, nullptr));
    ASSERT_TRUE(fresh.kind == MExpression::Product && fresh.childCount() == 1) << text(fresh);
    const MExpression& sum = *fresh.childAt(0);
    ASSERT_EQ(sum.kind, MExpression::Sum) << text(fresh);
    EXPECT_EQ(sum.childCount(), 7) << text(fresh);
}

} // namespace expansion_of_power_terms_test
