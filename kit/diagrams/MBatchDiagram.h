#pragma once

#include "core/model/CString.h"

#include <memory>

class MExpression;
class MShape;

// A ratio drawn as batches: a row of circled groups, each with a top row of boxes for item A
// and a bottom row for item B, the item names as row labels at the left. A plain record made
// per question; never stored.
//
// Counts below 0 draw as 0, and counts above kMaxBoxes or groups above kMaxGroups are held
// there, so no input makes a drawing of unbounded size.
class MBatchDiagram
{
public:
    // Part flags of build.
    static constexpr int kLabels = 1;
    static constexpr int kBoxes = 2;
    static constexpr int kMaxBoxes = 100;
    static constexpr int kMaxGroups = 100;

    MBatchDiagram(const CString& itemA, const CString& itemB, int topCount, int bottomCount, const MExpression& groups);
    ~MBatchDiagram();

    // A new "Batch Diagram" the caller owns, with its description set.
    MShape* build(int parts) const;

    CString itemA;
    CString itemB;
    qint32 topCount = 0;
    qint32 bottomCount = 0;
    // Owned; drawn only when it is an integer constant.
    std::unique_ptr<MExpression> groups;
};
