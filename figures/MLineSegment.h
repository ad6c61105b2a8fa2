#pragma once

#include "figures/MShape.h"

class MLabel;
class MPoint;
class MSimpleLineSegment;
class MVector;

// One segment with everything questions hang on it: arrow heads, congruence ticks, end and
// side labels, a dimension line, perpendiculars and altitudes. Built with the name N, the
// figure is named N + " Group" and its line, always element 0, is named N; the marks take
// their names from the figure's name, so other code can find them.
class MLineSegment : public MShape
{
    ZV_DECLARE_SERIAL(MLineSegment)
public:
    // Only the class factory makes a figure without a line.
    MLineSegment();
    MLineSegment(const MPoint& start, const MPoint& end, const CString& name);
    MLineSegment(double x1, double y1, double x2, double y2, const CString& name);
    MLineSegment(const MLineSegment& other);
    MLineSegment& operator=(const MLineSegment& other);
    ~MLineSegment() override;

    void Serialize(CArchive& ar) override;

    // The line, owned by the element list; null for a figure without one.
    MSimpleLineSegment* segment() const;

    MPoint startPoint() const;
    MPoint endPoint() const;
    MPoint midpoint() const;
    MPoint pointAt(double t) const;
    MVector direction() const;
    double length() const;
    double distanceTo(const MPoint& point) const;
    bool isPointOnLeft(const MPoint& point) const;
    bool intersection(const MLineSegment& other, MPoint& out) const;
    void setStartPoint(const MPoint& point);
    void setEndPoint(const MPoint& point);
    void reverse();
    void extendStart(double d);
    void extendEnd(double d);

    // With shorten set the line first gives way so that the tip lands 18 twips inside its end.
    MSimplePolygon* addStartArrow(double factor, int shorten);
    MSimplePolygon* addEndArrow(double factor, int shorten);
    MSimplePolygon* addArrows(double factor, int shorten);
    // Each tick is perpendicular to across, or to the line when across is zero.
    void addTicks(int count, double t, double scale, int color, const MVector& across);
    MLabel* addStartLabel(const MLabel& label, int reserved, int mode, const CString& name);
    MLabel* addEndLabel(const MLabel& label, int mode, const CString& name);
    MLabel* addSideLabel(
        const MLabel& label, int leftSide, double t, double gap, int mode, const CString& name, int withDot);
    MLabel* addDimensionLine(
        const MLabel& label, double t1, double t2, int side, double labelT, double offset, double gap, int mode);
    MLineSegment* addPerpendicularAt(double leftLength, double rightLength, double t, int bracket, const CString& name);
    // The apex lies to the right of the directed segment, as with every clockwise polygon.
    MLineSegment* addAltitudeFrom(const MPoint& apex, int bracket, const CString& name, double scale);
};
