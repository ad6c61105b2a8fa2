/*
 * Decides which base measures are usable, stored side counts included, and picks a random turn for
 * a triangular base.
 */
#include "figures/solids/SolidMeasures.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/model/MException.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "figures/MTriangle.h"
#include "figures/solids/SolidMarks.h"

namespace solidmeasures {

bool isRegularBase(int sideCount, double sideLength)
{
    return sideCount >= 3 && sideCount <= kMaxSideCount && solidmarks::isPositiveMeasure(sideLength);
}

bool isTriangle(double a, double b, double c)
{
    using solidmarks::isPositiveMeasure;
    // The strict comparisons refuse a flat triangle: 1, 2, 3 fails because 3 < 1 + 2 is false.
    return isPositiveMeasure(a) && isPositiveMeasure(b) && isPositiveMeasure(c) && a < b + c && b < a + c
        && c < a + b;
}

int randomTriangleTurn(const MTriangle& triangle)
{
    const double a = triangle.angle1();
    const int r = roundToInt(a / 3);
    const int d = randomInt(-r, r);
    // For an angle of 60 degrees r is 20, so the result lies between 40 and 80.
    return roundToInt(d + 90 - a / 2);
}

int readSideCount(CArchive& ar)
{
    requireArchiveBytes(ar, 4);
    qint32 n = 0;
    ar >> n;
    // Raising here keeps a damaged count from reaching the caller.
    if (n != 0 && (n < 3 || n > kMaxSideCount))
        MArchiveCorruptData().raise();
    return n;
}

} // namespace solidmeasures
