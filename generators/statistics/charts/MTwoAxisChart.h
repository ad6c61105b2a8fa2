#pragma once

#include "generators/statistics/charts/MChart.h"

#include <memory>

class MGeometryGraph;

// A chart drawn on a coordinate plane: bar graphs, line graphs and histograms. The build
// makes the plane, draws on it and moves its elements into the chart with finishLayout; the
// emptied plane stays for scale queries.
class MTwoAxisChart : public MChart
{
public:
    // Takes the data set's title, item label (horizontal), value label (vertical) and names.
    MTwoAxisChart(const MRealWorldData& data, const CString& name);
    MTwoAxisChart(const MStatisticsData* list, const CString& name);
    ~MTwoAxisChart() override;

    // Takes ownership; the previous plane is deleted.
    void setPlane(MGeometryGraph* newPlane);
    // Names (null: itemNames) under the plane points firstX, firstX + 1, ... in place of the
    // plane's x numbers; all turned upright when one is wider than its slot.
    void addCategoryLabels(int firstX, int count, const QStringList* names);
    // Category labels, the plane's elements moved into the chart, then the axis labels and
    // the title around them.
    void finishLayout(int firstX, int count, const QStringList* names);
    // The axis labels and title around the chart's present bounds.
    void addFrameLabels();
    // The plane's elements moved into the chart, its value numbers first set in the face and
    // size of the category names, clear of the vertical axis: one style for both axes.
    void takePlaneElements();
    bool valuesOnGrid() const;

    std::unique_ptr<MGeometryGraph> plane;
    double heightInches = 2.0;
};

// Whether every value lies on the plane's y tick step. Whole values still pass on a step of
// at most 2; a plane without a y step fails.
bool valuesOnPlaneGrid(const MGeometryGraph* plane, const MStatisticsData& values);
