#include "core/model/CString.h"
#include "math/tree/MExpression.h"
#include "math/tree/MTransformOptions.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <string>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace factor_node_rules_test {

using zvtest::text;

namespace {

MExpression factored(const char* input, int mode = 601)
{
    MExpression e(input);
    e.transform(mode, nullptr);
    return e;
}

struct Case
{
    const char* input;
    const char* expected;
};

void expectFactored(const Case* begin, const Case* end)
{
    for (const Case* c = begin; c != end; ++c)
        EXPECT_EQ(text(factored(c->input)), c->expected) << c->input;
}

// Rewriting must never change the value of a constant expression.
void expectSameValue(const char* input, const MExpression& result)
{
    MExpression original(input);
    double before = 0;
    double after = 0;
    ASSERT_TRUE(original.evaluate(before, 0, 0)) << input;
    ASSERT_TRUE(result.evaluate(after, 0, 0)) << input;
    EXPECT_NEAR(before, after, 1e-9) << input;
}

bool denominatorHasRoot(const MExpression& e)
{
    if (e.kind != MExpression::Quotient)
        return false;
    MExpression found;
    return e.childAt(1)->kind == MExpression::Root || e.childAt(1)->findKind(MExpression::Root, found, false);
}

} // namespace

TEST(FactorNodeRules, QuotientsAreRationalised)
{
    // The conjugate clears the imaginary unit from the denominator.
    for (const char* input : { "1/(1+i)", "3/(2-i)", "1/i" }) {
        const MExpression e = factored(input);
        EXPECT_NE(e.kind, MExpression::Illegal) << input;
        EXPECT_TRUE(e.kind != MExpression::Quotient || e.childAt(1)->isRational(true)) << input << " -> " << text(e);
    }
    // Square roots leave the denominator; the value stays.
    for (const char* input : { "1/(1+root(2,2))", "1/root(2,2)", "3/(root(2,5)-root(2,2))" }) {
        const MExpression e = factored(input);
        ASSERT_NE(e.kind, MExpression::Illegal) << input;
        EXPECT_FALSE(denominatorHasRoot(e)) << input << " -> " << text(e);
        expectSameValue(input, e);
    }
    // A radical the multiplier cannot clear keeps its denominator instead of turning illegal.
    for (int mode : { 600, 601 }) {
        const MExpression e = factored("1/(root(2,2)(1+root(3,2)))", mode);
        ASSERT_NE(e.kind, MExpression::Illegal) << mode;
        expectSameValue("1/(root(2,2)(1+root(3,2)))", e);
    }

    // Modes 671 and 672 and a cleared flag keep the radical denominator.
    for (int mode : { 671, 672 }) {
        const MExpression e = factored("1/(1+root(2,2))", mode);
        EXPECT_TRUE(denominatorHasRoot(e)) << mode << " -> " << text(e);
    }
    MTransformOptions options;
    options.rationalizeDenominators = 0;
    MExpression kept("1/(1+i)");
    kept.transform(601, &options);
    ASSERT_EQ(kept.kind, MExpression::Quotient) << text(kept);
    EXPECT_FALSE(kept.childAt(1)->isRational(true)) << text(kept);
}

TEST(FactorNodeRules, LogFloorAndTrigonometricNodes)
{
    const Case cases[] = {
        { "log(2,1)", "0" },
        { "log(2,8)", "3" },
        { "floor(7/2)", "3" },
        { "floor(-5/2)", "-3" },
        { "floor(x)", "int(x)" },
        { "sin(30)", "1 / 2" },
        { "cos(0)", "1" },
        { "asin(1/2)", "30" },
        // Arguments are factored even where no exact value exists.
        { "sin(x^2-1)", "sin(((x - 1) (x + 1)))" },
    };
    expectFactored(std::begin(cases), std::end(cases));
    // An impossible base or argument makes the logarithm illegal, as in the expanded form.
    for (const char* illegal : { "log(2,-4)", "log(1,5)" })
        EXPECT_EQ(factored(illegal).kind, MExpression::Illegal) << illegal;
}

TEST(FactorNodeRules, MatricesVectorsAndNorms)
{
    const Case cases[] = {
        { "[[x^2-1, 2x+2]]", "[[(x - 1) (x + 1), 2 (x + 1)]]" },
        { "vector(x^2-1, 3)", "vector((x - 1) (x + 1), 3)" },
        { "[[1, 2], [3, 4]]*[[2, 0], [0, 2]]", "[[2, 4], [6, 8]]" },
        { "2*[[1, x], [0, 1]]", "[[2, 2x], [0, 2]]" },
        { "3*vector(1, x-1)", "vector(3, 3 (x - 1))" },
    };
    expectFactored(std::begin(cases), std::end(cases));
    // A norm of a vector becomes its magnitude.
    const struct
    {
        const char* input;
        double length;
    } norms[] = { { "norm(vector(3, 4))", 5.0 }, { "norm(vector(1, 2, 2))", 3.0 } };
    for (const auto& n : norms) {
        const MExpression e = factored(n.input);
        EXPECT_NE(e.kind, MExpression::Norm) << n.input;
        double value = 0;
        ASSERT_TRUE(e.evaluate(value, 0, 0)) << n.input;
        EXPECT_NEAR(value, n.length, 1e-12) << n.input;
    }
}

TEST(FactorNodeRules, CommonFactorCancelsEqualBases)
{
    const Case cases[] = {
        { "(x+1)^3+2(x+1)^2", "((x + 1) ^ 2) (x + 3)" },
    };
    expectFactored(std::begin(cases), std::end(cases));
}

} // namespace factor_node_rules_test
