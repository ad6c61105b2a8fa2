#pragma once

class MIntSize;
class MPoint;
class MVector;

// Plane geometry in twips (y up) and degrees, counter-clockwise from the x axis.

double degreesToRadians(double degrees);
// The smaller angle between two directions, 0..180.
double angleDifference(double a, double b);
// The angle a–vertex–b, 0..180.
double angleAtVertex(const MPoint& a, const MPoint& vertex, const MPoint& b);
// 90 degrees up to rounding: what earns a right-angle bracket.
bool isRightAngle(double degrees);
// Unit vector halving the angle from the ray to a round to the ray to b; with reflex, the
// bisector of the outer (over 180) angle.
MVector angleBisectorDirection(const MPoint& a, const MPoint& vertex, const MPoint& b, bool reflex);
// Centre of a label box placed inside the angle with one corner on each ray.
MPoint fitLabelInAngle(MPoint a, const MPoint& vertex, MPoint b, const MIntSize& labelSize, bool reflex);
// Radius of an angle mark: smaller marks for wider angles, kept within 170..600 twips.
double arcRadiusForAngle(double angle);
MPoint weightedSum(double s, double t, const MPoint& p, const MPoint& q);
MPoint midpoint(const MPoint& p, const MPoint& q);
double halfDiagonal(const MIntSize& size);

// Turns a space point about the x axis (tilt) and the y axis (turn) and projects it with
// the eye 9000 twips in front of the page.
MPoint projectPoint3D(double x, double y, double z, double depthOffset, double tilt, double turn);
MPoint rotateAndProject3D(const MPoint& point, double z, double tilt, double turn);

// Bounds of the curve sampled steps times (only the end points for steps that are not positive).
void cubicBezierBounds(const MPoint& p0, const MPoint& p1, const MPoint& p2, const MPoint& p3, double& minX,
    double& maxX, double& minY, double& maxY, double steps);
void cubicBezierTangent(
    const MPoint& p0, const MPoint& p1, const MPoint& p2, const MPoint& p3, double t, double& dx, double& dy);
// The curve point whose tangent passes through target: true on a match (difference 0), else
// false with the closest candidate in point and its slope mismatch in difference.
bool bezierTangentThroughPoint(const MPoint& p0, const MPoint& p1, const MPoint& p2, const MPoint& p3,
    const MPoint& target, MPoint& point, double& difference);

// Makes both axes cross zero and widens the narrower range until the spans differ by less than 2.
void balanceGraphRanges(int& xMin, int& xMax, int& yMin, int& yMax);

// Draws three whole-number sides (multiples of step within [low, high]) that form a triangle
// with every angle in [minAngle, 180 - minAngle]. Sides come out in the order the triangle
// takes them (a, b, c). False when no fitting triple turns up within a bounded number of draws.
bool randomTriangleSides(int low, int high, int step, double minAngle, int& a, int& b, int& c);
