#pragma once

class MIntPoint;
class MPoint;
class MSimpleLineSegment;
class MVector;

// The geometric operations on one point, shared by every element so that a centre, an end
// point or a list entry moves the same way everywhere.
namespace pointops {

void rotate(MPoint& p, const MPoint& centre, double degrees);
void reflect(MPoint& p, const MSimpleLineSegment& mirror);
void project3D(MPoint& p, double depth, double tilt, double turn);
void transform(MPoint& p, const MVector& u, const MVector& v);

// Coordinate plus origin as a whole twip; the sum goes through the one conversion helper.
int truncatedShift(double coordinate, int origin);
// Rounded half away from zero first, then shifted.
int roundedShift(double coordinate, int origin);
// A bound moved outward by an amount, through the same helper.
int widen(int bound, int by);
// All four bounds moved outward by the same amount (half a pen width for ink bounds).
void widenAll(int& left, int& right, int& bottom, int& top, int by);
// Joins the box of one cubic piece (sampled 100 times, rounded, shifted by the origin) to the
// bounds; the first piece starts them.
void addCubicBounds(const MPoint& p0, const MPoint& p1, const MPoint& p2, const MPoint& p3, const MIntPoint& origin,
    bool first, int& left, int& right, int& bottom, int& top);

} // namespace pointops
