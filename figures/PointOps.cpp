/*
 * Each point function overwrites its argument with the result of a geometry helper, so callers
 * pass the stored point itself. The integer functions bring their sums to whole numbers through
 * toInt32, and addCubicBounds uses roundedShift to grow a box one curve piece at a time. The
 * caller keeps the four bounds between calls and says which piece comes first.
 */
#include "figures/PointOps.h"

#include "core/util/GeometryUtils.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/util/NumericUtils.h"
#include "figures/MSimpleLineSegment.h"

#include <algorithm>

namespace pointops {

void rotate(MPoint& p, const MPoint& centre, double degrees)
{
    p = rotatePointAbout(p, centre, degrees);
}

void reflect(MPoint& p, const MSimpleLineSegment& mirror)
{
    p = mirror.mirror(p);
}

void project3D(MPoint& p, double depth, double tilt, double turn)
{
    p = rotateAndProject3D(p, depth, tilt, turn);
}

void transform(MPoint& p, const MVector& u, const MVector& v)
{
    p = weightedSum(p.x, p.y, MPoint(u.x, u.y), MPoint(v.x, v.y));
}

int truncatedShift(double coordinate, int origin)
{
    return toInt32(coordinate + origin);
}

int roundedShift(double coordinate, int origin)
{
    // The sum is formed in double, so a large origin cannot overflow int arithmetic before toInt32
    // sees it.
    return toInt32(double(roundToInt(coordinate)) + origin);
}

int widen(int bound, int by)
{
    return toInt32(double(bound) + by);
}

void widenAll(int& left, int& right, int& bottom, int& top, int by)
{
    left = widen(left, -by);
    right = widen(right, by);
    bottom = widen(bottom, -by);
    top = widen(top, by);
}

void addCubicBounds(const MPoint& p0, const MPoint& p1, const MPoint& p2, const MPoint& p3, const MIntPoint& origin,
    bool first, int& left, int& right, int& bottom, int& top)
{
    double minX, maxX, minY, maxY;
    cubicBezierBounds(p0, p1, p2, p3, minX, maxX, minY, maxY, 100);
    const int l = roundedShift(minX, origin.x);
    const int r = roundedShift(maxX, origin.x);
    const int b = roundedShift(minY, origin.y);
    const int t = roundedShift(maxY, origin.y);
    // For the first piece the incoming bounds are not read, so the caller need not set them
    // beforehand.
    left = first ? l : std::min(left, l);
    right = first ? r : std::max(right, r);
    bottom = first ? b : std::min(bottom, b);
    top = first ? t : std::max(top, t);
}

} // namespace pointops
