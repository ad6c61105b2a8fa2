#pragma once

class MPoint;
class MVector;

// The cubic piece from q0 to q3 passing through q1 at parameter u and q2 at parameter v; a
// parameter outside (0, 1) comes from the chord lengths. False (outputs untouched) when the
// system has no solution.
bool fitCubicBezier(
    MPoint q0, MPoint q1, MPoint q2, MPoint q3, MPoint& start, MPoint& c1, MPoint& c2, MPoint& end, double u, double v);

// The cubic piece from p to e that leaves p along t0, arrives at e along t1 and passes through
// m at parameter t (from the chord lengths when outside (0, 1)). False (outputs untouched) when
// there is no solution or it would need a control point behind an end.
bool fitCubicBezierTangents(
    MPoint p, MVector t0, MPoint m, MVector t1, MPoint e, MPoint& start, MPoint& c1, MPoint& c2, MPoint& end, double t);
