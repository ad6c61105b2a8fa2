/*
 * Finds the two inner control points of a cubic Bezier curve whose ends are already known. Both
 * functions write the curve's equation at given parameters, move the known terms to the right and
 * solve a 2 by 2 linear system. The outputs are assigned only after success, so a false return
 * leaves them as they were.
 */
#include "figures/BezierFitting.h"

#include "core/drawing/MPoint.h"
#include "core/util/NumericUtils.h"

namespace {

// Bernstein weights of the two control points.
double weight1(double s)
{
    return 3 * (1 - s) * (1 - s) * s;
}

double weight2(double s)
{
    return 3 * (1 - s) * s * s;
}

double cube(double s)
{
    return s * s * s;
}

bool insideUnit(double s)
{
    // The ends are excluded because both weights are zero there, which would leave an equation
    // without unknowns.
    return s > 0 && s < 1;
}

} // namespace

bool fitCubicBezier(
    MPoint q0, MPoint q1, MPoint q2, MPoint q3, MPoint& start, MPoint& c1, MPoint& c2, MPoint& end, double u, double v)
{
    if (!insideUnit(u) || !insideUnit(v)) {
        const double d1 = q0.distanceTo(q1);
        const double d2 = q1.distanceTo(q2);
        const double d3 = q2.distanceTo(q3);
        const double total = d1 + d2 + d3;
        // Four equal points give no chord parameters (0 / 0).
        if (!(total > 0))
            return false;
        // Chord lengths of 1, 2 and 1 give u = 0.25 and v = 0.75; a parameter already inside the
        // range is kept.
        if (!insideUnit(u))
            u = d1 / total;
        if (!insideUnit(v))
            v = (d1 + d2) / total;
    }
    const double a[2] = { weight1(u), weight1(v) };
    const double b[2] = { weight2(u), weight2(v) };
    const double rx[2] = { q1.x - cube(1 - u) * q0.x - cube(u) * q3.x, q2.x - cube(1 - v) * q0.x - cube(v) * q3.x };
    const double ry[2] = { q1.y - cube(1 - u) * q0.y - cube(u) * q3.y, q2.y - cube(1 - v) * q0.y - cube(v) * q3.y };
    double x1, x2, y1, y2;
    if (!solve2x2(a, b, rx, x1, x2) || !solve2x2(a, b, ry, y1, y2))
        return false;
    start = q0;
    c1 = MPoint(x1, y1);
    c2 = MPoint(x2, y2);
    end = q3;
    return true;
}

bool fitCubicBezierTangents(
    MPoint p, MVector t0, MPoint m, MVector t1, MPoint e, MPoint& start, MPoint& c1, MPoint& c2, MPoint& end, double t)
{
    const MVector d0 = t0.unit();
    // The second control point lies behind the end point, against the direction of travel, hence
    // the minus sign.
    const MVector d1 = -t1.unit();
    if (!insideUnit(t)) {
        const double pm = p.distanceTo(m);
        const double me = m.distanceTo(e);
        if (!(pm + me > 0))
            return false;
        t = pm / (pm + me);
    }
    const double a = weight1(t);
    const double b = weight2(t);
    // The control points are p + d0 * lengthP and e + d1 * lengthQ, so their fixed shares a * p
    // and b * e move to the right as well, leaving only the two lengths unknown.
    const double rx = m.x - cube(1 - t) * p.x - cube(t) * e.x - a * p.x - b * e.x;
    const double ry = m.y - cube(1 - t) * p.y - cube(t) * e.y - a * p.y - b * e.y;
    const double xs[2] = { a * d0.x, a * d0.y };
    const double ys[2] = { b * d1.x, b * d1.y };
    const double rs[2] = { rx, ry };
    double lengthP, lengthQ;
    // A negative length would put a control point on the wrong side of its end and reverse the
    // tangent there.
    if (!solve2x2(xs, ys, rs, lengthP, lengthQ) || lengthP < 0 || lengthQ < 0)
        return false;
    start = p;
    c1 = p + d0 * lengthP;
    c2 = e + d1 * lengthQ;
    end = e;
    return true;
}
