#pragma once

#include "generators/statistics/charts/MTwoAxisChart.h"

#include <QtGui/QColor>

// One bar per value of a categorical data set, the bars centred on x = 1 … n with the item
// names under them.
class MBarGraph : public MTwoAxisChart
{
public:
    // Without item names and a horizontal axis label, the horizontal axis reads "Sample".
    MBarGraph(const MRealWorldData& data, const QColor& colour);

    // False, drawing nothing, without values, with fewer than 2, or when every value is 0
    // (no vertical scale can be made).
    bool build();
    // 226⅔ twips per bar slot, so that a bar (three quarters of its slot) is 170 twips wide.
    double naturalWidthInches() const;
    double naturalHeightInches() const;
    // Builds the plane of the build (not kept) and asks whether every value lies on its grid.
    bool valuesOnGrid() const;
    // The build's crowding test, from the sizes and values alone.
    bool isCrowded() const;

    bool showGrid = true;
    bool equalScale = false;
    bool integerTicks = false;
    QColor colour;

private:
    std::unique_ptr<MGeometryGraph> makePlane() const;
    CString describe() const;
};
