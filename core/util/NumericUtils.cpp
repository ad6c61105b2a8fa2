/*
 * Supplies the arithmetic that geometry, layout and number code share: conversion, tolerant
 * comparison, rounding, fractions, angles and small equations. Conversions from double to int pass
 * through toInt32, so NaN and values out of range end as INT_MIN instead of undefined behaviour,
 * and callers here must allow for that result. Tests for zero and for whole numbers rest on
 * nearlyEqual. The functions keep no state of their own, but scrambleBytes5x5 advances the random
 * generator of the calling thread.
 */
#include "core/util/NumericUtils.h"

#include "core/drawing/MPoint.h"
#include "core/util/ByteUtils.h"
#include "core/util/RandomHelpers.h"

#include <QtCore/QByteArray>
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// Half away from zero, kept in double so that no range limit applies.
double roundHalfAway(double v)
{
    return std::trunc(v >= 0 ? v + 0.5 : v - 0.5);
}

} // namespace

int toInt32(double value)
{
    // Truncation keeps every value above -2^31 - 1 and below 2^31 inside the range.
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return INT_MIN;
    return static_cast<int>(value);
}

// The sum is formed in 64 bits, since an int addition could overflow before the clamp saw it.
int clampedSum(int a, int b)
{
    return int(std::clamp<qint64>(qint64(a) + b, INT_MIN, INT_MAX));
}

// The fixed floor of 1e-13 decides for small values; at 4 ulps the relative term takes over once
// |a + b| passes about 113. For two values near 1e6 the tolerance is about 1.8e-9. NaN equals
// nothing here, not even itself.
bool nearlyEqual(const double& a, const double& b, double ulps)
{
    const double diff = std::fabs(a - b);
    return diff < std::max(1e-13, std::fabs(a + b) * DBL_EPSILON * ulps) || diff < DBL_MIN;
}

bool equalWithin(const double& a, const double& b, double tolerance)
{
    const double diff = a - b;
    return -tolerance < diff && diff < tolerance;
}

// Half of c is moved in the direction of the quotient's sign before the truncating division: 7 × 1
// / 2 becomes 8 / 2 = 4, and -7 × 1 / 2 becomes -8 / 2 = -4. A true quotient of -1 looks the same
// as the error result.
int mulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    qint64 p = static_cast<qint64>(a) * b;
    if ((p >= 0 && c > 0) || (p < 0 && c < 0))
        p += c / 2;
    else
        p -= c / 2;
    const qint64 q = p / c;
    // Both ends count as overflow: a quotient below the int range is as unusable as one above.
    if (q > INT_MAX || q < INT_MIN)
        return -1;
    return static_cast<int>(q);
}

// With duplicates the index of some match is returned, not necessarily the first. An empty array
// starts with hi at -1 and skips the loop.
int binarySearchInt(const int* values, int count, int target)
{
    int lo = 0;
    int hi = count - 1;
    while (hi >= lo) {
        const int mid = lo + (hi - lo) / 2;
        if (values[mid] < target)
            lo = mid + 1;
        else if (values[mid] == target)
            return mid;
        else
            hi = mid - 1;
    }
    return -1;
}

// Two comparisons replace a subtraction, which could overflow for ints of opposite sign.
int compareDescending(const void* a, const void* b)
{
    const int x = *static_cast<const int*>(a);
    const int y = *static_cast<const int*>(b);
    return (y > x) - (y < x);
}

// The largest argument with a result is 12 (479001600); 13! already passes the limit. Both 0 and 1
// give 1.
qint64 factorial(int n)
{
    if (n < 0)
        return 0;
    qint64 r = 1;
    for (int i = 2; i <= n; ++i) {
        r *= i;
        if (r > INT_MAX)
            return 0;
    }
    return r;
}

