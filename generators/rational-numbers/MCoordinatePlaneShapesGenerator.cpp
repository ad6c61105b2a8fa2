/*
 * Draws random right-angled outlines on whole points, places them on a coordinate plane and asks
 * for their perimeter. buildShapeQuestion leads: makeRectilinearPolygon gives the outline and its
 * length, placeBuiltPolygon turns, shifts and doubles it, and placePolygonOnPlane draws it. A bad
 * draw is no error: requestRestart marks the question for rebuilding, and the code runs on to the
 * next check or early return. The static steps take the generator to restart as an argument, so
 * other path topics can use them. Wrong answers depend on the perimeter and unit kept by the last
 * finished build.
 */
#include "generators/rational-numbers/MCoordinatePlaneShapesGenerator.h"

#include "core/drawing/MPoint.h"
#include "core/util/MGlobalObject.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MPolygon.h"
#include "figures/MSimplePolygon.h"
#include "graphs/MGeometryGraph.h"
#include "kit/values/DrawLimit.h"
#include "kit/words/WordProblemTexts.h"
#include "math/objects/MMathObject.h"

#include <algorithm>
#include <cmath>
#include <vector>

ZV_IMPLEMENT_SERIAL(MCoordinatePlaneShapesGenerator, "CObject", 1)

namespace {

// Blue sits in the high byte and red in the low one, so 0xFF0000 is blue here. placePolygonOnPlane
// also uses the blue as the key for moving elements.
constexpr int kShapeBlue = 0xFF0000;
constexpr int kShapeRed = 0x0000FF;
// Indexed by the outline type, so type 2 has 8 corners. The last entry is the largest and sizes
// the corner buffer.
constexpr int kVertexCounts[] = { 4, 6, 8, 10 };

// Both bounds are included: with 1 and 9, a corner at x = 9 passes and one at x = 10 fails.
bool cornersWithinBox(const std::vector<MPoint>& corners, int low, int high)
{
    return std::all_of(corners.begin(), corners.end(),
        [low, high](const MPoint& v) { return v.x >= low && v.x <= high && v.y >= low && v.y <= high; });
}

// Looks at vertices alone, so a side may cross an axis. A side lying along an axis is still found,
// because its end vertices lie there too.
bool polygonTouchesAxis(const MPolygon& polygon)
{
    for (int i = 1; i <= polygon.count; ++i) {
        const MPoint v = polygon.vertex(i);
        // The coordinates are not integers, so a tolerance replaces a test for 0; on whole points
        // the nearest other value is 1.
        if (std::abs(v.x) < 0.1 || std::abs(v.y) < 0.1)
            return true;
    }
    return false;
}

} // namespace

std::array<qint32, 6> polygonSignature(const MPolygon& polygon)
{
    std::array<qint32, 6> ints {};
    // Needs at least three vertices. They fix a rectangle but not a larger outline: two six-corner
    // shapes that differ just in the notch get the same ints.
    for (int i = 0; i < 3; ++i) {
        const MPoint v = polygon.vertex(i + 1);
        ints[2 * i] = toInt32(v.x);
        ints[2 * i + 1] = toInt32(v.y);
    }
    return ints;
}

void addPolygonVertex(MRestartGenerator& generator, MPolygon& polygon, int x, int y)
{
    const MPoint p(x, y);
    // The whole polygon is searched, not just its last vertex, so a closing point equal to the
    // first is refused as well.
    for (int i = 1; i <= polygon.count; ++i) {
        if (polygon.vertex(i) == p) {
            generator.requestRestart();
            return;
        }
    }
    polygon.addVertex(p);
}

MCoordinatePlaneShapesGenerator::MCoordinatePlaneShapesGenerator()
    : MTopicGenerator(kCoordinatePlaneShapesTable, 743, WrongAnswersFromBuilder)
{
}

MCoordinatePlaneShapesGenerator::~MCoordinatePlaneShapesGenerator() = default;

