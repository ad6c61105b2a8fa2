/*
 * Checks number formatting, word forms, UTF-8 sequence lengths, e-mail extraction, bracket and
 * comma scanning, function call syntax, divisor lists and CSS colours. The tests compare a
 * helper's result with a fixed text or index. Several scanners take the position an earlier call
 * returned, and the tests chain them in that way. The locale is the one process-wide setting
 * changed here, and its test puts it back.
 */
#include "core/util/TextUtils.h"
#include "core/model/CStringArray.h"

#include <clocale>
#include <gtest/gtest.h>

TEST(TextUtils, ThousandsSeparators)
{
    // The sign is no digit of a group, so "-999" gets no comma. Leading zeros go, but one stays
    // before a decimal point: "00.5" becomes "0.5".
    const std::pair<const char*, const char*> cases[] = {
        { "0", "0" },
        { "123", "123" },
        { "-999", "-999" },
        { "1000", "1,000" },
        { "-123456", "-123,456" },
        { "1234567.891", "1,234,567.891" },
        { "007", "7" },
        { "00.5", "0.5" },
        { "", "" },
    };
    for (const auto& [in, out] : cases)
        EXPECT_STREQ(addThousandsSeparators(in).data(), out) << in;
}

TEST(TextUtils, FormatNumberGroupedIgnoresTheLocale)
{
    const std::pair<double, const char*> cases[] = {
        { 1234.5, "1,234.5" },
        { 1e6, "1,000,000" },
        { 0.25, "0.25" },
        { -1234567.125, "-1,234,567.125" },
        { 0, "0" },
        { 1e15, "1,000,000,000,000,000" },
    };
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The text setlocale returns may be overwritten by the next call, so the name is copied before
    // the locale changes and is set back from the copy.
    const std::string saved = previous ? previous : "C";
    // A comma-decimal locale, when the machine has one, must not change the text.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    for (const auto& [x, text] : cases)
        EXPECT_STREQ(formatNumberGrouped(x).data(), text) << x;
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// Answers never show "1e+06": every magnitude comes out as a plain decimal.
TEST(TextUtils, PlainDecimalTextNeverUsesAnExponent)
{
    // The digits are significant ones: 1.23456789 with 6 gives "1.23457". They do not shorten a
    // whole number, as 1234567 shows, and a small value gets as many decimals as it needs. Zeros
    // at the end go, and negative zero loses its sign.
    struct Case
    {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        { 1e6, 6, "1000000" },
        { 1234567, 6, "1234567" },
        { 999999.7, 6, "1000000" },
        { 1.23456789, 6, "1.23457" },
        { 0.000012, 6, "0.000012" },
        { -1e-7, 6, "-0.0000001" },
        { -0.5, 6, "-0.5" },
        { 2.50, 12, "2.5" },
        { 0, 6, "0" },
        { -0.0, 6, "0" },
        { 1e-20, 3, "0.00000000000000000001" },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(plainDecimalText(c.value, c.digits).data(), c.text) << c.value;
    const CString huge = plainDecimalText(1e300, 12);
    // 1e300 has 301 digits before the decimal point, so this length also rules out a point and
    // decimals.
    EXPECT_EQ(huge.GetLength(), 301);
    EXPECT_EQ(huge.Find('e'), -1);
}

TEST(TextUtils, WordHelpers)
{
    // A final small s takes the apostrophe alone; a capital S or an empty text takes "'s".
    EXPECT_STREQ(makePossessive("class").data(), "class'");
    EXPECT_STREQ(makePossessive("Bess").data(), "Bess'");
    EXPECT_STREQ(makePossessive("BOSS").data(), "BOSS's");
    EXPECT_STREQ(makePossessive("").data(), "'s");
    EXPECT_TRUE(hasPrefix("Graph", "GR", false));
    EXPECT_FALSE(hasPrefix("Graph", "GR", true));
    EXPECT_TRUE(hasPrefix("Graph", "Gr", true));
    EXPECT_FALSE(hasPrefix("Gr", "Graph", false));
    EXPECT_STREQ(capitalizeFirst("apple pie").data(), "Apple pie");
    EXPECT_STREQ(capitalizeFirst("").data(), "");
    EXPECT_STREQ(formatString("%d-%s", 5, "x").data(), "5-x");
}

TEST(TextUtils, Utf8SequenceLength)
{
    const unsigned char text[] = { 'a', 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80, 0x80, 0xC3, 'x', 0xFF };
    // 0 means a plain ASCII byte or a position at the end, -1 a broken or cut sequence, and 2 to 4
    // the length of a whole one. The last argument is the end: the three bytes from 3 on need an
    // end of 6, so 5 gives -1.
    EXPECT_EQ(utf8SequenceLength(text, 0, 14), 0);
    EXPECT_EQ(utf8SequenceLength(text, 1, 14), 2);
    EXPECT_EQ(utf8SequenceLength(text, 3, 14), 3);
    EXPECT_EQ(utf8SequenceLength(text, 6, 14), 4);
    EXPECT_EQ(utf8SequenceLength(text, 10, 14), -1); // a lone continuation byte
    EXPECT_EQ(utf8SequenceLength(text, 11, 14), -1); // lead byte followed by ASCII
    EXPECT_EQ(utf8SequenceLength(text, 13, 14), -1); // 0xFF
    EXPECT_EQ(utf8SequenceLength(text, 3, 5), -1); // the sequence would run past end
    EXPECT_EQ(utf8SequenceLength(text, 1, 2), -1);
    EXPECT_EQ(utf8SequenceLength(text, 5, 5), 0);
}

TEST(TextUtils, EmailAddresses)
{
    CStringArray list;
    // The list is emptied by the call, so this entry must not survive.
    list.Add("stale");
    extractEmailAddresses("write ..a..b@x.org or to ann.lee@mail.example.com.", list);
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_STREQ(list[0].data(), "ann.lee@mail.example.com");

    extractEmailAddresses("bob@ab x@y.co @ lone@ @nobody .x@q.io", list);
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_STREQ(list[0].data(), "x@y.co");
    EXPECT_STREQ(list[1].data(), "x@q.io");

    extractEmailAddresses("only@a", list);
    EXPECT_EQ(list.GetSize(), 0);
}

TEST(TextUtils, BracketScanning)
{
    // Gives the index of the closing bracket, or 0 for none. No closing bracket that matches an
    // earlier one can stand at 0, so the two cannot be confused.
    EXPECT_EQ(findMatchingBracket("f(a(b)c)", 1), 7);
    EXPECT_EQ(findMatchingBracket("f(a(b)c)", 0), 0);
    EXPECT_EQ(findMatchingBracket("[x{y}]", 2), 4);
    EXPECT_EQ(findMatchingBracket("(a", 0), 0);
    EXPECT_EQ(findMatchingBracket("(a)", 7), 0);
    EXPECT_EQ(findMatchingBracket("(a)", -1), 0);
    EXPECT_EQ(findMatchingBracket(nullptr, 0), 0);

    int start = -1, end = -1;
    // The keyword is found whatever its case, and start and end become the indexes of the brackets
    // of the group after it: "[k=1]" runs from 12 to 16.
    ASSERT_TRUE(findBracketGroup("sum[k] FROM [k=1] to [n]", "from", start, end, 0));
    EXPECT_EQ(start, 12);
    EXPECT_EQ(end, 16);
    // A keyword inside a bracket group does not count.
    ASSERT_TRUE(findBracketGroup("f[to [1]] to [2,[3]]", "to", start, end, 0));
    EXPECT_EQ(start, 13);
    EXPECT_EQ(end, 19);
    EXPECT_FALSE(findBracketGroup("x to [1", "to", start, end, 0));
    EXPECT_FALSE(findBracketGroup("x to y", "to", start, end, 0));
    EXPECT_FALSE(findBracketGroup("ab", "to", start, end, 0));
    // A negative start reads from the beginning instead of before the text.
    ASSERT_TRUE(findBracketGroup("x to [1]", "to", start, end, -5));
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 7);

    ASSERT_TRUE(findAnyBracketGroup("int[x][0][1]", start, end, 0));
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 5);
    // A search from 3, where "[x]" opens, gives the next group at 6, so a group's own start can be
    // passed to move on.
    ASSERT_TRUE(findAnyBracketGroup("int[x][0][1]", start, end, 3));
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 8);
}

