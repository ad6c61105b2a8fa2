/*
 * Builds one area question about a polygon whose corners are whole grid points, shown on a plain
 * grid, on a coordinate plane or as a list of coordinates. buildPolygonQuestion picks a shape
 * kind, and makePolygon redraws random shapes of that kind until one passes its tests; the polygon
 * is then turned, compared with the questions already held, and drawn. The builders put their
 * vertices into the caller's polygon and return its area. Failure travels as a restart request,
 * not as a special area, so restartRequested() has to be tested before the area is used. The final
 * area and unit stay in lastArea and areaUnit for makeWrongAnswer.
 */
#include "generators/area/MPolygonsGridGenerator.h"

#include "core/drawing/MPoint.h"
#include "core/util/MGlobalObject.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MPolygon.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"
#include "generators/area/AreaGridSteps.h"
#include "generators/rational-numbers/MCoordinatePlaneShapesGenerator.h"
#include "graphs/MGeometryGraph.h"
#include "kit/solids/SquareUnitAnswer.h"
#include "kit/values/DrawLimit.h"
#include "math/objects/MMathObject.h"

#include <memory>

ZV_IMPLEMENT_SERIAL(MPolygonsGridGenerator, "CObject", 1)

namespace {

// Used for both width and height, so a unit is as long across as up. Both windows span 10 units,
// which gives 2880 / 10 = 288 per unit.
constexpr double kPlaneSize = 2880;

// The corners of a quadrilateral being built, lower left, upper left, upper right, lower
// right, in grid units.
struct PolygonsGridCorners
{
    // The order matters: the corners are added as they stand here, so the outline stops at the
    // lower right one, from where makeNotchedPolygon goes on along the bottom side.
    int x1, y1, x2, y2, x3, y3, x4, y4;
    // Not always whole: a trapezoid with parallel sides 5 and 2 and height 3 has 10.5.
    double area;
};

// How many vertices each shape kind has.
int polygonsGridVertexCount(int shapeKind)
{
    // Kinds 8 to 11 have 5 to 8 vertices (10 - 3 = 7); below 8 only the triangle is not a
    // quadrilateral. makePolygon holds the finished outline against this number.
    if (shapeKind == 2)
        return 3;
    return shapeKind >= 8 ? shapeKind - 3 : 4;
}

// The slant of a parallelogram's top over its base b: up to b, so that the altitude from the
// top's left end lands on the base, or past it up to 8.
int polygonsGridSlant(int b)
{
    return randomChance(50) ? randomInt(1, b) : randomInt(b + 1, 8);
}

// The slant moves both top corners by the same amount, so the area stays base times height: b = 4,
// h = 3 and s = 2 from (1, 1) give (1, 1), (3, 4), (7, 4), (5, 1) and area 12. Without a slant it
// is a rectangle. Corners may lie beyond 9 here; makePolygon's box test refuses those draws.
PolygonsGridCorners polygonsGridParallelogram(bool slanted, int lowestBase, int lowestHeight)
{
    const int b = randomInt(lowestBase, 8);
    const int h = randomInt(lowestHeight, 8);
    const int x0 = randomInt(1, 5);
    const int y0 = randomInt(1, 5);
    const int s = slanted ? polygonsGridSlant(b) : 0;
    return { x0, y0, x0 + s, y0 + h, x0 + s + b, y0 + h, x0 + b, y0, double(b) * h };
}

// Either parallel side can be the longer one. The offset belongs to the shorter side and is at
// most the difference of the lengths, so the shorter side never reaches past the longer: 6 below
// and 2 above allow offsets 0 to 4.
PolygonsGridCorners polygonsGridTrapezoid()
{
    int bottom = 0, top = 0, bottomOffset = 0, topOffset = 0;
    if (randomChance(50)) {
        bottom = randomInt(5, 8);
        top = randomInt(1, bottom - 1);
        topOffset = randomInt(0, bottom - top);
    } else {
        top = randomInt(5, 8);
        bottom = randomInt(3, top - 1);
        bottomOffset = randomInt(0, top - bottom);
    }
    const int h = randomInt(3, 5);
    // Starting at 3 or higher leaves rows 1 and 2 free for a piece that makeNotchedPolygon hangs
    // below the bottom side.
    const int y0 = randomInt(3, 5);
    const int x0 = randomInt(1, 5);
    return { x0 + bottomOffset, y0, x0 + topOffset, y0 + h, x0 + topOffset + top, y0 + h, x0 + bottomOffset + bottom,
        y0, (top + bottom) * h / 2.0 };
}

// The limits 1 and 9 keep a free unit on every side within the window from 0 to 10. Points on the
// limits pass.
bool polygonsGridWithinBox(const MPolygon& polygon)
{
    for (int i = 1; i <= polygon.count; ++i) {
        const MPoint v = polygon.vertex(i);
        if (v.x < 1 || v.x > 9 || v.y < 1 || v.y > 9)
            return false;
    }
    return true;
}

} // namespace

