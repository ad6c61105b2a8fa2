#pragma once

#include "core/model/CString.h"

#include <memory>

class MExpression;
class MShape;

// A titled number line of equal intervals with a row of equal jumps (arcs) above it, the
// last one cut short when the total is not a whole number of jumps: how many groups of a
// size fit into an amount. A plain record made per question; never stored.
//
// The interval count is held to 0 .. kMaxIntervals (0 draws the axis alone) and the length
// to 0 .. kMaxLengthInches. A jump that gives no positive finite count, or more than
// kMaxJumps jumps, draws no arcs.
class MNumberLineDiagram
{
public:
    // Part flags of build.
    static constexpr int kAxis = 1;
    static constexpr int kTicks = 2;
    static constexpr int kLabelsAndJumps = 4;
    static constexpr int kMaxIntervals = 200;
    static constexpr int kMaxJumps = 1000;
    static constexpr double kMaxLengthInches = 50;

    MNumberLineDiagram(
        const CString& title, const MExpression& step, int intervals, const MExpression& jump, double lengthInches);
    ~MNumberLineDiagram();

    // 1 money labels; any other value number labels.
    void setLabelKind(int kind) { labelKind = kind; }

    // A new "Line Graph Top" the caller owns; the answer colour draws it red.
    MShape* build(int parts, bool answerColour) const;

    CString title;
    // Owned: the value of one interval and the size of one jump.
    std::unique_ptr<MExpression> step;
    std::unique_ptr<MExpression> jump;
    qint32 labelKind = 0;
    qint32 intervals = 0;
    double lengthInches = 0;
};
