/*
 * Checks how variable factors, lists and terms are written as LaTeX, AsciiMath and typed input
 * text. The first tests cover the helpers that join, escape and wrap pieces of math text; the
 * later ones cover whole lists and terms, whose output shows the same spacing and bracing. Most
 * cases are tables that give one input and its expected text in each notation. The last test
 * decides which factors count as flat.
 */
#include "core/model/CString.h"
#include "math/objects/MMathObject.h"
#include "math/numbers/MTerm.h"
#include "math/printing/MathText.h"
#include "tests/math/TermDump.h"

#include <gtest/gtest.h>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace term_text_test {

namespace {

// Notation codes as the text functions take them, in plain int parameters.
constexpr int kLatex = 0;
constexpr int kAsciiMath = 1;

MVariableList list(std::initializer_list<MVariableFactor> factors)
{
    MVariableList l;
    for (const MVariableFactor& f : factors)
        l.append(f);
    return l;
}

// Takes an int, so both characters and special-symbol codes can be passed. The subscript object
// made with new is handed to the factor.
MVariableFactor var(int symbol, int exponent = 1, const char* textSubscript = nullptr)
{
    return MVariableFactor(symbol, exponent, textSubscript ? new MMathObject(textSubscript) : nullptr);
}

std::string str(const CString& s)
{
    return s.data();
}

} // namespace