MPolygonsGridGenerator::MPolygonsGridGenerator()
    : MTopicGenerator(kPolygonsGridTable, kKindCode, WrongAnswersFromBuilder)
{
}

MPolygonsGridGenerator::~MPolygonsGridGenerator() = default;

void MPolygonsGridGenerator::addVertex(MPolygon& polygon, int x, int y) { addPolygonVertex(*this, polygon, x, y); }

// True when a vertex lies close to the line of a side without lying on it. Vertices exactly on the
// line are accepted.
bool MPolygonsGridGenerator::hasVertexNearSideLine(const MPolygon& polygon)
{
    const int n = polygon.count;
    // Triangles are accepted without measuring.
    if (n < 4)
        return false;
    // Wraps the 1-based vertex number: with five vertices, 6 means vertex 1 and 7 means vertex 2.
    const auto at = [&](int i) { return polygon.vertex((i - 1) % n + 1); };
    for (int i = 1; i <= n; ++i) {
        // In a quadrilateral side 1 is measured against vertices 3 and 4, side 2 against 4, side 3
        // against 1 and side 4 against 2.
        const MSimpleLineSegment line(at(i), at(i + 1), CString());
        // The vertices after the side's end up to the last one, and always the one after next.
        for (int j = i + 2; j <= std::max(n, i + 2); ++j) {
            // For the side from (1, 1) to (5, 2) and the vertex (3, 2) this is 2 / sqrt(17), about
            // 0.49, so the shape is refused.
            const double d = line.distanceToLine(at(j));
            // Whole points off a line through whole points lie at least 1/12 of a unit from it.
            if (d > 1e-9 && d < 0.6)
                return true;
        }
    }
    return false;
}

// Adds the corners after whatever the polygon holds, so the caller clears it first. The result is
// not tested for fit here.
double MPolygonsGridGenerator::makeParallelogram(MPolygon& polygon, bool slanted, int lowestBase, int lowestHeight)
{
    const PolygonsGridCorners c = polygonsGridParallelogram(slanted, lowestBase, lowestHeight);
    addVertex(polygon, c.x1, c.y1);
    addVertex(polygon, c.x2, c.y2);
    addVertex(polygon, c.x3, c.y3);
    addVertex(polygon, c.x4, c.y4);
    return c.area;
}

// Draws four points in random order, so the outline may still cross itself; makePolygon tests for
// that afterwards. Running out of draws asks for a restart and returns 0, which is no area.
double MPolygonsGridGenerator::makeEnclosingQuadrilateral(MPolygon& polygon)
{
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        // No two vertices share a grid line, so no side runs along one and no right triangle
        // can be read off directly: the student must enclose the shape.
        int xs[4] = {}, ys[4] = {};
        for (int v = 0; v < 4; ++v) {
            bool shared = true;
            // Only the current vertex is drawn again; the ones accepted before it stay. The cap
            // keeps the loop finite.
            for (int redraw = 0; shared && redraw < kMaxKitDraws; ++redraw) {
                xs[v] = randomInt(1, 9);
                ys[v] = randomInt(1, 9);
                shared = false;
                for (int w = 0; w < v; ++w)
                    shared = shared || xs[w] == xs[v] || ys[w] == ys[v];
            }
            if (shared) {
                requestRestart();
                return 0;
            }
        }
        // Sides 1 and 3, and sides 2 and 4, must not be parallel: a trapezoid could be solved
        // by its own formula.
        const auto dx = [&](int i) { return xs[(i + 1) % 4] - xs[i]; };
        // Cross products in whole numbers compare the directions exactly and without division.
        // Sides (2, 4) and (-1, -2) give 4 * -1 = -2 * 2, so opposite directions count as parallel
        // too.
        const auto dy = [&](int i) { return ys[(i + 1) % 4] - ys[i]; };
        if (dy(0) * dx(2) == dy(2) * dx(0) || dy(1) * dx(3) == dy(3) * dx(1))
            continue;
        // The draw refused before this one may have left its four vertices behind.
        polygon.clearSides();
        for (int v = 0; v < 4; ++v)
            addVertex(polygon, xs[v], ys[v]);
        if (polygon.isConcave() || polygon.hasExtremeAngle(20, 20))
            continue;
        // There is no base and height to work from here, so the area comes from the polygon
        // itself.
        return polygon.area();
    }
    requestRestart();
    return 0;
}

