#pragma once

#include <QtCore/QtGlobal>

#include <array>
#include <memory>

class MExpression;
class MShape;

// A tape of up to ten connected boxes, as wide as their sizes say (4000 twips shared out in
// whole twips per unit), an expression in each box and a bracket under the whole tape with
// the whole's label. Not stored; it builds a new figure on request.
class MTapeDiagram
{
public:
    static constexpr int kMaxBoxes = 10;

    // Copies all ten sizes and labels, used or not. The arrays are taken by reference so
    // that only arrays of all ten entries are accepted.
    MTapeDiagram(int boxCount, const int (&sizes)[kMaxBoxes], const MExpression (&labels)[kMaxBoxes],
        const MExpression& wholeLabel);
    ~MTapeDiagram();
    MTapeDiagram(const MTapeDiagram&) = delete;
    MTapeDiagram& operator=(const MTapeDiagram&) = delete;

    // Part bits: 1 the boxes, the bracket and the description; 2 the box labels. The answer
    // style draws in red. Sizes that do not add up to at least 1 give boxes of width 0. A new
    // "Tape Diagram" the caller owns.
    MShape* build(int parts, bool answerStyle) const;

    // Held to 0 .. kMaxBoxes when building.
    qint32 boxCount;
    std::array<qint32, kMaxBoxes> boxSizes;
    // Owned: kMaxBoxes labels, then the whole's.
    std::unique_ptr<MExpression[]> boxLabels;
    std::unique_ptr<MExpression> wholeLabel;
};
