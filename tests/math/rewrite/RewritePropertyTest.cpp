// Every rewrite must keep the value of the expression wherever the original has one. The
// points are drawn from the per-thread generator with a fixed seed, so a failure repeats.
#include "core/model/CString.h"
#include "core/util/RandomHelpers.h"
#include "math/tree/MExpression.h"
#include "math/tree/MTransformOptions.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace rewrite_property_test {

using zvtest::text;

namespace {

// Evaluates at a point (x, y) and returns false where there is no finite value. The evaluation
// takes a single variable, so y is first replaced by its number in a copy, which leaves the
// caller's expression as it was.
bool valueAt(const MExpression& e, double x, double y, double& out)
{
    MExpression bound(e);
    if (bound.hasVariable('y'))
        bound.substitute('y', MExpression(y));
    return bound.evaluate(out, 'x', x) && std::isfinite(out);
}

// Draws until a value fits: a raw 0 maps to -3 and 32767 to 3, and values within 0.2 of zero are
// thrown away, which keeps the points off poles at zero such as that of 1/x. Rejected draws use up
// generator numbers too, so changing these limits moves every later point of a test.
double drawPoint(bool positiveOnly)
{
    for (;;) {
        const double v = (zvRand() / 32767.0) * 6.0 - 3.0;
        if (positiveOnly && v < 0.2)
            continue;
        if (std::fabs(v) > 0.2)
            return v;
    }
}

using Rewrite = std::function<void(MExpression&)>;

// Returns the number of points at which both sides were compared.
int checkKeepsValue(const char* input, const Rewrite& rewrite, bool positiveOnly, const char* label)
{
    const MExpression original(input);
    // The rewrite works on a copy, because the original is needed for comparison at each point.
    MExpression rewritten(original);
    rewrite(rewritten);
    int compared = 0;
    for (int i = 0; i < 24; ++i) {
        // Both coordinates are drawn before either side is evaluated, so a point outside the
        // domain uses up its draws as well and an input's points do not depend on which of them
        // were skipped.
        const double x = drawPoint(positiveOnly);
        const double y = drawPoint(positiveOnly);
        double before = 0;
        // The check runs one way. A rewrite may gain points, as (x+1)/(x+1) does at x = -1 when it
        // becomes 1, so points where the original has no value are passed over, but losing a point
        // is a failure.
        if (!valueAt(original, x, y, before))
            continue;
        double after = 0;
        EXPECT_TRUE(valueAt(rewritten, x, y, after))
            << label << ": " << input << " -> " << text(rewritten) << " at x=" << x << " y=" << y;
        // The tolerance is relative for large values and absolute for small ones: a value of 2000
        // may be off by 2e-4, a value of 0.01 by 1e-7.
        EXPECT_NEAR(after, before, 1e-7 * std::max(1.0, std::fabs(before)))
            << label << ": " << input << " -> " << text(rewritten) << " at x=" << x << " y=" << y;
        ++compared;
    }
    return compared;
}

// Expressions without even roots: every real point where they are defined counts.
const char* const kAnywhere[] = {
    "(x+1)/(x+1)",
    "(x-1)/(1-x)",
    "((x+1)(x+2))/((x+2)(x+3))",
    "(2^(x+3))/(2^x)",
    "(6xx)/(4x)",
    "(x^5)/(x^2)",
    "(x+1)^3",
    "(x+y)^4",
    "(x+y+1)^3",
    "(2x-3y)^5",
    "1/(2x) + 1/(3x)",
    "(x^2+3x+5)/(x+1)",
    "(6x+4)/2",
    "x^(-2)*y",
    "y/x^2",
    "((x+1)^2)/(-x-1)",
    "(2x)/(2x)",
    "(x^3 y^2)/(x y^4)",
    "(2/3)^(-2) x",
    "(x+1)^(-2)",
    "x/(y/(x+1))",
    "(x/y)/(x+2)",
    "-1*(-3x)*y",
    "(2^x)^3",
    "abs(x)^4",
    "2(x+y)3",
    "(x-2)(x+5)(2x-1)",
    "sin(30) x + cos(60)",
    "root(3, x^6) + root(3, 8x^3)",
    "(x+1)/(x^2)",
    "(x^2+3x-y)/(2x y^2)",
};

// Expressions with even roots, logarithms or fractional powers: positive points only.
const char* const kPositive[] = {
    "(2sqrt(6))/(x*sqrt(2))",
    "x^(2/3)",
    "x^(1/2) y^(3/2)",
    "root(2, x^4)",
    "root(2, root(3, x))",
    "5^log(5, x)",
    "log(2, 8x) + log(3, 1)",
    "sqrt(x)/(x^2 sqrt(x))",
    "(x y)^(-1/2)",
    "1/(1 + sqrt(x))",
    "2log(2, x) + 3log(2, x+1) - x log(3, x)",
};

} // namespace

