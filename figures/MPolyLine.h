#pragma once

#include "figures/MShape.h"

class MPoint;
class MSimplePolyLine;

// An open polyline as a figure, the form sampled curves take on a coordinate plane. Built
// with the name N, the figure is named N + " Group" and its polyline, element 0, is named N.
// Every operation does nothing, or answers 0, false or null, without the polyline.
class MPolyLine : public MShape
{
    ZV_DECLARE_SERIAL(MPolyLine)
public:
    // The loading factory's figure: an empty polyline named "" in a figure named " Group".
    MPolyLine();
    explicit MPolyLine(const CString& name);
    MPolyLine(const MPolyLine& other);
    MPolyLine& operator=(const MPolyLine& other);
    ~MPolyLine() override;

    void Serialize(CArchive& ar) override;

    // Element 0 when it is a polyline, else null; owned by the element list.
    MSimplePolyLine* polyLine() const;

    void addPoint(const MPoint& point);
    // Takes ownership of the point.
    void appendPoint(MPoint* point);
    int pointCount() const;
    bool firstPoint(MPoint& out) const;
    bool lastPoint(MPoint& out) const;
    // Removes every inner point whose angle is above the limit (degrees): nearly straight.
    void dropStraightPoints(double limitDegrees);
    // Arrow heads (empty names) with their tips 1.75 line widths beyond the first or last
    // point, pointing away from the line; null with fewer than 2 points.
    MGeometryElement* addStartArrow(double factor);
    MGeometryElement* addEndArrow(double factor);
};
