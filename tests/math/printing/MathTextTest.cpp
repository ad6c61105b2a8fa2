/*
 * Pins down the helpers that build formula text in two notations, 0 for LaTeX and 1 for AsciiMath,
 * mostly through tables of inputs and exact expected strings. The joining tests settle when two
 * pieces need a space between them, the atomic tests when a piece counts as one unit. Later tests
 * cover typed words: escaping them for HTML, wrapping them as text in a formula, and reading them
 * as math. The HTML test passes the escaped output through scannedRuns, a small model of a page
 * scanner, because a delimiter counts only when its characters meet in one run.
 */
#include "math/printing/MathText.h"
#include "core/model/CString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copying the bytes into a std::string lets the result outlive the joined text, and makes
// EXPECT_EQ compare contents rather than pointers.
std::string join(int notation, const char* a, const char* b)
{
    return joinMathText(notation, CString(a), CString(b)).data();
}

} // namespace

// A space goes in only where the two pieces would read as something else when they touch: "2" and
// "3" as 23, "p" and "i" as the symbol pi, "\cdot" and "x" as the unknown command \cdotx. A digit
// ends a LaTeX control word, so "\cdot5" needs none, and "\\" is already a complete command.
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
    for (const Case& c : cases) {
        EXPECT_EQ(join(c.notation, c.left, c.right), c.joined) << c.left << "|" << c.right;
        // Appending in place must give the same text as joining into a new one, so both run on the
        // same row.
        CString inPlace(c.left);
        appendMathText(c.notation, inPlace, CString(c.right));
        EXPECT_STREQ(inPlace.data(), c.joined) << c.left << "|" << c.right;
    }
    // The seam is judged against the text built so far, not just the last piece: "s" and "i" give
    // "si", then "n" would complete "sin" and gets a space, while "2" after "n" needs none.
    EXPECT_STREQ(joinMathText4(1, "s", "i", "n", "2").data(), "si n2");
    EXPECT_STREQ(joinMathText6(0, "\\sin", "x", "+", "\\pi", "y", "1").data(), "\\sin x+\\pi y1");
}

// Only the bytes at the seam decide, however long the pieces: a symbol name across the seam
// after a long text, a control word ending a long text, none after a non-ASCII letter.
TEST(MathText, JoinSeamsOfLongTexts)
{
    const std::string body(5000, '+');
    struct Case
    {
        int notation;
        std::string left;
        const char* right;
        // True when exactly one space is expected at the seam.
        bool space;
    } cases[] = {
        { 1, body + "s", "in", true },
        { 1, body + "alph", "a", true },
        { 1, body + "x", "y", false },
        { 1, body + "9", "1", true },
        { 1, body + "\xc3\xa9", "ta", false },
        { 0, body + "\\cdot", "x", true },
        { 0, body + "\\\\", "x", false },
        { 0, "\\" + body + "x", "y", false },
    };
    for (const Case& c : cases) {
        const std::string want = c.left + (c.space ? " " : "") + c.right;
        // Only the right piece goes into the message, since the left one runs to about 5000
        // characters.
        EXPECT_EQ(std::string(joinMathText(c.notation, CString(c.left.c_str()), CString(c.right)).data()), want)
            << c.right;
        CString inPlace(c.left.c_str());
        appendMathText(c.notation, inPlace, CString(c.right));
        EXPECT_EQ(std::string(inPlace.data()), want) << c.right;
    }
}