TEST(RewriteProperty, TransformModesKeepValues)
{
    // Seeded once for the whole test, so the points of an input depend on all the modes and inputs
    // run before it. Adding or moving an entry changes the points of those that follow.
    zvSrand(20240613);
    const int modes[] = { 600, 603, 604, 607, 610, 641, 642, 643, 644, 646, 647, 660, 670, 672 };
    for (int mode : modes) {
        const Rewrite rewrite = [mode](MExpression& e) { e.transform(mode, nullptr); };
        const std::string label = "mode " + std::to_string(mode);
        int compared = 0;
        for (const char* input : kAnywhere)
            compared += checkKeepsValue(input, rewrite, false, label.c_str());
        for (const char* input : kPositive)
            compared += checkKeepsValue(input, rewrite, true, label.c_str());
        // Guards against a mode that passes because no point was compared. The count is summed
        // over both lists, so it does not show that each single input had a valid point.
        EXPECT_GT(compared, 0) << label;
    }
}

TEST(RewriteProperty, SingleRulesKeepValues)
{
    zvSrand(977);
    // The rules run alone on the tree as parsed, without the steps that transform would put around
    // them. Inputs a rule does not match are run as well, and there the rule must leave the value
    // as it was.
    struct Rule
    {
        const char* name;
        Rewrite apply;
    } rules[] = {
        { "cancelQuotient", [](MExpression& e) { e.cancelQuotient(nullptr); } },
        { "tidyQuotientCoefficients", [](MExpression& e) { e.tidyQuotientCoefficients(); } },
        { "splitOverLeafDenominator", [](MExpression& e) { e.splitOverLeafDenominator(nullptr); } },
        { "addTwoFractions", [](MExpression& e) { e.addTwoFractions(nullptr); } },
        { "invertDenominatorQuotient", [](MExpression& e) { e.invertDenominatorQuotient(0, nullptr); } },
        { "mergeNumeratorQuotient", [](MExpression& e) { e.mergeNumeratorQuotient(0, nullptr); } },
        { "fractionalExponentToRoot", [](MExpression& e) { e.fractionalExponentToRoot(800, nullptr); } },
        { "rewriteRoots", [](MExpression& e) { e.rewriteRoots(600, nullptr, 0); } },
        { "rootsToFractionalPowers", [](MExpression& e) { e.rootsToFractionalPowers(); } },
        { "fractionalPowersToRoots", [](MExpression& e) { e.fractionalPowersToRoots(); } },
        { "negativeExponentToQuotient", [](MExpression& e) { e.negativeExponentToQuotient(0, nullptr); } },
        { "powerOfPower", [](MExpression& e) { e.powerOfPower(nullptr); } },
        { "foldNegativeFactors", [](MExpression& e) { e.foldNegativeFactors(); } },
        { "cancelQuotientPowers", [](MExpression& e) { e.cancelQuotientPowers(600, 1, nullptr); } },
        { "rearrange style 1", [](MExpression& e) { e.rearrangeNegativeExponents(600, 1, nullptr); } },
        { "rearrange style 2", [](MExpression& e) { e.rearrangeNegativeExponents(600, 2, nullptr); } },
        { "simplify", [](MExpression& e) { e.simplify(nullptr); } },
        { "logarithmCoefficientToPower", [](MExpression& e) { e.logarithmCoefficientToPower(); } },
        { "expandAndArrange", [](MExpression& e) { e.expandAndArrange(600); } },
    };
    for (const Rule& rule : rules) {
        // The returned count is not used here, so a pass means that no compared point differed,
        // not that the rule changed anything.
        for (const char* input : kAnywhere)
            checkKeepsValue(input, rule.apply, false, rule.name);
        for (const char* input : kPositive)
            checkKeepsValue(input, rule.apply, true, rule.name);
    }
}

// The factor that frees a denominator of radicals or of i.
TEST(RewriteProperty, RationalizingFactorClearsTheDenominator)
{
    // Denominator times factor must be free of roots and of i, though it may be negative:
    // (1+sqrt(2))(1-sqrt(2)) is -1, 2i times -i is 2, and root(3, 2) times root(3, 4) is root(3,
    // 8), which is 2.
    struct Case
    {
        const char* denominator;
        const char* factor;
    } cases[] = {
        { "sqrt(2)", "sqrt(2)" },
        { "1+sqrt(2)", "1-sqrt(2)" },
        { "2i", "-i" },
        { "-2i", "i" },
        { "root(3, 2)", "root(3, 2^2)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.denominator);
        MExpression m;
        // A fatal check, because the factor in m is worth comparing only after the call has
        // succeeded.
        ASSERT_TRUE(MExpression::rationalizingFactor(MExpression(c.denominator), m, nullptr));
        EXPECT_TRUE(MExpression::isEqual(m, MExpression(c.factor))) << text(m);
    }
    // x+1 holds neither a radical nor i, so there is nothing to free and the call reports false.
    MExpression m;
    EXPECT_FALSE(MExpression::rationalizingFactor(MExpression("x+1"), m, nullptr));
}

} // namespace rewrite_property_test
