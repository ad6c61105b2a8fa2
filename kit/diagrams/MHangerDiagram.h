#pragma once

#include "math/tree/MExpression.h"

class CString;
class MShape;

// A balance hanger: a hook, a bar and a chain of weights hanging from each end. Weights
// labelled x, y and z are a circle, a triangle and a pentagon; any other weight is a box
// whose height can follow its value. A value object built on the caller's stack for one
// question; never stored.
class MHangerDiagram
{
public:
    static constexpr int kMaxWeights = 10;

    // Group A hangs on the left and group B on the right, or the other way round with
    // swapSides. All ten sizes and labels of each group are copied whatever the counts;
    // counts outside 0..10 are brought into that range.
    MHangerDiagram(bool swapSides, int countA, const double sizesA[kMaxWeights],
        const MExpression weightsA[kMaxWeights], int countB, const double sizesB[kMaxWeights],
        const MExpression weightsB[kMaxWeights], bool proportional, int tilt);

    // A new figure "Hanger Diagram" that the caller owns: weights and labels in red
    // (packed 255) with red, else black; 8-point labels with smallLabels. Rewrites the stored sizes to
    // heights in twips, so it is called once. Null when a side holds no weight, since that
    // side has no chain end for the bar.
    MShape* build(bool red, bool smallLabels);

    // Weight 0 of a side is the lowest; the last hangs from the bar.
    qint32 leftCount = 0;
    double leftSizes[kMaxWeights] = {};
    MExpression leftWeights[kMaxWeights];
    qint32 rightCount = 0;
    double rightSizes[kMaxWeights] = {};
    MExpression rightWeights[kMaxWeights];
    // Box heights follow the stored sizes relative to the smallest.
    bool proportional = false;
    // -1 the left side hangs lower, 1 the right side, anything else level.
    qint32 tilt = 0;
};

// "a circle labeled x", "a triangle labeled y", "a pentagon labeled z", or "a box labeled "
// with the weight's description text.
CString hangerWeightDescription(MExpression weight);
