/*
 * Plane geometry for angles, label placement, Bezier curves, graph ranges and random triangles,
 * plus a perspective projection of 3D points. Angles are in degrees and turn into radians just
 * where the sine and cosine need them. The functions share no state and build on one another:
 * angles between rays go through direction and angleDifference, and the curve functions sample
 * bezierAt. Searches that may find nothing run for a bounded number of tries and tell the caller
 * through their result.
 */
#include "core/util/GeometryUtils.h"

#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"

#include <QtCore/QtGlobal>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The four weights add up to 1 for every t; t = 0 gives p0 and t = 1 gives p3.
MPoint bezierAt(const MPoint& p0, const MPoint& p1, const MPoint& p2, const MPoint& p3, double t)
{
    const double u = 1 - t;
    const double a = u * u * u;
    const double b = 3 * t * u * u;
    const double c = 3 * t * t * u;
    const double d = t * t * t;
    return MPoint(a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y);
}

double direction(const MPoint& from, const MPoint& to)
{
    return MVector(from, to).angle();
}

int clampToInt(qint64 v)
{
    return static_cast<int>(std::clamp<qint64>(v, INT_MIN, INT_MAX));
}

// Every angle of the triangle with these sides within [minAngle, 180 - minAngle].
bool anglesAcceptable(int a, int b, int c, double minAngle)
{
    const double sides[3] = { double(a), double(b), double(c) };
    // Law of cosines, with each side in turn as the opposite one. The sides must be positive
    // because they end up in the divisor; randomTriangleSides checks that first. Sides 3, 4, 5
    // have a smallest angle near 36.9, so a minAngle of 30 passes and 40 fails.
    for (int i = 0; i < 3; ++i) {
        const double opposite = sides[i];
        const double s1 = sides[(i + 1) % 3];
        const double s2 = sides[(i + 2) % 3];
        // Rounding can push the quotient just past 1 or -1, where acos gives NaN and both
        // comparisons below would accept the angle.
        const double cosine = std::clamp((s1 * s1 + s2 * s2 - opposite * opposite) / (2 * s1 * s2), -1.0, 1.0);
        const double angle = std::acos(cosine) * 180 / M_PI;
        if (angle < minAngle || angle > 180 - minAngle)
            return false;
    }
    return true;
}

} // namespace

double degreesToRadians(double degrees)
{
    return degrees * M_PI / 180;
}

// The order of a and b does not matter, and the result lies between 0 and 180. For 170 and -170, d
// becomes 190 and the difference is 20; the other way round it is 340, which folds to 20.
double angleDifference(double a, double b)
{
    const double c = signedDegrees(a);
    double d = signedDegrees(b);
    if (c > d)
        d += 360;
    const double diff = d - c;
    return diff > 180 ? 360 - diff : diff;
}

double angleAtVertex(const MPoint& a, const MPoint& vertex, const MPoint& b)
{
    return angleDifference(direction(vertex, a), direction(vertex, b));
}

bool isRightAngle(double degrees)
{
    return nearlyEqual(degrees, 90, 4);
}

MVector angleBisectorDirection(const MPoint& a, const MPoint& vertex, const MPoint& b, bool reflex)
{
    double d = signedDegrees(direction(vertex, a));
    double e = signedDegrees(direction(vertex, b));
    if (d > e)
        e += 360;
    // The sweep from d up to e is on the wrong side of 180, so the ends trade places and it covers
    // the rest of the circle. Rays at 0 and 90 with reflex set become 90 and 360, with the
    // bisector at 225. At exactly 180 nothing is swapped, whatever reflex says.
    if ((e - d > 180 && !reflex) || (e - d < 180 && reflex)) {
        const double oldD = d;
        d = signedDegrees(e);
        e = signedDegrees(oldD);
        if (d > e)
            e += 360;
    }
    return MVector((d + e) / 2);
}

// Slides the label towards the vertex until one corner touches each ray, and returns the label's
// centre. The vertex and the two touching corners form a triangle, which the law of sines solves.
MPoint fitLabelInAngle(MPoint a, const MPoint& vertex, MPoint b, const MIntSize& labelSize, bool reflex)
{
    const double w = labelSize.cx;
    const double h = labelSize.cy;
    if (reflex) {
        const MVector u = angleBisectorDirection(a, vertex, b, true) * 100;
        a = vertex + u.rotated(-89);
        b = vertex + u.rotated(89);
    }
    double g = signedDegrees(direction(vertex, a));
    double k = signedDegrees(direction(vertex, b));
    if (g > k)
        k += 360;
    // The points and their angles must be swapped together, since the corners are chosen from g
    // and k but alpha and beta from a and b.
    if (k - g > 180) {
        std::swap(a, b);
        std::swap(g, k);
    }

    // The quadrant of each ray decides which label corner meets it: c1 on ray a, c2 on ray b. Rays
    // at 0 and 90 give (w, 0) and (0, h), so the label's origin lands on the vertex.
    const double gn = normalizeDegrees(g);
    const MPoint c1 = gn <= 90 ? MPoint(w, 0) : gn <= 180 ? MPoint(w, h) : gn <= 270 ? MPoint(0, h) : MPoint(0, 0);
    const double kn = normalizeDegrees(k);
    const MPoint c2 = kn <= 90 ? MPoint(0, h) : kn <= 180 ? MPoint(0, 0) : kn <= 270 ? MPoint(w, 0) : MPoint(w, h);
    const MVector d(c2, c1);

    const double alpha = angleAtVertex(a, vertex, b);
    const double beta = angleAtVertex(vertex, b, b + d);
    // Distance from the vertex to c2 along ray b. It is opposite the triangle's third angle, while
    // the label diagonal d is opposite alpha.
    const double length
        = d.length() * std::sin(degreesToRadians(180 - alpha - beta)) / std::sin(degreesToRadians(alpha));
    const MPoint p = vertex + MVector(k) * length;
    return MPoint(p.x - c2.x + labelSize.cx / 2, p.y - c2.y + labelSize.cy / 2);
}