// Only the denominators follow the continued-fraction recurrence; each numerator is the rounded
// product of denominator and magnitude. For 0.75 the first convergent is 1/1; the next partial
// quotient 3 gives the denominator 3 × 1 + 1 = 4 and the numerator 3.
bool doubleToFraction(double x, int& numerator, int& denominator)
{
    if (nearlyEqual(x, 0, 4)) {
        numerator = 0;
        denominator = 1;
        return true;
    }
    const double m = std::fabs(x);
    const int c = toInt32(m + 0.5);
    if (nearlyEqual(m, c, 400)) {
        numerator = x < 0 ? -c : c;
        denominator = 1;
        return true;
    }
    // NaN and infinities have no fraction; without this check NaN would run the whole expansion.
    if (!std::isfinite(m) || m < 4.656612875245797e-10 || m > 2147483647.0)
        return false;

    // From here a is the whole part of r, and r - a is what the next reciprocal expands. A
    // remainder of zero gives infinity, which toInt32 makes negative, so the test on a below also
    // ends that case.
    int a = toInt32(m);
    double r = m;
    qint64 qPrev = 0;
    qint64 q = 1;
    bool found = false;
    for (int k = 1; k < 20; ++k) {
        r = 1 / (r - a);
        a = toInt32(r);
        const qint64 qNew = static_cast<qint64>(a) * q + qPrev;
        // A denominator beyond the int range cannot be stored; the expansion has failed.
        if (a < 0 || qNew > INT_MAX)
            return false;
        denominator = static_cast<int>(qNew);
        numerator = toInt32(static_cast<double>(qNew) * m + 0.5);
        const double approx = static_cast<double>(numerator) / denominator;
        if (nearlyEqual(approx, m, 4) || std::fabs(approx - m) < DBL_MIN) {
            found = true;
            break;
        }
        qPrev = q;
        q = qNew;
    }
    if (!found)
        return false;
    // The expansion worked on the magnitude, so the sign goes back on the numerator and the
    // denominator stays positive.
    if (x < 0)
        numerator = -numerator;
    return true;
}

// Whole numbers give a power of ten times 1, 2, 5 or 25: 1200 gives 200, 75 gives 25 and 35 gives
// 5. Fractions are tried from coarse to fine, because a multiple of one half is also a multiple of
// one quarter: 1.5 gives 0.5 and 0.75 gives 0.25.
double valueGranularity(double x)
{
    x = std::fabs(x);
    if (nearlyEqual(x, 0, 4))
        return 1e7;
    int c = toInt32(x + 0.5);
    if (!nearlyEqual(x, c, 400)) {
        const double f = x - std::trunc(x);
        if (isNearlyInteger(2 * f, 400))
            return 0.5;
        if (isNearlyInteger(4 * f, 400))
            return 0.25;
        if (isNearlyInteger(10 * f, 400))
            return 0.1;
        return -1;
    }
    double v = 1;
    // Trailing zeros move from c into v, so 1200 leaves c = 12 and v = 100 for the digit tests.
    while (c != 0 && c % 10 == 0) {
        v *= 10;
        c /= 10;
    }
    if (c % 10 == 2)
        v *= 2;
    else if (c % 100 == 25)
        v *= 25;
    else if (c % 10 == 5)
        v *= 5;
    return v;
}

QByteArray scrambleBytes5x5(const QByteArray& data, const QByteArray& matrix)
{
    if (matrix.size() != 25)
        return QByteArray();
    // The extra group makes room for the count byte: 3 data bytes fill one group exactly, while 4
    // need two groups and three filler bytes.
    const qsizetype groups = data.size() / 4 + 1;
    // The receiver reads the filler count from the low two bits of the count byte.
    QByteArray plain;
    // With the full size reserved, the appends do not move the bytes to a new buffer and leave a
    // copy that the wipe at the end would miss.
    plain.reserve(groups * 4);
    plain.append(static_cast<char>(15 - data.size() % 4));
    plain.append(data);
    while (plain.size() < groups * 4)
        plain.append(static_cast<char>(zvRand() & 0xFF));

    QByteArray out(groups * 5, '\0');
    const auto* m = reinterpret_cast<const unsigned char*>(matrix.constData());
    for (qsizetype g = 0; g < groups; ++g) {
        unsigned row[5];
        for (int i = 0; i < 4; ++i)
            row[i] = static_cast<unsigned char>(plain[g * 4 + i]);
        // The fifth input is drawn anew for each group, so equal data can give different output on
        // each call.
        row[4] = static_cast<unsigned>(zvRand() & 0xFF);
        for (int j = 0; j < 5; ++j) {
            unsigned sum = 0;
            for (int i = 0; i < 5; ++i)
                sum += row[i] * m[i * 5 + j];
            out[g * 5 + j] = static_cast<char>(sum & 0xFF);
        }
    }
    // The plain bytes are a credential.
    wipeBytes(plain);
    return out;
}

int inchesToTwips(double inches)
{
    return roundToInt(inches * 1440);
}

// Exactly 25.4 mm make an inch, so 10 mm is 566.9 and rounds to 567 twips.
int millimetresToTwips(double mm)
{
    return roundToInt(mm * 1440 / 25.4);
}

double radiansToDegrees(double radians)
{
    return radians * 180 / M_PI;
}

