/*
 * Checks that expression trees survive being written as input text and parsed again. Each tree
 * goes through two writers, writeInputText and toInputText, and both results must parse back into
 * a tree identical to the one written. A second test pins the exact output of writeInputText for a
 * few kinds, including nodes with too few operands.
 */
#include "core/model/CString.h"
#include "math/tree/MExpression.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <initializer_list>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace mexpression_input_text_test {

namespace {

// A node of the kind over parsed children, so that every kind can be built without the
// parser having to produce it.
MExpression node(int kind, std::initializer_list<const char*> children)
{
    MExpression e(kind, nullptr, nullptr);
    for (const char* c : children)
        e.appendChild(new MExpression(c));
    return e;
}

} // namespace

TEST(MExpressionInputText, EveryKindReadsBackIntoTheSameTree)
{
    using E = MExpression;
    // Several rows differ only in operand count or nesting, which the text has to preserve: Limit
    // with and without a side, Lagrange with and without an order, Compose with three functions,
    // and an Abs directly inside another. In the Power row with base -3, the minus must stay
    // inside the base when read back.
    const MExpression trees[] = {
        node(E::Sum, { "3x", "-2", "y^2" }),
        node(E::Product, { "2", "x+1", "sin(x)" }),
        node(E::Quotient, { "x+1", "2x" }),
        node(E::Power, { "x", "2" }),
        node(E::Power, { "2", "x" }),
        node(E::Power, { "x+1", "2x" }),
        node(E::Power, { "-3", "1/2" }),
        node(E::Power, { "sin(x)", "x*y" }),
        E("-5xy^3"),
        E("PI r^2"),
        node(E::Abs, { "x-1" }),
        node(E::Abs, { "abs(x)" }),
        node(E::Root, { "3", "x+1" }),
        node(E::Log, { "10", "x" }),
        node(E::Sin, { "x" }),
        node(E::Cos, { "2x" }),
        node(E::Tan, { "x+1" }),
        node(E::Sec, { "x" }),
        node(E::Csc, { "x" }),
        node(E::Cot, { "x" }),
        node(E::Asin, { "x" }),
        node(E::Acos, { "x" }),
        node(E::Atan, { "x" }),
        node(E::Asec, { "x" }),
        node(E::Acsc, { "x" }),
        node(E::Acot, { "x" }),
        node(E::Limit, { "x", "0", "1/x" }),
        node(E::Limit, { "x", "0", "1/x", "-1" }),
        node(E::Limit, { "h", "2", "h^2", "1" }),
        node(E::Compose, { "f", "g", "h" }),
        node(E::Lagrange, { "f", "x" }),
        node(E::Lagrange, { "f", "x", "2" }),
        node(E::Leibniz, { "y", "x", "3" }),
        node(E::Floor, { "x/2" }),
        node(E::Factorial, { "n" }),
        node(E::Perm, { "n", "r" }),
        node(E::Comb, { "5", "2" }),
        node(E::Norm, { "v" }),
    };
    for (const MExpression& original : trees) {
        CString raw, tidy;
        original.writeInputText(raw);
        original.toInputText(tidy);
        // The trees are compared, not the strings, so the two writers may space or bracket
        // differently as long as the parser rebuilds the same structure. On failure the message
        // shows the text and both shapes.
        const MExpression fromRaw(raw.data());
        const MExpression fromTidy(tidy.data());
        EXPECT_TRUE(MExpression::isIdentical(fromRaw, original))
            << raw.data() << " -> " << zvtest::shape(fromRaw) << " instead of " << zvtest::shape(original);
        EXPECT_TRUE(MExpression::isIdentical(fromTidy, original))
            << tidy.data() << " -> " << zvtest::shape(fromTidy) << " instead of " << zvtest::shape(original);
    }
}

TEST(MExpressionInputText, AbsoluteValueAndLimitUseCallForms)
{
    // A quotient brings its own parentheses, hence (1 / x) inside lim. Power wraps each operand
    // and then the whole, so x to the 1/2 ends up as ((x) ^ ((1 / 2))). A Limit with only two
    // operands yields the error text, while a Sum with none yields an empty pair of parentheses.
    struct Case
    {
        MExpression tree;
        const char* raw;
    } cases[] = {
        { node(MExpression::Abs, { "x" }), "abs(x)" },
        { node(MExpression::Limit, { "x", "0", "1/x", "-1" }), "lim(x, 0, (1 / x), -1)" },
        { node(MExpression::Limit, { "x", "0", "x" }), "lim(x, 0, x)" },
        { node(MExpression::Limit, { "x", "0" }), "UNKNOWN TYPE OF NODE.  E6656." },
        { node(MExpression::Sum, {}), "()" },
        { node(MExpression::Power, { "x", "1/2" }), "((x) ^ ((1 / 2)))" },
    };
    for (const Case& c : cases) {
        CString raw;
        c.tree.writeInputText(raw);
        EXPECT_STREQ(raw.data(), c.raw);
    }
}

} // namespace mexpression_input_text_test