// Before the limits apply, the radius gives an arc 200 units long. An angle of 30 gives about 382;
// 90 would give 127 and is raised to 170, and 10 would give 1146 and is cut to 600.
double arcRadiusForAngle(double angle)
{
    const double r = 36000 / (angle * M_PI);
    return std::min(std::max(r, 170.0), 600.0);
}

MPoint weightedSum(double s, double t, const MPoint& p, const MPoint& q)
{
    return MPoint(s * p.x + t * q.x, s * p.y + t * q.y);
}

MPoint midpoint(const MPoint& p, const MPoint& q)
{
    return weightedSum(0.5, 0.5, p, q);
}

double halfDiagonal(const MIntSize& size)
{
    // Converted before squaring, so that large sizes cannot overflow an integer product.
    const double cx = size.cx;
    const double cy = size.cy;
    return std::sqrt(cx * cx + cy * cy) / 2;
}

MPoint projectPoint3D(double x, double y, double z, double depthOffset, double tilt, double turn)
{
    // The offset is added before the rotations, so it turns with the point. Tilt about the x axis
    // comes before turn about the y axis; swapping them would change the result.
    z += depthOffset;
    if (!nearlyEqual(tilt, 0, 4)) {
        const double t = degreesToRadians(tilt);
        const double y2 = y * std::cos(t) + z * std::sin(t);
        const double z2 = z * std::cos(t) - y * std::sin(t);
        y = y2;
        z = z2;
    }
    if (!nearlyEqual(turn, 0, 4)) {
        const double u = degreesToRadians(turn);
        const double x2 = x * std::cos(u) + z * std::sin(u);
        const double z2 = z * std::cos(u) - x * std::sin(u);
        x = x2;
        z = z2;
    }
    // Perspective seen from 9000 units in front of the plane z = 0. Points on that plane keep
    // their scale, and those at z = 4500 appear twice as large.
    return MPoint(x * 9000 / (9000 - z), y * 9000 / (9000 - z));
}

MPoint rotateAndProject3D(const MPoint& point, double z, double tilt, double turn)
{
    return projectPoint3D(point.x, point.y, z, 0, tilt, turn);
}

void cubicBezierBounds(const MPoint& p0, const MPoint& p1, const MPoint& p2, const MPoint& p3, double& minX,
    double& maxX, double& minY, double& maxY, double steps)
{
    minX = maxX = p0.x;
    minY = maxY = p0.y;
    auto widen = [&](const MPoint& p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    };
    // The curve stays inside the hull of its four points. With both control points inside
    // the box of the end points (straight sides, corners of rounded rectangles) that box is
    // the bounds, exactly what sampling would find, without the samples.
    const auto inside = [&](const MPoint& p) {
        return p.x >= std::min(p0.x, p3.x) && p.x <= std::max(p0.x, p3.x) && p.y >= std::min(p0.y, p3.y)
            && p.y <= std::max(p0.y, p3.y);
    };
    if (inside(p1) && inside(p2)) {
        widen(p3);
        return;
    }
    // A step count that is not positive would never advance t.
    if (steps > 0 && std::isfinite(steps)) {
        const double dt = 1 / steps;
        for (double t = dt; t <= 1; t += dt)
            widen(bezierAt(p0, p1, p2, p3, t));
    }
    // The summed t can jump past 1 without sampling the end, so the end point is added separately.
    // With an unusable step count the box covers just the two end points.
    widen(p3);
}

// The derivative of the curve, not scaled to unit length. It is zero at t = 0 when p1 coincides
// with p0, so callers cannot rely on it for a direction there.
void cubicBezierTangent(
    const MPoint& p0, const MPoint& p1, const MPoint& p2, const MPoint& p3, double t, double& dx, double& dy)
{
    const double u = 1 - t;
    const double a = 3 * u * u;
    const double b = 6 * t * u;
    const double c = 3 * t * t;
    dx = a * (p1.x - p0.x) + b * (p2.x - p1.x) + c * (p3.x - p2.x);
    dy = a * (p1.y - p0.y) + b * (p2.y - p1.y) + c * (p3.y - p2.y);
}

