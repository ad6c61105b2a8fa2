/*
 * Checks how powers, products and quotients are expanded, cancelled and rearranged. Most tests
 * walk a table of inputs: each string is parsed, rewritten in place either by transform with a
 * mode number or by calling one step directly, and then compared. Comparing text fixes what is
 * printed, while shape also exposes the node structure, which matters where two trees could print
 * alike. The return values of single steps are checked too, since they report whether anything
 * changed.
 */
#include "core/model/CString.h"
#include "math/tree/MExpression.h"
#include "math/tree/MTransformOptions.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <string>

using zvtest::shape;
using zvtest::text;

TEST(Expansion, PowersOfSums)
{
    struct Case
    {
        const char* input;
        int terms; // children of the resulting sum; 0 when the power stays
        // Null where only the number of terms is checked: (a+b+c)^3 has 10 distinct monomials of
        // degree 3, and (x+1)^12 has 13 powers of x.
        const char* expected;
    } cases[] = {
        { "(a+b)^2", 3, "aa + 2ab + bb" },
        { "(x-1)^3", 4, "xxx - 3xx + 3x - 1" },
        { "(a+b+c)^3", 10, nullptr },
        { "(x+1)^12", 13, nullptr },
        { "(x+1)^1.5", 0, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        MExpression e(c.input);
        e.transform(600, nullptr);
        if (c.terms == 0) {
            EXPECT_EQ(e.kind, MExpression::Power) << text(e);
            continue;
        }
        ASSERT_EQ(e.kind, MExpression::Sum) << text(e);
        EXPECT_EQ(e.childCount(), c.terms) << text(e);
        if (c.expected) {
            EXPECT_EQ(text(e), c.expected);
        }
    }
    // Same input as the first row, so the cleared flag alone accounts for the power staying whole.
    MTransformOptions keep;
    keep.expandPowersOfSums = 0;
    MExpression kept("(a+b)^2");
    kept.transform(600, &keep);
    EXPECT_EQ(kept.kind, MExpression::Power) << text(kept);
}

TEST(Expansion, NegativeFactorsFoldAndQuotientsSplit)
{
    struct Case
    {
        const char* input;
        // The expected return value. Two negatives cancel, as in -1 * -3x = 3x, but a single -1
        // beside 3x has no partner and stays. The last row needs the fold to reach a product
        // inside a sum.
        bool changed;
        const char* expected;
    } cases[] = {
        { "-1*(-3x)*y", true, "3x * y" },
        { "-1*(3x)", false, "-1 * 3x" },
        { "a + (-1)*(-2x/3)", true, "a + ((2x / 3))" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        MExpression e(c.input);
        EXPECT_EQ(e.foldNegativeFactors(), c.changed);
        EXPECT_EQ(text(e), c.expected) << shape(e);
    }

    MExpression q("(a(x+1))/(b c)");
    // The split empties q and hands its factors to the lists: a and x+1 on top, b c as one entry
    // below.
    MExpressionList top, bottom;
    q.splitQuotientFactors(top, bottom);
    EXPECT_EQ(q.childCount(), 0);
    ASSERT_EQ(top.size(), 2);
    EXPECT_EQ(bottom.size(), 1);
    EXPECT_EQ(shape(*top.at(1)), "sum(1 x, 1)");
    // The factors no longer belong to q, so they are deleted here.
    for (MExpressionList* list : { &top, &bottom }) {
        for (MExpression* f : *list)
            delete f;
    }
}

TEST(Rearrangement, CancelQuotientPowers)
{
    struct Case
    {
        const char* input;
        // 1 when something cancelled, 0 when the quotient is left as it was. Exponents of equal
        // bases subtract, 5 - 2 = 3; the base -x-1 counts as -1 times x+1, so a factor -1 remains.
        int result;
        const char* expected;
    } cases[] = {
        { "((x+1)^5)/((x+1)^2)", 1, "(x + 1) ^ 3" },
        { "((x+1)^2)/(-x-1)", 1, "-1 (x + 1)" },
        { "(2x)/(2x)", 1, "1" },
        { "((x+1)^2*y)/(x+1)", 1, "(x + 1) * y" },
        { "(x+1)/(x+2)", 0, "(x + 1) / (x + 2)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        MExpression raw(c.input);
        EXPECT_EQ(raw.cancelQuotientPowers(600, 1, nullptr), c.result) << text(raw);
        EXPECT_EQ(text(raw), c.expected) << shape(raw);
    }
}

TEST(Rearrangement, NegativeExponentsAndDenominators)
{
    // Built by hand so that x^-2 is a power node, not a leaf term. Children go first, so
    // the power has already become a quotient when the product is rearranged.
    MExpression x("x");
    MExpression minusTwo(-2);
    MExpression power;
    // The result goes into the middle argument, between base and exponent; makeProduct below
    // follows the same order.
    MExpression::makePower(x, power, minusTwo);
    MExpression product;
    MExpression::makeProduct(power, product, MExpression("y"));
    product.rearrangeNegativeExponents(600, 1, nullptr);
    EXPECT_EQ(shape(product), "product(quotient(1, power(1 x, 2)), 1 y)");

    MExpression quotient("y/(x^2)");
    // With 2 as the second argument the step runs the other way: a denominator becomes a negative
    // power, where 1 above turned a negative power into a quotient.
    quotient.rearrangeNegativeExponents(600, 2, nullptr);
    EXPECT_EQ(shape(quotient), "product(1 y, power(1 x, -2))");

    MExpression mode641("x^(-2)*y");
    mode641.transform(641, nullptr);
    EXPECT_EQ(mode641.kind, MExpression::Quotient) << text(mode641);
    EXPECT_EQ(mode641.normalFormState, MExpression::NotNormalized);
}

TEST(Rearrangement, DenominatorsAsPowersExpandASumNumerator)
{
    // Mode 642 writes the denominator as negative powers; a sum numerator is then written
    // out term by term with the powers of each term joined.
    struct Case
    {
        const char* input;
        const char* expected;
    } cases[] = {
        { "(x+1)/(x^2)", "sum(power(1 x, -1), power(1 x, -2))" },
        { "(x^2+3x)/(2x)", "quotient(sum(1 x, 3), 2)" },
        { "(x+y)/(x y^2)", "sum(power(1 y, -2), product(power(1 x, -1), power(1 y, -1)))" },
        { "y/(x^2)", "product(1 y, power(1 x, -2))" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        MExpression e(c.input);
        // In the first row x * x^-2 gives x^-1 and 1 * x^-2 stays. In the second, x cancels but
        // the number 2 remains a denominator instead of becoming 2^-1.
        e.transform(642, nullptr);
        EXPECT_EQ(shape(e), c.expected) << text(e);
    }

    // The step itself: the first sum factor is distributed, equal bases joined, leaves first.
    MExpression product("(x+1)*y*x");
    product.expandAndArrange(600);
    EXPECT_EQ(shape(product), "sum(1 x^2 y, 1 y x)") << text(product);
}
