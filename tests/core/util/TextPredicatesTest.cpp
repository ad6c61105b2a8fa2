/*
 * Checks text helpers against inputs with known results: character classes, enclosing brackets,
 * expression syntax, searches, changes in place, list splitting, hashing and debug texts. The
 * tests share no state with one another. Where a helper changes the buffer or list it is given,
 * the calls of a test build on one another, so their order matters.
 */
#include "core/util/TextPredicates.h"
#include "core/model/CStringArray.h"

#include <QtCore/QRect>
#include <cstring>
#include <gtest/gtest.h>

TEST(TextPredicates, CharacterClassesAndRepeats)
{
    EXPECT_TRUE(isAsciiLetter('q'));
    EXPECT_FALSE(isAsciiLetter('\xE9'));
    EXPECT_TRUE(isAsciiDigit('0'));
    EXPECT_FALSE(isAsciiDigit('a'));
    EXPECT_TRUE(CString("").IsAllLetters());
    EXPECT_TRUE(CString("abXY").IsAllLetters());
    EXPECT_FALSE(CString("ab1").IsAllLetters());
    EXPECT_TRUE(hasRepeatedCharacter("ABCA"));
    EXPECT_FALSE(hasRepeatedCharacter("ABC"));
    EXPECT_FALSE(hasRepeatedCharacter(""));
    EXPECT_TRUE(hasRepeatedCharacter("\xE9x\xE9"));
}

TEST(TextPredicates, EnclosureTests)
{
    // The two predicates part on one row: "(a" is never closed, so it is not wholly parenthesized,
    // yet it counts as enclosed. "(a)(b)" fails both, since its first parenthesis closes before
    // the end.
    struct Case
    {
        const char* text;
        bool wholly;
        bool enclosed;
    } cases[] = {
        { "(a)", true, true },
        { "((a)(b))", true, true },
        { "(a)(b)", false, false },
        { "(a", false, true },
        { "(a)+(b)", false, false },
        { "a", false, false },
        { "", false, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isWhollyParenthesized(c.text), c.wholly) << c.text;
        EXPECT_EQ(isEnclosedInParentheses(c.text), c.enclosed) << c.text;
    }
    EXPECT_TRUE(isWhollyBracketed("[[1],[2]]"));
    EXPECT_FALSE(isWhollyBracketed("[1],[2]"));
    EXPECT_TRUE(isWhollyBraced("{x}"));
    EXPECT_FALSE(isWhollyBraced("(x)"));
    EXPECT_FALSE(isWhollyParenthesized(nullptr));
}

