#pragma once

#include "core/model/CObList.h"
#include "core/model/CString.h"
#include "document/layout/MPageCursor.h"
#include <vector>

// Where each set's part of the flow began on an earlier walk of the same assignment, so that
// pages laid out one after another start from the set that reaches the page instead of from
// the first set: a run of pages then costs what the pages hold, not pages times the
// assignment. The points hold list positions: they serve one unchanged assignment only, as
// for the length of one print run.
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
    // those already recorded is taken, so a walk may record as far as it gets.
    void record(Part part, int index, ListPosition set, const MPageCursor& cursor, const CString& lastDirections);
    int recorded(Part part) const { return int(m_points[part].size()); }

private:
    std::vector<Point> m_points[PartCount];
};
