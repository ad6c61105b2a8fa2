#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the points-on-the-plane topic, in the order they are stored.
struct PlottingPointsOnPlaneFields
{
    qint32 firstQuadrantOnly; // bool: coordinates are never negative
    qint32 rangeOfPoints;     // coordinates up to 0: 5, 1: 10, 2: 20
    qint32 numberOfPoints;    // points per question 0: one, 1: three, 2: five
    qint32 complexity;        // 0 plot, 1 state coordinates, 2 quadrant of plotted points, 3 of given points
};

// A quadrant question needs the other quadrants, so it never keeps "first quadrant only".
void plottingPointsRules(PlottingPointsOnPlaneFields& f);

extern const MOptionTable<PlottingPointsOnPlaneFields> kPlottingPointsOnPlaneTable;

class MPlottingPointsOnPlaneOptions : public MTopicOptions<PlottingPointsOnPlaneFields>
{
    Q_OBJECT
public:
    explicit MPlottingPointsOnPlaneOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
