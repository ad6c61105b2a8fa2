#pragma once

#include "document/MOptionTable.h"
#include "generators/frame/MTopicOptions.h"

// The settings of the distances topic, shared by its dialog and its generator.
struct CoordinatePlaneDistancesFields
{
    qint32 orientation; // 0 vertical, 1 horizontal, 2 either
    qint32 quadrants;   // signs of the differing coordinate: 0 both +, 1 both -, 2 one each, 3 any
    qint32 planeSize;   // 0 up to 5, 1 up to 10, 2 up to 10 with grid length 2
    qint32 complexity;  // 0 plotted points, 1 coordinates and a blank plane, 2 coordinates
    qint32 showWork;    // bool
};

// Either direction at first: the answers name the coordinates worked with, and a set of one
// direction would name the same ones every time.
inline const MOptionTable<CoordinatePlaneDistancesFields> kCoordinatePlaneDistancesTable {
    { "radioButtonOrientationVertical", &CoordinatePlaneDistancesFields::orientation, 2, 0, 2 },
    { "radioButtonQuadrantsBothPositive", &CoordinatePlaneDistancesFields::quadrants, 0, 0, 3 },
    { "radioButtonPlaneSizeSmall", &CoordinatePlaneDistancesFields::planeSize, 0, 0, 2 },
    { "radioButtonComplexityGivenPlaneWithPoints", &CoordinatePlaneDistancesFields::complexity, 0, 0, 2 },
    boolOption("checkBoxShowWork", &CoordinatePlaneDistancesFields::showWork, true),
};

class MCoordinatePlaneDistancesOptions : public MTopicOptions<CoordinatePlaneDistancesFields>
{
    Q_OBJECT
public:
    explicit MCoordinatePlaneDistancesOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;
};
