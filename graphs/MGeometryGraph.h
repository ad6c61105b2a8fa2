#pragma once

#include "core/model/CString.h"
#include "figures/MShape.h"
#include <QtCore/QList>

class MEquation;
class MExpression;
class MInequality;
class MGeometryElement;
class MLabel;
class MLineSegment;
class MMathObject;
class MOrderedPair;
class MPiecewiseFunction;
class MPoint;
class MPointElement;
class MUserGraphElement;
struct MValueInterval;

// The state of one curve walk: the current and the previous sample, and the base and index
// from which the next sample is computed (t = base + index * step, so no rounding error piles
// up), never beyond end.
struct MCurveWalk
{
    double base = 0;
    int index = 0;
    double step = 0;
    double end = 0;
    double current = 0;
    double previous = -999.0;
};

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
    // The tick numbers: over grid lines, curves and shading wherever they cross.
    bool liesOnTop(const MGeometryElement& element) const override;
    // The grid lines, by the names addAxesAndGrid gives them; the axes are drawn whole over
    // the numbers' cleared places.
    bool isBackdrop(const MGeometryElement& element) const override;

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

    // --- Curves (plane units in, figure twips out). ofX 1 draws y = f(x), 0 draws x = f(y).
    // The curve as polylines cut where the function has no value, breaks or leaves the window,
    // with arrow heads where it runs off the window: the "Curve" shape, not yet added to the
    // plane (the caller owns it), or null when nothing is drawn. Dots and open circles at
    // breaks go onto the plane itself.
    MShape* sampleCurve(const MExpression& expression, int curveColor, double unitTwips, int ofX, double minStep,
        const MValueInterval* domain, int showPoints, int markColor);
    // Dashed vertical asymptotes and open circles at holes: the "Discontinuities" shape (the
    // caller owns it) or null.
    MShape* plotDiscontinuities(const MExpression& expression, int markColor, int ofX, int showPoints,
        int showVerticalAsymptotes, const MValueInterval* domain);
    // The dashed "Horizontal Asymptote" across the window (the caller owns it) or null.
    MLineSegment* plotHorizontalAsymptote(const MExpression& expression, int markColor, int ofX);
    void advanceSample(MCurveWalk& walk, int ofX) const;
    // Where the segment first crosses a window edge strictly (x = xmin, x = xmax, y = ymax,
    // y = ymin, in this order); false when it crosses none.
    bool windowEdgeCrossing(double x1, double y1, double x2, double y2, double& x, double& y) const;
    bool isNearWindowEdge(const MPoint& planePoint, double marginTwips) const;
    // Closed dots (code 1) and open circles (code 0) at the two ends of a break.
    void markBreakEnds(const MExpression& expression, char symbol, int ofX, double previous, double current,
        int previousCode, int currentCode, double end, int markColor);

    // --- Plots that describe themselves. Each returns what it added (owned by the plane) or
    // null, having added nothing.
    virtual MShape* plotFunction(const MExpression& expression, int curveColor, int markColor, int ofX,
        int showPoints, int showVerticalAsymptotes, int showHorizontalAsymptote, double minStep,
        const MValueInterval* domain);
    MShape* plotInequality(const MInequality& inequality, int curveColor, int markColor, int shadeColor,
        int shadeAlpha, int showPoints, int showVerticalAsymptotes, int showHorizontalAsymptote, double minStep);
    // side 0 above the curve (right of it for ofX 0), 1 below (left of it), 2 between the
    // curve and the axis of the variable.
    MShape* shadeRegion(
        const MExpression& expression, int side, double from, double to, int ofX, int shadeColor, int shadeAlpha);
    MShape* shadeBetweenCurves(const MExpression& first, const MExpression& second, double from, double to, int ofX,
        int shadeColor, int shadeAlpha);
    // A side 1 boundary bounds the region from above, a side 0 boundary from below.
    MShape* shadeBoundedRegion(const MExpression* boundaries, const int* sides, int count, double from, double to,
        int ofX, int shadeColor, int shadeAlpha);
    MShape* plotSystemOfInequalities(const MInequality* inequalities, int count, int curveColor, int markColor,
        int shadeColor, int shadeAlpha, int showPoints, int showVerticalAsymptotes, int showHorizontalAsymptote,
        double minStep, int setAngleUnits);

    // --- The graph command language: one typed line per call, drawn in the colour (0xBBGGRR,
    // opaque) with line widths times the thickness. Every message goes into the error text,
    // which is empty when the line was drawn or recognised by nothing; nothing is thrown.
    // What is returned is owned by the plane. Each call marks the plane as having content.
    //
    // Plots the element's command and records the outcome in the element (the message and a
    // watch on what was drawn); the error text gets the message too.
    MGeometryElement* plotUserElement(MUserGraphElement& element, CString& errorText);
    // The classifier: the shape commands, system, function, piecewise, shadebetween, then a
    // plain math object, which gets the name.
    MGeometryElement* plotCommand(
        const CString& command, int color, double thickness, const CString& name, CString& errorText);
    // line, rect, triangle, circle, ellipse and arc, chosen by a prefix of the text in any case.
    MGeometryElement* plotShapeCommand(const CString& command, int color, double thickness, CString& errorText);
    // Each takes the count and values of the call; an evaluation message already in the error
    // text stays when the count is right and the values are null.
    MGeometryElement* lineCommand(int count, const double* values, int color, double thickness, CString& errorText);
    MGeometryElement* rectCommand(int count, const double* values, int color, double thickness, CString& errorText);
    MGeometryElement* triangleCommand(
        int count, const double* values, int color, double thickness, CString& errorText);
    MGeometryElement* circleCommand(int count, const double* values, int color, double thickness, CString& errorText);
    MGeometryElement* ellipseCommand(
        int count, const double* values, int color, double thickness, CString& errorText);
    MGeometryElement* arcCommand(int count, const double* values, int color, double thickness, CString& errorText);
    MGeometryElement* systemCommand(
        const CString& command, int color, double thickness, const CString& name, CString& errorText);
    // True when the curve was drawn (moved into the plane; no element is reported).
    bool functionCommand(const CString& command, int color, double thickness, CString& errorText);
    bool piecewiseCommand(const CString& command, int color, double thickness, CString& errorText);
    MGeometryElement* shadeBetweenCommand(
        const CString& command, int color, double thickness, const CString& name, CString& errorText);
    MGeometryElement* plotMathObject(const MMathObject& object, int color, double thickness);
    // Typed lines longer than this are not read: no reader's work may grow without bound.
    static constexpr int kMaxCommandLength = 1000;

    // --- Trimming a plane into a chart frame; parts are found by the names addAxesAndGrid gives.
    MGeometryElement* xAxisElement() const;
    void removeAxisArrowheads();
    // Detached parts move into the target, or are deleted when it is null.
    void takeXGridLines(MShape* target);
    void takeXTickLabels(MShape* target);
    void removeFractionalXGridLines();
    void removeFractionalXTickLabels();
    void extendHorizontalGridLines(int startTwips, int endTwips);
    // The finest y grid step, -1 without one.
    double yGridUnit() const;
    bool isOnYGrid(double y) const;
    // The chart builders name the same trimming by what it takes away; one implementation
    // serves both callers.
    void removeXGridLines(MShape* target = nullptr) { takeXGridLines(target); }
    void removeXLabels(MShape* target = nullptr) { takeXTickLabels(target); }
    double yTickStep() const { return yGridUnit(); }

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

