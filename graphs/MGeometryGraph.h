#pragma once

#include "core/model/CString.h"
#include "figures/MShape.h"

class MEquation;
class MExpression;
class MGeometryElement;
class MLabel;
class MLineSegment;
class MOrderedPair;
class MPoint;
class MPointElement;
struct MValueInterval;

// The coordinate plane: a figure holding an integral window of the plane drawn over a size
// in twips, with axes, grid and tick labels, and whatever is plotted on it. The plane point
// (x, y) lies at (x * sx, y * sy) of the figure's own frame, sx = width / (xmax - xmin) and
// sy = height / (ymax - ymin). It keeps a spoken description of itself up to date.
class MGeometryGraph : public MShape
{
    ZV_DECLARE_SERIAL(MGeometryGraph)

public:
    MGeometryGraph(int xmin, int xmax, int ymin, int ymax, double height, double width, int showAxisLabels,
        int showGrid, int equalScale, int showTickLabels, const CString& name, int xTickKind, int yTickKind,
        int wholeSteps);
    MGeometryGraph(int xmin, int xmax, int ymin, int ymax, double height, double width, const CString& name);
    // An empty window and size: set the window before mapping, adding or drawing anything.
    explicit MGeometryGraph(const CString& name = CString());
    MGeometryGraph(const MGeometryGraph& other);
    MGeometryGraph& operator=(const MGeometryGraph&) = delete;
    ~MGeometryGraph() override;

    void Serialize(CArchive& ar) override;
    // The stored description that describePlane writes, not a sentence built from the elements.
    CString description(int showAnswers) const override;

    // Twips to plane units and back. While the window or the size is empty (not positive)
    // nothing can be mapped: points and elements are left as they are.
    virtual void mapElementToPlane(MGeometryElement* element);
    virtual void mapElementToFigure(MGeometryElement* element);
    virtual void toPlaneInPlace(MPoint& point);
    virtual MPoint toPlane(MPoint& point);
    virtual void toFigureInPlace(MPoint& point);
    virtual MPoint toFigure(const MPoint& point);
    virtual MPoint toFigureCopy(MPoint& point);
    virtual double xLengthToFigure(double x);
    virtual double yLengthToFigure(double y);
    // 1 when the point lies in the window, bounds included; 0 otherwise and for NaN.
    virtual int containsXY(const double& x, const double& y);
    virtual int contains(const MPoint& point);

    void setWindow(int newXmin, int newXmax, int newYmin, int newYmax, double newHeight, double newWidth);
    void setXAxisLabel(const CString& label);
    void setYAxisLabel(const CString& label);
    void getWindow(int& outXmin, int& outXmax, int& outYmin, int& outYmax) const;
    // Twips per plane unit along x; 0 while the window or the size is empty.
    double xScale() const;

    void addAxesAndGrid(int showAxisLabels, int showGrid, int equalScale, int showTickLabels, int newXTickKind,
        int newYTickKind, int wholeSteps);
    // The grid step for an axis of length twips showing range plane units: the first
    // candidate more than 170 twips wide, as a number and as an exact expression. -1, with
    // the expression untouched, when the length or the range is not positive.
    static double chooseTickStep(double length, double range, MExpression& step, int kind, int wholeSteps);

    // Each of these takes ownership of what it is given and returns it (or the new element);
    // the plotting operations return null and add nothing when the thing lies outside the
    // window or has no value.
    MLabel* addLabel(MLabel* label);
    MPointElement* addPoint(MPointElement* point);
    MPointElement* makePointElement(MPoint point);
    MPointElement* plotOrderedPair(const MOrderedPair& pair, int swap);
    MShape* plotOpenCircle(MPoint point, int color);
    MShape* plotOpenCircleAt(const MOrderedPair& pair, int color, int swap);
    MLineSegment* plotEquation(const MEquation& equation);
    MGeometryElement* addPlaneElement(MGeometryElement* element);
    MGeometryElement* addPlanePolygon(MGeometryElement* element);

    // Description texts.
    void describePlane();
    void appendToDescription(const CString& text, int force);
    void describeCurve(
        CString& out, const MExpression& function, int ofX, const MValueInterval* domain, const char* styleWord);

    double width = 0;
    double height = 0;
    qint32 xmin = 0;
    qint32 xmax = 0;
    qint32 ymin = 0;
    qint32 ymax = 0;
    qint32 xTickKind = 1;
    qint32 yTickKind = 1;
    CString xAxisLabel;
    CString yAxisLabel;
    double xGridStep = -1;
    double yGridStep = -1;
    double xFineStep = -1;
    double yFineStep = -1;
    CString shownItems;
    qint32 hasContent = 0;
    qint32 describeDepth = 0;

private:
    // False, scales 0, while the window or the size is empty.
    bool scales(double& sx, double& sy) const;
    void markContent();
    void addTickLabels(int wholeSteps);
};
