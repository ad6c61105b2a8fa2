/*
 * Pins down the integer helpers at the edges of the int range, where a plain calculation would
 * overflow, and the English words made from numbers. A result that can't be given is reported
 * through the return value, and the marker differs: lcm and nextPrime give -1, binomial,
 * permutations and a zero modulus give 0, and the word functions put an error into the text.
 */
#include "core/util/IntegerUtils.h"
#include "core/model/CString.h"
#include "core/util/RandomHelpers.h"

#include <climits>
#include <gtest/gtest.h>

TEST(IntegerUtils, GcdAndLcmWithoutOverflow)
{
    EXPECT_EQ(gcd(0, 5), 1);
    EXPECT_EQ(gcd(-12, 18), 6);
    EXPECT_EQ(gcd(INT_MIN, 6), 2);
    EXPECT_EQ(gcd(INT_MIN, INT_MIN), 1 << 30);
    EXPECT_EQ(lcm(4, 6), 12);
    EXPECT_EQ(lcm(-4, 6), 12);
    EXPECT_EQ(lcm(0, 6), 0);
    EXPECT_EQ(lcm(INT_MIN, 1), -1);
    // 65536 × 65537 is 4295032832 and doesn't fit, while 46340 × 46341 is 2147441940 and just
    // does.
    EXPECT_EQ(lcm(65536, 65537), -1);
    EXPECT_EQ(lcm(46340, 46341), 46340 * 46341);
}

TEST(IntegerUtils, Primes)
{
    for (int n : { 2, 29, 31, 839, 1, 7919, 2147483647 })
        EXPECT_TRUE(isPrime(n)) << n;
    for (int n : { 0, 4, 841, 25, 7917, 2147483646, 31 * 37, 32749 * 32749 })
        EXPECT_FALSE(isPrime(n)) << n;
    EXPECT_EQ(nextPrime(7), 11);
    EXPECT_EQ(nextPrime(13), 17);
    EXPECT_EQ(nextPrime(4), 5);
    EXPECT_EQ(nextPrime(-3), 2);
    EXPECT_EQ(nextPrime(2), 3);
    EXPECT_EQ(nextPrime(2147483646), 2147483647);
    EXPECT_EQ(nextPrime(2147483647), -1); // no larger prime fits
}

TEST(IntegerUtils, BinomialAndPermutations)
{
    EXPECT_EQ(binomial(5, 2), 10);
    EXPECT_EQ(binomial(5, 0), 1);
    // 0 stands both for an impossible choice, as in binomial(2, 3), and for a result or step past
    // INT_MAX.
    EXPECT_EQ(binomial(0, 0), 0);
    EXPECT_EQ(binomial(2, 3), 0);
    EXPECT_EQ(binomial(30, 10), 30045015);
    EXPECT_EQ(binomial(30, 15), 0); // C(30, 14) × 16 passes the limit on the way
    EXPECT_EQ(binomial(34, 17), 0);
    EXPECT_EQ(binomial(INT_MAX, 2), 0);
    EXPECT_EQ(permutations(5, 2), 20);
    EXPECT_EQ(permutations(5, 0), 1);
    EXPECT_EQ(permutations(12, 12), 479001600);
    EXPECT_EQ(permutations(13, 13), 0);
    EXPECT_EQ(permutations(INT_MAX, 3), 0);
}

TEST(IntegerUtils, PowModAndRotate)
{
    EXPECT_EQ(powMod(2, 10, 1000), 24u);
    EXPECT_EQ(powMod(7, 0, 13), 1u);
    EXPECT_EQ(powMod(13, 5, 13), 0u);
    EXPECT_EQ(powMod(0, 0, 5), 0u);
    // 4294967295 mod 4294967291 is 4, so both calls must agree; the products on the way need more
    // than 32 bits.
    EXPECT_EQ(powMod(4294967295u, 4294967295u, 4294967291u), powMod(4, 4294967295u, 4294967291u));
    EXPECT_EQ(powMod(3, 5, 0), 0u);
    EXPECT_EQ(rotateRight32(1, 1), INT_MIN);
    // The count works modulo 32: 36 turns by 4 bits, which moves the last hex digit, 8, to the
    // front.
    EXPECT_EQ(rotateRight32(0x12345678, 36), 0x81234567);
    EXPECT_EQ(rotateRight32(-1, 7), -1);
    EXPECT_EQ(rotateRight32(5, 32), 5);
}

TEST(IntegerUtils, NumberWords)
{
    // A group of zeros is left out (2000010 has no thousands), and so is a zero before the point,
    // while a lone zero is spoken.
    const std::pair<const char*, const char*> cases[] = {
        { "0", "zero" },
        { "000", "zero" },
        { "7", "seven" },
        { "40", "forty" },
        { "13", "thirteen" },
        { "99", "ninety-nine" },
        { "100", "one hundred" },
        { "101", "one hundred one" },
        { "305", "three hundred five" },
        { "1,000", "one thousand" },
        { "2000010", "two million, ten" },
        { "1234567", "one million, two hundred thirty-four thousand, five hundred sixty-seven" },
        { "1 000 000 000 000 000 000", "one TOO BIG" },
        { "0.5", "five tenths" },
        { "0.1", "one tenth" },
        { ".25", "twenty-five hundredths" },
        { "12.75", "twelve and seventy-five hundredths" },
        { "2.01", "two and one hundredth" },
    };
    for (const auto& [digits, words] : cases)
        EXPECT_STREQ(numberToWords(digits).data(), words) << digits;
}

TEST(IntegerUtils, PlaceValueWords)
{
    EXPECT_STREQ(placeValueWord(0, false).data(), "one");
    EXPECT_STREQ(placeValueWord(4, true).data(), "ten thousands");
    EXPECT_STREQ(placeValueWord(15, true).data(), "Error 644p");
    EXPECT_STREQ(placeValueWord(-3, true).data(), "thousandths");
    EXPECT_STREQ(placeValueWord(-5, false).data(), "hundred-thousandth");
    // INT_MIN has no positive counterpart in an int, so this asks only for some text.
    EXPECT_FALSE(placeValueWord(INT_MIN, true).IsEmpty());
}

TEST(IntegerUtils, IntegerTextMaybeWordsFollowsTheChance)
{
    // Only the two certain chances are tried, 0 for digits and 100 for words, so the expected text
    // doesn't hang on the draw.
    zvSrand(5);
    EXPECT_STREQ(integerTextMaybeWords(42, 0).data(), "42");
    EXPECT_STREQ(integerTextMaybeWords(42, 100).data(), "forty-two");
    EXPECT_STREQ(integerTextMaybeWords(-7, 0).data(), "-7");
}