TEST(TextPredicates, ExpressionText)
{
    const std::pair<const char*, bool> cases[] = {
        { "", true },
        { "x^2 - 3*y", true },
        { "f(x, [1,2]) <= \"a_b\"/2.5", true },
        { "2x+(3", false },
        { ")(", false },
        { "[a)", false },
        { "a{b}", false },
        { "a|b", false },
        { "a!b", false },
        { "a;b", false },
        { "caf\xC3\xA9", false },
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(isValidExpressionText(text), valid) << text;
}

TEST(TextPredicates, CaseInsensitiveSearches)
{
    EXPECT_TRUE(startsWith("Apple", "ap", false));
    EXPECT_FALSE(startsWith("Apple", "ap", true));
    EXPECT_FALSE(startsWith("Ap", "Apple", false));
    // The last argument asks for matching case. In "abcABC" the capital B stands at 4; without
    // case the b at 1 comes first, and a search from 2 on passes it and gives 4.
    EXPECT_EQ(findText("abcABC", "B", 0, true), 4);
    EXPECT_EQ(findText("abcABC", "B", 0, false), 1);
    EXPECT_EQ(findText("abcABC", "B", 2, false), 4);
    EXPECT_EQ(findText("abc", "z", 0, false), -1);
}

TEST(TextPredicates, TextChanges)
{
    CString words("well-known place");
    words.CapitalizeWords();
    EXPECT_STREQ(words.data(), "Well-Known Place");

    const std::pair<const char*, const char*> lists[]
        = { { "a, b", "a and b" }, { "a, b, c", "a, b, and c" }, { "a", "a" }, { ",a", ",a" } };
    for (const auto& [in, out] : lists) {
        CString list(in);
        addFinalConjunction(list, "and");
        EXPECT_STREQ(list.data(), out) << in;
    }

    char buffer[16] = "abc";
    // Index 3 is the end of "abc", and 10 and -1 lie outside the text: a deletion there changes
    // nothing. An insertion at the length, 2 in "ac", appends, while one past the length or at -1
    // is ignored.
    deleteCharAt(buffer, 3);
    EXPECT_STREQ(buffer, "abc");
    deleteCharAt(buffer, 10);
    deleteCharAt(buffer, -1);
    EXPECT_STREQ(buffer, "abc");
    deleteCharAt(buffer, 1);
    EXPECT_STREQ(buffer, "ac");
    insertCharAt(buffer, 'X', 2);
    EXPECT_STREQ(buffer, "acX");
    insertCharAt(buffer, 'Y', 0);
    EXPECT_STREQ(buffer, "YacX");
    insertCharAt(buffer, 'Z', -1);
    insertCharAt(buffer, 'Z', 9);
    EXPECT_STREQ(buffer, "YacX");
}

TEST(TextPredicates, SplitTopLevelList)
{
    CStringArray items;
    // The old text shows that a split without an error empties the message.
    CString error("old");
    // The name, the outer parentheses and the blanks around the call are dropped. Commas inside
    // brackets, parentheses or quotes do not split, and the blank after a splitting comma stays
    // with its item.
    splitTopLevelList("  f(1, [2,3], (4,5), \"a,b\")  ", items, error);
    EXPECT_TRUE(error.IsEmpty());
    ASSERT_EQ(items.GetSize(), 4);
    EXPECT_STREQ(items[0].data(), "1");
    EXPECT_STREQ(items[1].data(), " [2,3]");
    EXPECT_STREQ(items[2].data(), " (4,5)");
    EXPECT_STREQ(items[3].data(), " \"a,b\"");

    // Text without a parenthesis is no error: it gives an empty list, and the four items of the
    // call before are gone.
    splitTopLevelList("g", items, error);
    EXPECT_EQ(items.GetSize(), 0);
    EXPECT_TRUE(error.IsEmpty());

    for (const char* bad : { "f(a,,b)", "f()", "f(a,)", "(" }) {
        splitTopLevelList(bad, items, error);
        EXPECT_EQ(items.GetSize(), 0) << bad;
        EXPECT_STREQ(error.data(), "Two commas with nothing between them") << bad;
    }
}

TEST(TextPredicates, HashAndNames)
{
    // The values fit rounds of h = 3h + a + b over pairs of characters: "ab" gives 97 + 98 = 195,
    // and "abc" gives 3 * 195 + 99 = 684.
    EXPECT_EQ(simpleStringHash("ab"), 195u);
    EXPECT_EQ(simpleStringHash("abc"), 684u);
    EXPECT_EQ(simpleStringHash(""), 0u);
    // Bytes above 0x7F count as negative; the sum wraps in 32 bits.
    EXPECT_EQ(simpleStringHash("\xFF"), 0xFFFFFFFFu);
    // Twenty rounds of 3h pass 2^32: the result must wrap, not trap.
    CString ones;
    for (int i = 0; i < 40; ++i)
        ones += '\x01';
    // Forty ones are twenty pairs, each h = 3h + 2, which makes 3^20 - 1.
    EXPECT_EQ(simpleStringHash(ones), 3486784400u);

    EXPECT_STREQ(trigFunctionName(0).data(), "sin");
    EXPECT_STREQ(trigFunctionName(5).data(), "cot");
    EXPECT_STREQ(trigFunctionName(6).data(), "Error 5722");
    EXPECT_STREQ(trigFunctionName(-1).data(), "Error 5722");

    // The top is printed before the left: x is 10 and y is 20 here.
    EXPECT_STREQ(rectDebugText(QRect(10, 20, 300, 200)).data(), "(20, 10) and 300 x 200");
    // Each set bit adds its name, with a bar between two names; no bits give an empty text.
    EXPECT_STREQ(styleStrategyText(0x41).data(), "PreferDefault| PreferQuality");
    EXPECT_STREQ(styleStrategyText(0x8080).data(), "PreferAntialias| NoFontMerging");
    EXPECT_STREQ(styleStrategyText(0).data(), "");
    EXPECT_TRUE(operatingSystemDescription().EndsWith(")"));
}