// Starts from a kite with horizontal diagonal d, reaching a below and b above it, and puts a fifth
// vertex between its right corner and its bottom corner. The change in area is a multiple of one
// right triangle with legs d / 2 and a. With d = 4, a = 2, b = 3 the kite has 10 and that triangle
// 2.
double MPolygonsGridGenerator::makeKitePentagon(MPolygon& polygon)
{
    const int d = 2 * randomInt(1, 4);
    const int a = randomInt(1, 5);
    const int b = randomInt(1, 5);
    double area = (a + b) * d / 2.0;
    const int y0 = randomInt(1, 5);
    const int x0 = randomInt(1, 5);
    const int cut = randomInt(0, 2);
    const int cx = x0 + d / 2;
    const int ym = y0 + a;
    addVertex(polygon, cx, y0);
    addVertex(polygon, x0, ym);
    addVertex(polygon, cx, y0 + a + b);
    addVertex(polygon, x0 + d, ym);
    // The triangle below the kite's right half, cut away, added, or stretched to the right.
    const double halfTriangle = (d / 2.0) * a / 2;
    // The fifth vertex is the point where the diagonals cross, so the lower right quarter goes: 10
    // - 2 = 8 in the example.
    if (cut == 0) {
        addVertex(polygon, cx, ym);
        area -= halfTriangle;
    } else if (cut == 1) {
        // The corner of the box around the kite's lower right quarter fills that quarter up to a
        // rectangle: 10 + 2 = 12.
        addVertex(polygon, x0 + d, y0);
        area += halfTriangle;
    } else {
        const int u = randomInt(4, 6);
        // d is even, so the division is exact. At u = 4 the new vertex lies one full diagonal to
        // the right of the kite's right corner.
        const int xf = x0 + u * d / 2;
        if (randomChance(50)) {
            addVertex(polygon, xf, y0);
            // The added triangle has its base on the bottom row, from cx to xf, which is u - 1
            // halves of the diagonal: for u = 4 the example gives 10 + 3 * 2 = 16.
            area += (u - 1) * halfTriangle;
        } else {
            addVertex(polygon, xf, ym);
            // Here the base lies on the diagonal's row and begins at the right corner, one half
            // shorter: 10 + 2 * 2 = 14.
            area += (u - 2) * halfTriangle;
        }
    }
    return area;
}

