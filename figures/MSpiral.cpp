/*
 * Builds a spiral around the origin from Bezier pieces, one for each full quarter turn and a
 * shorter one for the remainder. The constructor does this work once, carrying angle and radius
 * from piece to piece so that neighbours meet. Afterwards the object is an ordinary curve: the
 * angles and radii it was built from are not kept as members.
 */
#include "figures/MSpiral.h"

#include "core/drawing/MPoint.h"
#include "core/util/GeometryUtils.h"
#include "core/util/NumericUtils.h"
#include "figures/BezierFitting.h"
#include "figures/MCurvedFigureSupport.h"

#include <cmath>

ZV_IMPLEMENT_SERIAL(MSpiral, "MBezierFigure", 1)

namespace {

MPoint spiralPoint(double radius, double degrees)
{
    const double a = degreesToRadians(degrees);
    return MPoint(radius * std::cos(a), radius * std::sin(a));
}

// The derivative of (r cos θ, r sin θ) along the direction of travel, with k the radius gain
// per radian.
MVector spiralTangent(double k, double r, double degrees, bool clockwise)
{
    const double a = degreesToRadians(degrees);
    const double c = std::cos(a), s = std::sin(a);
    // At angle 0 with k = 0 and r = 1 this gives (0, -1) clockwise and (0, 1) counterclockwise.
    return clockwise ? MVector(k * c + r * s, k * s - r * c) : MVector(k * c - r * s, k * s + r * c);
}

} // namespace

MSpiral::MSpiral() = default;

MSpiral::MSpiral(double startAngle, double endAngle, double startRadius, double endRadius, const CString& name)
    : MBezierFigure(name)
{
    // Equal angles have to be turned away here because sweep is a divisor below.
    if (startRadius < 0 || endRadius < 0 || nearlyEqual(startAngle, endAngle))
        return;
    clearCurves();
    const bool clockwise = startAngle > endAngle;
    const double sigma = clockwise ? -90 : 90;
    const double sweep = std::fabs(startAngle - endAngle);
    // Whole-number division: a sweep of 200 gives 2 quarters and a rest of 20.
    const int quarters = toInt32(sweep) / 90;
    const double rest = sweep - 90.0 * quarters;
    // This is the gain per degree, negative for an inward spiral. From 0 to 450 degrees and radius
    // 100 to 550 it is 1, about 57.3 per radian.
    const double gain = (endRadius - startRadius) / sweep;
    const double gainPerRadian = gain * 180 / M_PI;

    // One piece from (θ, r) to (θ', r') through the spiral's own middle point.
    auto piece = [&](double theta, double r, double theta2, double r2) {
        const MPoint p0 = spiralPoint(r, theta);
        const MPoint p3 = spiralPoint(r2, theta2);
        // The radius is linear in the angle, so the two averages give a point exactly on the
        // spiral.
        const MPoint mid = spiralPoint((r + r2) / 2, (theta + theta2) / 2);
        const MVector t0 = spiralTangent(gainPerRadian, r, theta, clockwise);
        const MVector t3 = spiralTangent(gainPerRadian, r2, theta2, clockwise);
        MPoint s, c1, c2, e;
        if (!fitCubicBezierTangents(p0, t0, mid, t3, p3, s, c1, c2, e, 0.5)) {
            // No fit through the middle: control points a third of the chord along the tangents.
            const double reach = p0.distanceTo(p3) / 3;
            s = p0;
            c1 = p0 + t0.unit() * reach;
            // t3 points along the direction of travel, so the control point before p3 needs the
            // minus sign.
            c2 = p3 + t3.unit() * -reach;
            e = p3;
        }
        addCurve(s, c1, c2, e);
    };

    double theta = startAngle;
    double r = startRadius;
    for (int i = 0; i < quarters; ++i) {
        const double theta2 = theta + sigma;
        const double r2 = r + 90 * gain;
        piece(theta, r, theta2, r2);
        theta = theta2;
        r = r2;
    }
    // The last piece takes the given end values, not the running sums. A rest of 0 would add a
    // piece without length.
    if (rest > 0)
        piece(theta, r, endAngle, endRadius);
}

MSpiral::MSpiral(const MSpiral& other)
    : MBezierFigure(other)
{
}

MSpiral& MSpiral::operator=(const MSpiral& other)
{
    assign(other);
    return *this;
}

MSpiral::~MSpiral() = default;

void MSpiral::Serialize(CArchive& ar)
{
    serializeFigure(ar);
    curvedfig::serializeSchema(ar);
}
