/*
 * Checks how MTerm::parse turns typed text into a coefficient and a list of variables, and which
 * texts it refuses. The dump helper writes a term as its coefficient followed by its factors, with
 * #n for a keyword constant, _ for a subscript and ^ for a power. Parsing returns 1 or 0 and
 * leaves the term unnormalised, so tests can look at the raw reading and the normalised one
 * separately.
 */
#include "math/numbers/MTerm.h"
#include "tests/math/TermDump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using zvtest::dump;

TEST(MTermParser, ReadsSignNumberAndVariables)
{
    struct Case
    {
        const char* text;
        const char* raw; // as read, before normalising
        const char* normalized;
    };
    // Text without digits gets the coefficient 1, so "-" is -1. A keyword counts at the start of
    // the letters, as in "pix", but "xpi" is read letter by letter. Normalising then moves i into
    // the coefficient: "-ii" is -1 * i * i = 1. A digit after a letter becomes its subscript, as
    // in e_2.
    const Case cases[] = {
        { "-3xxy", "-3 x x y", "-3 x^2 y" },
        { "2.5", "2.5", "2.5" },
        { "3.", "3", "3" },
        { ".", "1", "1" },
        { "-", "-1", "-1" },
        { ".5a", "0.5 a", "0.5 a" },
        { "2PI", "2 #1", "2 #1" },
        { "2pi", "2 #1", "2 #1" },
        { "xpi", "1 x p i", "i x p" },
        { "pix", "1 #1 x", "1 #1 x" },
        { "thetas", "1 #2 s", "1 #2 s" },
        { "PIe2", "1 #1 e_2", "1 #1 e_2" },
        { "90DEGREES", "90 #27", "90 #27" },
        { "Box", "1 #31", "1 #31" },
        { "e", "1 e", "1 e" },
        { "E", "1 E", "1 E" },
        { "-ii", "-1 i i", "1" },
        { "0xy", "0 x y", "0" },
        { "1/2", nullptr, nullptr },
    };
    for (const Case& c : cases) {
        MTerm t;
        const int ok = MTerm::parse(t, c.text);
        // A null raw marks a text that must be refused, so there is no term to compare.
        if (!c.raw) {
            EXPECT_EQ(ok, 0) << c.text;
            continue;
        }
        ASSERT_EQ(ok, 1) << c.text;
        EXPECT_EQ(t.normalFormState(), MTerm::NotNormalized) << c.text;
        EXPECT_EQ(dump(t), c.raw) << c.text;
        EXPECT_EQ(dump(zvtest::normalized(t)), c.normalized) << c.text;
    }
}

// A run with a point, or whole digits past 64 bits, is the double nearest to its digits (2.35
// is the double written 2.35, not 2 + 3/10 + 5/100); whole digits that 64 bits hold are an
// exact integer.
TEST(MTermParser, DigitsReadAsTheNearestDouble)
{
    // 10^-401 lies below the smallest double, about 4.9e-324, and 10^400 above the largest, about
    // 1.8e308. They read as 0 and infinity; neither is a parse error.
    std::string manyZeros = "0." + std::string(400, '0') + "1";
    std::string huge = "1" + std::string(400, '0');
    const struct
    {
        std::string text;
        double value;
    } decimals[] = { { "2.35", 2.35 }, { ".1", 0.1 }, { "0.07", 0.07 }, { "0.3", 0.3 },
        { "2.3500000000000003", 2.3500000000000003 }, { "0.000123456789012345678", 1.23456789012345678e-4 },
        { "99999999999999999999", 1e20 }, { "18446744073709551616", 18446744073709551616.0 },
        { "123456789012345678901234567890.5", 1.2345678901234568e29 }, { huge, HUGE_VAL } };
    for (const auto& c : decimals) {
        MTerm t;
        ASSERT_EQ(MTerm::parse(t, c.text.c_str()), 1) << c.text;
        EXPECT_EQ(t.coefficient().kind, MNumber::Decimal) << c.text;
        // The comparison is exact, so a reader that adds up digit by digit and drifts by one bit
        // fails.
        EXPECT_EQ(t.coefficient().decimal, c.value) << c.text;
    }
    // Too small for a double: its nearest double, 0.
    MTerm tiny;
    ASSERT_EQ(MTerm::parse(tiny, manyZeros.c_str()), 1);
    EXPECT_TRUE(tiny.coefficient().isZero());
    // Leading zeros do not count towards the 64-bit limit, and a point with no digits after it
    // leaves the number an integer.
    const struct
    {
        const char* text;
        qint64 value;
    } integers[] = { { "-9223372036854775807x", -9223372036854775807LL }, { "2147483648", 2147483648LL },
        { "3.", 3 }, { "00000000000000000000000042", 42 } };
    for (const auto& c : integers) {
        MTerm t;
        ASSERT_EQ(MTerm::parse(t, c.text), 1) << c.text;
        EXPECT_EQ(t.coefficient().kind, MNumber::Integer) << c.text;
        EXPECT_EQ(t.coefficient().integer, c.value) << c.text;
    }
}