// Draws a parallelogram or trapezoid and replaces its plain bottom side with a dent or a bulge.
// The extra vertices run from the lower right corner back towards the lower left one, and the
// outline closes there. Each area formula holds only while the dent stays clear of the other
// sides; makePolygon refuses outlines that cross themselves.
double MPolygonsGridGenerator::makeNotchedPolygon(MPolygon& polygon, int vertexCount)
{
    PolygonsGridCorners p {};
    bool whole = false;
    for (int draw = 0; draw < kMaxKitDraws && !whole; ++draw) {
        p = randomChance(50) ? polygonsGridParallelogram(true, 3, 3) : polygonsGridTrapezoid();
        // Tests the starting shape only. The dent can bring a half back in, so makePolygon tests
        // the final area again.
        whole = !fields.integerAnswers || isNearlyInteger(p.area, 400);
    }
    if (!whole) {
        requestRestart();
        return 0;
    }
    addVertex(polygon, p.x1, p.y1);
    addVertex(polygon, p.x2, p.y2);
    addVertex(polygon, p.x3, p.y3);
    addVertex(polygon, p.x4, p.y4);

    // The dent in the bottom side: a positive depth cuts into the shape, a negative one adds
    // a piece below the bottom side.
    const int height = p.y2 - p.y1;
    // The middle option is switched off, so the sign is -1 or 1 and the depth is never zero.
    const int sign = randomEnabledOption3(true, false, true) - 1;
    const int k = sign * randomInt(2, height);
    const int f = randomInt(-2, 2);
    // At least 3 for both starting shapes, which keeps the ranges below from being empty: 2 to
    // length - 1, and 1 to length - 2.
    const int length = p.x4 - p.x1;
    const int y0 = p.y1;
    double area = p.area;
    switch (vertexCount) {
    case 5:
        // One vertex turns the whole bottom side into a triangle. With length 6, k = 2 takes away
        // 6 and k = -2 adds 6.
        addVertex(polygon, randomInt(p.x1 + 1, p.x4 - 1), y0 + k);
        area -= length * k / 2.0;
        break;
    case 6:
        if (randomChance(50)) {
            // A triangle on the right part of the bottom side only; at least one unit of the side
            // remains at the left.
            const int u = randomInt(2, length - 1);
            const int x5 = randomInt(p.x1 + 1, p.x4 - 1);
            addVertex(polygon, x5, y0 + k);
            addVertex(polygon, p.x4 - u, y0);
            area -= u * k / 2.0;
        } else {
            // The whole bottom side moves by k up or down and f sideways, so the change is a
            // parallelogram with base length and height k. The shift f does not affect the area.
            addVertex(polygon, p.x4 + f, y0 + k);
            addVertex(polygon, p.x1 + f, y0 + k);
            area -= double(length) * k;
        }
        break;
    case 7:
        if (randomChance(50)) {
            const int u = randomInt(2, length - 1);
            // The same parallelogram of base u, set at the right end of the bottom side or at the
            // left end.
            if (randomChance(50)) {
                addVertex(polygon, p.x4 + f, y0 + k);
                addVertex(polygon, p.x4 - u + f, y0 + k);
                addVertex(polygon, p.x4 - u, y0);
            } else {
                addVertex(polygon, p.x1 + u, y0);
                addVertex(polygon, p.x1 + u + f, y0 + k);
                addVertex(polygon, p.x1 + f, y0 + k);
            }
            area -= double(u) * k;
        } else {
            // A triangle of base w inside the bottom side. The limits leave at least one unit on
            // both sides: with length 6 and w = 3, o is 1 or 2, and 2 or 1 remain at the left. Its
            // tip stands over its own base because a is at most w.
            const int w = randomInt(1, length - 2);
            const int o = randomInt(1, length - w - 1);
            const int a = randomInt(0, w);
            addVertex(polygon, p.x4 - o, y0);
            addVertex(polygon, p.x4 - o - a, y0 + k);
            addVertex(polygon, p.x4 - o - w, y0);
            area -= w * k / 2.0;
        }
        break;
    default: {
        // Eight vertices: a parallelogram of base w inside the bottom side, with at least one unit
        // of the side left at either end.
        const int w = randomInt(1, length - 2);
        const int o = randomInt(1, length - w - 1);
        addVertex(polygon, p.x4 - o, y0);
        addVertex(polygon, p.x4 - o + f, y0 + k);
        addVertex(polygon, p.x4 - o - w + f, y0 + k);
        addVertex(polygon, p.x4 - o - w, y0);
        area -= double(w) * k;
        break;
    }
    }
    return area;
}

