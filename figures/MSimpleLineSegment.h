#pragma once

#include "core/drawing/MPoint.h"
#include "figures/MGeometryElement.h"

// A straight segment; also the mirror line of every reflection.
class MSimpleLineSegment : public MGeometryElement
{
    ZV_DECLARE_SERIAL(MSimpleLineSegment)
public:
    explicit MSimpleLineSegment(const CString& name = CString());
    MSimpleLineSegment(const MPoint& start, const MPoint& end, const CString& name);
    MSimpleLineSegment(double x1, double y1, double x2, double y2, const CString& name);
    MSimpleLineSegment(const MSimpleLineSegment& other);
    ~MSimpleLineSegment() override;

    void Serialize(CArchive& ar) override;

    ZV_DECLARE_GEOMETRY
    qint32 signature() const override;

    double length() const;
    MPoint midpoint() const;
    // 0 gives the start, 1 the end.
    MPoint pointAt(double t) const;
    MVector direction() const;
    // Negative distances shorten.
    void extendStart(double d);
    void extendEnd(double d);
    void reverse();
    bool isSameAs(const MSimpleLineSegment& other) const;
    // Writes the meeting point of the two lines whenever they are not parallel, also when the
    // point lies outside the segments and the result is false.
    bool intersect(const MSimpleLineSegment& other, MPoint& out) const;
    double distanceToLine(MPoint q) const;
    bool isPointOnLeft(MPoint q) const;
    // Mirror image of q across the whole line through this segment.
    MPoint mirror(MPoint q) const;

    MPoint startPoint;
    MPoint endPoint;
};