int MCoordinatePlaneShapesGenerator::makeRectilinearPolygon(MRestartGenerator& caller, int type, MPolygon& polygon)
{
    // The type indexes kVertexCounts below, so a value out of range is pulled to the nearest valid
    // one.
    type = std::clamp(type, 0, 3);
    // An outline is drawn as plain corners and checked on them: most draws leave the box, and
    // only one that passes its cheap tests is made into sides.
    std::vector<MPoint> corners;
    corners.reserve(kVertexCounts[3]);
    for (int attempt = 0; attempt < kMaxKitDraws; ++attempt) {
        corners.clear();
        const int x0 = randomInt(1, 5);
        const int y0 = randomInt(1, 5);
        // A repeat does not end the loop: the list stays one corner short, fails the size test
        // below, and another attempt follows although the caller has already been asked to
        // restart.
        const auto add = [&](int dx, int dy) {
            // A corner met twice makes no outline of the kind: the question is made again.
            const MPoint p(x0 + dx, y0 + dy);
            if (std::find(corners.begin(), corners.end(), p) != corners.end())
                caller.requestRestart();
            else
                corners.push_back(p);
        };
        int perimeter = 0;
        switch (type) {
        case 0: {
            const int h = randomInt(1, 8);
            const int w = randomInt(1, 8);
            // A 3 by 3 square has perimeter 12 and is turned away after the switch; 3 by 4 gives
            // 14 and passes.
            add(0, 0), add(0, h), add(w, h), add(w, 0);
            perimeter = 2 * (h + w);
            break;
        }
        case 1: {
            const int H = randomInt(2, 8);
            const int W = randomInt(2, 8);
            const int h = randomInt(1, H - 1);
            const int l = randomInt(1, W - 1);
            // An L: the piece cut from the lower right moves two sides inward without changing
            // their total, so H = 5 and W = 6 give 22 whatever h and l are.
            add(0, 0), add(0, H), add(W, H), add(W, H - h), add(W - l, H - h), add(W - l, 0);
            perimeter = 2 * (H + W);
            break;
        }
        case 2:
            // A block with a raised middle. The 50 below is drawn after this 33 has failed, so the
            // three eight-corner outlines come up about equally often.
            if (randomChance(33)) {
                const int H = randomInt(2, 8);
                const int W = randomInt(3, 8);
                const int f = randomInt(1, W - 2);
                const int g = randomInt(1, W - f - 1);
                const int h = randomInt(1, H - 1);
                const int l = randomInt(1, H - 1);
                add(0, 0), add(0, h), add(f, h), add(f, H), add(f + g, H), add(f + g, H - l), add(W, H - l), add(W, 0);
                perimeter = 2 * (H + W);
            } else if (randomChance(50)) {
                // A notch in the top, whose right arm is H - h + l high and may rise above the
                // left one. The notch walls add 2 * l: H = 5, W = 6, h = 2, l = 3 give a right arm
                // of 6 and a perimeter of 28.
                const int H = randomInt(2, 8);
                const int W = randomInt(3, 8);
                const int f = randomInt(1, W - 2);
                const int g = randomInt(1, W - f - 1);
                const int h = randomInt(1, H - 1);
                const int l = randomInt(1, H - h);
                add(0, 0), add(0, H), add(f, H), add(f, H - h), add(f + g, H - h), add(f + g, H - h + l),
                    add(W, H - h + l), add(W, 0);
                perimeter = 2 * (H + W + l);
            } else {
                // Two opposite steps drawn independently, so they can collide. With H = 4, W = 5,
                // f = g = 3 and h = l = 1 the outline crosses itself at (2, 1) and is dropped
                // below; with f = 2, g = 3, h = 1, l = 3 the corner (2, 1) comes twice.
                const int H = randomInt(3, 8);
                const int W = randomInt(3, 8);
                const int f = randomInt(1, W - 2);
                const int g = randomInt(1, W - 2);
                const int h = randomInt(1, H - 1);
                const int l = randomInt(1, H - 1);
                add(0, 0), add(0, h), add(f, h), add(f, H), add(W, H), add(W, H - l), add(W - g, H - l), add(W - g, 0);
                perimeter = 2 * (H + W);
            }
            break;
        default: {
            // The ten-vertex outline.
            const int H = randomInt(2, 8);
            const int W = randomInt(3, 8);
            const int e = randomInt(1, W - 2);
            const int f = randomInt(1, W - e - 1);
            const int g = randomInt(1, H - 1);
            const int m = randomInt(1, H - 2);
            const int n = randomInt(1, H - m - 1);
            // Drawn without regard to e and g, so the undercut on the right can run through the
            // step on the left; the self-crossing test drops such outlines.
            const int o = randomInt(1, W - 1);
            add(0, 0), add(0, g), add(e, g), add(e, H), add(e + f, H), add(e + f, H - m), add(W, H - m),
                add(W, H - m - n), add(W - o, H - m - n), add(W - o, 0);
            perimeter = 2 * (H + W);
            break;
        }
        }
        // The size test catches repeated corners. A start at x0 = 5 with width 8 reaches 13 and
        // leaves the box. The floor of 14 keeps the lowest wrong answer at 8.
        if (int(corners.size()) != kVertexCounts[type] || !cornersWithinBox(corners, 1, 9) || perimeter < 14)
            continue;
        polygon.clearSides();
        for (const MPoint& corner : corners)
            polygon.addVertex(corner);
        if (!polygon.isSelfIntersecting())
            return perimeter;
    }
    // The emptied polygon is the sign of failure: callers test for a count of 0 and leave before
    // using the length.
    polygon.clearSides();
    caller.requestRestart();
    return 0;
}