// Draws the kind again from the start until a shape passes all tests, and returns its area. After
// a restart request it returns 0, and the polygon must not be used.
double MPolygonsGridGenerator::makePolygon(int shapeKind, MPolygon& polygon)
{
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        polygon.clearSides();
        double area = 0;
        switch (shapeKind) {
        case 0: {
            const int w = randomInt(1, 8);
            const int h = randomInt(1, 8);
            const int x0 = randomInt(1, 5);
            const int y0 = randomInt(1, 5);
            addVertex(polygon, x0, y0);
            addVertex(polygon, x0, y0 + h);
            addVertex(polygon, x0 + w, y0 + h);
            addVertex(polygon, x0 + w, y0);
            area = double(w) * h;
            break;
        }
        case 1: area = makeParallelogram(polygon, true, 1, 1); break;
        case 2: {
            const int b = randomInt(3, 8);
            const int h = randomInt(3, 8);
            const int y0 = randomInt(1, 5);
            const int x0 = randomInt(1, 5);
            // The apex may stand over the base, above one of its ends (a right triangle) or beyond
            // it.
            const int p = randomInt(0, 8);
            addVertex(polygon, x0, y0);
            addVertex(polygon, x0 + p, y0 + h);
            addVertex(polygon, x0 + b, y0);
            area = b * h / 2.0;
            break;
        }
        case 3: {
            const int m = randomInt(5, 8);
            const int l = randomInt(1, m - 1);
            const int h = randomInt(3, 8);
            // Keeps the top side over the bottom one, which is always the longer here.
            const int e = randomInt(0, m - l);
            const int y0 = randomInt(1, 5);
            const int x0 = randomInt(1, 5);
            addVertex(polygon, x0, y0);
            addVertex(polygon, x0 + e, y0 + h);
            addVertex(polygon, x0 + e + l, y0 + h);
            addVertex(polygon, x0 + m, y0);
            area = (m + l) * h / 2.0;
            break;
        }
        case 4:
        case 5: {
            // The horizontal diagonal is even, so its midpoint is a grid point.
            const int d = 2 * randomInt(1, 4);
            const int a = randomInt(1, 5);
            int c = a;
            // Equal parts above and below the horizontal diagonal make a rhombus; only the kite
            // draws again until they differ.
            for (int redraw = 0; shapeKind == 5 && c == a && redraw < kMaxKitDraws; ++redraw)
                c = randomInt(1, 5);
            const int y0 = randomInt(1, 5);
            const int x0 = randomInt(1, 5);
            addVertex(polygon, x0 + d / 2, y0);
            addVertex(polygon, x0, y0 + a);
            addVertex(polygon, x0 + d / 2, y0 + a + c);
            addVertex(polygon, x0 + d, y0 + a);
            area = (a + c) * d / 2.0;
            break;
        }
        case 6: {
            // A right angle at (x0, y0) with both legs on grid lines: the diagonal from that
            // corner splits the shape into two triangles with a grid-line base each.
            const int g = randomInt(2, 8);
            const int j = randomInt(2, 8);
            int i = 0;
            bool iTookMinus = false;
            for (int redraw = 0; (i < 1 || i > 9) && redraw < kMaxKitDraws; ++redraw) {
                const bool minus = randomChance(33);
                // Remembers a minus even from a refused try. The height then rules out a minus for
                // q, so the far corner is past the end of at least one leg and the shape does not
                // cave in there.
                iTookMinus = iTookMinus || minus;
                i = j + (minus ? -1 : 1) * randomInt(1, 5);
            }
            int q = 0;
            for (int redraw = 0; (q < 1 || q > 9) && redraw < kMaxKitDraws; ++redraw) {
                const bool minus = !iTookMinus && randomChance(33);
                q = g + (minus ? -1 : 1) * randomInt(1, 5);
            }
            const int y0 = randomInt(1, 5);
            const int x0 = randomInt(1, 5);
            addVertex(polygon, x0, y0);
            addVertex(polygon, x0, y0 + j);
            addVertex(polygon, x0 + q, y0 + i);
            addVertex(polygon, x0 + g, y0);
            // With g = 4, j = 3 and the far corner 6 across and 2 up, the triangle on the left leg
            // has 3 * 6 / 2 = 9 and the one on the bottom leg 4 * 2 / 2 = 4, together 13.
            area = j * q / 2.0 + g * i / 2.0;
            break;
        }
        case 7: area = makeEnclosingQuadrilateral(polygon); break;
        case 8: area = randomChance(50) ? makeKitePentagon(polygon) : makeNotchedPolygon(polygon, 5); break;
        default: area = makeNotchedPolygon(polygon, shapeKind - 3); break;
        }
        // A repeated vertex, or a builder out of draws, has asked for the whole question again.
        if (restartRequested())
            return 0;
        if (polygon.count != polygonsGridVertexCount(shapeKind))
            continue;
        // Formulas with a division by 2 can end in a half, so this applies to whatever kind was
        // drawn.
        if (fields.integerAnswers && !isNearlyInteger(area, 400))
            continue;
        if (area < 7 || !polygonsGridWithinBox(polygon) || hasVertexNearSideLine(polygon) || polygon.isSelfIntersecting()
            || polygon.hasNearlyStraightAngle(25, 25))
            continue;
        return area;
    }
    polygon.clearSides();
    requestRestart();
    return 0;
}