TEST(MathText, JoinSpacesOnlyWhereTheSeamNeedsIt)
{
    // In LaTeX a command name runs on through letters, so \pi and r need a space while \pi and 2
    // do not. Two backslashes form a complete command and need none either. In AsciiMath the space
    // prevents another reading: 2 and 3 would become 23, si and n would become sin, and xx is the
    // multiplication sign.
    struct Case
    {
        int notation;
        const char* left;
        const char* right;
        const char* joined;
    };
    const Case cases[] = {
        { kAsciiMath, "2", "3", "2 3" },
        { kAsciiMath, "2", ".5", "2 .5" },
        { kAsciiMath, "2", "x", "2x" },
        { kAsciiMath, "si", "n", "si n" },
        { kAsciiMath, "pi", "r", "pir" },
        { kAsciiMath, "x", "x", "x x" },
        { kAsciiMath, "", "x", "x" },
        { kAsciiMath, "x", "", "x" },
        { kLatex, "\\pi", "r", "\\pi r" },
        { kLatex, "\\\\", "x", "\\\\x" },
        { kLatex, "\\", "x", "\\ x" },
        { kLatex, "3", "x", "3x" },
        { kLatex, "\\pi", "2", "\\pi2" },
        { kLatex, "ab", "c", "abc" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(str(joinMathText(c.notation, c.left, c.right)), c.joined)
            << c.notation << " '" << c.left << "' '" << c.right << "'";
}

TEST(MathText, EscapingAndWrapping)
{
    // HTML collapses runs of spaces, so the middle one of three becomes &nbsp;. The spans around
    // the backtick and the backslash break up what would otherwise read as math delimiters.
    EXPECT_EQ(str(escapeMathHtml("a<b & c   d`\\(")), "a&lt;b &amp; c &nbsp; d<span>`</span><span>\\</span>(");
    EXPECT_EQ(str(wrapMathText(1, "max")), "text(max)");
    EXPECT_EQ(str(wrapMathText(0, "max")), "\\text{max}");
    // A single character needs no braces, but a letter needs a space after \text, or it would
    // become part of the command name. The digit 1 does not.
    EXPECT_EQ(str(wrapMathText(0, "m")), "\\text m");
    EXPECT_EQ(str(wrapMathText(0, "1")), "\\text1");
    // Parentheses group only in AsciiMath and braces in LaTeX, so the same f(x) is free of
    // grouping in one notation and not in the other.
    EXPECT_TRUE(hasNoMathGrouping(kLatex, "f(x)"));
    EXPECT_FALSE(hasNoMathGrouping(kAsciiMath, "f(x)"));
    EXPECT_FALSE(hasNoMathGrouping(kLatex, "{x}"));
}

TEST(TermText, VariableListMathText)
{
    // LaTeX needs braces round an exponent of more than one character, since x^10 would raise only
    // the 1. The factors s, i, n get a space in AsciiMath so that they do not turn into the sine
    // function.
    struct Case
    {
        MVariableList l;
        const char* latex;
        const char* asciiMath;
    };
    const Case cases[] = {
        { list({ var('x', 2), var('y', 1, "max") }), "x^2y_{\\text{max}}", "x^2y_text(max)" },
        { list({ var('x', 10) }), "x^{10}", "x^10" },
        { list({ var('x', -1) }), "x^{-1}", "x^-1" },
        { list({ var('d'), var('x') }), "dx", "dx" },
        { list({ var('d'), var('d') }), "dd", "dd" },
        { list({ var('s'), var('i'), var('n') }), "sin", "si n" },
        { list({ var(1), var('r') }), "\\pi r", "pir" },
        { list({ var(26), var(3, 2) }), "\\_\\_\\infty^2", "text(__)oo^2" },
        { list({}), "", "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(str(c.l.toMathText(kLatex)), c.latex);
        EXPECT_EQ(str(c.l.toMathText(kAsciiMath)), c.asciiMath);
    }
    // The subscript contains parentheses, which group in AsciiMath, so the factor cannot be
    // written there but can in LaTeX.
    EXPECT_FALSE(list({ var('f', 1, "g(x)") }).canWriteText(kAsciiMath));
    EXPECT_TRUE(list({ var('f', 1, "g(x)") }).canWriteText(kLatex));
    EXPECT_EQ(str(var('f', 1, "").subscriptText(kLatex)), "ERROR");
}

TEST(TermText, TermMathText)
{
    // A coefficient of 1 or -1 is reduced to its sign beside a variable and written out only when
    // it stands alone. In \frac34x the single digits do without braces.
    struct Case
    {
        MTerm t;
        const char* latex;
        const char* asciiMath;
    };
    const Case cases[] = {
        { zvtest::normalized(MTerm("3xx")), "3x^2", "3x^2" },
        { zvtest::normalized(MTerm("-x")), "-x", "-x" },
        { zvtest::normalized(MTerm("x")), "x", "x" },
        { zvtest::normalized(MTerm("90DEGREES")), "90\xC2\xB0", "90\xC2\xB0" },
        { MTerm(1, 1, 1), "\\pi", "pi" },
        { MTerm::one(), "1", "1" },
        { MTerm::minusOne(), "-1", "-1" },
        { zvtest::normalized(MTerm("2ix")), "2ix", "2ix" },
        { MTerm(MNumber(3, 4, 0, 0), MVariableFactor('x', 1, nullptr)), "\\frac34x", "3/4x" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(str(c.t.text(kLatex)), c.latex) << zvtest::dump(c.t);
        EXPECT_EQ(str(c.t.text(kAsciiMath)), c.asciiMath) << zvtest::dump(c.t);
    }
    // The first flag drops the minus sign, so -3x is written as 3x.
    EXPECT_EQ(str(zvtest::normalized(MTerm("-3x")).writeText(kLatex, true, false)), "3x");
    EXPECT_EQ(str(MTerm(5).writeText(kLatex, false, true)), "5");
}

TEST(TermText, FactorInputText)
{
    EXPECT_EQ(str(var(1, 2).toInputText()), "PI^2");
    // Code 31 has a keyword for input but no glyph, so the glyph lookup further down answers with
    // a question mark.
    EXPECT_EQ(str(var(31).toInputText()), "BOX");
    EXPECT_EQ(str(var('x', 1, "n").toInputText()), "x_n");
    // The separate subscript text puts quotes round the name, while the text of the whole factor
    // above leaves them out.
    EXPECT_EQ(str(var('x', 1, "n").subscriptInputText()), "_\"n\"");
    EXPECT_EQ(str(variableSymbolGlyph(var(1))), "\xCF\x80");
    EXPECT_EQ(str(variableSymbolGlyph(var(31))), "?");
    EXPECT_EQ(str(variableSymbolGlyph(var('q'))), "q");
    EXPECT_STREQ(specialSymbolKeyword(29), "RAISEDELLIPSIS");
    // Special codes end at 31, and 32 gives the fallback instead of reading past the table.
    EXPECT_STREQ(specialSymbolKeyword(32), "?");
}

TEST(TermText, FlatnessOfSubscripts)
{
    // An exponent other than 1 already rules out flatness. A subscript is judged by its
    // characters: max passes, while big and anything with a slash or backslash does not.
    struct Case
    {
        MVariableFactor f;
        bool flat;
    };
    const Case cases[] = {
        { var('x'), true },
        { var('x', 2), false },
        { var('x', 1, "max"), true },
        { var('x', 1, "big"), false },
        { var('x', 1, "a/b"), false },
        { var('x', 1, "n\\m"), false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.f.isFlat(), c.flat) << c.f.toInputText().data();
    EXPECT_TRUE(list({}).isFlat());
    // One factor that is not flat is enough to make the whole list not flat.
    EXPECT_FALSE(list({ var('a'), var('b', 1, "Q") }).isFlat());
}

} // namespace term_text_test
