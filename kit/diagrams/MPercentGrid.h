#pragma once

#include <memory>

class MShape;

// A 10 by 10 grid of 100 squares with the first ⌊percent⌋ shaded, numbered along the top row
// first. A plain record, never stored; it builds a new figure on request, once for the
// question and once for the answer overlay.
class MPercentGrid
{
public:
    explicit MPercentGrid(double percent);

    // Part bits: 1 the square outlines and the description, 2 the shading. Both figures are
    // aligned on their own bounds before outlines are dropped, so an answer overlay lies
    // exactly over a question grid of the same square size. The third flag is accepted for
    // the callers' sake and has no effect. A new "Ratio Diagram" the caller owns.
    MShape* build(int parts, bool largeSquares, bool unused, bool answerStyle) const;

    double percent;
};

// The question and answer figures of the percent topics for their "Provide" setting: 0
// nothing (question empty, answer the shaded grid), 1 a work area (the blank grid, shading
// as the answer), 2 the full picture (shaded grid, empty answer). Any other value builds
// neither and leaves both null.
void makePercentGridDiagrams(int provide, double percent, bool largeSquares, bool unused,
    std::unique_ptr<MShape>& question, std::unique_ptr<MShape>& answer);