TEST(TextUtils, TopLevelCommasAndWordBreaks)
{
    const CString text("f(a,b),[c,d],\"e,f\",g");
    ASSERT_EQ(text.GetLength(), 20);
    // The search begins one past the index given: -1 reads from the first character, and each
    // comma found is passed on to find the next.
    EXPECT_EQ(text.NextTopLevelComma(-1), 6);
    EXPECT_EQ(text.NextTopLevelComma(6), 12);
    EXPECT_EQ(text.NextTopLevelComma(12), 18);
    EXPECT_EQ(text.NextTopLevelComma(18), -1);
    EXPECT_EQ(CString("").NextTopLevelComma(-1), -1);

    const CString words("ab cd\nef");
    EXPECT_EQ(words.NextWordBreak(0), 2);
    EXPECT_EQ(words.NextWordBreak(3), 5);
    // The end of the text counts as a break, so the last word gives the length, 8.
    EXPECT_EQ(words.NextWordBreak(6), 8);
}

TEST(TextUtils, ValidateFunctionCall)
{
    // Exactly one of the two texts is filled: the name of a valid call or the message of a refused
    // one. "f(x)(y)" ends with a parenthesis, but its first one closes earlier.
    struct Case
    {
        const char* call;
        const char* name;
        const char* message;
    } cases[] = {
        { "  f(x)  ", "f", "" },
        { "g_2(a,(b))", "g_2", "" },
        { "f", "", "No open paren" },
        { "(x)", "", "No function name" },
        { "f(x", "", "Function call must end with ')'" },
        { "f(x)(y)", "", "Last character does not close function call" },
        { "2f(x)", "", "First character in function name must be a letter" },
        { "f-g(x)", "", "Function name 'f-g' cannot contain the character '-'" },
    };
    for (const Case& c : cases) {
        CString message;
        EXPECT_STREQ(validateFunctionCall(c.call, message).data(), c.name) << c.call;
        EXPECT_STREQ(message.data(), c.message) << c.call;
    }
}

TEST(TextUtils, DivisorsAndColours)
{
    EXPECT_STREQ(divisorsText(12).data(), "1, 2, 3, 4, 6, 12");
    EXPECT_STREQ(divisorsText(-9).data(), "1, 3, 9");
    EXPECT_STREQ(divisorsText(7).data(), "1, 7");
    EXPECT_STREQ(divisorsText(1).data(), "1");
    // The magnitude of INT_MIN does not fit an int, and the last divisor must still come out
    // positive. The twelve characters are the separator and ten digits.
    EXPECT_STREQ(divisorsText(INT_MIN).Right(12).data(), ", 2147483648");

    EXPECT_STREQ(colorToCssText(0).data(), "#000");
    // Red is in the lowest byte and blue in the highest, so 0x05AB12 becomes "#12AB05". Three
    // digits are used where each pair repeats its digit.
    EXPECT_STREQ(colorToCssText(0x0000FF).data(), "red");
    EXPECT_STREQ(colorToCssText(0xFF0000).data(), "#00F");
    EXPECT_STREQ(colorToCssText(0xFFFFFF).data(), "#FFF");
    EXPECT_STREQ(colorToCssText(0x05AB12).data(), "#12AB05");
}