// Looks for the first sample whose tangent line runs through target. On failure, point and
// difference describe the closest sample by slope; if none was comparable, point is unchanged and
// difference stays 100000.
bool bezierTangentThroughPoint(const MPoint& p0, const MPoint& p1, const MPoint& p2, const MPoint& p3,
    const MPoint& target, MPoint& point, double& difference)
{
    difference = 100000;
    // Counting steps instead of adding 0.002 keeps the last sample at t = 1.
    for (int i = 0; i <= 500; ++i) {
        const double t = i * 0.002;
        const MPoint b = bezierAt(p0, p1, p2, p3, t);
        const double ex = target.x - b.x;
        const double ey = target.y - b.y;
        double tx = 0;
        double ty = 0;
        cubicBezierTangent(p0, p1, p2, p3, t, tx, ty);
        bool match = false;
        // The line to the target is vertical here, so its slope cannot be computed; only a
        // vertical tangent matches.
        if (ex > -0.01 && ex < 0.01) {
            match = tx > -0.01 && tx < 0.01;
        } else if (tx >= 0.01 || tx <= -0.01) {
            // Slopes are compared, not angles: 1 and 1.005 match, while 50 and 50.5 do not.
            const double s = ty / tx - ey / ex;
            if (s > -0.01 && s < 0.01) {
                match = true;
            } else if (std::fabs(s) < difference) {
                difference = std::fabs(s);
                point = b;
            }
        }
        if (match) {
            difference = 0;
            point = b;
            return true;
        }
    }
    return false;
}

void balanceGraphRanges(int& xMin, int& xMax, int& yMin, int& yMax)
{
    // Zero must lie strictly inside both ranges, so that both axes are visible, before the spans
    // are compared.
    if (xMin >= 0)
        xMin = -1;
    if (xMax <= 0)
        xMax = 1;
    if (yMin >= 0)
        yMin = -1;
    if (yMax <= 0)
        yMax = 1;
    // Each round widens the narrower axis by 2, so the rounds needed follow directly; wide
    // ranges would otherwise take billions of rounds and run past the int range.
    const qint64 spanX = qint64(xMax) - xMin;
    const qint64 spanY = qint64(yMax) - yMin;
    // An odd difference leaves the widened axis one unit short. With x from -1 to 1 and y from -5
    // to 10 the spans are 2 and 15, so 6 rounds make x run from -7 to 7.
    const qint64 rounds = (spanX > spanY ? spanX - spanY : spanY - spanX) / 2;
    if (spanX < spanY) {
        xMin = clampToInt(xMin - rounds);
        xMax = clampToInt(xMax + rounds);
    } else {
        yMin = clampToInt(yMin - rounds);
        yMax = clampToInt(yMax + rounds);
    }
}

// Draws three multiples of step until they form a triangle with acceptable angles. The outputs are
// written only on success.
bool randomTriangleSides(int low, int high, int step, double minAngle, int& a, int& b, int& c)
{
    // Enough for any range that can hold a fitting triangle at all; a range that cannot
    // (only zero, or angle limits no triangle meets) ends here instead of looping forever.
    constexpr int kMaxTriangles = 10000;
    constexpr int kMaxSideDraws = 100;

    step = std::max(step, 1);
    // The range is counted in steps: 20 to 47 by 10 becomes 2 to 4, so the sides can be 20, 30 or
    // 40.
    const int lo = low / step;
    const int hi = high / step;
    const qint64 n = qint64(hi) - lo + 1;
    auto drawSide = [&](qint64& side) {
        for (int i = 0; i < kMaxSideDraws; ++i) {
            side = qint64(step) * (lo + zvRand() % n);
            if (side != 0)
                return true;
        }
        return false;
    };

    for (int attempt = 0; attempt < kMaxTriangles; ++attempt) {
        qint64 s[3];
        if (lo < hi) {
            if (!drawSide(s[0]) || !drawSide(s[1]) || !drawSide(s[2]))
                return false;
        } else {
            // With one possible length the triangle is equilateral and another attempt would
            // change nothing, so the checks below give up at once when lo >= hi.
            s[0] = s[1] = s[2] = qint64(step) * lo;
        }
        if (s[0] > INT_MAX || s[1] > INT_MAX || s[2] > INT_MAX)
            return false;
        if (s[0] <= 0 || s[1] <= 0 || s[2] <= 0) {
            if (lo >= hi)
                return false;
            continue;
        }
        // The strict comparison also rejects flat triangles such as 1, 2, 3.
        if (!(s[0] < s[1] + s[2] && s[1] < s[0] + s[2] && s[2] < s[0] + s[1]))
            continue;
        // The triangle takes the third drawn value as its first side.
        const int ta = static_cast<int>(s[2]);
        const int tb = static_cast<int>(s[0]);
        const int tc = static_cast<int>(s[1]);
        if (!anglesAcceptable(ta, tb, tc, minAngle)) {
            if (lo >= hi)
                return false;
            continue;
        }
        a = ta;
        b = tb;
        c = tc;
        return true;
    }
    return false;
}
