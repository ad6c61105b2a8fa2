#pragma once

#include "figures/MGeometryElement.h"
#include "figures/MPointList.h"

class MPoint;

// A closed polygon, outlined or filled; it closes from the last vertex back to the first.
class MSimplePolygon : public MGeometryElement
{
    ZV_DECLARE_SERIAL(MSimplePolygon)
public:
    explicit MSimplePolygon(int filled = 0, const CString& name = CString());
    // Regular polygon starting at the origin and running clockwise: for 4 sides (0, 0), (0, L),
    // (L, L), (L, 0); for 3 the base lies along +x with the apex above it.
    MSimplePolygon(int sides, double sideLength, int filled, const CString& name);
    MSimplePolygon(const MSimplePolygon& other);
    ~MSimplePolygon() override;

    void Serialize(CArchive& ar) override;

    // Draws from 3 vertices on; bounds need only one.
    ZV_DECLARE_GEOMETRY
    // Taken from the vertices snapped to whole twips; the vertices themselves are not changed.
    qint32 signature() const override;

    void addPoint(const MPoint& p);
    void addPoint(double x, double y);
    bool getPoint(int i, MPoint& out) const;
    bool setPoint(int i, const MPoint& p);
    // Same vertex count, every vertex found among the other's, in any order.
    bool isSameAs(const MSimplePolygon& other) const;

    MPointList points;
    qint32 filled = 0;
};
