#pragma once

#include "kit/diagrams/MHangerDiagram.h"
#include "math/tree/MExpression.h"

class MShape;

// One side of a hanger as a builder fills it: each weight with the value that sizes its box,
// the lowest weight first. A side holds at most ten weights; further ones are dropped.
struct MHangerSide
{
    int count = 0;
    double sizes[MHangerDiagram::kMaxWeights] = {};
    MExpression weights[MHangerDiagram::kMaxWeights];

    void add(const MExpression& weight, double size);
    void addCopies(const MExpression& weight, int copies, double size);
};

// The hangers the equation and inequality topics draw, in black, each a new figure the caller
// owns (null when a side is empty). The variable's side hangs on the left unless
// variableOnLeft is false; tilt -1 lowers the left side, 1 the right side, 0 keeps the bar
// level, whichever side holds the variable. With proportional boxes a weight of no value is
// sized as the lightest box, since a zero would leave the scale of the boxes unsettled.
MShape* buildHangerOfSides(MHangerSide variableSide, MHangerSide otherSide, bool variableOnLeft, bool proportional,
    int tilt, bool smallLabels);

// a valued a beside x valued xValue (an a of 0 leaves x alone), against one weight (a number's
// box or another variable) valued otherValue; boxes sized by their values.
MShape* buildSumHanger(const MExpression& x, const MExpression& a, double xValue, const MExpression& other,
    double otherValue, bool variableOnLeft, int tilt, bool smallLabels);

// copies of x, each valued k, against one weight valued k × copies; boxes sized by their values.
MShape* buildCopiesHanger(const MExpression& x, int copies, double k, const MExpression& other, bool variableOnLeft,
    int tilt, bool smallLabels);
