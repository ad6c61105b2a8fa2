#pragma once

#include "core/model/CObList.h"
#include "core/model/CObject.h"
#include "core/drawing/MPrintable.h"

#include <QtCore/QtGlobal>

class MGraphFunction;
struct MGraphFrame;
class MGraphPoint;
class MGraphRegion;
class MLinearEquation;
class MVerticalLine;
class QPen;

// A function graph on a grid: an integral window around the origin drawn a given size in
// inches, with grid, axes with arrowheads, axis numbers, curves y = f(x), vertical lines,
// points, and the shaded solution region of inequalities and systems of them.
//
// Drawn with the pen at the figure's top-left corner (y up): a 250-twip margin surrounds the
// window, so the figure is (W + 500) × (H + 500) twips with W and H the window's size.
// Colours of features are packed 0xBBGGRR; shadeColor alone is read 0xRRGGBB.
//
// Ownership: the graph owns every feature in its three lists.
class MGraph : public CObject, public MPrintable
{
    ZV_DECLARE_SERIAL(MGraph)
public:
    // Relation codes of functions and kinds of vertical lines.
    enum Relation : qint32
    {
        Less = 40,
        Greater = 50,
        LessOrEqual = 60,
        GreaterOrEqual = 70,
        Plain = 90
    };

    MGraph();
    // No validation: a graph that cannot be drawn measures as an empty box.
    MGraph(int xMin, int xMax, int yMin, int yMax, double heightInches, double widthInches);
    MGraph(const MGraph& other);
    MGraph& operator=(const MGraph&) = delete;
    ~MGraph() override;

    void Serialize(CArchive& ar) override;

    // The graph itself does not advance the pen; the item holding it in a line does.
    MLayoutBox* layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly) override;

    // Each appends a new copy.
    void addFunction(const MGraphFunction& function);
    void addVerticalLine(const MVerticalLine& line);
    void addPoint(const MGraphPoint& point);
    // The line as a curve y = ..., or as a vertical line when it has no y term.
    void addLinearEquation(const MLinearEquation& equation);
    // Takes copies of the other graph's features and its shade; window, size and flags stay.
    void replaceFeatures(const MGraph& other);
    void clearFeatures();

    // Red features and a bluish shade, for good; axes and grid keep their colours.
    void setAnswerColors();
    // On, it also recolours as setAnswerColors; axes, grid and numbers then draw red.
    void setAnswerMode(int on);
    // The emphasis of a whole item that shows answers.
    void setRedMode() { setAnswerMode(1); }

    // Same features, whatever their order; window, size and flags are not compared.
    bool operator==(const MGraph& other) const;
    bool operator!=(const MGraph& other) const { return !(*this == other); }

    // A window with the origin in it, of positive size that a page can hold.
    bool isDrawable() const;
    // Whole-number grid steps for the window's ranges at its drawn size.
    void tickSteps(qint64& xStep, qint64& yStep) const;
    // The shaded solution region for the pen at (x, y): the functions' region and the
    // vertical lines' region intersected; empty when there is no inequality to shade.
    MGraphRegion inequalityRegion(int x, int y) const;

    qint32 xMin = -5;
    qint32 xMax = 5;
    qint32 yMin = -5;
    qint32 yMax = 5;
    double heightInches = 3.0;
    double widthInches = 3.0;
    CObList functions; // MGraphFunction, owned
    CObList verticalLines; // MVerticalLine, owned
    CObList points; // MGraphPoint, owned
    qint32 showGrid = 1;
    qint32 showNumbers = 1;
    qint32 answerMode = 0;
    qint32 shadeColor = 0xDCDCDC;

private:
    void copyFrom(const MGraph& other);
    void copyFeaturesFrom(const MGraph& other);
    MGraphFrame frame(int x, int y) const;

    QPen gridPen() const;
    void drawGrid(MDrawContext& context, const MGraphFrame& f) const;
    void drawAxes(MDrawContext& context, const MGraphFrame& f) const;
    void drawNumbers(MDrawContext& context, const MGraphFrame& f) const;
    void traceFunctions(MDrawContext& context, const MGraphFrame& f) const;
    MGraphRegion traceFunctions(const MGraphFrame& f) const;
    void traceVerticalLines(MDrawContext& context, const MGraphFrame& f) const;
    bool traceVerticalLines(const MGraphFrame& f, MGraphRegion& region) const;
    void drawPoints(MDrawContext& context, const MGraphFrame& f) const;
};
