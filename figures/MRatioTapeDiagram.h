#pragma once

#include "core/model/CString.h"

#include <memory>

class MMathList;
class MShape;

// The numbers and texts of one tape diagram: two rows of equal boxes, one per quantity, or
// a single (percent) tape with shaded boxes and brackets. Not stored; it builds a new shape
// on request, once for the question and once for the answer overlay.
//
// Box counts are held to 0 .. kMaxBoxes; a side of 0 boxes draws no boxes, and a single
// tape without boxes making 100% (countB 0) has no percentage and no brackets.
class MRatioTapeDiagram
{
public:
    MRatioTapeDiagram(bool singleTape, const CString& itemA, const CString& itemB, int countA, int countB,
        const MMathList& boxLabel, bool percentBracket, bool hundredBracket, bool fixedWidth);
    MRatioTapeDiagram(const MRatioTapeDiagram& other);
    MRatioTapeDiagram& operator=(const MRatioTapeDiagram& other);
    ~MRatioTapeDiagram();

    // Part bits: 1 outlines, titles, brackets and the description; 2 box labels and shading.
    // The answer flag draws in the answer colour. A new "Ratio Diagram" the caller owns.
    MShape* build(int parts, bool answer) const;

    static constexpr int kMaxBoxes = 200;

    bool singleTape;
    bool percentBracket;
    bool hundredBracket;
    bool fixedWidth;
    CString itemA;
    CString itemB;
    qint32 countA;
    qint32 countB;
    // Owned; written in every box.
    std::unique_ptr<MMathList> boxLabel;
};