int roundToInt(double value)
{
    return toInt32(value >= 0 ? value + 0.5 : value - 0.5);
}

// Truncation moves negative values up, so -2.5 first becomes -2 and is then lowered to -3. INT_MIN
// is left alone because one less would overflow.
int floorToInt(double value)
{
    const int t = toInt32(value);
    if (t != INT_MIN && static_cast<double>(t) > value)
        return t - 1;
    return t;
}

// Positive fractions are cut down first, so 2.1 becomes 2 and then 3. INT_MAX cannot be raised
// without overflow, and INT_MIN may stand for a failed conversion.
int ceilToInt(double value)
{
    const int t = toInt32(value);
    if (t != INT_MIN && t != INT_MAX && static_cast<double>(t) < value)
        return t + 1;
    return t;
}

double roundToMultiple(double x, double step)
{
    return roundHalfAway(x / step) * step;
}

// The quotient is taken in double, so b = 0 does not trap: the product turns into NaN and the
// result is INT_MIN. For 8 and 5 the quotient 1.6 rounds to 2, giving 10.
int roundToMultipleInt(int a, int b)
{
    const double q = static_cast<double>(a) / b;
    return roundToInt(roundHalfAway(q) * b);
}

// The constant lies just above one half so that a half which came out slightly low in binary still
// rounds away from zero. With n = 4, 2.375 has the fraction 1.5 quarters, which becomes 2 and
// gives 2.5.
double roundToFraction(double x, int n)
{
    const double w = std::trunc(x);
    const double f = x - w;
    const double k = x >= 0 ? std::floor(f * n + 0.500001) : std::ceil(f * n - 0.500001);
    return k / n + w;
}

bool isNearlyInteger(double x, double ulps)
{
    return nearlyEqual(x, roundHalfAway(x), ulps);
}

bool isFiniteDouble(double value)
{
    return std::isfinite(value);
}

double max2(double a, double b)
{
    return a > b ? a : b;
}

double max3(double a, double b, double c)
{
    return max2(max2(a, b), c);
}

double max4(double a, double b, double c, double d)
{
    return max2(max3(a, b, c), d);
}

double min2(double a, double b)
{
    return a < b ? a : b;
}

double min3(double a, double b, double c)
{
    return min2(min2(a, b), c);
}

void orderIntPair(int& a, int& b)
{
    if (b < a)
        std::swap(a, b);
}

void orderPair(double& a, double& b)
{
    if (b < a)
        std::swap(a, b);
}

// The first two exchanges bring the largest value to c, and the third settles a and b: 3, 2, 1
// becomes 2, 1, 3 and then 1, 2, 3.
void orderTriple(double& a, double& b, double& c)
{
    orderPair(a, b);
    orderPair(b, c);
    orderPair(a, b);
}

void sortIntsDescending(int* values, int count)
{
    if (values && count > 1)
        std::qsort(values, static_cast<size_t>(count), sizeof(int), compareDescending);
}

// The step is first reduced to 0..count - 1, then the index is shifted to base 0 for the remainder
// and back again. With count 5, index 5 and step 1 give 1, and index 1 and step -1 give 5.
int cycleIndex(int index, int step, int count)
{
    if (count <= 1)
        return 0;
    qint64 s = step % count;
    if (s < 0)
        s += count;
    qint64 r = (static_cast<qint64>(index) + s - 1) % count;
    if (r < 0)
        r += count;
    return static_cast<int>(r + 1);
}

// Absolute values are taken in 64 bits because that of INT_MIN does not fit 32. The floating-point
// terms must keep their form and order: a simplified expression may round differently and change
// which value an x yields.
double pseudoRandomFraction(double x)
{
    // The integer steps wrap like the 32-bit arithmetic the values were first made with;
    // unsigned products keep the wrap defined.
    const qint32 n = toInt32(x);
    const quint32 un = static_cast<quint32>(n);
    const qint64 p = qAbs<qint64>(static_cast<qint32>((17u * un) & un)) % 19;
    const qint64 q = qAbs<qint64>(static_cast<qint32>((19u * un) ^ un)) % 17;
    const qint64 r = qAbs<qint64>(toInt32(x * x * x)) % 17;
    const qint64 s = qAbs<qint64>(toInt32((x + x) * x + (3 * x) * x)) % 13;
    const qint64 m = std::min(std::max(p, q), std::max(r, s));
    // The remainder keeps g at 50 or less, so the exponential in the next step stays finite.
    const qint64 g = qAbs<qint64>(toInt32((m + x) * x)) % 51;
    const double h = std::log(std::exp(static_cast<double>(g)) + std::fabs(101 * x)) * (3 * x + 1559) + m;
    return static_cast<double>(qAbs<qint64>(toInt32(h)) % 7001) / 7000;
}

