#include "math/printing/MathText.h"
#include "core/model/CString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string join(int notation, const char* a, const char* b)
{
    return joinMathText(notation, CString(a), CString(b)).data();
}

} // namespace

TEST(MathText, JoinSeams)
{
    struct Case
    {
        int notation;
        const char* left;
        const char* right;
        const char* joined;
    } cases[] = {
        { 1, "2", "3", "2 3" },
        { 1, "2", ".5", "2 .5" },
        { 1, "x", "y", "xy" },
        { 1, "s", "in", "s in" },
        { 1, "p", "i", "p i" },
        { 1, "<", "=", "< =" },
        { 1, "x", "", "x" },
        { 1, "", "x", "x" },
        { 0, "\\cdot", "x", "\\cdot x" },
        { 0, "\\\\", "x", "\\\\x" },
        { 0, "\\cdot", "5", "\\cdot5" },
        { 0, "ab", "c", "abc" },
        { 0, "\\", "x", "\\ x" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(join(c.notation, c.left, c.right), c.joined) << c.left << "|" << c.right;
    EXPECT_STREQ(joinMathText4(1, "s", "i", "n", "2").data(), "si n2");
    EXPECT_STREQ(joinMathText6(0, "\\sin", "x", "+", "\\pi", "y", "1").data(), "\\sin x+\\pi y1");
}

TEST(MathText, AtomicAsciiMath)
{
    struct Case
    {
        const char* text;
        bool sub;
        bool sup;
        bool unit;
    } cases[] = {
        { "x^2", true, true, true },
        { "x_1", true, true, true },
        { "x_1^2", true, true, true },
        { "-x", true, true, true },
        { "12.5", true, true, true },
        { "sqrt(2)", true, true, true },
        { "sin cos x", true, true, true },
        { "root(3)(x)", true, true, true },
        { "frac(1)(2)", true, true, true },
        { "color(red)(x)", true, true, true },
        { "text(ab)", true, true, true },
        { "(x+1)", true, true, true },
        { "alpha", true, true, true },
        { "x^2^3", true, true, false },
        { "2x", true, true, false },
        { "x+1", true, true, false },
        { "text(ab)c", true, true, false },
        { "frac(1)(2)x", true, true, false },
        { "x^2", true, false, false },
        { "x_1", false, true, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(isAtomicAsciiMath(c.text, c.sub, c.sup), c.unit) << c.text;
}

TEST(MathText, AtomicAndBracedLatex)
{
    struct Case
    {
        const char* text;
        bool unit;
    } cases[] = {
        { "\\frac{1}{2}", true },
        { "\\sqrt{x}", true },
        { "\\sqrt[3]{x}", true },
        { "\\sqrt 2", true },
        { "\\alpha", true },
        { "\\hat{x}", true },
        { "\\frac\\pi2", true },
        { "-", true },
        { "{x+1}", true },
        { "\\frac{1}{2}x", false },
        { "12", false },
        { "x+1", false },
        { "\\alpha}", false },
        { "\\unknown", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(isAtomicLatex(c.text), c.unit) << c.text;

    EXPECT_STREQ(bracedLatex("x").data(), "x");
    EXPECT_STREQ(bracedLatex("\\pi").data(), "\\pi");
    EXPECT_STREQ(bracedLatex("{ab}").data(), "{ab}");
    EXPECT_STREQ(bracedLatex("\\pi r").data(), "{\\pi r}");
    EXPECT_STREQ(bracedLatex("12").data(), "{12}");
}

TEST(MathText, NumbersCallsAndParentheses)
{
    for (const char* yes : { "12", "12.5", ".5" })
        EXPECT_TRUE(isDecimalNumberText(yes, false)) << yes;
    for (const char* yes : { "-3", "-.5", "-" })
        EXPECT_TRUE(isDecimalNumberText(yes, true)) << yes;
    for (const char* no : { "", "5.", "1.2.3", "-3", "1a" })
        EXPECT_FALSE(isDecimalNumberText(no, false)) << no;

    EXPECT_TRUE(isAsciiMathFunctionCall("sinh 2.5"));
    EXPECT_TRUE(isAsciiMathFunctionCall("abs(x+1)"));
    EXPECT_FALSE(isAsciiMathFunctionCall("sin xy"));
    EXPECT_FALSE(isAsciiMathFunctionCall("x"));

    EXPECT_EQ(findOutsideParentheses("(a^b)^c", '^'), 5);
    EXPECT_EQ(findOutsideParentheses("(a^b)", '^'), -1);
    EXPECT_EQ(findOutsideParentheses("a)^b", '^'), -1);
}

TEST(MathText, WordsSymbolsAndEscapes)
{
    EXPECT_STREQ(italicMathText(1, "sin").data(), "si n");
    EXPECT_STREQ(italicMathText(0, "sin").data(), "sin");
    EXPECT_STREQ(italicMathText(0, "a b<").data(), "\\textit{a b&lt;}");
    EXPECT_STREQ(italicMathText(0, "a{b").data(), "");
    EXPECT_STREQ(italicMathText(1, "a b").data(), "");

    EXPECT_STREQ(relationSymbolText(1, 40).data(), "lt");
    EXPECT_STREQ(relationSymbolText(0, 60).data(), "\\le");
    EXPECT_STREQ(relationSymbolText(0, 100).data(), "\\ne");
    EXPECT_STREQ(relationSymbolText(1, 70).data(), ">=");
    EXPECT_STREQ(relationSymbolText(1, 41).data(), "");

    EXPECT_STREQ(latexExponentText(9).data(), "9");
    EXPECT_STREQ(latexExponentText(10).data(), "{10}");
    EXPECT_STREQ(escapeMathHtml(" < ").data(), " &lt; ");
    EXPECT_STREQ(escapeMathHtml("   ").data(), " &nbsp; ");
    EXPECT_STREQ(escapeMathHtml("\\(`x`\\)").data(), "\\<!---->('x'\\<!---->)");
    EXPECT_STREQ(wrapMathText(0, "ab").data(), "\\text{ab}");
    EXPECT_STREQ(wrapMathText(1, "ab").data(), "text(ab)");
    EXPECT_STREQ(wrapMathText(0, "x").data(), "\\text x");
    EXPECT_STREQ(wrapMathText(0, "5").data(), "\\text5");
}
