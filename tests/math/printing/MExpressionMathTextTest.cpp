/*
 * Checks the exact strings that MExpression::text returns, where argument 0 gives LaTeX and 1
 * gives AsciiMath. The first test builds its trees by hand through small helpers, so it can set
 * print styles and give a node too few children. The second parses input strings and looks at the
 * seams where numbers, signs, scripts and arguments meet. The third changes a global preference
 * for the bracket style and has to put it back, since later tests in the same process read the
 * same object. Whole strings are compared, so one extra space or brace fails a case.
 */
#include "core/model/CString.h"
#include "core/util/MGlobalObject.h"
#include "math/tree/MExpression.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace mexpression_math_text_test {

namespace {

// The root starts with two null operands and gets its children one at a time, so a case can pass
// as many as it likes, including too few: a Limit with only "x" and "0" is how the invalid limit
// text is reached. Each child is itself built from input text.
MExpression node(int kind, std::initializer_list<const char*> children)
{
    MExpression e(kind, nullptr, nullptr);
    for (const char* c : children)
        e.appendChild(new MExpression(c));
    return e;
}

// Takes the tree by value, so a temporary from node() can be styled and returned inside the case
// table. The style goes through setTreePrintStyle here, while styledNode uses setPrintStyle.
MExpression styled(MExpression e, int code)
{
    e.setTreePrintStyle(code);
    return e;
}

MExpression styledNode(MExpression e, int code)
{
    e.setPrintStyle(code, true);
    return e;
}

// The same markup is expected in both notations, so a limit with a missing operand is not
// translated into LaTeX or AsciiMath syntax.
const char* const kInvalidLimit = "<span style=\"font-weight:bold;font-style:italic;color:red\">Invalid Limit</span>";

struct Case
{
    MExpression tree;
    const char* latex;
    const char* ascii;
};

} // namespace

TEST(MExpressionMathText, EveryKindInBothNotations)
{
    using E = MExpression;
    // A product of -1 and x+1 without a sign, placed as the second term of a sum. The expected
    // text is y-(x+1): the factor -1 shrinks to a bare minus that also replaces the plus of the
    // sum, and the brackets stay because the minus applies to both terms.
    MExpression unitProduct(E::Product, new MExpression(-1), new MExpression("x+1"));
    unitProduct.setPrintStyle(E::ProductNoSign, true);
    MExpression insideSum(E::Sum, new MExpression("y"), new MExpression(unitProduct));

    // Single characters take no braces and joins add a space only where a seam would change
    // the meaning, so \frac x2 and lnx are the exact texts.
    const Case cases[] = {
        { E("x-3"), "x-3", "x-3" },
        { styled(node(E::Sum, { "-3", "x" }), E::NegativeInParentheses), "(-3)+x", "(-3)+x" },
        { node(E::Sum, { "y", "-2x" }), "y-2x", "y-2x" },
        { node(E::Quotient, { "-3", "4" }), "-\\frac34", "-3/4" },
        { styledNode(node(E::Quotient, { "x+1", "2" }), E::QuotientInline), "(x+1)\\div2", "(x+1)-:2" },
        { node(E::Quotient, { "x+1", "2x" }), "\\frac{x+1}{2x}", "(x+1)/(2x)" },
        { insideSum, "y-(x+1)", "y-(x+1)" },
        { node(E::Product, { "2", "x+1" }), "2(x+1)", "2(x+1)" },
        { node(E::Power, { "sin(x)", "2" }), "\\sin^2x", "sin^2x" },
        { node(E::Power, { "x+1", "2x" }), "(x+1)^{2x}", "(x+1)^(2x)" },
        { node(E::Sin, { "x+1" }), "\\sin(x+1)", "sin(x+1)" },
        { node(E::Cos, { "x/2" }), "\\cos\\frac x2", "cos frac(x)(2)" },
        { node(E::Asin, { "x" }), "\\sin^{-1}x", "sin^-1x" },
        { node(E::Asec, { "x" }), "\\sec^{-1}x", "sec^-1x" },
        { node(E::Log, { "2", "x" }), "\\log_2x", "log_2x" },
        { node(E::Log, { "e", "x" }), "\\ln x", "lnx" },
        { node(E::Log, { "10", "x" }), "\\log x", "logx" },
        { node(E::Root, { "2", "x+1" }), "\\sqrt{x+1}", "sqrt(x+1)" },
        { node(E::Root, { "3", "x" }), "\\sqrt[3]x", "root(3)(x)" },
        { node(E::Abs, { "abs(x)-1" }), "\\left||x|-1\\right|", "abs(|x|-1)" },
        { node(E::Norm, { "v" }), "|v|", "|v|" },
        { node(E::Floor, { "x" }), "\\lfloor x\\rfloor", "|__x__|" },
        { node(E::Factorial, { "n+1" }), "(n+1)!", "(n+1)!" },
        { node(E::Comb, { "5", "2" }), "{_5C_2}", "{::}_5C_2" },
        { node(E::Limit, { "x", "0", "1/x", "-1" }), "\\lim_{x\\to0^-}\\frac1x", "lim_(x->0^-)1/x" },
        { node(E::Limit, { "x", "2", "x+1" }), "\\lim_{x\\to2}(x+1)", "lim_(x->2)(x+1)" },
        { node(E::Limit, { "x", "0" }), kInvalidLimit, kInvalidLimit },
        { node(E::Compose, { "f", "g" }), "f\\circ g", "f@g" },
        { node(E::Lagrange, { "2", "f" }), "f''", "f^\u2033" },
        { node(E::Lagrange, { "n", "f" }), "f^{(n)}", "f^((n))" },
        { node(E::Lagrange, { "2" }), "\\text{Illegal Expression}", "text(Illegal Expression)" },
        { node(E::Leibniz, { "1", "f" }), "\\text{Illegal Expression}", "text(Illegal Expression)" },
        { node(E::Leibniz, { "1", "y", "x" }), "\\frac{dy}{dx}", "dy/dx" },
        { node(E::Leibniz, { "2", "y", "x" }), "\\frac{d^2y}{dx^2}", "(d^2y)/dx^2" },
        { node(E::Leibniz, { "1", "sin(x)", "x" }), "\\frac d{dx}\\sin x", "d/dxsinx" },
    };
    // These trees have no input text to quote, so a failure prints the shape of the tree instead.
    // Wrapping the result in std::string makes the comparison one of characters and not of
    // pointers.
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(c.tree.text(0).data()), c.latex) << zvtest::shape(c.tree);
        EXPECT_EQ(std::string(c.tree.text(1).data()), c.ascii) << zvtest::shape(c.tree);
    }

    // A cleared expression has to give the illegal-expression text in both notations, just as a
    // Lagrange node with a single child does in the table above.
    MExpression bad;
    bad.clear();
    EXPECT_STREQ(bad.text(1).data(), "text(Illegal Expression)");
    EXPECT_STREQ(bad.text(0).data(), "\\text{Illegal Expression}");
    MExpression noSign = node(E::Product, { "2", "x" });
    noSign.productSignStyle = 299;
    EXPECT_STREQ(noSign.text(0).data(), "");
}

