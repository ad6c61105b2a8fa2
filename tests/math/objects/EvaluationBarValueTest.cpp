#include "math/objects/MEvaluation.h"
#include "math/tree/MExpression.h"
#include "math/tree/MTransformOptions.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace evaluation_bar_value_test {

using zvtest::text;

namespace {

MExpression transformed(const char* input, int mode)
{
    MExpression e(input);
    e.transform(mode, nullptr);
    return e;
}

} // namespace

// A bar between limits is replaced by F(b) - F(a) in both normal forms, and the result is
// itself brought into the form of the pass.
TEST(EvaluationBarValue, BarsBetweenLimitsBecomeTheirValue)
{
    struct Case
    {
        const char* input;
        const char* factored;
        const char* expanded;
    } cases[] = {
        { "eval(x^2, 0, 3)", "9", "9" },
        { "eval(x^3-x, 1, 2)", "6", "6" },
        { "eval(t^2+1, -1, 1)", "0", "0" },
        // Without a variable the difference is 0 at once, whatever the limits.
        { "eval(5, 0, 3)", "0", "0" },
        // Symbolic limits: the expanded form keeps the difference of squares, the factored
        // form splits it.
        { "eval(x^2, a, b)", "(b - a) (b + a)", "bb - aa" },
        // Limits given as equations name the variable to substitute.
        { "[eval [y^2] from [[y = 1]] to [[y = 2]]]", "3", "3" },
        // Inside a larger tree the bar is one factor among others.
        { "2*eval(x^2, 0, 3)", "18", "18" },
        { "eval(x^2, 0, 3)+eval(x, 0, 1)", "10", "10" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        ASSERT_TRUE(MExpression(c.input).containsKind(MExpression::Evaluation));
        const MExpression f = transformed(c.input, 601);
        EXPECT_FALSE(f.containsKind(MExpression::Evaluation));
        EXPECT_EQ(text(f), c.factored);
        EXPECT_EQ(f.normalFormState, MExpression::Factored);
        const MExpression x = transformed(c.input, 600);
        EXPECT_FALSE(x.containsKind(MExpression::Evaluation));
        EXPECT_EQ(text(x), c.expanded);
    }
}

// Bars that say nothing about what to substitute keep their shape and stay whole.
TEST(EvaluationBarValue, BarsThatCannotBeEvaluatedStay)
{
    const char* inputs[] = {
        // At a value: never evaluated by the normal forms.
        "eval(x^2+1, 2)",
        // Limits written as plain text are words, not numbers.
        "[eval [x^2] from [0] to [3]]",
        // Without an upper limit.
        "[eval [x^2] from [[x = 1]]]",
        // The bound variable does not occur in the expression.
        "[eval [x^2] from [[y = 1]] to [[y = 2]]]",
        // A bound must be a single variable.
        "[eval [x^2] from [[2x = 1]] to [[x = 2]]]",
    };
    for (const char* input : inputs) {
        SCOPED_TRACE(input);
        const MExpression original(input);
        ASSERT_EQ(original.kind, MExpression::Evaluation);
        for (int mode : { 600, 601 }) {
            const MExpression e = transformed(input, mode);
            ASSERT_EQ(e.kind, MExpression::Evaluation) << mode;
            ASSERT_TRUE(e.evaluation()) << mode;
            EXPECT_TRUE(*e.evaluation() == *original.evaluation()) << mode;
            EXPECT_EQ(e.evaluation()->hash(), original.evaluation()->hash()) << mode;
        }
    }
}

// The depth budget of the options reaches the rebuilt node too.
TEST(EvaluationBarValue, DepthBudgetStopsTheSecondPass)
{
    MTransformOptions options;
    options.depthBudget = 1;
    MExpression e("eval(x^2, 0, 3)");
    e.factor(&options);
    EXPECT_EQ(e.kind, MExpression::Illegal);
    EXPECT_EQ(options.depthBudget, 1);

    options.depthBudget = 8;
    MExpression enough("eval(x^2, 0, 3)");
    enough.factor(&options);
    EXPECT_EQ(text(enough), "9");
    EXPECT_EQ(options.depthBudget, 8);
}

} // namespace evaluation_bar_value_test
