#include "generators/statistics/charts/TwoAxisPlaneCache.h"

#include "core/util/MGlobalObject.h"
#include "generators/statistics/charts/MTwoAxisChart.h"
#include "generators/statistics/charts/TwoAxisChartPlane.h"
#include "graphs/MGeometryGraph.h"

#include <cstddef>

namespace {

// A set's charts vary in a few bin counts and heights; the planes of more kinds are made
// again rather than kept.
constexpr std::size_t kMaxKeptTwoAxisPlanes = 24;

} // namespace

TwoAxisPlaneCache::TwoAxisPlaneCache() = default;

TwoAxisPlaneCache::~TwoAxisPlaneCache() = default;

std::unique_ptr<MGeometryGraph> TwoAxisPlaneCache::plane(const MTwoAxisChart& chart, int xmax, int ymin, int ymax,
    bool showGrid, bool equalScale, bool wholeTicks, const CString& name)
{
    // The line thickness shades the grid and the numbers as the plane is made.
    const double thickness = theGlobalObject.preferences.LineThickness.load();
    for (const Entry& e : m_entries) {
        if (e.widthInches == chart.widthInches && e.heightInches == chart.heightInches && e.xmax == xmax
            && e.ymin == ymin && e.ymax == ymax && e.showGrid == showGrid && e.equalScale == equalScale
            && e.wholeTicks == wholeTicks && e.lineThickness == thickness && e.name == name)
            return std::make_unique<MGeometryGraph>(*e.plane);
    }
    std::unique_ptr<MGeometryGraph> made
        = makeTwoAxisPlane(chart, xmax, ymin, ymax, showGrid, equalScale, wholeTicks, name);
    if (!made)
        return nullptr;
    auto copy = std::make_unique<MGeometryGraph>(*made);
    // The oldest plane gives way: dropping them all would make the set's common planes again
    // each time a rare one fills the cache.
    if (m_entries.size() >= kMaxKeptTwoAxisPlanes)
        m_entries.erase(m_entries.begin());
    m_entries.push_back({ chart.widthInches, chart.heightInches, xmax, ymin, ymax, showGrid, equalScale, wholeTicks,
        thickness, name, std::move(made) });
    return copy;
}

void TwoAxisPlaneCache::clear()
{
    m_entries.clear();
}
