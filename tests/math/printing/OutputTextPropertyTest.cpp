// Generated expressions of every node kind, under every print style and every notation of
// greatest integers and combinatorics, written as LaTeX and AsciiMath: the LaTeX keeps to the commands a web renderer
// knows, words inside formulas show as typed, and an expression writes text exactly when its
// picture is more than an illegal-expression message.
#include "core/model/CString.h"
#include "core/util/MGlobalObject.h"
#include "math/tree/MExpression.h"
#include "tests/core/RecordingPaintSink.h"
#include "tests/math/ExpressionSource.h"
#include "tests/math/KatexCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace output_text_property_test {

namespace {

struct PreferenceGuard
{
    int great = theGlobalObject.preferences.GreatIntStyle.load();
    int combinatorics = theGlobalObject.preferences.CombinatoricsStyle.load();
    ~PreferenceGuard()
    {
        theGlobalObject.preferences.GreatIntStyle = great;
        theGlobalObject.preferences.CombinatoricsStyle = combinatorics;
    }
};

} // namespace

TEST(OutputTextProperty, GeneratedExpressionsWriteKnownCommandsAndWhatTheyDraw)
{
    PreferenceGuard guard;
    zvtest::ExpressionSource source(20260521);
    static const int kStyles[]
        = { 0, MExpression::QuotientInline, MExpression::QuotientStackedLeaves, MExpression::ProductCross,
              MExpression::ProductNoSign, MExpression::NegativeInParentheses, MExpression::ImaginaryInParentheses };
    std::vector<std::string> failures;
    int written = 0;
    for (int n = 0; n < 2000 && failures.size() < 25; ++n) {
        const std::string input = source.anyKind();
        MExpression e(input.c_str());
        const int style = kStyles[source.pick(int(std::size(kStyles)))];
        if (style)
            e.setTreePrintStyle(style);
        // Each expression under one of the notations of greatest integers and combinatorics.
        theGlobalObject.preferences.GreatIntStyle = 1 + source.pick(3);
        theGlobalObject.preferences.CombinatoricsStyle = source.pick(2);
        const std::string where = input + " (style " + std::to_string(style) + ", preferences "
            + std::to_string(theGlobalObject.preferences.GreatIntStyle.load()) + ", "
            + std::to_string(theGlobalObject.preferences.CombinatoricsStyle.load()) + ")";
        const bool illegalPicture = drawnText(e).contains(QStringLiteral("Illegal Expression"));
        for (const int notation : { 0, 1 }) {
            const std::string text = e.text(notation).data() ? e.text(notation).data() : "";
            const std::string writtenAs = where + " notation " + std::to_string(notation) + ": " + text;
            if (illegalPicture && e.canWriteText(notation))
                failures.push_back("claims a text for an illegal picture: " + writtenAs);
            if (e.canWriteText(notation)) {
                ++written;
                if (text.empty() || text.find("Illegal Expression") != std::string::npos)
                    failures.push_back("claims a text it does not write: " + writtenAs);
            }
            if (notation != 0)
                continue;
            for (const std::string& unknown : zvtest::unknownLatexCommands(text))
                failures.push_back("unknown command " + unknown + ": " + writtenAs);
            for (const std::string& words : zvtest::latexTextWords(text)) {
                for (const char* ligature : { "--", "''", "``" }) {
                    if (words.find(ligature) != std::string::npos)
                        failures.push_back("text mode joins " + std::string(ligature) + ": " + writtenAs);
                }
            }
        }
    }
    // Most generated expressions have a text form; the checks above ran on them.
    EXPECT_GT(written, 1500) << written;
    for (const std::string& failure : failures)
        ADD_FAILURE() << failure;
}

// A derivative without its variable draws as an illegal expression; its texts say the same
// instead of vanishing from the formula around it.
TEST(OutputTextProperty, IncompleteDerivativesWriteWhatTheyDraw)
{
    const struct
    {
        const char* input;
        const char* latex;
        const char* ascii;
    } cases[] = {
        { "leibniz(1,f)", "\\text{Illegal Expression}", "text(Illegal Expression)" },
        { "x+leibniz(1,f)", "x+\\text{Illegal Expression}", "x+text(Illegal Expression)" },
    };
    for (const auto& c : cases) {
        MExpression e(c.input);
        SCOPED_TRACE(c.input);
        EXPECT_TRUE(drawnText(e).contains(QStringLiteral("Illegal Expression")));
        EXPECT_STREQ(e.text(0).data(), c.latex);
        EXPECT_STREQ(e.text(1).data(), c.ascii);
        EXPECT_FALSE(e.canWriteText(0));
        EXPECT_FALSE(e.canWriteText(1));
        EXPECT_TRUE(e.delimitedText(2).IsEmpty());
    }
    // With its variable it writes as before.
    const MExpression complete("leibniz(1,f,x)");
    EXPECT_TRUE(complete.canWriteText(0));
    EXPECT_STREQ(complete.text(0).data(), "\\frac{df}{dx}");
}

TEST(OutputTextProperty, ReadersOfTheFixture)
{
    // The fixture itself: unknown words and control symbols are found, known ones pass.
    EXPECT_TRUE(zvtest::unknownLatexCommands("\\frac{a}{b}\\;\\cdot\\\\x\\{\\}").empty());
    EXPECT_EQ(zvtest::unknownLatexCommands("\\overarc{AB}\\circledot O\\@"),
        (std::vector<std::string> { "\\overarc", "\\circledot", "\\@" }));
    EXPECT_EQ(zvtest::inlineLatexFormulas("a \\(x\\) b<span>\\</span>(\\(\\cong\\)"),
        (std::vector<std::string> { "x", "\\cong" }));
    EXPECT_EQ(
        zvtest::latexTextWords("\\text{x-}\\text{-y}\\textit{A}"), (std::vector<std::string> { "x-", "-y", "A" }));
}

} // namespace output_text_property_test