void MCoordinatePlaneShapesGenerator::turnPolygonInBox(MPolygon& polygon, MSimplePolygon* shading, bool shift)
{
    // A quarter turn about the middle of the building box maps the box onto itself.
    const double turn = 90.0 * randomInt(0, 3);
    polygon.rotate(MPoint(5, 5), turn);
    if (shading)
        shading->rotate(MPoint(5, 5), turn);
    // Whole points turn into whole points; the turn's rounding noise would otherwise reach
    // the truncated signature (2.9999 giving 2) and the axis test.
    for (int i = 1; i <= polygon.count; ++i) {
        const MPoint v = polygon.vertex(i);
        polygon.moveVertex(i, MPoint(std::round(v.x), std::round(v.y)));
    }
    if (shift) {
        polygon.translate(-5, -5);
        if (shading)
            shading->translate(-5, -5);
    }
}

void MCoordinatePlaneShapesGenerator::placeBuiltPolygon(
    MRestartGenerator& caller, MPolygon& polygon, MSimplePolygon* shading, bool inQuadrant1, bool doubled)
{
    turnPolygonInBox(polygon, shading, !inQuadrant1);
    // After the shift, a corner built at x = 5 or y = 5 lies on an axis. The request does not
    // return, so the caller has to look at restartRequested() afterwards.
    if (!inQuadrant1 && polygonTouchesAxis(polygon))
        caller.requestRestart();
    if (doubled) {
        polygon.scale(2);
        if (shading)
            shading->scale(2);
    }
}

MMathList MCoordinatePlaneShapesGenerator::perimeterAnswer(const MExpression& value, const CString& unitWord)
{
    MMathList list;
    // The temporary number text lives until the end of this statement, so its data() pointer stays
    // valid through the formatting.
    list.setText(formatString("%s %s", wordProblemNumberText(value, false).data(), unitWord.data()), 8640, nullptr);
    return list;
}

MMathList MCoordinatePlaneShapesGenerator::perimeterWrongAnswer(const MExpression& lastPerimeter, const CString& unitWord)
{
    int perimeter = 0;
    lastPerimeter.asInteger(perimeter);
    int wrong = 0;
    // Offsets of 1 to 6 either way always leave a value above 6 once the perimeter is 13 or
    // more; smaller ones (never made here) end with the farthest value up.
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        // Options count from 0, so k - 6 runs from -6 to 6. The disabled seventh option is the
        // offset 0, which would repeat the right answer: 14 gives 8 to 20 without 14.
        const int k = randomEnabledOption13(true, true, true, true, true, true, false, true, true, true, true, true, true);
        wrong = perimeter + k - 6;
        if (wrong > 6)
            break;
        wrong = perimeter + 6;
    }
    return perimeterAnswer(MExpression(wrong), unitWord);
}

void MCoordinatePlaneShapesGenerator::placePolygonOnPlane(MRestartGenerator& caller, MExpQuestion& question,
    const MPolygon& polygon, std::unique_ptr<MSimplePolygon> shading, const PolygonPlaneLayout& layout)
{
    // Both shapes stay in unique_ptrs until the question takes them, so the early return below
    // frees them and hands the question nothing.
    auto graph = std::make_unique<MGeometryGraph>(CString("Work Graph"));
    graph->setWindow(layout.windowMin, layout.windowMax, layout.windowMin, layout.windowMax, 2880, 2880);
    graph->setXAxisLabel(layout.xAxisLabel);
    graph->setYAxisLabel(layout.yAxisLabel);

    // The window is square on a square plane, so its scale is known before the axes are
    // drawn: a path whose letters collide is given up before its grid and numbers are built.
    auto answer = std::make_unique<MShape>(CString("Answer Shape"));
    MPolygon* copy = answer->addPolygonCopy(polygon);
    // The shading is still in plane units here, so it has to join the copy before the scaling.
    if (shading)
        copy->addElement(shading.release());
    copy->scale(graph->xScale());
    copy->addVertexLabels("ABCDEFGHIJKLMNO", CString(), 9, 30);
    copy->addVertexDots(0);
    if (answer->labelsCollide(0, 0)) {
        caller.requestRestart();
        return;
    }
    graph->addAxesAndGrid(1, 1, 1, 1, 1, 1, 0);

    if (layout.complexity == 0) {
        // The colour is set first because the move picks elements by colour. The figure then
        // belongs to the work shape; in the other branch it stays in the answer shape, in red.
        MShape::setColorRecursive(answer.get(), kShapeBlue, nullptr, 1);
        answer->moveElementsOfColor(kShapeBlue, graph.get());
    } else {
        MShape::setColorRecursive(answer.get(), kShapeRed, nullptr, 1);
    }
    question.setWorkShape(graph.release());
    question.setAnswerShape(answer.release());
    question.setAlwaysShowWorkShape(1);
    question.setStillShowAnswerWithWorkShape(1);
}

