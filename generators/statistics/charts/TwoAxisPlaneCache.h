#pragma once

#include "core/model/CString.h"

#include <memory>
#include <vector>

class MGeometryGraph;
class MTwoAxisChart;

// The planes made for a set's charts, by everything a plane is made from: a chart whose plane
// matches one made before starts from a copy of it instead of making its axes, grid and
// numbers again (a question's wrong histograms share the right one's bins and often its
// height, and a set's questions meet the same few counts of bins and heights again). Working
// state of the generator, never stored; it holds a bounded number of planes.
class TwoAxisPlaneCache
{
public:
    TwoAxisPlaneCache();
    ~TwoAxisPlaneCache();
    TwoAxisPlaneCache(const TwoAxisPlaneCache&) = delete;
    TwoAxisPlaneCache& operator=(const TwoAxisPlaneCache&) = delete;

    // What makeTwoAxisPlane gives for the same arguments; the caller owns it.
    std::unique_ptr<MGeometryGraph> plane(const MTwoAxisChart& chart, int xmax, int ymin, int ymax, bool showGrid,
        bool equalScale, bool wholeTicks, const CString& name);
    void clear();

private:
    struct Entry
    {
        double widthInches;
        double heightInches;
        int xmax;
        int ymin;
        int ymax;
        bool showGrid;
        bool equalScale;
        bool wholeTicks;
        double lineThickness;
        CString name;
        std::unique_ptr<MGeometryGraph> plane; // as made, never handed out
    };
    std::vector<Entry> m_entries;
};
