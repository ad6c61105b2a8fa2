#pragma once

#include <QtCore/QtGlobal>

class MPoint;
class QByteArray;

// --- Conversions -------------------------------------------------------------------------

// The one double→int conversion of the program: truncation toward zero, and -2147483648 for
// NaN and for anything outside the int range (the result stored documents were made with,
// where a plain cast would be undefined behaviour).
int toInt32(double value);
// a + b held at the int range's ends: a coordinate read from a file can lie at either end.
int clampedSum(int a, int b);

// --- Tolerant comparison -----------------------------------------------------------------

// |a - b| below max(1e-13, |a + b| × DBL_EPSILON × ulps), or below DBL_MIN.
// Use 4 ulps for two computed values, 400 when testing for a whole number.
bool nearlyEqual(const double& a, const double& b, double ulps = 4);
// -tolerance < a - b < tolerance.
bool equalWithin(const double& a, const double& b, double tolerance);

// --- Integer scaling, search, factorial --------------------------------------------------

// a × b / c rounded half away from zero; -1 for c = 0 or a quotient of 2^31 or more.
int mulDiv(int a, int b, int c);
// Index of target in an ascending array, -1 when absent.
int binarySearchInt(const int* values, int count, int target);
// qsort comparator that orders ints from largest to smallest.
int compareDescending(const void* a, const void* b);
// n!, or 0 for n < 0 and whenever a partial product would pass 2147483647.
qint64 factorial(int n);

// --- Fractions and steps -----------------------------------------------------------------

// Continued-fraction approximation; false (outputs untouched or holding the last convergent)
// for magnitudes outside [2^-31, 2147483647] or when 19 convergents are not close enough.
bool doubleToFraction(double x, int& numerator, int& denominator);
// The step x is a multiple of (1e7 for 0, -1 for a fraction not in halves, quarters or tenths).
double valueGranularity(double x);
// Prefixes a filler-count byte, pads with random bytes to whole groups of four, and multiplies
// each group (plus one random byte) by the caller's 5 × 5 byte matrix modulo 256.
// Output: 5 × (n / 4 + 1) bytes; empty when the matrix does not hold 25 bytes.
QByteArray scrambleBytes5x5(const QByteArray& data, const QByteArray& matrix);

// --- Units and rounding ------------------------------------------------------------------

int inchesToTwips(double inches);
int millimetresToTwips(double mm);
double radiansToDegrees(double radians);
// Half away from zero.
int roundToInt(double value);
int floorToInt(double value);
int ceilToInt(double value);
double roundToMultiple(double x, double step);
int roundToMultipleInt(int a, int b);
// x with its fractional part rounded to the nearest 1/n, halves away from zero.
double roundToFraction(double x, int n);
bool isNearlyInteger(double x, double ulps);
bool isFiniteDouble(double value);

double max2(double a, double b);
double max3(double a, double b, double c);
double max4(double a, double b, double c, double d);
double min2(double a, double b);
double min3(double a, double b, double c);
void orderIntPair(int& a, int& b);
void orderPair(double& a, double& b);
void orderTriple(double& a, double& b, double& c);
void sortIntsDescending(int* values, int count);
// 1-based index moved by step and wrapped into 1..count; 0 when count ≤ 1.
int cycleIndex(int index, int step, int count);
// A fixed value in [0, 1] that depends only on x: a varied but repeatable choice.
double pseudoRandomFraction(double x);

// --- Angles (degrees, counter-clockwise, y up) -------------------------------------------

// 0 ≤ result < 360.
double normalizeDegrees(double a);
// -180 < result ≤ 180.
double signedDegrees(double a);
// Both made signed; end gains 360 when below start, so the range runs counter-clockwise.
double normalizeAngleRange(double& start, double& end);
// The acute angle to the x axis.
double referenceAngle(double a);
int angleQuadrant(double a);
MPoint rotatePointAbout(const MPoint& p, const MPoint& centre, double degrees);
MPoint snapToGrid(MPoint p, double xStep, double yStep);

// --- Equations ---------------------------------------------------------------------------

// Number of real roots (0, 1 or 2); 0 when a is nearly 0.
int solveQuadratic(double& root1, double& root2, double a, double b, double c);
// a1 x + b1 y = c1, a2 x + b2 y = c2 by Cramer's rule; 0 when the determinant is nearly 0.
int solve2x2(
    const double xCoefficients[2], const double yCoefficients[2], const double rightSide[2], double& x, double& y);