TEST(MTermParser, KeywordEndsTheTermAndNeedsNoLetterAfterIt)
{
    MTerm t;
    // Only the keyword and its subscript are read; the rest is the caller's.
    EXPECT_EQ(MTerm::parse(t, "2pi+x"), 1);
    // Here "+x" may remain unread, whereas "3x+1", which has no keyword, is refused.
    EXPECT_EQ(dump(t), "2 #1");
    // Inside a run of letters a keyword is just letters.
    MTerm u;
    EXPECT_EQ(MTerm::parse(u, "xtheta"), 1);
    EXPECT_EQ(dump(u), "1 x t h e t a");
}

TEST(MTermParser, QuotedTextSubscripts)
{
    struct Case
    {
        const char* text;
        const char* raw;
    };
    // The quotes are dropped and spaces between them kept. An empty pair still gives a subscript,
    // while a missing closing quote or a bare underscore refuses the text. Variables may follow
    // the closing quote.
    const Case cases[] = {
        { "P_\"max\"", "1 P_max" },
        { "2P_\"max\"Q", "2 P_max Q" },
        { "PI_\"a b\"", "1 #1_a b" },
        { "x_\"\"", "1 x_" },
        { "x_\"max", nullptr },
        { "x_\"", nullptr },
        { "x_", nullptr },
    };
    for (const Case& c : cases) {
        MTerm t;
        const int ok = MTerm::parse(t, c.text);
        if (!c.raw) {
            EXPECT_EQ(ok, 0) << c.text;
            continue;
        }
        ASSERT_EQ(ok, 1) << c.text;
        EXPECT_EQ(dump(t), c.raw) << c.text;
    }
}

TEST(MTermParser, RefusedTexts)
{
    for (const char* text : { "3x+1", "x^2", "x y", "3-x", "--x", "x.5", "#" }) {
        MTerm t;
        EXPECT_EQ(MTerm::parse(t, text), 0) << text;
        // The constructor turns a refused text into the normal term 0.
        const MTerm fromText(text);
        EXPECT_EQ(dump(fromText), "0") << text;
        EXPECT_EQ(fromText.normalFormState(), MTerm::Normalized) << text;
    }

    // Empty text is refused without touching the term, so its earlier coefficient and variable
    // must survive.
    MTerm untouched(MNumber(7), MVariableFactor('q', 2, nullptr));
    EXPECT_EQ(MTerm::parse(untouched, ""), 0);
    EXPECT_EQ(dump(untouched), "7 q^2");
}

TEST(MTermParser, AppendsToExistingVariables)
{
    // The parsed coefficient replaces the 5, but variables are added after q. A caller that wants
    // just the parsed text must pass a term without variables.
    MTerm t(MNumber(5), MVariableFactor('q', 1, nullptr));
    ASSERT_EQ(MTerm::parse(t, "3x"), 1);
    EXPECT_EQ(dump(t), "3 q x");
}
