#include "figures/PointOps.h"

#include "core/GeometryUtils.h"
#include "core/MPoint.h"
#include "core/NumericUtils.h"
#include "figures/MSimpleLineSegment.h"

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
    return toInt32(double(roundToInt(coordinate)) + origin);
}

int widen(int bound, int by)
{
    return toInt32(double(bound) + by);
}

} // namespace pointops