protected:
    // Figures reach a plane through its plots, which describe what they draw, and through the
    // operations that move parts from figure to figure, which know nothing of planes: the
    // points, polygons, outlines and paths these bring are listed among the shown items, and
    // those they take away leave the list.
    void elementAdded(const MGeometryElement& element) override;
    void elementLeaving(const MGeometryElement& element) override;

private:
    // False, scales 0, while the window or the size is empty.
    bool scales(double& sx, double& sy) const;
    // The item the description gives a drawn element, empty when it gives none.
    CString drawnItem(const MGeometryElement& element) const;
    // Where the item stands whole in the shown items, or -1.
    int shownItemAt(const CString& item) const;
    void markContent();
    void addTickLabels(int wholeSteps);
    // Moves one axis's row of numbers, as placed by their layout boxes, to stand by their ink
    // in the cell beside the axis (`cell` twips across, infinite when open); a row that does
    // not fit stays where it is.
    void placeRowByInk(const QList<MLabel*>& row, char axis, double cell);
    // Moves an axis title along its axis, away from the origin, until its ink keeps clear of
    // the given labels that are tick numbers of that axis or names the plane shows. Labels
    // given `alongAxis` come furthest along the axis first, and the search ends at the first
    // number wholly before the title. True when the title moved.
    bool keepTitleClearOf(MLabel& title, char axis, const QList<MLabel*>& labels, bool alongAxis) const;
    // Both axis titles, wherever they are, kept clear of the labels just added.
    void keepTitlesClearOf(const QList<MLabel*>& added);
    // Moves an axis title straight out from the axis that holds it until its ink keeps clear
    // of that axis's own lines, its arrowheads included.
    void keepTitleOffItsAxis(MLabel& title, char axis) const;
    // The shape command's primitive styled, wrapped in a shape named like the plane, described
    // and added.
    MGeometryElement* addShapeCommandElement(MGeometryElement* primitive, int color, double thickness,
        const CString& descriptionItem);
    // Draws the function on a copy of the plane and moves only what is new into this one.
    void plotThroughCopy(const MPiecewiseFunction& function, int color, double thickness);

    // The sentence on the window, grid and axes, kept with what it was written from: adding a
    // point rewrites only the shown items, not the window's sentence. Not copied: a copy writes
    // its own at its first change.
    struct WindowSentence
    {
        qint32 xmin = 0, xmax = 0, ymin = 0, ymax = 0, xTickKind = 0, yTickKind = 0, hasContent = 0;
        double xGridStep = 0, yGridStep = 0;
        CString xAxisLabel, yAxisLabel;
        CString text;
        bool written = false;
    };
    bool windowSentenceCurrent() const;
    void writeWindowSentence();
    WindowSentence m_windowSentence;
};

// The inequality as variable, relation, boundary for graphing: the boundary is y = f(x)
// (ofX 1) or x = g(y) (ofX 0), lessSide 1 for < and <=. False when neither y nor x stands
// alone on one side without occurring on the other, or for a relation that is no order.
bool inequalityToBoundary(MInequality inequality, MExpression& boundary, int& lessSide, int& ofX);
