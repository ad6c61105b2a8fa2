/*
 * Keeps cursor snapshots for each part of the flow in set order: walks append them, a layout cuts
 * them back or shifts them, and a page number finds the one to resume from.
 */
#include "document/assignment/MFlowResumePoints.h"

#include <algorithm>

const MFlowResumePoints::Point* MFlowResumePoints::before(Part part, int page) const
{
    const std::vector<Point>& points = m_points[part];
    // The cursor only moves on, so the points are in page order.
    const auto after = std::partition_point(
        points.begin(), points.end(), [page](const Point& p) { return p.cursor.currentPage() < page; });
    // With points on pages 1, 1, 2 and 4, page 2 yields the second point, because the set before
    // the third may still end on page 2. The pointer lasts only until the part is next recorded to
    // or cut.
    return after == points.begin() ? nullptr : &*std::prev(after);
}

void MFlowResumePoints::record(
    Part part, int index, ListPosition set, const MPageCursor& cursor, const CString& lastDirections, quint64 stamp)
{
    std::vector<Point>& points = m_points[part];
    // A resumed walk offers indexes already held, and these are skipped, so a point's place in the
    // vector stays equal to its set's index, as at() expects.
    if (index == int(points.size()))
        points.push_back({ set, index, cursor, lastDirections, stamp });
}

const MFlowResumePoints::Point* MFlowResumePoints::at(Part part, int index) const
{
    const std::vector<Point>& points = m_points[part];
    return index >= 0 && index < int(points.size()) ? &points[std::size_t(index)] : nullptr;
}

void MFlowResumePoints::keepFirst(Part part, int count)
{
    std::vector<Point>& points = m_points[part];
    if (count >= 0 && count < int(points.size()))
        points.resize(std::size_t(count));
}

void MFlowResumePoints::shiftPages(Part part, int delta)
{
    for (Point& point : m_points[part])
        point.cursor.shiftPages(delta);
}