// Here a unit is a text that AsciiMath reads as one item, such as a signed number, a bracketed
// group or a function with its argument. "2x" is two items, and "x^2^3" fails even with both flags
// set because it has a second superscript.
TEST(MathText, AtomicAsciiMath)
{
    struct Case
    {
        const char* text;
        // The two flags say whether a subscript or a superscript may belong to the unit: "x^2"
        // passes with sup set and fails without it, and "x_1" depends on sub in the same way.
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

// A LaTeX argument without braces takes a single token, so "12" is no unit: as an exponent it
// would raise only the 1. A command counts together with its arguments, braced or not, as in
// "\frac\pi2". A stray closing brace or an unrecognised command makes the answer false.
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

    // Braces are added only when the text is not yet one unit, so "{ab}" does not gain a second
    // pair, while "\pi r" is two tokens and needs them.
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
    // With the sign allowed, a bare "-" passes too, so a true result does not promise that there
    // are digits.
    for (const char* yes : { "-3", "-.5", "-" })
        EXPECT_TRUE(isDecimalNumberText(yes, true)) << yes;
    // "-3" is refused here only because the flag is false. A point needs a digit after it, though
    // not before it: ".5" passes and "5." does not.
    for (const char* no : { "", "5.", "1.2.3", "-3", "1a" })
        EXPECT_FALSE(isDecimalNumberText(no, false)) << no;

    EXPECT_TRUE(isAsciiMathFunctionCall("sinh 2.5"));
    EXPECT_TRUE(isAsciiMathFunctionCall("abs(x+1)"));
    // The function takes just the next item, so "sin xy" is sin x times y and not a single call.
    EXPECT_FALSE(isAsciiMathFunctionCall("sin xy"));
    EXPECT_FALSE(isAsciiMathFunctionCall("x"));

    // The result is a zero-based index: in "(a^b)^c" the caret at 2 is inside the brackets and the
    // one at 5 is outside. An unmatched ")" hides the carets after it, so "a)^b" gives -1.
    EXPECT_EQ(findOutsideParentheses("(a^b)^c", '^'), 5);
    EXPECT_EQ(findOutsideParentheses("(a^b)", '^'), -1);
    EXPECT_EQ(findOutsideParentheses("a)^b", '^'), -1);
}

TEST(MathText, WordsSymbolsAndEscapes)
{
    // AsciiMath would read the letters "sin" as the function, so a space breaks the name; LaTeX
    // needs the backslash for that and leaves the word alone.
    EXPECT_STREQ(italicMathText(1, "sin").data(), "si n");
    EXPECT_STREQ(italicMathText(0, "sin").data(), "sin");
    EXPECT_STREQ(italicMathText(0, "a b<").data(), "\\textit{a b}\\lt");
    EXPECT_STREQ(italicMathText(0, "a{b").data(), "\\textit{a}\\{\\textit{b}");
    EXPECT_STREQ(italicMathText(1, "a b").data(), "text(a b)");
    EXPECT_STREQ(italicMathText(1, "1").data(), "text(1)");

    EXPECT_STREQ(relationSymbolText(1, 40).data(), "lt");
    EXPECT_STREQ(relationSymbolText(0, 60).data(), "\\le");
    EXPECT_STREQ(relationSymbolText(0, 100).data(), "\\ne");
    EXPECT_STREQ(relationSymbolText(1, 70).data(), ">=");
    // EXPECT_STREQ tells a null pointer from an empty string, so a code without a symbol must
    // still give a non-null text.
    EXPECT_STREQ(relationSymbolText(1, 41).data(), "");

    EXPECT_STREQ(latexExponentText(9).data(), "9");
    // Without braces, ^10 would raise only the 1.
    EXPECT_STREQ(latexExponentText(10).data(), "{10}");
    EXPECT_STREQ(escapeMathHtml(" < ").data(), " &lt; ");
    // HTML collapses a run of blanks into one, so the middle blank becomes a non-breaking space
    // and all three stay visible.
    EXPECT_STREQ(escapeMathHtml("   ").data(), " &nbsp; ");
    // Each backslash and backtick sits in an element of its own, which keeps "\" and "(" from
    // meeting in one run as a formula opener.
    EXPECT_STREQ(escapeMathHtml("\\(`x`\\)").data(), "<span>\\</span>(<span>`</span>x<span>`</span><span>\\</span>)");
    EXPECT_STREQ(wrapMathText(0, "ab").data(), "\\text{ab}");
    EXPECT_STREQ(wrapMathText(1, "ab").data(), "text(ab)");
    // A lone character goes without braces. The letter needs a space to end the control word, the
    // digit does not.
    EXPECT_STREQ(wrapMathText(0, "x").data(), "\\text x");
    EXPECT_STREQ(wrapMathText(0, "5").data(), "\\text5");
}

namespace {

// The runs of text a page scanner looks for formula delimiters in: MathJax 3 reads an HTML
// comment as nothing and joins the text around it; every element starts a new run, both in
// MathJax and in KaTeX's auto-render.
std::vector<std::string> scannedRuns(const std::string& html)
{
    // Starts with one empty run so that back() is valid before any element is met.
    std::vector<std::string> runs(1);
    size_t i = 0;
    while (i < html.size()) {
        // This test must come before the one for "<", which would otherwise take a comment for an
        // element and split the run. An unclosed comment or tag swallows the rest of the text.
        if (html.compare(i, 4, "<!--") == 0) {
            const size_t end = html.find("-->", i + 4);
            i = end == std::string::npos ? html.size() : end + 3;
        } else if (html[i] == '<') {
            const size_t end = html.find('>', i);
            i = end == std::string::npos ? html.size() : end + 1;
            runs.emplace_back();
        } else if (html.compare(i, 6, "&nbsp;") == 0) {
            // This is the only entity decoded here, so the typed samples must avoid "<", ">" and
            // "&" for the shown text to match them.
            runs.back() += ' ';
            i += 6;
        } else {
            runs.back() += html[i++];
        }
    }
    return runs;
}

} // namespace

TEST(MathText, TypedTextNeverOpensAFormula)
{
    const char* const typed[] = { "\\(x\\)", "\\[x\\]", "$$y$$", "$z$", "a \\begin{equation}x\\end{equation}",
        "\\ref{a} \\eqref{b}", "cost \\$5", "back\\\\slash", "`x`", "a ` b `c` d" };
    const char* const delimiters[]
        = { "\\(", "\\)", "\\[", "\\]", "$$", "$", "\\begin", "\\end", "\\ref", "\\eqref", "`" };
    for (const char* text : typed) {
        const std::string html = escapeMathHtml(text).data();
        for (const std::string& run : scannedRuns(html)) {
            for (const char* delimiter : delimiters) {
                // A lone backslash, dollar sign or backtick in a run of its own opens nothing.
                if (run == "\\" || run == "$" || run == "`")
                    continue;
                // The search is for a substring, so a sign that shares its run with other
                // characters, such as "$5", fails even though the sign alone is let through.
                EXPECT_EQ(run.find(delimiter), std::string::npos) << text << " -> " << html;
            }
        }
        // What the page shows is the typed text.
        std::string shown;
        for (const std::string& run : scannedRuns(html))
            shown += run;
        EXPECT_EQ(shown, text) << html;
    }
}

// An empty result means the words are not taken as math. A number with a unit or a bare operation
// qualifies, but "3 × 4 = 12 cm" mixes the two and stays words. LaTeX writes the comma of "1,250"
// as "{,}" to avoid the gap it puts after punctuation, while the AsciiMath form declines that
// text.
TEST(MathText, WordsThatAreANumberWithAUnitOrAnOperationAreMath)
{
    const struct
    {
        const char* words;
        const char* latex;
        const char* ascii;
    } cases[] = {
        { "24 cm\xc2\xb2", "24\\text{ cm}^2", "24text( cm)^2" },
        { "17.5 in\xc2\xb3", "17.5\\text{ in}^3", "17.5text( in)^3" },
        { "1,250 km", "1{,}250\\text{ km}", "" },
        { "3 \xc3\x97 4 = 12", "3\\times4=12", "3xx4=12" },
        { "12 \xc3\xb7 0.5", "12\\div0.5", "12-:0.5" },
        // Anything else stays words.
        { "What is 3 \xc3\x97 4?", "", "" },
        { "3 \xc3\x97 4 = 12 cm", "", "" },
        { "36.828", "36.828", "36.828" },
        { "5%", "", "" },
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(wordsAsMathText(0, c.words).data(), c.latex) << c.words;
        EXPECT_STREQ(wordsAsMathText(1, c.words).data(), c.ascii) << c.words;
    }
}

TEST(MathText, WordsInsideFormulasKeepMarkupCharacters)
{
    // LaTeX text mode reads _ ^ % # & ~ { } $ and \ as markup; they are written in math mode
    // between text runs, where KaTeX and MathJax both draw the character. AsciiMath text ends at
    // ")", and a backslash or dollar sign stays out of reach of the page's LaTeX scanner.
    const struct
    {
        const char* text;
        const char* latex;
        const char* ascii;
    } cases[] = {
        { "__", "\\_\\_", "text(__)" },
        { "x_y", "\\text{x}\\_\\text{y}", "text(x_y)" },
        { "2^3", "\\text{2}\\hat{}\\text{3}", "text(2^3)" },
        { "50% off", "\\text{50}\\%\\text{ off}", "text(50% off)" },
        { "a & b", "\\text{a }\\&\\text{ b}", "text(a &amp; b)" },
        { "#1 {set}", "\\#\\text{1 }\\{\\text{set}\\}", "text(#1 {set})" },
        { "f(x) \\(y\\)", "\\text{f(x) }\\backslash \\text{(y}\\backslash \\text{)}",
            "text(f(x)\")\"text( )\"\\\"text((y)\"\\\"\")\"" },
        { "$$", "\\$\\$", "\"$\"\"$\"" },
        // Signs a strict renderer has no text glyph for, and those a page reads as markup,
        // are math between the runs; a blank keeps its braces, and each of a run of blanks
        // stays as a math space.
        { "a < b", "\\text{a }\\lt\\text{ b}", "text(a &lt; b)" },
        { "12 cm\xc2\xb2", "\\text{12 cm}^2", "text(12 cm\xc2\xb2)" },
        { "3 \xc3\x97 4 \xc3\xb7 2 \xe2\x8b\x85 1", "\\text{3 }\\times\\text{ 4 }\\div\\text{ 2 }\\cdot\\text{ 1}",
            "text(3 \xc3\x97 4 \xc3\xb7 2 \xe2\x8b\x85 1)" },
        { " ", "\\text{ }", "text( )" },
        { "a  b", "\\text{a}\\ \\ \\text{b}", "text(a &nbsp;b)" },
        // Text mode would join dashes and quotes; each shows as typed.
        { "x--y", "\\text{x-}\\text{-y}", "text(x--y)" },
        { "a---b", "\\text{a-}\\text{-}\\text{-b}", "text(a---b)" },
        { "''q``", "\\text{'}\\text{'q'}\\text{'}", "text(''q'')" },
        { "--", "\\text{-}\\text{-}", "text(--)" },
        { "a-b 'c'", "\\text{a-b 'c'}", "text(a-b 'c')" },
    };
    for (const auto& c : cases) {
        // The text run closes before a special sign and reopens after it, so "x_y" gives
        // "\text{x}\_\text{y}". The blank after "\backslash" ends that control word.
        EXPECT_STREQ(wrapMathText(0, c.text).data(), c.latex) << c.text;
        // A closing bracket is written as a quoted string between text( ) runs, since it would end
        // the run early. Backticks become apostrophes, because a backtick delimits AsciiMath on
        // the page.
        EXPECT_STREQ(wrapMathText(1, c.text).data(), c.ascii) << c.text;
    }
    // Italic text splits around special signs in the same way, with \textit for the runs.
    EXPECT_STREQ(italicMathText(0, "a_b").data(), "\\textit{a}\\_\\textit{b}");
}
