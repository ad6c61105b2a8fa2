/*
 * Builds, copies, compares, stores and lays out a graph whose features live in three owning
 * pointer lists. Features enter as heap copies and leave through clearFeatures, which the
 * destructor also runs. Drawing starts in layout, which tests the window, turns the pen position
 * into a frame in twips and hands that frame to the grid, axis, curve and point routines so that
 * they agree on scale. Loading gathers its data in temporaries and touches the graph only after
 * the last read has succeeded.
 */
#include "graphs/MGraph.h"

#include "core/model/CArchive.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MLayoutBox.h"
#include "core/util/NumericUtils.h"
#include "figures/MGraphFeature.h"
#include "figures/MLinearEquation.h"
#include "graphs/MGraphFrame.h"
#include "graphs/MGraphRegion.h"
#include "graphs/TickSteps.h"
#include "core/model/ArchiveChecks.h"
#include "math/objects/MBinaryRelation.h"

#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QPainterPath>

#include <memory>
#include <vector>

ZV_IMPLEMENT_SERIAL(MGraph, "CObject", 1)

namespace {

// Written ahead of the fields and checked by readSchema on loading, before the first field is
// read.
constexpr qint32 kGraphSchema = 1;
// A feature reference costs at least its two-byte tag; no real graph comes near the cap.
constexpr unsigned kMaxStoredFeatures = 1u << 16;

constexpr int kLinearColor = 0xD20000;
constexpr int kLinearWidth = 25;
// Read as 0xRRGGBB, so this is red 200, green 200, blue 255; the feature colours around it have
// red in the low byte, so 0x0A0AFF is red 255 with green and blue 10.
constexpr int kAnswerShade = 0xC8C8FF;
constexpr int kAnswerFunctionColor = 0x0A0AFF;
constexpr int kAnswerLineColor = 0x0505F0;
constexpr int kAnswerPointColor = 0x0000FF;

// T must be the type the list was filled with: both casts are static, so a wrong T goes unnoticed.
template <class T> T* featureAt(ListPosition pos)
{
    return static_cast<T*>(static_cast<CObject*>(pos->data));
}

template <class T> void deleteAll(CObList& list)
{
    while (!list.IsEmpty())
        delete static_cast<T*>(list.RemoveHead());
}

// Adds to whatever the target already holds. The two lists must differ, since a list appended to
// itself would grow ahead of the loop and never end.
template <class T> void appendCopies(CObList& to, const CObList& from)
{
    for (ListPosition pos = from.GetHeadPosition(); pos; pos = pos->next)
        to.AddTail(new T(*featureAt<T>(pos)));
}

// Every feature is read aside and typed, so a bad stream leaves the graph as it was.
template <class T> std::vector<std::unique_ptr<T>> readFeatures(CArchive& ar)
{
    const unsigned n = ar.ReadCheckedCount(2, kMaxStoredFeatures);
    std::vector<std::unique_ptr<T>> read;
    for (unsigned i = 0; i < n; ++i) {
        // Held by unique_ptr from the start, so an exception on a later feature frees the ones
        // already read.
        read.emplace_back(ar.ReadOwnedAs<T>());
        // A hole in a list would be dereferenced by every later walk.
        if (!read.back())
            MArchiveCorruptData().raise();
    }
    return read;
}

// Ownership passes to the list; the vector is left with null pointers and frees nothing when it
// goes.
template <class T> void adopt(CObList& list, std::vector<std::unique_ptr<T>>& read)
{
    for (auto& feature : read)
        list.AddTail(feature.release());
}

template <class T, class Same> bool eachHasMatch(const CObList& mine, const CObList& theirs, Same same)
{
    for (ListPosition a = mine.GetHeadPosition(); a; a = a->next) {
        bool found = false;
        for (ListPosition b = theirs.GetHeadPosition(); b && !found; b = b->next)
            found = same(*featureAt<T>(a), *featureAt<T>(b));
        if (!found)
            return false;
    }
    return true;
}

// The default window, 10 units over 3 inches, puts lines one unit apart at 0.3 inch, well above
// this.
constexpr double kMinTickSpacingInches = 0.12;

} // namespace

// ---------------------------------------------------------------- construction and copies

MGraph::MGraph() = default;

MGraph::MGraph(int xMin, int xMax, int yMin, int yMax, double heightInches, double widthInches)
    : xMin(xMin)
    , xMax(xMax)
    , yMin(yMin)
    , yMax(yMax)
    , heightInches(heightInches)
    , widthInches(widthInches)
{
}

// Both bases are built afresh instead of copied. The lists start empty, which copyFrom needs
// because it appends.
MGraph::MGraph(const MGraph& other)
    : CObject()
    , MPrintable()
{
    copyFrom(other);
}

MGraph::~MGraph()
{
    clearFeatures();
}

