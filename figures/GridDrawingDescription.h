#pragma once

#include "core/model/CString.h"

class MShape;

// What a figure draws over a square grid of its own, read in grid squares: a grid is never
// "blank" while a shape stands on it, and a reader without the picture can count what a
// seeing student counts. The grid is recognised by what it draws (equally spaced vertical
// and horizontal lines closing a square among the figure's own elements), so figures read
// from files describe themselves as they did when they were made.
class GridDrawingDescription
{
public:
    // The sentence naming each outline, shaded shape and line on the grid with its corners
    // counted from the grid's lower left corner; empty when the figure is no grid or nothing
    // (shown at this answer setting) stands on it.
    static CString describe(const MShape& figure, int showAnswers);
    // What one figure draws over the grids of another drawn at the same place (an answer's
    // drawings over the question's grids), in each grid's squares, naming the grid when there
    // are several; empty when the other has no grid or nothing stands on one.
    static CString describeOver(const MShape& drawing, const MShape& gridFigure, int showAnswers);
    // A figure made of two or more grids side by side, each said by the name its answer
    // gives it ("the left grid", "the right grid") with what stands on it; empty when the
    // figure is not wholly such grids.
    static CString describeGrids(const MShape& figure, int showAnswers);
};
