#pragma once

#include "core/model/CObList.h"
#include "core/model/CString.h"
#include "document/layout/MPageCursor.h"
#include <QtCore/QtGlobal>
#include <vector>

// Where each set's part of the flow began on an earlier walk of the same assignment, so that
// pages laid out one after another start from the set that reaches the page instead of from
// the first set: a run of pages then costs what the pages hold, not pages times the
// assignment. The points hold list positions: they serve one unchanged assignment only, as
// for the length of one print run, unless the holder keeps only the points of the sets that
// are still as they were laid out (the document's own layout does, by their stamps).
class MFlowResumePoints
{
public:
    // Where a set began: the page cursor and the directions in force before it.
    struct Point
    {
        ListPosition set = nullptr; // node of the document's set list, not owned
        int index = 0;              // of the set in the list
        MPageCursor cursor;
        CString lastDirections;
        // The set's MGenerator::layoutStamp once it was laid out; 0 for the end of the flow.
        quint64 stamp = 0;
    };
    enum Part : int
    {
        Questions,
        Answers,
        PartCount
    };

    // The last point of the part whose set began before the page, or null when none did:
    // every set before it ended before the page too, so the flow can continue from it.
    const Point* before(Part part, int page) const;
    // Records where the set with that index in the part began; only the next index after
    // those already recorded is taken, so a walk may record as far as it gets. A null set
    // marks where the part ended, after its last set.
    void record(Part part, int index, ListPosition set, const MPageCursor& cursor, const CString& lastDirections,
        quint64 stamp);
    int recorded(Part part) const { return int(m_points[part].size()); }
    // The point of the set with that index, or null when none was recorded.
    const Point* at(Part part, int index) const;
    // Forgets the points from that index on, of this part.
    void keepFirst(Part part, int count);
    // Moves the points of the part that many pages on: a part that begins on a new page
    // flows the same wherever that page falls.
    void shiftPages(Part part, int delta);

private:
    std::vector<Point> m_points[PartCount];
};
