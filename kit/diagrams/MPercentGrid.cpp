/*
 * Draws a grid of squares, shades the first ones row by row and pairs such figures as question and
 * answer. build makes the complete grid whatever is asked for, aligns it, and only then takes out
 * the outlines if they are not wanted. makePercentGridDiagrams turns one setting into the part
 * bits of both figures and builds them from the same grid record, so their shading agrees.
 */
#include "kit/diagrams/MPercentGrid.h"

#include "core/drawing/MPoint.h"
#include "core/model/CString.h"
#include "core/util/CountedNoun.h"
#include "core/util/NumericUtils.h"
#include "figures/MRoundedRect.h"
#include "figures/MShape.h"
#include "figures/MSimpleBezierFigure.h"
#include "figures/MSimplePolygon.h"

#include <algorithm>

namespace {

constexpr int kPercentGridSide = 10;
constexpr int kPercentSquareGap = 10;
constexpr int kPercentShadeInset = 10;
constexpr int kPercentInkAnswer = 0x0000FF;
constexpr int kPercentFillAnswer = 0xCBC0FF;
constexpr int kPercentFillQuestion = 0xC8C8C8;

// Here top is the larger y. The inset is taken off every side, so a square of 200 gets a shaded
// area of 180.
MSimplePolygon* percentShading(double left, double right, double top, double bottom, int fill)
{
    auto* shading = new MSimplePolygon(1, CString());
    shading->addPoint(left + kPercentShadeInset, top - kPercentShadeInset);
    shading->addPoint(right - kPercentShadeInset, top - kPercentShadeInset);
    shading->addPoint(right - kPercentShadeInset, bottom + kPercentShadeInset);
    shading->addPoint(left + kPercentShadeInset, bottom + kPercentShadeInset);
    shading->style.setColor(fill, 255);
    shading->style.setWidth(0);
    return shading;
}

} // namespace

MPercentGrid::MPercentGrid(double value)
    : percent(value)
{
}

MShape* MPercentGrid::build(int parts, bool largeSquares, bool, bool answerStyle) const
{
    const int fill = answerStyle ? kPercentFillAnswer : kPercentFillQuestion;
    const int ink = answerStyle ? kPercentInkAnswer : 0;
    const int side = largeSquares ? 250 : 200;
    // Small squares repeat every 210 and large ones every 260, which leaves a gap of 10 between
    // neighbours.
    const int pitch = side + kPercentSquareGap;
    // Toward zero; NaN and values beyond int come out far below 0 and shade nothing.
    const int shaded = toInt32(percent);

    auto* squares = new MShape(CString("Item A Rect"));
    for (int c = 0; c < kPercentGridSide; ++c)
        for (int r = 0; r < kPercentGridSide; ++r) {
            const double left = c * pitch;
            const double top = -r * pitch;
            auto* square = new MRoundedRect(left, left + side, top, top - side, 0, CString());
            MShape::setColorRecursive(square, ink, nullptr, 1);
            // The index runs along a row before going down: 23 shades rows 0 and 1 and the first
            // three squares of row 2. The shading joins the square after the recursive colouring,
            // so the ink colour does not reach it.
            if ((parts & 2) && kPercentGridSide * r + c < shaded)
                square->addElement(percentShading(left, left + side, top, top - side, fill));
            squares->addElement(square);
        }

    auto* diagram = new MShape(CString("Ratio Diagram"));
    diagram->addElement(squares);
    diagram->alignCorner(4);

    if (parts & 1) {
        if (parts & 2)
            // The sentence counts what is drawn: never below none or beyond the 100 squares.
            diagram->descriptionText = "A 10 by 10 grid of 100 squares with "
                + countedNoun(std::clamp(shaded, 0, kPercentGridSide * kPercentGridSide), "square", "squares")
                + " shaded.";
        else
            diagram->descriptionText = CString("A 10 by 10 grid of 100 squares, none shaded.");
        return diagram;
    }
    // This must follow alignCorner: dropping the outlines first would align the figure on its
    // shading alone and shift the overlay. No description is set on this path.
    diagram->moveElementsOfType<MSimpleBezierFigure>(nullptr);
    return diagram;
}

void makePercentGridDiagrams(int provide, double percent, bool largeSquares, bool unused,
    std::unique_ptr<MShape>& question, std::unique_ptr<MShape>& answer)
{
    question.reset();
    answer.reset();
    // Both tables are indexed by provide. Setting 1 gives the question part 1, the outlines, and
    // the answer part 2, the shading that goes over them.
    static constexpr int kQuestionParts[] = { 0, 1, 3 };
    static constexpr int kAnswerParts[] = { 3, 2, 0 };
    // Both pointers are already cleared, so figures from an earlier call do not survive an unknown
    // setting.
    if (provide < 0 || provide > 2)
        return;
    const MPercentGrid grid(percent);
    question.reset(grid.build(kQuestionParts[provide], largeSquares, unused, false));
    answer.reset(grid.build(kAnswerParts[provide], largeSquares, unused, true));
}
