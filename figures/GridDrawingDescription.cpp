/*
 * Puts into words what is drawn over a square grid, with places counted in grid squares. A grid is
 * first recognised from a figure's line segments, which gives its origin and side. The drawn
 * elements are then walked recursively, converted to squares and merged where they share corners,
 * and the resulting records become phrases joined into one sentence per grid. The entry points
 * differ in where grids and drawings come from: one figure, a drawing laid over another figure's
 * grids, or a figure whose elements are all grids. No results are kept between calls.
 */
#include "figures/GridDrawingDescription.h"

#include "core/drawing/MPoint.h"
#include "core/util/TextUtils.h"
#include "figures/MElementStyle.h"
#include "figures/MLineSegment.h"
#include "figures/MPointList.h"
#include "figures/MPolygon.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolyLine.h"
#include "figures/MSimplePolygon.h"

#include <QtCore/QList>
#include <QtCore/QtGlobal>
#include <algorithm>
#include <cmath>

// Named, so that its helpers meet no others' in the batched build.
namespace grid_drawing_description {
namespace {

// Lines closer than this share a place, and corners this close to a grid point are on it.
constexpr double kGridTolerance = 0.5;

// The place and side are in the figure's drawing units, while squares counts along one edge: five
// lines each way make squares 4.
struct SquareGrid
{
    double left = 0;
    double bottom = 0;
    double side = 0;
    int squares = 0;
};

bool near(double a, double b, double tolerance)
{
    return std::abs(a - b) <= tolerance;
}

// Sorted distinct places, or false when the list is empty.
QList<double> distinctPlaces(QList<double> places)
{
    // Sorting brings near places together, and each is compared with the last one kept rather than
    // with its neighbour. Places 10, 10.4 and 10.8 give 10 and 10.8, since 10.4 is dropped and
    // 10.8 is 0.8 away from 10.
    std::sort(places.begin(), places.end());
    QList<double> distinct;
    for (double p : places)
        if (distinct.isEmpty() || !near(distinct.last(), p, kGridTolerance))
            distinct << p;
    return distinct;
}

bool equallySpaced(const QList<double>& places, double side)
{
    // The slack grows with the side, so a side of 100 allows 0.6. A list of fewer than two places
    // passes, so the caller checks the count first.
    for (qsizetype i = 1; i < places.size(); ++i)
        if (!near(places[i] - places[i - 1], side, kGridTolerance + side * 1e-3))
            return false;
    return true;
}

// The square grid drawn by the figure's own line segments: as many vertical lines as
// horizontal ones, equally spaced, each crossing the whole square they close.
bool findSquareGrid(const MShape& figure, SquareGrid& grid)
{
    QList<double> columns, rows;
    double low = 0, high = 0, leftEnd = 0, rightEnd = 0;
    // The first vertical line seeds low and high, so their starting zeros never count as line
    // ends.
    bool first = true;
    // Walked by position: a figure of many dots or cells would cost a search per index.
    for (ListPosition pos = figure.elements.GetHeadPosition(); pos;) {
        const auto* e = static_cast<const MGeometryElement*>(figure.elements.GetNext(pos));
        const auto* line = dynamic_cast<const MSimpleLineSegment*>(e);
        if (!line)
            continue;
        const MPoint& a = line->startPoint;
        const MPoint& b = line->endPoint;
        // Exactly one coordinate may change along a grid line. Slanted segments and ones too short
        // to have a direction fit neither branch and are ignored.
        if (near(a.x, b.x, kGridTolerance) && !near(a.y, b.y, kGridTolerance)) {
            columns << a.x;
            if (first || std::min(a.y, b.y) < low)
                low = std::min(a.y, b.y);
            if (first || std::max(a.y, b.y) > high)
                high = std::max(a.y, b.y);
            first = false;
        } else if (near(a.y, b.y, kGridTolerance) && !near(a.x, b.x, kGridTolerance)) {
            rows << a.y;
            leftEnd = std::min(a.x, b.x);
            rightEnd = std::max(a.x, b.x);
        }
    }
    columns = distinctPlaces(columns);
    rows = distinctPlaces(rows);
    // Keeps the division by the number of squares below away from zero, and the calls for first
    // and last away from empty lists.
    if (columns.size() < 2 || columns.size() != rows.size())
        return false;
    // The grid is filled in before the last test, so its values mean something only when the
    // result is true. Columns at 0, 20, 40 and 60 give 3 squares of side 20, and a tolerance of
    // 0.52.
    grid.squares = int(columns.size()) - 1;
    grid.left = columns.first();
    grid.bottom = rows.first();
    grid.side = (columns.last() - columns.first()) / grid.squares;
    const double tolerance = kGridTolerance + grid.side * 1e-3;
    // The side comes from the columns alone, so the rows are measured against it too; with equal
    // counts of lines, this turns away oblong cells.
    return grid.side > kGridTolerance && near(rows.last() - rows.first(), columns.last() - columns.first(), tolerance)
        && equallySpaced(columns, grid.side) && equallySpaced(rows, grid.side) && near(low, grid.bottom, tolerance)
        && near(high, rows.last(), tolerance) && near(leftEnd, grid.left, tolerance)
        && near(rightEnd, columns.last(), tolerance);
}

// One closed outline or open line on the grid, in squares, with how it is drawn.
struct GridDrawing
{
    QList<MPoint> points;
    // Part of what makes two drawings the same: an open line is not merged with a closed outline
    // through the same corners.
    bool closed = true;
    bool shaded = false;
    bool outlined = false;
    bool dashed = false;
};

// Needs a grid that was found, whose side is then above the tolerance and can divide. With left 30
// and side 20, x = 80 becomes 2.5. The rounding also lets later comparisons use very small
// tolerances.
MPoint inSquares(const SquareGrid& grid, const MPoint& p)
{
    // Hundredths: corners lie on grid points or halves, and the rest is rounding.
    const auto round = [](double v) { return std::round(v * 100) / 100; };
    return MPoint(round((p.x - grid.left) / grid.side), round((p.y - grid.bottom) / grid.side));
}

// The same corners, whatever the corner the outline starts from and its direction.
bool sameCorners(const QList<MPoint>& a, const QList<MPoint>& b)
{
    if (a.size() != b.size())
        return false;
    for (const MPoint& p : a) {
        if (std::none_of(b.begin(), b.end(), [&p](const MPoint& q) { return near(p.x, q.x, 1e-6) && near(p.y, q.y, 1e-6); }))
            return false;
    }
    return true;
}

// Merges a shape drawn more than once, such as a fill and its outline, into one record so that it
// is said once. Shading and outline add up, but dashed survives only if every drawing of the shape
// was dashed. Fewer than two points make no drawing.
void addDrawing(QList<GridDrawing>& drawings, const GridDrawing& drawing)
{
    if (drawing.points.size() < 2)
        return;
    for (GridDrawing& known : drawings) {
        if (known.closed == drawing.closed && sameCorners(known.points, drawing.points)) {
            known.shaded = known.shaded || drawing.shaded;
            known.outlined = known.outlined || drawing.outlined;
            known.dashed = known.dashed && drawing.dashed;
            return;
        }
    }
    drawings << drawing;
}

// Drawn in the answer colour, which is not said while answers are hidden.
bool hiddenAnswer(const MGeometryElement& e)
{
    return e.style.color.rgb() == MElementStyle::answerStyle().color.rgb();
}

// An element without a pen line counts as not dashed, as does a solid one; any other pen style
// counts as dashed.
bool isDashed(const MGeometryElement& e)
{
    const Qt::PenStyle pen = e.style.pen().style();
    return pen != Qt::SolidLine && pen != Qt::NoPen;
}

QList<MPoint> pointsOf(const MPointList& list)
{
    QList<MPoint> points;
    for (int i = 0; i < list.count(); ++i)
        points << *list.at(i);
    return points;
}

// Everything drawn inside the figure but the grid's own lines, at any depth.
void collectDrawings(const MShape& shape, const SquareGrid& grid, int showAnswers, bool gridLevel, QList<GridDrawing>& out)
{
    // Walked by position: a figure of many dots or cells would cost a search per index.
    for (ListPosition pos = shape.elements.GetHeadPosition(); pos;) {
        const auto* e = static_cast<const MGeometryElement*>(shape.elements.GetNext(pos));
        // A group in the answer colour is skipped with everything in it, because the walk never
        // enters it. With a nonzero setting the colour is not looked at.
        if (showAnswers == 0 && hiddenAnswer(*e))
            continue;
        GridDrawing d;
        // Tested before the general shape case, so that a polygon becomes one outline instead of
        // being entered and read as separate sides. Vertices and sides are numbered from 1, and
        // the first side's pen speaks for the whole outline.
        if (const auto* polygon = dynamic_cast<const MPolygon*>(e)) {
            for (int v = 1; v <= polygon->count; ++v)
                d.points << inSquares(grid, polygon->vertex(v));
            d.outlined = true;
            const MLineSegment* side = polygon->side(1);
            d.dashed = side && side->segment() && isDashed(*side->segment());
            addDrawing(out, d);
        } else if (const MShape* inner = e->asShape()) {
            // Below the top level line segments are drawings and no longer grid lines, hence the
            // false.
            collectDrawings(*inner, grid, showAnswers, false, out);
        } else if (const auto* simplePolygon = dynamic_cast<const MSimplePolygon*>(e)) {
            for (const MPoint& p : pointsOf(simplePolygon->points))
                d.points << inSquares(grid, p);
            // A filled polygon is recorded as shaded only; an outline drawn over it adds its own
            // flag when the two are merged.
            d.shaded = simplePolygon->filled != 0;
            d.outlined = !d.shaded;
            d.dashed = d.outlined && isDashed(*simplePolygon);
            addDrawing(out, d);
        } else if (const auto* polyLine = dynamic_cast<const MSimplePolyLine*>(e)) {
            for (const MPoint& p : pointsOf(polyLine->points))
                d.points << inSquares(grid, p);
            d.closed = false;
            d.dashed = isDashed(*polyLine);
            // A line segment reaches the next branch's body only when gridLevel is false, which
            // keeps the grid's own lines out of the description.
            addDrawing(out, d);
        } else if (const auto* line = dynamic_cast<const MSimpleLineSegment*>(e); line && !gridLevel) {
            d.points << inSquares(grid, line->startPoint) << inSquares(grid, line->endPoint);
            d.closed = false;
            d.dashed = isDashed(*line);
            addDrawing(out, d);
        }
    }
}

// The cross product of the two directions is zero when they are parallel. Coordinates are rounded
// to hundredths, so a product that is not zero is at least about 0.0001, well above the tolerance.
bool parallel(const MPoint& a, const MPoint& b, const MPoint& c, const MPoint& d)
{
    return near((b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x), 0, 1e-6);
}

double squaredLength(const MPoint& a, const MPoint& b)
{
    return (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
}

// The dot product of the two sides leaving the corner is zero at a right angle.
bool rightAngleAt(const MPoint& before, const MPoint& at, const MPoint& after)
{
    return near((before.x - at.x) * (after.x - at.x) + (before.y - at.y) * (after.y - at.y), 0, 1e-6);
}

// Expects four corners in order round the outline. Once both pairs of opposite sides are parallel,
// one right angle and one pair of equal neighbouring sides settle the rest. Corners (0, 0), (3,
// 0), (4, 2) and (1, 2) have squared sides 9 and 5 and a dot product of -3, so they make a
// parallelogram.
CString quadrilateralName(const QList<MPoint>& v)
{
    const bool firstPair = parallel(v[0], v[1], v[2], v[3]);
    const bool secondPair = parallel(v[1], v[2], v[3], v[0]);
    if (firstPair && secondPair) {
        // Here this means only that the sides are equal; the name is square when the corner is
        // right as well, otherwise rhombus.
        const bool square = near(squaredLength(v[0], v[1]), squaredLength(v[1], v[2]), 1e-6);
        if (rightAngleAt(v[0], v[1], v[2]))
            return square ? "square" : "rectangle";
        return square ? "rhombus" : "parallelogram";
    }
    return firstPair || secondPair ? "trapezoid" : "quadrilateral";
}

CString outlineName(const QList<MPoint>& v)
{
    switch (v.size()) {
    case 3:
        return "triangle";
    case 4:
        return quadrilateralName(v);
    case 5:
        return "pentagon";
    case 6:
        return "hexagon";
    case 8:
        return "octagon";
    default:
        return formatString("polygon with %i sides", int(v.size()));
    }
}

CString pointText(const MPoint& p)
{
    return "(" + plainDecimalText(p.x) + ", " + plainDecimalText(p.y) + ")";
}

CString pointsText(const QList<MPoint>& points)
{
    CString text;
    for (qsizetype i = 0; i < points.size(); ++i) {
        // The last point is joined with "and" and the ones between with commas; a single point
        // stands alone.
        if (i > 0)
            text += i + 1 == points.size() ? " and " : ", ";
        text += pointText(points[i]);
    }
    return text;
}

// Only a count of one is singular, so half a square is still said with "squares".
CString squaresText(double count)
{
    return plainDecimalText(count) + (near(count, 1, 1e-9) ? " square" : " squares");
}

CString drawingText(const GridDrawing& d)
{
    CString manner;
    // Shading is said in preference to dashes, so a shape that has both is called shaded.
    if (d.shaded)
        manner = "shaded ";
    else if (d.dashed)
        manner = "dashed ";
    if (!d.closed) {
        CString text = "a " + manner + "line from " + pointText(d.points.first());
        for (qsizetype i = 1; i < d.points.size(); ++i)
            text += " to " + pointText(d.points[i]);
        return text;
    }
    const CString name = outlineName(d.points);
    // The article depends on the word that follows it: "an octagon", but "a shaded octagon".
    const CString article = manner.IsEmpty() && CString("aeiou").Find(name.Left(1), 0) >= 0 ? "an " : "a ";
    // Only a rectangle with sides along the grid is said by width and height; a tilted one falls
    // through to its vertices, as its extent across and up is not its side lengths. Corners (1,
    // 1), (4, 1), (4, 3) and (1, 3) give 3 squares wide and 2 squares tall from (1, 1).
    if ((name == "rectangle" || name == "square") && (near(d.points[0].x, d.points[1].x, 1e-9) || near(d.points[0].y, d.points[1].y, 1e-9))) {
        double left = d.points[0].x, bottom = d.points[0].y, right = left, top = bottom;
        for (const MPoint& p : d.points) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
        return article + manner + name + " " + squaresText(right - left) + " wide and " + squaresText(top - bottom)
            + " tall with its lower left corner at " + pointText(MPoint(left, bottom));
    }
    return article + manner + name + " with vertices at " + pointsText(d.points);
}

// The sentence for what stands on one grid; which grid it is when the figure has several.
CString gridSentence(const QList<GridDrawing>& drawings, const CString& whichGrid)
{
    CString text;
    for (const GridDrawing& d : drawings) {
        text += text.IsEmpty() ? "" : "; ";
        text += drawingText(d);
    }
    // An empty result tells the callers that nothing stands on the grid, so they can leave it out
    // or say so.
    if (text.IsEmpty())
        return text;
    return "On " + whichGrid + ", counting squares from its lower left corner across and up: " + text + ".";
}

// The square grids a figure draws, itself or in its parts, from left to right.
void collectGrids(const MShape& figure, QList<SquareGrid>& grids)
{
    SquareGrid grid;
    if (findSquareGrid(figure, grid)) {
        grids << grid;
        // A figure that is itself a grid is not searched further, so grids inside its parts are
        // not added.
        return;
    }
    for (int i = 0; const MGeometryElement* e = figure.elementAt(i); ++i)
        if (const MShape* inner = e->asShape())
            collectGrids(*inner, grids);
}

// The name an answer gives the grid: "the left grid" of two, "grid 3 from the left" of more.
CString gridName(qsizetype index, qsizetype count)
{
    if (count == 1)
        return CString("the grid");
    if (count == 2)
        return CString(index == 0 ? "the left grid" : "the right grid");
    return formatString("grid %i from the left", int(index + 1));
}

// Every corner must lie on the grid, so a drawing that reaches across two grids belongs to
// neither. With five squares of side 20 starting at 0 and at 150, x = 170 reads as 8.5 on the
// first grid, which is outside, and as 1 on the second.
bool withinGrid(const GridDrawing& d, const SquareGrid& grid)
{
    constexpr double kSlack = 0.05;
    return std::all_of(d.points.begin(), d.points.end(), [&grid](const MPoint& p) {
        return p.x >= -kSlack && p.y >= -kSlack && p.x <= grid.squares + kSlack && p.y <= grid.squares + kSlack;
    });
}

} // namespace
} // namespace grid_drawing_description

CString GridDrawingDescription::describe(const MShape& figure, int showAnswers)
{
    namespace local = grid_drawing_description;
    local::SquareGrid grid;
    if (!local::findSquareGrid(figure, grid))
        return CString();
    QList<local::GridDrawing> drawings;
    // The figure draws the grid itself, so its own line segments are passed over as grid lines.
    local::collectDrawings(figure, grid, showAnswers, true, drawings);
    return local::gridSentence(drawings, "the grid");
}

CString GridDrawingDescription::describeOver(const MShape& drawing, const MShape& gridFigure, int showAnswers)
{
    namespace local = grid_drawing_description;
    QList<local::SquareGrid> grids;
    local::collectGrids(gridFigure, grids);
    // The names count from the left, so the grids must be in that order before any is named.
    std::sort(grids.begin(), grids.end(), [](const local::SquareGrid& a, const local::SquareGrid& b) { return a.left < b.left; });
    CString text;
    for (qsizetype g = 0; g < grids.size(); ++g) {
        QList<local::GridDrawing> all, onThisGrid;
        // The drawing is read afresh for each grid because its corners are converted with that
        // grid's origin and side. Its own segments are wanted here, so gridLevel is false.
        local::collectDrawings(drawing, grids[g], showAnswers, false, all);
        for (const local::GridDrawing& d : all)
            if (local::withinGrid(d, grids[g]))
                onThisGrid << d;
        const CString sentence = local::gridSentence(onThisGrid, local::gridName(g, grids.size()));
        if (!sentence.IsEmpty())
            text += (text.IsEmpty() ? "" : "  ") + sentence;
    }
    return text;
}

CString GridDrawingDescription::describeGrids(const MShape& figure, int showAnswers)
{
    namespace local = grid_drawing_description;
    struct Part
    {
        const MShape* shape;
        local::SquareGrid grid;
    };
    QList<Part> parts;
    for (int i = 0; const MGeometryElement* e = figure.elementAt(i); ++i) {
        const MShape* inner = e->asShape();
        Part part { inner, {} };
        // One element that is not a grid, even a label beside the grids, ends the whole
        // description with an empty result.
        if (!inner || !local::findSquareGrid(*inner, part.grid))
            return CString();
        parts << part;
    }
    if (parts.size() < 2)
        return CString();
    // Stable, so grids with the same left edge keep the order they have in the figure.
    std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.grid.left < b.grid.left; });
    const CString kBlank("A blank ");
    CString text;
    for (qsizetype g = 0; g < parts.size(); ++g) {
        const CString which = local::gridName(g, parts.size());
        QList<local::GridDrawing> drawings;
        local::collectDrawings(*parts[g].shape, parts[g].grid, showAnswers, true, drawings);
        CString lead = parts[g].shape->descriptionText;
        // Its own sentence was made before anything was drawn on it.
        if (lead.StartsWith(kBlank.data()))
            lead = "A " + lead.Mid(kBlank.GetLength());
        const CString sentence = local::gridSentence(drawings, which);
        CString said = capitalizeFirst(which) + ": " + lead;
        said += sentence.IsEmpty() ? "  Nothing is drawn on " + which + "." : "  " + sentence;
        text += (text.IsEmpty() ? "" : "  ") + said;
    }
    return text;
}
