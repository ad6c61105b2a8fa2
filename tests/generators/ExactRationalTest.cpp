/*
 * Checks the exact fractions at the edges of 64 bits: the stored terms and text after reduction,
 * arithmetic whose intermediate products are too wide for 64 bits, and the exceptions for results
 * that cannot be held. Expected values are built with the same constructor, so the first test
 * compares the raw fields with literals.
 */
#include "tests/generators/ExactRational.h"

#include <limits>
#include <stdexcept>
#include <gtest/gtest.h>

namespace {

using zvtest::ExactRational;

constexpr qint64 kExactMax = std::numeric_limits<qint64>::max();
constexpr qint64 kExactMin = std::numeric_limits<qint64>::min();

TEST(ExactRational, KeepsLowestTermsWithAPositiveDenominator)
{
    // Covers a sign moved up from the denominator, a whole result, zero, and the lowest value over
    // itself, which passes through 2^63 before reducing to 1. The last row has consecutive
    // numbers, which share no factor, so nothing cancels.
    const struct {
        qint64 n, d;
        qint64 num, den;
        const char* text;
    } cases[] = {
        { 6, -4, -3, 2, "-3/2" },
        { -8, 4, -2, 1, "-2" },
        { 0, -5, 0, 1, "0" },
        { kExactMin, kExactMin, 1, 1, "1" },
        { kExactMax, kExactMax - 1, kExactMax, kExactMax - 1, "9223372036854775807/9223372036854775806" },
    };
    for (const auto& c : cases) {
        const ExactRational r(c.n, c.d);
        EXPECT_EQ(r.num, c.num) << c.text;
        EXPECT_EQ(r.den, c.den) << c.text;
        EXPECT_EQ(r.text(), QString::fromLatin1(c.text));
    }
}

// Every one of these passes 64 bits on the way, though operands and results fit.
TEST(ExactRational, WorksExactlyWhereTheStepsPass64Bits)
{
    // None of 2^62, 2^62 + 1 and 2^62 - 2 is divisible by 3, so all three stay thirds. The last
    // two differ by 3/3, exactly 1.
    const ExactRational big(qint64(1) << 62, 3);
    const ExactRational above((qint64(1) << 62) + 1, 3);
    const ExactRational below((qint64(1) << 62) - 2, 3);
    EXPECT_EQ(big * ExactRational(3, qint64(1) << 62), ExactRational(1));
    EXPECT_EQ(big / big, ExactRational(1));
    EXPECT_EQ(above - below, ExactRational(1));
    EXPECT_EQ(below + ExactRational(1), above);
    EXPECT_LT(below, above);
    EXPECT_GT(above, big);
    // These differ from 1 and -1 by about 1e-19, which a comparison in doubles would round away.
    EXPECT_LT(ExactRational(1), ExactRational(kExactMax, kExactMax - 1));
    EXPECT_LT(ExactRational(kExactMin, kExactMax), ExactRational(-1));
}

TEST(ExactRational, RefusesAZeroDenominatorOrAResultBeyond64Bits)
{
    EXPECT_THROW(ExactRational(1, 0), std::domain_error);
    EXPECT_THROW(ExactRational(3) / ExactRational(0), std::domain_error);
    EXPECT_THROW(ExactRational(kExactMax) + ExactRational(1), std::overflow_error);
    // The result would be 2^63, one more than the largest 64-bit value.
    EXPECT_THROW(ExactRational(0) - ExactRational(kExactMin), std::overflow_error);
    EXPECT_THROW(ExactRational(kExactMin, -1), std::overflow_error);
    // Here the denominator is what overflows: 1 over twice the maximum.
    EXPECT_THROW(ExactRational(1, kExactMax) * ExactRational(1, 2), std::overflow_error);
}

} // namespace
