#pragma once

#include "figures/MShape.h"

class MLabel;
class MPoint;
class MSimpleBezierFigure;

// A chain of cubic Bezier pieces as a figure, with arrow heads, a view of its construction
// and labels at its anchors. Built with the name N, the figure is named N + " Group" and its
// curve, element 0, is named N. Points are numbered from 0: anchors (on the curve) at
// 0, 3, 6, ..., control points between them; piece j uses points 3j .. 3j + 3.
//
// Every operation does nothing, or answers 0 or null, on a figure without its curve.
class MBezierFigure : public MShape
{
    ZV_DECLARE_SERIAL(MBezierFigure)
public:
    // The loading factory's figure: an empty curve named "" in a figure named " Group".
    MBezierFigure();
    explicit MBezierFigure(const CString& name);
    MBezierFigure(const MBezierFigure& other);
    MBezierFigure& operator=(const MBezierFigure& other);
    ~MBezierFigure() override;

    void Serialize(CArchive& ar) override;

    // Element 0 when it is a Bezier curve, else null; owned by the element list.
    MSimpleBezierFigure* curve() const;

    // On a non-empty curve the piece continues from the last point; start is not used.
    void addCurve(const MPoint& start, const MPoint& c1, const MPoint& c2, const MPoint& end);
    void continueCurve(const MPoint& c1, const MPoint& c2, const MPoint& end);
    int pieceCount() const;
    int anchorCount() const;
    void clearCurves();
    void setRoundedRect(double left, double right, double top, double bottom, double radius);

    // Arrow heads with their tips on the first or last point; null without a whole piece.
    MGeometryElement* addStartArrow(double factor);
    MGeometryElement* addEndArrow(double factor);
    // Both; the end arrow is returned.
    MGeometryElement* addArrows(double factor);
    // Dots on the anchors and control points and the lines joining them (empty names).
    void showControlPoints();
    // A copy of the label placed beyond anchor k, away from the inside of a corner or to the
    // right of the direction of travel on a smooth run; null for k outside the anchors.
    MLabel* addAnchorLabel(int k, const MLabel& label, double gap, int mode, const CString& labelName);
    MLabel* addEndLabel(const MLabel& label, double gap, int mode, const CString& labelName);
    void assign(const MBezierFigure& other);

protected:
    void serializeFigure(CArchive& ar);
};
