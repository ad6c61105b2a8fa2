#pragma once

#include "figures/MGeometryElement.h"
#include "figures/MPointList.h"

#include <memory>

class MPoint;
class MSimplePolygon;
class QPointF;

// An open chain of straight segments.
class MSimplePolyLine : public MGeometryElement
{
    ZV_DECLARE_SERIAL(MSimplePolyLine)
public:
    explicit MSimplePolyLine(const CString& name = CString());
    // The copy starts without a draw buffer.
    MSimplePolyLine(const MSimplePolyLine& other);
    ~MSimplePolyLine() override;

    void Serialize(CArchive& ar) override;

    // Draws from 2 points on.
    ZV_DECLARE_GEOMETRY

    // Takes ownership of the point.
    void appendPoint(MPoint* point);
    void addPoint(const MPoint& p);
    bool getPoint(int i, MPoint& out) const;
    bool firstPoint(MPoint& out) const;
    bool lastPoint(MPoint& out) const;
    // Hands every point to the end of the polygon (last first when reversed) and is left empty.
    void moveInto(MSimplePolygon& polygon, int reversed);
    // Deletes inner points whose angle between their neighbours is above the limit (degrees);
    // the first and last points always stay.
    void dropStraightPoints(double limitDegrees);
    // Same points in the same or exactly the reverse order.
    bool isSameAs(const MSimplePolyLine& other) const;

    MPointList points;
    // Reused by every drawing and only ever grown; never stored.
    std::unique_ptr<QPointF[]> drawBuffer;
    qint32 drawBufferSize = 0;
};
