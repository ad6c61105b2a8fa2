#pragma once

#include "figures/MGeometryElement.h"
#include "figures/MPointList.h"

#include <vector>

class MPoint;

// A chain of cubic Bezier pieces: a start point, then (control, control, end) per piece. A
// trailing extra point, the first control point of a piece still being built, is kept but not
// drawn: the usable count leaves it out whenever count mod 3 is 2.
class MSimpleBezierFigure : public MGeometryElement
{
    ZV_DECLARE_SERIAL(MSimpleBezierFigure)
public:
    explicit MSimpleBezierFigure(const CString& name = CString());
    MSimpleBezierFigure(const MSimpleBezierFigure& other);
    ~MSimpleBezierFigure() override;

    void Serialize(CArchive& ar) override;

    // Only complete pieces are drawn and bounded; a figure without one draws nothing and has
    // no bounds.
    ZV_DECLARE_GEOMETRY
    qint32 signature() const override;

    // On a non-empty figure the start is not used: the piece continues from the last point.
    void addCurve(MPoint start, MPoint c1, MPoint c2, MPoint end);
    // Does nothing on an empty figure.
    void continueCurve(MPoint c1, MPoint c2, MPoint end);
    // A straight piece: its control points lie at its ends.
    void lineTo(MPoint p);
    void addSmoothPoint(MVector in, MPoint p, MVector out);
    // A closed rounded rectangle of 25 points; top is the larger y.
    void setRoundedRect(double left, double right, double top, double bottom, double radius);

    int pointCount() const;
    int nodeCount() const;
    int pieceCount() const;
    std::vector<MPoint> copyPoints() const;
    // (0, 0) outside the list.
    MPoint pointAt(int i) const;
    MPoint startPoint() const;
    bool firstPoint(MPoint& out) const;
    // The trailing extra point too, when there is one.
    bool lastPoint(MPoint& out) const;
    // Same usable points in the same or in the reverse order.
    bool isSameAs(const MSimpleBezierFigure& other) const;

    MPointList points;
    qint32 filled = 0;
};