// Expects this graph's lists to be empty: features are appended, not replaced. Callers with
// features of their own run clearFeatures first.
void MGraph::copyFrom(const MGraph& other)
{
    xMin = other.xMin;
    xMax = other.xMax;
    yMin = other.yMin;
    yMax = other.yMax;
    heightInches = other.heightInches;
    widthInches = other.widthInches;
    showGrid = other.showGrid;
    showNumbers = other.showNumbers;
    answerMode = other.answerMode;
    shadeColor = other.shadeColor;
    copyFeaturesFrom(other);
}

void MGraph::copyFeaturesFrom(const MGraph& other)
{
    appendCopies<MGraphFunction>(functions, other.functions);
    appendCopies<MVerticalLine>(verticalLines, other.verticalLines);
    appendCopies<MGraphPoint>(points, other.points);
}

void MGraph::clearFeatures()
{
    deleteAll<MGraphFunction>(functions);
    deleteAll<MVerticalLine>(verticalLines);
    deleteAll<MGraphPoint>(points);
}

void MGraph::addFunction(const MGraphFunction& function)
{
    functions.AddTail(new MGraphFunction(function));
}

void MGraph::addVerticalLine(const MVerticalLine& line)
{
    verticalLines.AddTail(new MVerticalLine(line));
}

void MGraph::addPoint(const MGraphPoint& point)
{
    points.AddTail(new MGraphPoint(point));
}

void MGraph::addLinearEquation(const MLinearEquation& equation)
{
    if (equation.b != 0) {
        addFunction(MGraphFunction(
            equation.toEquation(nullptr).right, kLinearColor, kLinearWidth, MGraphFeature::kSolid, Plain));
    } else if (equation.a != 0) {
        // With b zero the equation is a x = c. The division is done in double, so 2 x = 7 stands
        // at 3.5.
        addVerticalLine(
            MVerticalLine(double(equation.c) / equation.a, kLinearColor, kLinearWidth, MGraphFeature::kSolid, Plain));
    }
    // 0 x + 0 y = c is no line at all: nothing to draw.
}

void MGraph::replaceFeatures(const MGraph& other)
{
    // Without this test, clearFeatures would delete the very features about to be copied.
    if (&other == this)
        return;
    clearFeatures();
    shadeColor = other.shadeColor;
    copyFeaturesFrom(other);
}

void MGraph::setAnswerColors()
{
    shadeColor = kAnswerShade;
    for (ListPosition pos = functions.GetHeadPosition(); pos; pos = pos->next)
        featureAt<MGraphFunction>(pos)->color = kAnswerFunctionColor;
    for (ListPosition pos = verticalLines.GetHeadPosition(); pos; pos = pos->next)
        featureAt<MVerticalLine>(pos)->color = kAnswerLineColor;
    for (ListPosition pos = points.GetHeadPosition(); pos; pos = pos->next)
        featureAt<MGraphPoint>(pos)->color = kAnswerPointColor;
}

void MGraph::setAnswerMode(int on)
{
    // Setting the same value again does nothing, so features added while the mode is on keep their
    // own colours until setAnswerColors is called.
    if (answerMode == on)
        return;
    answerMode = on;
    if (on)
        setAnswerColors();
}

bool MGraph::operator==(const MGraph& other) const
{
    // Counts are compared first because eachHasMatch looks from this graph's side only: an empty
    // list here would otherwise match a list of any length.
    if (verticalLines.GetCount() != other.verticalLines.GetCount() || functions.GetCount() != other.functions.GetCount()
        || points.GetCount() != other.points.GetCount())
        return false;
    return eachHasMatch<MVerticalLine>(verticalLines, other.verticalLines,
               [](const MVerticalLine& a, const MVerticalLine& b) { return a == b; })
        && eachHasMatch<MGraphFunction>(functions, other.functions,
            [](const MGraphFunction& a, const MGraphFunction& b) { return a.isSameFunction(b); })
        && eachHasMatch<MGraphPoint>(
            points, other.points, [](const MGraphPoint& a, const MGraphPoint& b) { return a == b; });
}

// ---------------------------------------------------------------- stored form

