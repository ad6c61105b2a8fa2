/*
 * Pins down the edge behaviour of the numeric helpers: conversion to int, tolerant comparison,
 * rounding, fractions, angles, grid snapping and small equations. Tables pair inputs with results,
 * with boundary values next to ordinary ones. Failure is signalled in different ways that callers
 * must tell apart: INT_MIN from toInt32(), -1 from mulDiv() and valueGranularity(), 0 from
 * factorial(), false from doubleToFraction() and an empty array from scrambleBytes5x5().
 */
#include "core/util/NumericUtils.h"
#include "core/drawing/MPoint.h"

#include <QtCore/QByteArray>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(NumericUtils, ToInt32TruncatesAndGivesIntMinOutsideTheRange)
{
    EXPECT_EQ(toInt32(2.9), 2);
    EXPECT_EQ(toInt32(-2.9), -2);
    // The fraction is cut before the range counts, so this value still fits. INT_MIN is both a
    // proper result, as in the next line, and the mark for failure.
    EXPECT_EQ(toInt32(2147483647.9), INT_MAX);
    EXPECT_EQ(toInt32(-2147483648.9), INT_MIN);
    EXPECT_EQ(toInt32(2147483648.0), INT_MIN);
    EXPECT_EQ(toInt32(-2147483649.0), INT_MIN);
    EXPECT_EQ(toInt32(1e300), INT_MIN);
    EXPECT_EQ(toInt32(std::numeric_limits<double>::quiet_NaN()), INT_MIN);
    EXPECT_EQ(toInt32(-std::numeric_limits<double>::infinity()), INT_MIN);
    // Everything built on it inherits the defined result instead of undefined behaviour.
    EXPECT_EQ(roundToInt(3e9), INT_MIN);
    EXPECT_EQ(floorToInt(-3e9), INT_MIN);
    EXPECT_EQ(ceilToInt(std::nan("")), INT_MIN);
}

TEST(NumericUtils, NearlyEqualHasAnAbsoluteFloorAndARelativeTolerance)
{
    // A purely relative tolerance would never accept a small value as equal to zero.
    EXPECT_TRUE(nearlyEqual(1e-14, 0, 4));
    EXPECT_FALSE(nearlyEqual(1, 1 + 1e-12, 4));
    // Doubles near 1e20 lie 16384 apart, so an absolute tolerance is of no use here. A relative
    // gap of 4e-16 passes, and ten times that fails.
    EXPECT_TRUE(nearlyEqual(1e20, 1e20 * (1 + 4e-16), 4));
    EXPECT_FALSE(nearlyEqual(1e20, 1e20 * (1 + 4e-15), 4));
    EXPECT_TRUE(equalWithin(1.0, 1.05, 0.1));
    EXPECT_FALSE(equalWithin(1.0, 1.1, 0.1)); // both bounds strict
}

