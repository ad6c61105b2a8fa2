/*
 * Builds the figures, the written work and the wrong areas for questions about a shape on a ten by
 * ten grid. The polygon and line builders work in grid squares; placeGridFigure then brings a grid
 * and the drawing over it to printed size together. It must run once per grid, as a second call
 * would scale again, and before makeGridAnswerShape, whose caption offsets are in twips.
 * setGridQuestionFigures hands the finished figures to the question. Wrong areas are made
 * separately, by random offsets from the right one.
 */
#include "generators/area/AreaGridSteps.h"

#include "core/drawing/MPoint.h"
#include "core/model/CString.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/MRestartGenerator.h"
#include "figures/MElementStyle.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolyLine.h"
#include "figures/MSimplePolygon.h"
#include "graphs/MMathList.h"
#include "kit/diagrams/MDiagramMaker.h"
#include "kit/solids/SquareUnitAnswer.h"
#include "kit/values/DrawLimit.h"
#include "math/tree/ExpressionUtils.h"
#include "math/tree/MExpression.h"

namespace {

constexpr int kGridWorkTextWidth = 8640;
constexpr int kGridCaptionOffset = 144;
// Wrong areas stay above this: a figure on the grid covers at least 7 squares.
constexpr int kGridLeastWrongArea = 6;

// Corners are joined in list order and the first is not repeated at the end, as in the four points
// of gridRectangle.
MSimplePolygon* gridPolygon(const QList<MPoint>& vertices, int filled, const MElementStyle& style)
{
    auto* polygon = new MSimplePolygon(filled, CString());
    for (const MPoint& v : vertices)
        polygon->addPoint(v);
    polygon->style = style;
    return polygon;
}

// Counting one square too few is left out of the offsets.
int gridWrongAreaOffset(int optionCount)
{
    // Options count from 0, so the seventh, switched off here, would give 6 - 7 = -1. The others
    // give -7..-2 and 0..5.
    if (optionCount == 13)
        return randomEnabledOption13(true, true, true, true, true, true, false, true, true, true, true, true, true) - 7;
    // A count other than 13 ends here. The sixth option is off, as 5 - 6 = -1; the disabled place
    // and the number subtracted have to change together.
    return randomEnabledOption11(true, true, true, true, true, false, true, true, true, true, true) - 6;
}

} // namespace

MShape* makeAreaGrid()
{
    return MDiagramMaker().shapeGrid(kAreaGridSquares);
}

QList<MPoint> gridRectangle(double left, double bottom, double right, double top)
{
    return { MPoint(left, bottom), MPoint(left, top), MPoint(right, top), MPoint(right, bottom) };
}

MSimplePolygon* gridOutline(const QList<MPoint>& vertices, int packedColor, unsigned lineStyle)
{
    return gridPolygon(vertices, 0, MElementStyle(packedColor, kAreaGridLineWidth, lineStyle));
}

MSimplePolygon* gridShading(const QList<MPoint>& vertices, int packedColor)
{
    MElementStyle style(packedColor, 0, kAreaGridSolid);
    // The style is built with no alpha, so the colour is set again with one to let the grid lines
    // show through.
    style.setColor(packedColor, kAreaGridShadingAlpha);
    return gridPolygon(vertices, 1, style);
}

MSimplePolyLine* gridLine(const QList<MPoint>& points, int packedColor, unsigned lineStyle)
{
    auto* line = new MSimplePolyLine(CString());
    for (const MPoint& p : points)
        line->addPoint(p);
    line->style = MElementStyle(packedColor, kAreaGridLineWidth, lineStyle);
    return line;
}

void addShadedOutline(MShape& target, const QList<MPoint>& vertices, int packedColor)
{
    target.addElement(gridShading(vertices, packedColor));
    target.addElement(gridOutline(vertices, packedColor));
}

void placeGridFigure(MShape& grid, MShape* drawing, const GridTurn& turn)
{
    // One frame for both, so the drawing is scaled by the grid's factor and turned about the
    // same centre; the frame gives both back before it goes.
    MShape frame;
    frame.addElement(&grid);
    if (drawing)
        frame.addElement(drawing);
    // Measured bounds would count the grid 11 twips wide while it is still in squares, so the
    // factor comes from the squares themselves: 280 twips each.
    frame.scale(kAreaGridWidth / kAreaGridSquares);
    // The order of these steps matters: left to right and then the diagonal takes (x, y) to (-x,
    // y) and on to (y, -x), while the reverse order would give (-y, x).
    if (turn.mirrorTopToBottom)
        frame.reflectInXAxis();
    if (turn.mirrorLeftToRight)
        frame.reflectInYAxis();
    if (turn.mirrorInDiagonal)
        frame.reflect(MSimpleLineSegment(0, 0, 100, 100, CString()));
    // The remainder keeps its sign: 5 turns by 90 degrees, -1 by -90, and 4 or 0 skips the
    // rotation.
    if (turn.quarterTurns % 4 != 0)
        frame.rotate(frame.centre(), 90.0 * (turn.quarterTurns % 4));
    // No return may be added above this point, or the frame would be destroyed while still holding
    // figures it does not own.
    if (drawing)
        frame.removeElement(drawing);
    frame.removeElement(&grid);
}

MMathList gridWorkText(const QList<CString>& lines)
{
    MMathList text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        MMathList line;
        line.setText(lines[i], kGridWorkTextWidth, nullptr);
        // The first line is joined without a line break, so the text does not open with a blank
        // line. An empty list gives an empty text.
        if (i == 0)
            text.appendList(line);
        else
            text.appendLine(line);
    }
    return text;
}

MShape* makeGridAnswerShape(const QList<MGeometryElement*>& drawings, MShape& workShape, const MMathList& workText)
{
    auto* answer = new MShape(CString());
    for (MGeometryElement* drawing : drawings)
        answer->addElement(drawing);
    // The caption stands under the grids, which the drawings alone need not reach.
    answer->addElement(&workShape);
    answer->addCaption(workText, kGridCaptionOffset, kGridCaptionOffset, CString());
    // Taken out before the recolouring below, so the work shape keeps its own colours and its
    // owner.
    answer->removeElement(&workShape);
    MShape::setColorRecursive(answer, kAreaGridRed, nullptr, 1);
    return answer;
}

void setGridQuestionFigures(MExpQuestion& question, MShape* workShape, MShape* answerShape)
{
    question.setWorkShape(workShape);
    if (answerShape)
        question.setAnswerShape(answerShape);
    question.setAlwaysShowWorkShape(1);
    question.setStillShowAnswerWithWorkShape(1);
}

MMathList gridAreaWrongAnswer(MRestartGenerator& set, const MExpression& area, const CString& unit, int optionCount)
{
    const MExpression least(kGridLeastWrongArea);
    MExpression wrong;
    // With eleven options an area of 12 can give 7..10 or 12..16; the offset -6 is refused, as 6
    // is not above the limit. Offset 0 passes the test, so the result can equal the right area.
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        const MExpression offset(gridWrongAreaOffset(optionCount));
        MExpression::makeSum(area, wrong, offset);
        if (!expressionAtMost(wrong, least)) {
            MMathList answer;
            return squareUnitAnswer(answer, wrong, unit);
        }
    }
    // The right area below merely fills the return value; the restart request is what answers the
    // failed draws.
    set.requestRestart();
    MMathList answer;
    return squareUnitAnswer(answer, area, unit);
}