void MGraph::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The loading branch reads in this same order, fields first and then functions, lines and
        // points; a change here must be made there too.
        ar << kGraphSchema << xMin << xMax << yMin << yMax << heightInches << widthInches << showGrid << showNumbers;
        functions.Serialize(ar);
        verticalLines.Serialize(ar);
        points.Serialize(ar);
        return;
    }
    // The archive reads missing bytes as zeros: the fixed fields are asked for first.
    readSchema(ar, kGraphSchema);
    MGraph read;
    // 40 bytes: four 4-byte bounds, two 8-byte sizes and two 4-byte flags.
    requireArchiveBytes(ar, 4 * 4 + 2 * 8 + 2 * 4);
    ar >> read.xMin >> read.xMax >> read.yMin >> read.yMax >> read.heightInches >> read.widthInches >> read.showGrid
        >> read.showNumbers;
    auto readFunctions = readFeatures<MGraphFunction>(ar);
    auto readLines = readFeatures<MVerticalLine>(ar);
    auto readPoints = readFeatures<MGraphPoint>(ar);

    clearFeatures();
    // The temporary's lists are empty, as the features wait in the vectors, so this carries over
    // the plain fields only.
    copyFrom(read);
    // The colours of answers are a drawing state, never part of the stored graph.
    answerMode = 0;
    shadeColor = MGraph().shadeColor;
    adopt(functions, readFunctions);
    adopt(verticalLines, readLines);
    adopt(points, readPoints);
}

// ---------------------------------------------------------------- layout

bool MGraph::isDrawable() const
{
    // Beyond a thousand inches no page holds the graph, and the per-sample and per-line work
    // would grow without bound with sizes read from a file.
    constexpr double kMaxInches = 1000.0;
    // The strict comparisons keep both ranges above zero for the divisions by them in drawing, and
    // a NaN size fails them as well. The origin may lie on the edge: 0 to 10 passes, 1 to 10 does
    // not.
    return xMin < xMax && yMin < yMax && heightInches > 0 && widthInches > 0 && heightInches <= kMaxInches
        && widthInches <= kMaxInches && xMin <= 0 && 0 <= xMax && yMin <= 0 && 0 <= yMax;
}

void MGraph::tickSteps(qint64& xStep, qint64& yStep) const
{
    // Widened before subtracting, since two 32-bit bounds can lie further apart than 32 bits hold.
    xStep = decimalTickStep(widthInches, qint64(xMax) - xMin, kMinTickSpacingInches);
    yStep = decimalTickStep(heightInches, qint64(yMax) - yMin, kMinTickSpacingInches);
}

// Sizes become twips at 1440 to the inch, so 3 inches give 4320. Nothing is checked here; layout
// and inequalityRegion test isDrawable first, which also bounds the products.
MGraphFrame MGraph::frame(int x, int y) const
{
    MGraphFrame f;
    f.x = x;
    f.y = y;
    f.w = toInt32(widthInches * 1440);
    f.h = toInt32(heightInches * 1440);
    f.xMin = xMin;
    f.xMax = xMax;
    f.yMin = yMin;
    f.yMax = yMax;
    f.widthInches = widthInches;
    return f;
}

MLayoutBox* MGraph::layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly)
{
    *result = MLayoutBox();
    if (!isDrawable())
        return result;
    const MGraphFrame f = frame(position->x, position->y);
    const int width = int(f.w + 2 * MGraphFrame::kMargin);
    const int height = int(f.h + 2 * MGraphFrame::kMargin);
    *result = MLayoutBox(width, height, height);
    if (measureOnly)
        return result;

    // The shading goes down first so that grid, axes and curves stay visible over it.
    const MGraphRegion region = inequalityRegion(position->x, position->y);
    if (!region.isEmpty()) {
        const QColor shade((shadeColor >> 16) & 0xFF, (shadeColor >> 8) & 0xFF, shadeColor & 0xFF);
        context->fillPath(region.toPath(), QBrush(shade, Qt::SolidPattern));
    }
    if (showGrid)
        drawGrid(*context, f);
    drawAxes(*context, f);
    traceFunctions(*context, f);
    traceVerticalLines(*context, f);
    // The numbers lie over the curves and the points over the numbers.
    if (showNumbers)
        drawNumbers(*context, f);
    drawPoints(*context, f);
    return result;
}

MGraphRegion MGraph::inequalityRegion(int x, int y) const
{
    // Tested again because this can be called without layout, and the frame's scaling divides by
    // the ranges.
    if (!isDrawable())
        return MGraphRegion();
    const MGraphFrame f = frame(x, y);
    const MGraphRegion byFunctions = traceFunctions(f);
    MGraphRegion byLines;
    // The result tells whether a line inequality exists, which an empty region cannot: lines that
    // contradict each other also give an empty region, and the intersection must then shade
    // nothing instead of falling back to the functions.
    const bool hasLines = traceVerticalLines(f, byLines);
    bool hasFunctions = false;
    for (ListPosition pos = functions.GetHeadPosition(); pos && !hasFunctions; pos = pos->next)
        hasFunctions = MGraphFrame::isInequality(featureAt<MGraphFunction>(pos)->mode);
    if (hasFunctions && hasLines)
        return byFunctions.intersect(byLines);
    // With only one kind of inequality, its region stands alone; intersecting it with the other
    // kind's empty region would wipe it out. With neither, byLines is still empty.
    return hasFunctions ? byFunctions : byLines;
}