// 7 * 1 / 2 is 3.5 and gives 4; -3.5 gives -4. The product may pass the int range as long as the
// quotient fits: 100000 * 100000 / 10 goes through 10000000000. The failure value -1 can also be a
// true quotient.
TEST(NumericUtils, MulDivRoundsHalfAwayAndReportsFailures)
{
    struct Case
    {
        int a, b, c, expected;
    } cases[] = {
        { 7, 1, 2, 4 },
        { -7, 1, 2, -4 },
        { 7, 1, -2, -4 },
        { -7, -1, -2, -4 },
        { 5, 3, 0, -1 },
        { 2147483647, 2, 1, -1 },
        { 2147483647, 2, 2, 2147483647 },
        { 100000, 100000, 10, 1000000000 },
        { INT_MIN, 2, 1, -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(mulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

TEST(NumericUtils, BinarySearchAndDescendingSort)
{
    // The values must be in ascending order. Both ends are looked up because a wrong bound loses
    // them first.
    const int values[] = { -5, 0, 3, 9, 12 };
    EXPECT_EQ(binarySearchInt(values, 5, -5), 0);
    EXPECT_EQ(binarySearchInt(values, 5, 12), 4);
    EXPECT_EQ(binarySearchInt(values, 5, 4), -1);
    EXPECT_EQ(binarySearchInt(values, 0, 3), -1);

    // INT_MIN and INT_MAX together would overflow a comparison made by subtraction, and the two
    // sevens show that duplicates survive.
    int data[] = { 3, INT_MIN, 7, INT_MAX, -1, 7 };
    sortIntsDescending(data, 6);
    const int expected[] = { INT_MAX, 7, 7, 3, -1, INT_MIN };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(data[i], expected[i]);
}

TEST(NumericUtils, FactorialStopsAtTheIntRange)
{
    EXPECT_EQ(factorial(0), 1);
    EXPECT_EQ(factorial(1), 1);
    EXPECT_EQ(factorial(12), 479001600);
    // 13! is 6227020800, past the int range. No factorial is 0, so 0 is unambiguous as a failure
    // value.
    EXPECT_EQ(factorial(13), 0);
    EXPECT_EQ(factorial(-1), 0);
    EXPECT_EQ(factorial(INT_MAX), 0);
}

// The sign goes to the numerator, and zero becomes 0/1. 3.0000000000001 is taken as 3, so rounding
// noise does not lead to a huge denominator.
TEST(NumericUtils, DoubleToFraction)
{
    struct Case
    {
        double x;
        int num, den;
    } cases[] = {
        { 0.75, 3, 4 },
        { -2.5, -5, 2 },
        { 3.0000000000001, 3, 1 },
        { 0.0, 0, 1 },
        { 1.0 / 3, 1, 3 },
        { -22.0 / 7, -22, 7 },
        { 0.001, 1, 1000 },
    };
    for (const Case& c : cases) {
        int n = 99, d = 99;
        ASSERT_TRUE(doubleToFraction(c.x, n, d)) << c.x;
        EXPECT_EQ(n, c.num) << c.x;
        EXPECT_EQ(d, c.den) << c.x;
    }
    // The start values show that a failed call leaves both outputs untouched. 1e-12 would need a
    // denominator of 1000000000000, which an int cannot hold.
    int n = 99, d = 98;
    EXPECT_FALSE(doubleToFraction(1e-12, n, d));
    EXPECT_FALSE(doubleToFraction(3e9 + 0.5, n, d));
    EXPECT_FALSE(doubleToFraction(std::nan(""), n, d));
    EXPECT_FALSE(doubleToFraction(std::numeric_limits<double>::infinity(), n, d));
    EXPECT_EQ(n, 99);
    EXPECT_EQ(d, 98);
    // An irrational value ends with a convergent as close as a double can tell.
    ASSERT_TRUE(doubleToFraction(M_PI, n, d));
    EXPECT_TRUE(nearlyEqual(double(n) / d, M_PI, 4)) << n << "/" << d;
}

TEST(NumericUtils, ValueGranularity)
{
    // Zero is a multiple of any step and gets 1e7, 1.37 finds no step and gets -1, and the sign is
    // ignored. 75 gives 5 although 25 divides it too, so the result is not simply the largest
    // round divisor.
    const std::pair<double, double> cases[] = { { 0, 1e7 }, { 2.5, 0.5 }, { 0.3, 0.1 }, { 1.37, -1 }, { 0.75, 0.25 },
        { 300, 100 }, { 250, 250 }, { 75, 5 }, { 12, 2 }, { 7, 1 }, { -40, 10 } };
    for (const auto& [x, step] : cases)
        EXPECT_DOUBLE_EQ(valueGranularity(x), step) << x;
}

TEST(NumericUtils, ScrambleBytesLengthAndMatrixProduct)
{
    QByteArray identity(25, '\0');
    for (int i = 0; i < 5; ++i)
        identity[i * 5 + i] = 1;
    // A group of five holds four plain bytes and a random one, and the filler count takes the very
    // first place. No data thus needs one group, 4 bytes need two (1 + 4 = 5 plain bytes) and 8
    // bytes need three.
    EXPECT_EQ(scrambleBytes5x5(QByteArray(), identity).size(), 5);
    EXPECT_EQ(scrambleBytes5x5(QByteArray(4, 'a'), identity).size(), 10);
    EXPECT_EQ(scrambleBytes5x5(QByteArray(8, 'a'), identity).size(), 15);
    // A matrix of 24 bytes is not 5 by 5 and gives an empty result.
    EXPECT_TRUE(scrambleBytes5x5("abc", QByteArray(24, '\1')).isEmpty());

    // With the identity the plain bytes show: the filler count first, then the data.
    const QByteArray out = scrambleBytes5x5("abcdef", identity);
    ASSERT_EQ(out.size(), 10);
    EXPECT_EQ(out[0], 13); // 15 - 6 mod 4: its low bits say one filler byte ends the second group
    EXPECT_EQ(out.mid(1, 3), "abc");
    EXPECT_EQ(out.mid(5, 3), "def");

    // A matrix that sums each row into column 0 (mod 256).
    QByteArray sum(25, '\0');
    for (int i = 0; i < 5; ++i)
        sum[i * 5] = 1;
    sum[4 * 5] = 0; // drop the random fifth byte
    const QByteArray summed = scrambleBytes5x5(QByteArray("\xFF\xFF\x03", 3), sum);
    ASSERT_EQ(summed.size(), 5);
    // 12 + 255 + 255 + 3 is 525, which leaves 13 modulo 256. The cast is needed because char may
    // be signed.
    EXPECT_EQ(static_cast<unsigned char>(summed[0]), (12 + 0xFF + 0xFF + 0x03) & 0xFF);
}

TEST(NumericUtils, UnitsAndRounding)
{
    EXPECT_EQ(inchesToTwips(0.5), 720);
    EXPECT_EQ(millimetresToTwips(25.4), 1440);
    EXPECT_EQ(millimetresToTwips(-1), -57);
    EXPECT_DOUBLE_EQ(radiansToDegrees(M_PI), 180);
    EXPECT_EQ(roundToInt(2.5), 3);
    EXPECT_EQ(roundToInt(-2.5), -3);
    EXPECT_EQ(roundToInt(2.49), 2);
    EXPECT_EQ(floorToInt(-2.5), -3);
    EXPECT_EQ(floorToInt(2.5), 2);
    EXPECT_EQ(floorToInt(-3), -3);
    EXPECT_EQ(ceilToInt(-2.5), -2);
    EXPECT_EQ(ceilToInt(2.1), 3);
    EXPECT_DOUBLE_EQ(roundToMultiple(7, 5), 5);
    EXPECT_DOUBLE_EQ(roundToMultiple(7.5, 5), 10);
    EXPECT_DOUBLE_EQ(roundToMultiple(-7.5, 5), -10);
    EXPECT_EQ(roundToMultipleInt(-7, 2), -8);
    EXPECT_EQ(roundToMultipleInt(7, 3), 6);
    EXPECT_DOUBLE_EQ(roundToFraction(2.3, 4), 2.25);
    EXPECT_DOUBLE_EQ(roundToFraction(2.375, 4), 2.5);
    EXPECT_DOUBLE_EQ(roundToFraction(-2.375, 4), -2.5);
    EXPECT_TRUE(isNearlyInteger(2.0000000000000004, 4));
    EXPECT_FALSE(isNearlyInteger(2.001, 400));
    EXPECT_TRUE(isNearlyInteger(-1e12, 4)); // beyond the int range still whole
    EXPECT_FALSE(isFiniteDouble(std::nan("")));
    EXPECT_TRUE(isFiniteDouble(1e308));
}

TEST(NumericUtils, MinMaxOrderAndCycle)
{
    EXPECT_EQ(max4(1, 4, -2, 3), 4);
    EXPECT_EQ(max3(-1, -4, -2), -1);
    EXPECT_EQ(min3(1, -4, 2), -4);
    int a = 5, b = 2;
    orderIntPair(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 5);
    double x = 3, y = 1, z = 2;
    orderTriple(x, y, z);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(z, 3);

    // Positions count from 1, so one step past 3 is 1 and one step back from 1 is 3. A cycle of
    // one gives 0 instead.
    EXPECT_EQ(cycleIndex(3, 1, 3), 1);
    EXPECT_EQ(cycleIndex(1, -1, 3), 3);
    EXPECT_EQ(cycleIndex(2, -7, 3), 1);
    EXPECT_EQ(cycleIndex(5, 0, 1), 0);
    // The expected value is computed in long long because INT_MAX + INT_MAX overflows an int.
    EXPECT_EQ(cycleIndex(INT_MAX, INT_MAX, 7), (int)((2LL * INT_MAX - 1) % 7 + 1));
}

TEST(NumericUtils, PseudoRandomFractionIsFixedAndInRange)
{
    EXPECT_EQ(pseudoRandomFraction(0), 0);
    for (double x : { 1.0, -3.5, 17.25, 1e6, -1e12, 12345.678 }) {
        const double f = pseudoRandomFraction(x);
        EXPECT_GE(f, 0) << x;
        EXPECT_LE(f, 1) << x;
        EXPECT_EQ(f, pseudoRandomFraction(x)) << x;
    }
    EXPECT_NE(pseudoRandomFraction(1), pseudoRandomFraction(2));
}

TEST(NumericUtils, Angles)
{
    const std::pair<double, double> normalized[]
        = { { -30, 330 }, { -390, 330 }, { -720, 0 }, { 725, 5 }, { 360, 0 }, { 0, 0 }, { 359.5, 359.5 } };
    for (const auto& [a, n] : normalized)
        EXPECT_DOUBLE_EQ(normalizeDegrees(a), n) << a;
    // Results lie above -180 and go up to 180 inclusive, so -180 itself turns into 180.
    EXPECT_DOUBLE_EQ(signedDegrees(190), -170);
    EXPECT_DOUBLE_EQ(signedDegrees(180), 180);
    EXPECT_DOUBLE_EQ(signedDegrees(-180), 180);
    double start = 170, end = -170;
    // The end is lifted by 360 to 190 so that it does not lie before the start, and the returned
    // value equals the start.
    EXPECT_DOUBLE_EQ(normalizeAngleRange(start, end), 170);
    EXPECT_DOUBLE_EQ(end, 190);
    EXPECT_DOUBLE_EQ(referenceAngle(150), 30);
    EXPECT_DOUBLE_EQ(referenceAngle(200), 20);
    EXPECT_DOUBLE_EQ(referenceAngle(300), 60);
    // An axis belongs to the quadrant before it, while 360 counts as 0 and falls in the first.
    EXPECT_EQ(angleQuadrant(90), 1);
    EXPECT_EQ(angleQuadrant(91), 2);
    EXPECT_EQ(angleQuadrant(270), 3);
    EXPECT_EQ(angleQuadrant(271), 4);
    EXPECT_EQ(angleQuadrant(360), 1);
}

TEST(NumericUtils, RotateAndSnapPoints)
{
    const MPoint r = rotatePointAbout(MPoint(2, 1), MPoint(1, 1), 90);
    // The cosine of 90 degrees is not exactly 0 in doubles, hence the tolerance.
    EXPECT_NEAR(r.x, 1, 1e-12);
    EXPECT_NEAR(r.y, 2, 1e-12);

    // A half step goes towards the positive side, 15 to 20 but -15 to -10, unlike
    // roundToMultiple(), which rounds halves away from zero.
    const std::pair<double, double> snaps[] = { { 14, 10 }, { 15, 20 }, { -15, -10 }, { -16, -20 }, { 0, 0 } };
    for (const auto& [v, expected] : snaps) {
        const MPoint p = snapToGrid(MPoint(v, v), 10, 10);
        EXPECT_DOUBLE_EQ(p.x, expected) << v;
        EXPECT_DOUBLE_EQ(p.y, expected) << v;
    }
    const MPoint mixed = snapToGrid(MPoint(7, 7), 5, 3);
    EXPECT_DOUBLE_EQ(mixed.x, 5);
    EXPECT_DOUBLE_EQ(mixed.y, 6);
}

TEST(NumericUtils, Equations)
{
    double r1 = 0, r2 = 0;
    // The result counts distinct real roots; a double root fills both outputs, and of two roots
    // the larger comes first. A leading coefficient of 0 gives 0 and is not solved as a linear
    // equation.
    EXPECT_EQ(solveQuadratic(r1, r2, 1, -2, 1), 1);
    EXPECT_DOUBLE_EQ(r1, 1);
    EXPECT_DOUBLE_EQ(r2, 1);
    EXPECT_EQ(solveQuadratic(r1, r2, 1, -5, 6), 2);
    EXPECT_DOUBLE_EQ(r1, 3);
    EXPECT_DOUBLE_EQ(r2, 2);
    EXPECT_EQ(solveQuadratic(r1, r2, 1, 0, 1), 0);
    EXPECT_EQ(solveQuadratic(r1, r2, 0, 2, 1), 0);

    // The arrays hold columns: x + y = 3 and x - y = 1 give 2 and 1. With parallelY the
    // determinant 1 * 1 - 1 * 1 is 0, so there is no single solution.
    const double xs[2] = { 1, 1 }, ys[2] = { 1, -1 }, rhs[2] = { 3, 1 };
    double x = 0, y = 0;
    EXPECT_EQ(solve2x2(xs, ys, rhs, x, y), 1);
    EXPECT_DOUBLE_EQ(x, 2);
    EXPECT_DOUBLE_EQ(y, 1);
    const double parallelY[2] = { 1, 1 };
    EXPECT_EQ(solve2x2(xs, parallelY, rhs, x, y), 0);
}