void MCoordinatePlaneShapesGenerator::buildQuestion(bool answerOnly)
{
    // The spacing below reads m_answerContent, so the content has to be built first.
    buildShapeQuestion();
    if (!answerOnly)
        setSpaceAfter(standardSpaceAfter(answerType() != 0, nullptr, m_answerContent));
}

void MCoordinatePlaneShapesGenerator::buildShapeQuestion()
{
    const CoordinatePlaneShapesFields& f = fields;
    MPolygon polygon;
    const int type = randomEnabledOption4(f.verticesFour, f.verticesSix, f.verticesEight, f.verticesTen);
    int perimeter = makeRectilinearPolygon(*this, type, polygon);
    if (polygon.count == 0)
        return;
    // Checks the length worked out from the sizes against the one measured on the outline. Whole
    // lengths that disagree are at least 1 apart, so 0.2 allows for rounding alone.
    if (std::abs(polygon.perimeter() - perimeter) > 0.2)
        requestRestart();
    MShape::setColorRecursive(&polygon, kShapeBlue, nullptr, 1);

    // Made before the placement so that the fill goes through the same turn, shift and doubling.
    // With shading switched off it is freed on return.
    auto shading = std::make_unique<MSimplePolygon>(1, CString());
    for (int i = 1; i <= polygon.count; ++i)
        shading->addPoint(polygon.vertex(i));
    shading->style.setWidth(0);
    shading->style.setColor(kShapeBlue, 64);

    placeBuiltPolygon(*this, polygon, shading.get(), f.verticesAlwaysInQuadrant1 != 0, f.planeSize == 1);
    // The length was worked out before the doubling: a 4 by 5 rectangle has 18, and 36 on the
    // large plane.
    if (f.planeSize == 1)
        perimeter *= 2;
    // Taken after the placement, so the same outline turned another way counts as a different
    // question.
    m_signatureInts = polygonSignature(polygon);
    // A shape given up, or one the set holds, goes before its text and plane are built.
    if (restartRequested() || repeatsHeldQuestion()) {
        requestRestart();
        return;
    }
    polygon.style.setWidth(20);
    polygon.style.setColor(kShapeBlue, 255);
    polygon.propagateStyle();

    if (f.complexity == 1) {
        m_questionContent.append(MMathObject("Vertices: "));
        m_questionContent.appendList(polygon.vertexCoordinateList("ABCDEFGHIJKLMNOP", CString(), 1));
        m_questionContent.wrapToWidth(theGlobalObject.document().columnDrawingWidth(), nullptr);
    } else {
        m_questionContent.append(MMathObject(""));
    }

    PolygonPlaneLayout layout;
    const int reach = f.planeSize == 1 ? 20 : 10;
    // The windows are -5 to 5 or 0 to 10 on the small plane, and -10 to 10 or 0 to 20 on the large
    // one. Corners lie within -4 to 4 or 1 to 9 before doubling, so they stay off the border.
    layout.windowMin = f.verticesAlwaysInQuadrant1 ? 0 : -reach / 2;
    layout.windowMax = layout.windowMin + reach;
    layout.xAxisLabel = "x";
    layout.yAxisLabel = "y";
    layout.complexity = f.complexity;
    placePolygonOnPlane(*this, *m_current, polygon, f.polygonIsShaded ? std::move(shading) : nullptr, layout);

    // Kept for makeWrongAnswer, which has to offset the doubled perimeter and repeat the same
    // unit.
    lastPerimeter = MExpression(perimeter);
    unitWord = "units";
    m_answerContent = perimeterAnswer(lastPerimeter, unitWord);
}

void MCoordinatePlaneShapesGenerator::setDirections()
{
    setDescription("Shapes and Perimeter on the Coordinate Plane");
    setGeneratedDirections(fields.complexity == 0
            ? "Find the perimeter of each shape."
            : "For each problem, draw the shape described by the set of vertices.  Then, find the perimeter.");
}

MMathList MCoordinatePlaneShapesGenerator::makeWrongAnswer() { return perimeterWrongAnswer(lastPerimeter, unitWord); }