double normalizeDegrees(double a)
{
    if (a >= 360)
        return a - std::trunc(a / 360) * 360;
    if (a >= 0)
        return a;
    if (a < 0) {
        // Negative whole turns need their own exit: -360 would otherwise have two turns added and
        // end at 360, outside the range. Other negatives get one turn more than they contain, so
        // -750 gains three and becomes 330.
        const double turns = a / 360;
        if (std::trunc(turns) == turns)
            return 0;
        return a + 360 * (std::trunc(-a / 360) + 1);
    }
    return a; // NaN
}

double signedDegrees(double a)
{
    const double n = normalizeDegrees(a);
    return n > 180 ? n - 360 : n;
}

// From 350 to 10 becomes -10 to 10, and from 90 to 270 becomes 90 to 270 again by way of -90. A
// full turn from 0 to 360 ends as the empty range 0 to 0.
double normalizeAngleRange(double& start, double& end)
{
    start = signedDegrees(start);
    end = signedDegrees(end);
    if (end < start)
        end += 360;
    return start;
}

double referenceAngle(double a)
{
    const double n = normalizeDegrees(a);
    if (n <= 90)
        return n;
    if (n < 270)
        return std::fabs(n - 180);
    return 360 - n;
}

// An angle on an axis belongs to the quadrant it closes: 90 gives 1, 180 gives 2 and 270 gives 3,
// while 0 and 360 give 1.
int angleQuadrant(double a)
{
    const double n = normalizeDegrees(a);
    if (n <= 90)
        return 1;
    if (n <= 180)
        return 2;
    if (n <= 270)
        return 3;
    return 4;
}

MPoint rotatePointAbout(const MPoint& p, const MPoint& centre, double degrees)
{
    const double t = degrees * M_PI / 180;
    const double c = std::cos(t);
    const double s = std::sin(t);
    const double dx = p.x - centre.x;
    const double dy = p.y - centre.y;
    return MPoint(dx * c - dy * s + centre.x, dx * s + dy * c + centre.y);
}

namespace {

// Finds the grid lines on both sides of v and takes the nearer one; a tie goes to the upper line.
// With step 5, 7 lies between 5 and 10 and gives 5, 7.5 gives 10 and -7.5 gives -5. The step must
// be positive.
double snapCoordinate(double v, double step)
{
    const double t = std::trunc(v / step);
    const double lower = v <= 0 ? t * step - step : t * step;
    const double upper = v <= 0 ? t * step : t * step + step;
    return upper - v > v - lower ? lower : upper;
}

} // namespace

MPoint snapToGrid(MPoint p, double xStep, double yStep)
{
    p.x = snapCoordinate(p.x, xStep);
    p.y = snapCoordinate(p.y, yStep);
    return p;
}

// The roots are written only when the result is not 0. A double root returns 1 but fills both
// outputs. For a = 1, b = -5, c = 6 the discriminant is 1 and the roots are 3 and 2; root1 is the
// larger one only for positive a.
int solveQuadratic(double& root1, double& root2, double a, double b, double c)
{
    if (nearlyEqual(a, 0, 4))
        return 0;
    const double d = b * b - a * 4 * c;
    if (d < 0)
        return 0;
    const double sq = std::sqrt(d);
    root1 = (sq - b) / (a + a);
    root2 = (-b - sq) / (a + a);
    return nearlyEqual(d, 0, 4) ? 1 : 2;
}

// The arrays are grouped by unknown, not by equation. For x + y = 3 and x - y = 1 pass {1, 1}, {1,
// -1} and {3, 1}: the determinant is -2, x is 2 and y is 1. Without a solution x and y keep their
// old values.
int solve2x2(
    const double xCoefficients[2], const double yCoefficients[2], const double rightSide[2], double& x, double& y)
{
    const double a1 = xCoefficients[0], a2 = xCoefficients[1];
    const double b1 = yCoefficients[0], b2 = yCoefficients[1];
    const double c1 = rightSide[0], c2 = rightSide[1];
    const double det = b2 * a1 - b1 * a2;
    if (nearlyEqual(det, 0, 4))
        return 0;
    x = (b2 * c1 - b1 * c2) / det;
    y = (a1 * c2 - a2 * c1) / det;
    return 1;
}
