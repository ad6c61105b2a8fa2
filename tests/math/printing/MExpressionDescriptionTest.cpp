/*
 * Checks the wordy text that toDescriptionText gives for expression trees, from plain operators to
 * limits spelled out in words. Trees are parsed from a string or assembled by node(), and
 * described() renders a copy of each for comparison. One test calls toDescriptionText directly,
 * because it also checks what the call does to the tree. The last test stands apart and covers the
 * lookups between trigonometric kinds and their inverses.
 */
#include "core/model/CString.h"
#include "math/tree/MExpression.h"
#include "math/numbers/MNumber.h"
#include "math/numbers/MVariableFactor.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <initializer_list>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace mexpression_description_test {

namespace {

// The strings become the operands in the order given. For Limit that is variable, point, body and
// an optional side, where "-1" reads as left and "1" as right.
MExpression node(int kind, std::initializer_list<const char*> children)
{
    MExpression e(kind, nullptr, nullptr);
    for (const char* c : children)
        e.appendChild(new MExpression(c));
    return e;
}

// Takes the tree by value because toDescriptionText can change the kind of the node it is called
// on.
std::string described(MExpression e, bool bracket = false)
{
    CString out;
    e.toDescriptionText(out, bracket, 0);
    return out.data();
}

} // namespace

// The Power rows fix the bracketing: a base x is wrapped but 2 and abs(x) are not, an exponent 2x
// stays bare, and an exponent 1/2 gets two pairs.
TEST(MExpressionDescription, TextsByKind)
{
    using E = MExpression;
    struct Case
    {
        MExpression tree;
        const char* text;
    } cases[] = {
        { E("x-3"), "x - 3" },
        { E("2(x+1)"), "2 (x + 1)" },
        { E("x^2"), "(x) ^ 2" },
        { E("2^3"), "2 ^ 3" },
        { node(E::Power, { "x+1", "2x" }), "(x + 1) ^ 2x" },
        { node(E::Power, { "x", "1/2" }), "(x) ^ ((1 / 2))" },
        { node(E::Power, { "abs(x)", "y" }), "abs(x) ^ y" },
        { node(E::Quotient, { "x", "y+1" }), "x / (y + 1)" },
        { node(E::Abs, { "x" }), "abs(x)" },
        { node(E::Floor, { "x" }), "int(x)" },
        { node(E::Factorial, { "n" }), "factorial(n)" },
        { node(E::Norm, { "v" }), "norm(v)" },
        { node(E::Root, { "3", "x" }), "root(3, x)" },
        { node(E::Log, { "2", "x" }), "log(2, x)" },
        { node(E::Perm, { "5", "2" }), "perm(5, 2)" },
        { node(E::Comb, { "5", "2" }), "comb(5, 2)" },
        { node(E::Sec, { "x" }), "sec(x)" },
        { node(E::Csc, { "x" }), "csc(x)" },
        { node(E::Asec, { "x" }), "asec(x)" },
        { node(E::Acsc, { "x" }), "acsc(x)" },
        { node(E::Acot, { "x" }), "acot(x)" },
        { node(E::Compose, { "f", "g" }), "compose(f, g)" },
        { node(E::Lagrange, { "f", "x" }), "lagrange(f, x)" },
        { node(E::Leibniz, { "y", "x", "2" }), "leibniz(y, x, 2)" },
        { node(E::Limit, { "x", "0", "1/x", "-1" }), "lim(as [ x ] approaches [ 0 ] from the left of [ 1 / x ])" },
        { node(E::Limit, { "x", "2", "x-1", "1" }), "lim(as [ x ] approaches [ 2 ] from the right of [ x - 1 ])" },
        { node(E::Limit, { "x", "2", "x" }), "lim(as [ x ] approaches [ 2 ] of [ x ])" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(described(c.tree), c.text) << zvtest::shape(c.tree);
}

TEST(MExpressionDescription, BracketFlagWrapsTheTidiedText)
{
    EXPECT_EQ(described(MExpression("x+1"), true), "[ x + 1 ]");
    EXPECT_EQ(described(MExpression("3(x-1)"), true), "[ 3 (x - 1) ]");
}

// The leaf 3/4 times x comes out with x in the numerator, and the node itself turns from Leaf into
// Quotient. Going through described() would leave that change in the copy, out of reach of the
// last check.
TEST(MExpressionDescription, FractionCoefficientBecomesQuotientInPlace)
{
    MExpression leaf(MTerm(MNumber(3, 4, 0, 0), MVariableFactor('x', 1, nullptr)));
    ASSERT_EQ(leaf.kind, MExpression::Leaf);
    CString out;
    leaf.toDescriptionText(out, false, 0);
    EXPECT_STREQ(out.data(), "3x / 4");
    EXPECT_EQ(leaf.kind, MExpression::Quotient);
}

TEST(MExpressionDescription, LimitReadsBackAndErrorsAreMarked)
{
    MExpression limit = node(MExpression::Limit, { "x", "0", "1/x", "-1" });
    const MExpression original(limit);
    const MExpression back(described(limit).c_str());
    EXPECT_TRUE(MExpression::isIdentical(back, original)) << zvtest::shape(back);

    MExpression bad;
    bad.clear();
    EXPECT_EQ(described(bad), "# Illegal expression-Error 86 # ");
    // Built as a valid Abs node first, then given a kind that matches no known node, so the text
    // must be the error 87 marker.
    MExpression odd(MExpression::Abs, new MExpression(1), nullptr);
    odd.kind = 77;
    EXPECT_EQ(described(odd), "# UNKNOWN NODE-ERROR 87 #");
}

TEST(MExpressionDescription, TrigonometricMaps)
{
    EXPECT_EQ(trigFunctionIndex(MExpression::Sec), 4);
    EXPECT_EQ(trigFunctionIndex(MExpression::Acsc), 3);
    EXPECT_EQ(trigFunctionIndex(MExpression::Sum), -1);
    const MExpression sec = node(MExpression::Sec, { "x" });
    // An argument of 0 means the node's own kind; any other value is looked up instead of it, so
    // Acot gives Cot even on a Sec node. A kind without an inverse, such as Log, gives 0, whereas
    // trigFunctionIndex signals a miss with -1.
    EXPECT_EQ(sec.inverseTrigKind(0), MExpression::Asec);
    EXPECT_EQ(sec.inverseTrigKind(MExpression::Acot), MExpression::Cot);
    EXPECT_EQ(sec.inverseTrigKind(MExpression::Log), 0);
}

} // namespace mexpression_description_test