TEST(MExpressionMathText, NumbersScriptsAndArgumentsStayApart)
{
    // Written from input text, so each tree is the one a user's typing gives.
    const struct
    {
        // The input is also printed on failure, next to the parsed shape, which tells a parsing
        // difference from a printing one.
        const char* input;
        const char* latex;
        const char* ascii;
    } cases[] = {
        // Two numbers that meet get a sign, and no sign follows a bare minus; a minus after it
        // keeps its own group.
        { "-(2*3)", "-2\\cdot3", "-2*3" },
        { "-(2)*(3)^(2)", "-2\\cdot3^2", "-2*3^2" },
        { "-(-(3))", "-(-3)", "-(-3)" },
        { "-(-(1/2))", "-\\left(-\\frac12\\right)", "-(-1/2)" },
        { "2*1", "2\\cdot1", "2*1" },
        { "-comb(4,2)", "-{_4C_2}", "-{::}_4C_2" },
        { "-factorial(3)", "-3!", "-3!" },
        { "-perm(5,2)", "-{_5P_2}", "-{::}_5P_2" },
        // Every LaTeX argument that is not one token is braced.
        { "root(3,x/2)", "\\sqrt[3]{\\frac x2}", "root(3)(x/2)" },
        { "x^sqrt(y)", "x^{\\sqrt y}", "x^sqrt(y)" },
        { "x^(1/2)", "x^{\\frac12}", "x^(1/2)" },
        { "root(root(3,2),x)", "\\sqrt[{\\sqrt[3]2}]x", "root(root(3)(2))(x)" },
        { "sqrt(sqrt(x))", "\\sqrt{\\sqrt x}", "sqrt(sqrt(x))" },
        { "comb(10,3)", "{_{10}C_3}", "{::}_10C_3" },
        { "perm(x+1,12)", "{_{x+1}P_{12}}", "{::}_(x+1)P_12" },
        // The letter after a control word is not part of its name.
        { "comb(pi,2)", "{_\\pi C_2}", "{::}_(pi)C_2" },
        // A script after a function's argument applies to the whole function in AsciiMath.
        { "sin(x^2)", "\\sin x^2", "sin(x^2)" },
        { "ln(x^2)", "\\ln x^2", "ln(x^2)" },
        { "log(2,x^3)", "\\log_2x^3", "log_2(x^3)" },
        { "cos(x_1)", "\\cos x_1", "cos(x_1)" },
        { "sin(x)^2", "\\sin^2x", "sin^2x" },
    };
    for (const auto& c : cases) {
        // Both notations are written from one parsed tree, so a difference between them comes from
        // the printing alone.
        const MExpression e(c.input);
        EXPECT_EQ(std::string(e.text(0).data()), c.latex) << c.input << "  " << zvtest::shape(e);
        EXPECT_EQ(std::string(e.text(1).data()), c.ascii) << c.input << "  " << zvtest::shape(e);
    }
}

TEST(MExpressionMathText, TallHollowBracketsAreTwoStretchedBrackets)
{
    // The preference is global, so the old value is kept and restored at the end. The checks are
    // EXPECT and not ASSERT: a failed one does not leave the function, and the restoring line is
    // still reached.
    const int saved = theGlobalObject.preferences.GreatIntStyle.load();
    theGlobalObject.preferences.GreatIntStyle = MPreferences::GreatIntHollowBracket;
    // The fraction is taller than a line, so the double bracket is built from two stretching
    // brackets pulled together by negative spaces. A plain x on the next line gets the fixed-size
    // \llbracket instead.
    EXPECT_STREQ(MExpression("int(x/2)").text(0).data(), "\\left[\\!\\left[\\frac x2\\right]\\!\\right]");
    EXPECT_STREQ(MExpression("int(x)").text(0).data(), "\\llbracket x\\rrbracket");
    theGlobalObject.preferences.GreatIntStyle = saved;
}

} // namespace mexpression_math_text_test
