/*
 * Checks how numbers become text and how ratio lists, plurals and coprime pairs are made. The text
 * tests feed tables of literal inputs through MExpression or CString and compare the exact
 * characters. The locale test switches a setting of the whole process and puts it back at its end.
 * The pair test seeds the generator first and checks rules over many draws, as no single draw has
 * a known result.
 */
#include "kit/words/NumberTexts.h"
#include "core/model/CString.h"
#include "core/util/RandomHelpers.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <clocale>
#include <gtest/gtest.h>
#include <numeric>
#include <set>
#include <string>
#include <utility>

TEST(NumberTexts, DecimalAndSeparatedTexts)
{
    // An empty expected text means the value has no such form, as for 1/3 or x; 3/4 is refused as
    // well, while 4/2 is worked out to 2 first. Negative values differ between the two columns:
    // decimal uses the ASCII hyphen, separated the minus sign U+2212.
    struct Case
    {
        const char* value;
        int places;
        const char* decimal;
        const char* separated;
    } cases[] = {
        { "3", 2, "3.00", "3" },
        { "1/3", 2, "", "" },
        { "3/4", 1, "", "" },
        { "x", 1, "", "" },
        { "2.5", 0, "2", "2.5" },
        { "1000", 0, "1000", "1,000" },
        { "999", 1, "999.0", "999" },
        { "1234567.5", 1, "1234567.5", "1,234,567.5" },
        { "4/2", 1, "2.0", "2" },
        { "-1234.25", 2, "-1234.25", "\u22121,234.25" },
        // Never an exponent, at either end.
        { "1000000000000000", 0, "1000000000000000", "1,000,000,000,000,000" },
        // Integers keep every digit that 64 bits hold, past what a double holds.
        { "9007199254740993", 1, "9007199254740993.0", "9,007,199,254,740,993" },
        { "-9223372036854775807", 0, "-9223372036854775807", "\u22129,223,372,036,854,775,807" },
        { "0.00005", 5, "0.00005", "0.00005" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_STREQ(decimalText(MExpression(c.value), c.places).data(), c.decimal);
        EXPECT_STREQ(numberTextWithSeparators(MExpression(c.value)).data(), c.separated);
    }
    // As a double, 0.1 + 0.2 is 0.30000000000000004, so the text must drop the last digits.
    // Negative zero loses its sign, and 1e20 is written out although it exceeds a 64-bit integer.
    EXPECT_STREQ(plainNumberText(0.1 + 0.2).data(), "0.3");
    EXPECT_STREQ(plainNumberText(-0.0).data(), "0");
    EXPECT_STREQ(plainNumberText(1e20).data(), "100000000000000000000");
}

// A locale with a decimal comma does not reach the texts.
TEST(NumberTexts, TextsIgnoreTheLocale)
{
    // Copied into a string, because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    const char* commaLocales[] = { "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8" };
    bool switched = false;
    // Once a name succeeds, || no longer calls setlocale, so the first locale found stays in
    // force.
    for (const char* name : commaLocales)
        switched = switched || std::setlocale(LC_NUMERIC, name) != nullptr;
    // Without a decimal comma the checks below would pass and prove nothing. Returning here leaves
    // nothing to restore, as no locale was changed.
    ASSERT_TRUE(switched) << "no decimal-comma locale: scripts/deps.sh builds de_DE.UTF-8";
    EXPECT_STREQ(decimalText(MExpression("2.5"), 2).data(), "2.50");
    EXPECT_STREQ(numberTextWithSeparators(MExpression("1234.5")).data(), "1,234.5");
    // The checks above use EXPECT and not ASSERT, so this line is reached even after one of them
    // fails.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(NumberTexts, RatioLists)
{
    const MMathList colon = makeRatioListFromInts(3, 5, RatioColon);
    ASSERT_EQ(colon.count(), 3);
    // The integer helper and the expression version must describe the same list, with the style
    // given as RatioColon in one and as 0 in the other.
    EXPECT_STREQ(
        colon.toDescriptionText().data(), makeRatioList(MExpression(3), MExpression(5), 0).toDescriptionText().data());

    const MMathList words = makeRatioListFromInts(3, 5, RatioWords);
    ASSERT_EQ(words.count(), 3);
    ASSERT_NE(words.itemAt(1)->text(), nullptr);
    EXPECT_STREQ(words.itemAt(1)->text()->data(), " to ");

    // The fraction form keeps 6/10 as written.
    const MMathList fraction = makeRatioListFromInts(6, 10, RatioFraction);
    ASSERT_EQ(fraction.count(), 1);
    MExpression* quotient = fraction.singleExpression();
    ASSERT_NE(quotient, nullptr);
    EXPECT_EQ(quotient->kind, MExpression::Quotient);
    // The two parts are read separately, because the value alone could not tell 6/10 from 3/5.
    int top = 0, bottom = 0;
    ASSERT_TRUE(quotient->childAt(0)->asInteger(top));
    ASSERT_TRUE(quotient->childAt(1)->asInteger(bottom));
    EXPECT_EQ(std::make_pair(top, bottom), std::make_pair(6, 10));

    // An unknown style gives an empty list and does not fall back to one of the known forms.
    EXPECT_TRUE(makeRatioListFromInts(3, 5, 3).isEmpty());
}

TEST(NumberTexts, CoprimePairs)
{
    zvSrand(21);
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 2000; ++i) {
        int a = 0, b = 0;
        ASSERT_TRUE(pickCoprimePair(a, b, false));
        // The gcd of 1 and 1 is 1, so the coprime check alone would let that equal pair through.
        EXPECT_NE(a, b);
        EXPECT_TRUE(a >= 1 && a <= 10 && b >= 1 && b <= 10);
        EXPECT_EQ(std::gcd(a, b), 1) << a << ":" << b;
        seen.insert({ a, b });
    }
    EXPECT_TRUE(seen.count({ 1, 7 }));
    for (int i = 0; i < 200; ++i) {
        int a = 0, b = 0;
        ASSERT_TRUE(pickCoprimePair(a, b, true));
        // Two different primes are coprime, so this mode needs no gcd check.
        const std::set<int> primes { 13, 17, 19, 23, 29, 31 };
        EXPECT_TRUE(primes.count(a) && primes.count(b));
        EXPECT_NE(a, b);
    }
}

TEST(NumberTexts, PluralsAndZeros)
{
    // The singular goes with a value of exactly 1, however it is written: 2/2 and 1.0 qualify,
    // while 0, 1/2 and -1 take the plural.
    const std::pair<const char*, const char*> plurals[] = { { "1", "cup" }, { "2/2", "cup" }, { "1.0", "cup" },
        { "2", "cups" }, { "0", "cups" }, { "1/2", "cups" }, { "-1", "cups" } };
    for (const auto& [value, expected] : plurals) {
        CString out;
        pluralFor(MExpression(value), "cup", "cups", out);
        EXPECT_STREQ(out.data(), expected) << value;
    }

    // A zero right before the point stays, as in 0.5, but a text made up of zeros alone becomes
    // empty.
    const std::pair<const char*, const char*> leading[]
        = { { "007.50", "7.50" }, { "0.5", "0.5" }, { "0", "" }, { "00", "" }, { "120", "120" }, { "", "" } };
    for (const auto& [in, expected] : leading) {
        CString text(in);
        stripLeadingZeros(text);
        EXPECT_STREQ(text.data(), expected) << in;
    }
    // A point with no digits left behind it goes too, so 3.000 ends as 3; the zeros inside 0.05
    // stay.
    const std::pair<const char*, const char*> trailing[]
        = { { "2.500", "2.5" }, { "3.000", "3" }, { "10.0", "10" }, { "0.05", "0.05" },
              // Without a point the zeros are not decimals.
              { "100", "100" } };
    for (const auto& [in, expected] : trailing) {
        CString text(in);
        stripTrailingZeros(text);
        EXPECT_STREQ(text.data(), expected) << in;
    }
}