void MPolygonsGridGenerator::buildPolygonQuestion()
{
    const PolygonsGridFields& f = fields;
    // The order of the settings is the numbering of the cases in makePolygon and of
    // polygonsGridVertexCount; all three have to change together.
    const int shapeKind = randomEnabledOption12(f.squaresRectangles, f.parallelograms, f.triangles, f.trapezoids,
        f.rhombuses, f.kites, f.quadrilateralsDecomposing, f.quadrilateralsEnclosing, f.fiveVertices, f.sixVertices,
        f.sevenVertices, f.eightVertices);
    MPolygon polygon;
    const double area = makePolygon(shapeKind, polygon);
    if (restartRequested())
        return;

    MShape::setColorRecursive(&polygon, kAreaGridBlue, nullptr, 1);
    polygon.style.setWidth(kAreaGridLineWidth);
    polygon.style.setColor(kAreaGridBlue, 255);
    polygon.propagateStyle();

    // A grid has no axes to move around, so only the planes leave the first quadrant.
    const bool onGrid = f.complexity == 0;
    const bool aroundOrigin = !onGrid && !f.verticesInQuadrant1;
    // Comes before the signature and the shading, so both describe the polygon as it is shown.
    MCoordinatePlaneShapesGenerator::turnPolygonInBox(polygon, nullptr, aroundOrigin);
    m_signatureInts = polygonSignature(polygon);
    // A polygon the set holds already goes before its figures are drawn.
    if (repeatsHeldQuestion()) {
        requestRestart();
        return;
    }

    // Owned here until a grid or graph takes it over. It goes in before the outline, in the same
    // order in both branches.
    std::unique_ptr<MSimplePolygon> fill;
    if (f.polygonIsShaded) {
        QList<MPoint> vertices;
        for (int i = 1; i <= polygon.count; ++i)
            vertices << polygon.vertex(i);
        fill.reset(gridShading(vertices, kAreaGridBlue));
    }

    const int windowMin = aroundOrigin ? -5 : 0;
    const int windowMax = windowMin + 10;
    if (f.complexity == 2) {
        m_questionContent.append(MMathObject("Vertices: "));
        // The coordinates are the question's text; the plane placed below goes with them.
        m_questionContent.appendList(polygon.vertexCoordinateList("ABCDEFGHIJKLMNOP", CString(), 1));
        m_questionContent.wrapToWidth(theGlobalObject.document().columnDrawingWidth(), nullptr);
        PolygonPlaneLayout layout;
        layout.windowMin = windowMin;
        layout.windowMax = windowMax;
        layout.xAxisLabel = "x";
        layout.yAxisLabel = "y";
        layout.complexity = 1;
        MCoordinatePlaneShapesGenerator::placePolygonOnPlane(*this, *m_current, polygon, std::move(fill), layout);
        if (restartRequested())
            return;
    } else {
        m_questionContent.append(MMathObject(""));
        if (onGrid) {
            MShape* grid = makeAreaGrid();
            if (fill)
                grid->addElement(fill.release());
            // The figure gets its own copy on the heap, since polygon is a local that ends with
            // this function.
            grid->addElement(new MPolygon(polygon));
            placeGridFigure(*grid, nullptr, GridTurn());
            setGridQuestionFigures(*m_current, grid, nullptr);
        } else {
            auto graph = std::make_unique<MGeometryGraph>(CString("Work Graph"));
            graph->setWindow(windowMin, windowMax, windowMin, windowMax, kPlaneSize, kPlaneSize);
            graph->setXAxisLabel(CString("x"));
            graph->setYAxisLabel(CString("y"));
            graph->addAxesAndGrid(1, 1, 1, 1, 1, 1, 0);
            if (fill)
                graph->addPlanePolygon(fill.release());
            graph->addPlaneElement(new MPolygon(polygon));
            setGridQuestionFigures(*m_current, graph.release(), nullptr);
        }
    }

    // Set only once nothing can ask for a restart any more; makeWrongAnswer reads both later.
    lastArea = MExpression(area);
    areaUnit = "units";
    squareUnitAnswer(m_answerContent, lastArea, areaUnit);
}

void MPolygonsGridGenerator::buildQuestion(bool answerOnly)
{
    // Has to run first: the space below is worked out from the answer it writes.
    buildPolygonQuestion();
    // The figure stands beside the answer, so only the answer's own height counts.
    if (!answerOnly)
        setSpaceAfter(standardSpaceAfter(answerType() != 0, nullptr, m_answerContent));
}

// Off by 2 to 7 below or 1 to 5 above, never by 1 below, and never down to 6 or less.
MMathList MPolygonsGridGenerator::makeWrongAnswer() { return gridAreaWrongAnswer(*this, lastArea, areaUnit, 13); }

void MPolygonsGridGenerator::setDirections()
{
    setDescription("Areas of Polygons on a Grid or Coordinate Plane");
    // Stays in place for the complexity that lists the vertices; the grid and the drawn plane
    // replace it.
    const char* text = "For each problem, find the area of the polygon described by the set of vertices.  Use the "
                       "coordinate plane to sketch the polygon.";
    if (fields.complexity == 0)
        text = "Find the area of each polygon.  Each square on the grid represents one square unit.";
    else if (fields.complexity == 1)
        text = "Find the area of each polygon.";
    setGeneratedDirections(CString(text));
}
