#pragma once

#include <QtCore/QList>

class CString;
class MExpQuestion;
class MExpression;
class MGeometryElement;
class MMathList;
class MPoint;
class MRestartGenerator;
class MShape;
class MSimplePolyLine;
class MSimplePolygon;

// What the topics that draw a figure on a grid of unit squares share: the grid and its
// printed width, the blue figure and its translucent shading, the red work drawn over the
// grid with its computation written below, and the wrong answers counted in square units.
// Figures are built in grid squares (y up, the grid from (0, 0) to (10, 10)) and scaled to
// twips by placeGridFigure.

inline constexpr int kAreaGridSquares = 10;
// The printed width of a grid, 280 twips a square.
inline constexpr double kAreaGridWidth = 2800;
// Packed 0xBBGGRR: the figure is blue, the work drawn over it red.
inline constexpr int kAreaGridBlue = 0xFF0000;
inline constexpr int kAreaGridRed = 0x0000FF;
inline constexpr int kAreaGridLineWidth = 20;
inline constexpr int kAreaGridShadingAlpha = 64;
// Line styles of the work lines.
inline constexpr unsigned kAreaGridSolid = 0;
inline constexpr unsigned kAreaGridDashed = 1;

// A new blank 10 by 10 grid of unit squares ("Shape Grid"), owned by the caller.
MShape* makeAreaGrid();

// The corners of the rectangle, lower left first and clockwise (y up), as the figures on the
// grid list them.
QList<MPoint> gridRectangle(double left, double bottom, double right, double top);

// New elements owned by the caller. The outline is unfilled, 20 twips wide and opaque; the
// shading is filled at alpha 64 without an outline of its own.
MSimplePolygon* gridOutline(const QList<MPoint>& vertices, int packedColor, unsigned lineStyle = kAreaGridSolid);
MSimplePolygon* gridShading(const QList<MPoint>& vertices, int packedColor);
MSimplePolyLine* gridLine(const QList<MPoint>& points, int packedColor, unsigned lineStyle);
// Appends the shading, then the outline over it.
void addShadedOutline(MShape& target, const QList<MPoint>& vertices, int packedColor);

// How a grid figure is turned once it has its printed size, in this order: mirrored top to
// bottom (in the x axis), left to right (in the y axis), in the diagonal line y = x (which
// stands a horizontal base up), then quarter turns counter-clockwise about its centre.
struct GridTurn
{
    bool mirrorTopToBottom = false;
    bool mirrorLeftToRight = false;
    bool mirrorInDiagonal = false;
    int quarterTurns = 0;
};

// Scales the grid (still in squares) to its printed width and turns it; a drawing over the
// grid (null for none) is scaled and turned with it, so the two stay aligned. Neither changes
// owner.
void placeGridFigure(MShape& grid, MShape* drawing, const GridTurn& turn);

// The computation written under the work: each line set at 8640 twips (bracketed parts are
// math), every line after the first on a line of its own.
MMathList gridWorkText(const QList<CString>& lines);

// A new answer figure, owned by the caller, holding the drawings (ownership moves in) and the
// work text as a caption under the bottom-left corner of the work shape, 144 twips in and
// down; the work shape lends its bounds and stays its owner's. Everything is then red, each
// element keeping its alpha.
MShape* makeGridAnswerShape(const QList<MGeometryElement*>& drawings, MShape& workShape, const MMathList& workText);

// Gives the question its figures (ownership moves in; a null answer shape sets none) and asks
// it to show the work shape in multiple-choice form too and the answer text beside the
// answer shape.
void setGridQuestionFigures(MExpQuestion& question, MShape* workShape, MShape* answerShape);

// A wrong area in square units: the area moved by an offset drawn evenly from -6..4 (eleven
// options) or -7..5 (thirteen), never by -1, drawn again while the result is 6 or less. When
// no draw within the cap gets above 6 the set is asked to rebuild the question.
MMathList gridAreaWrongAnswer(MRestartGenerator& set, const MExpression& area, const CString& unit, int optionCount);
