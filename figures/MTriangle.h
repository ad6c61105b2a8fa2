#pragma once

#include "figures/MPolygon.h"

// The three-sided polygon: built from three sides, from two sides and the angle between
// them, or from three points (kept in the order given), with its altitudes.
class MTriangle : public MPolygon
{
    ZV_DECLARE_SERIAL(MTriangle)
public:
    explicit MTriangle(const CString& name = CString());
    // Side 1 gets length b, side 2 length c, side 3 length a, clockwise from the origin.
    // Lengths that make no triangle give (0, 0), (0, 100), (100, 0). The int is not read.
    MTriangle(double a, double b, double c, int unused, const CString& name);
    MTriangle(double x1, double y1, double x2, double y2, double x3, double y3, const CString& name);
    // Side a along +x, then the angle in degrees, then side b.
    MTriangle(double a, double includedAngle, double b, const CString& name);
    MTriangle(const MPoint& p1, const MPoint& p2, const MPoint& p3, const CString& name);
    MTriangle(const MTriangle& other);
    MTriangle& operator=(const MTriangle& other);
    ~MTriangle() override;

    void Serialize(CArchive& ar) override;
    // Taken from the three vertices, so a reflected triangle keeps its area.
    double area() const override;

    void addVertices(const MPoint& p1, const MPoint& p2, const MPoint& p3);

    // Vertex, side figure and angle 1 to 3 ((0, 0), null or 0 when missing).
    MPoint point1() const;
    MPoint point2() const;
    MPoint point3() const;
    MLineSegment* side1() const { return side(1); }
    MLineSegment* side2() const { return side(2); }
    MLineSegment* side3() const { return side(3); }
    void setPoint1(const MPoint& p) { moveVertex(1, p); }
    void setPoint2(const MPoint& p) { moveVertex(2, p); }
    void setPoint3(const MPoint& p) { moveVertex(3, p); }
    double angle1() const { return angleAt(1); }
    double angle2() const { return angleAt(2); }
    double angle3() const { return angleAt(3); }

    // The altitude from a vertex to the line of the opposite side, added to that side's
    // figure. When a side through the vertex already is the altitude (a right angle at one
    // end of the opposite side) that side is returned and marked instead. Null unless the
    // figure has three sides; owned by the triangle.
    MGeometryElement* addAltitudeFromPoint1(int bracket);
    MGeometryElement* addAltitudeFromPoint2(int bracket);
    MGeometryElement* addAltitudeFromPoint3(int bracket);
    // Where the foot of the altitude from vertex i lies along the opposite side: 0 at its
    // start, 1 at its end, negative before the start. 0 without a triangle.
    double altitudeFootRatio(int i) const;
};

// A new triangle, owned by the caller, with whole sides that are multiples of step in
// [low, high] and every angle within [minAngle, 180 - minAngle]; null when a bounded number
// of draws finds none.
MTriangle* randomTriangleBySides(int low, int high, int step, const CString& name, double minAngle);
