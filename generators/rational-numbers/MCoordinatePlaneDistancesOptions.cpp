/*
 * Lays out the settings dialog for distances on the coordinate plane and fills in its three
 * presets. The constructor gives the option table to the base class and builds the widgets, while
 * the presets write the same five fields directly. The generator reads those fields as numbers, so
 * the order of the buttons in a group carries meaning: for orientation, 1 is horizontal and 2 is
 * either.
 */
#include "generators/rational-numbers/MCoordinatePlaneDistancesOptions.h"

#include <QtCore/QCoreApplication>

MCoordinatePlaneDistancesOptions::MCoordinatePlaneDistancesOptions(QWidget* parent)
    : MTopicOptions(kCoordinatePlaneDistancesTable, parent)
{
    using namespace zvform;
    // Qt looks a translation up by context and source text together, so changing either one here
    // loses the existing translation.
    const auto text = [](const char* source) { return QCoreApplication::translate("MCoordinatePlaneDistancesOptions", source); };
    buildTopic(QStringLiteral("MCoordinatePlaneDistancesOptions"), text("Distances on the Coordinate Plane"),
        QSize(1022, 614),
        { row({ group(QStringLiteral("groupBox"), text("Orientation of  points"),
                            { radio(QStringLiteral("radioButtonOrientationVertical"), text("Vertical")),
                                radio(QStringLiteral("radioButtonOrientationHorizontal"), text("Horizontal")),
                                radio(QStringLiteral("radioButtonOrientationEither"), text("Either")) }),
                      group(QStringLiteral("groupBox_3"), text("Max coordinate"),
                          { radio(QStringLiteral("radioButtonPlaneSizeSmall"), text("5 (grid length 1)")),
                              radio(QStringLiteral("radioButtonPlaneSizeMedium"), text("10 (grid length 1)")),
                              radio(QStringLiteral("radioButtonPlaneSizeLarge"), text("10 (grid length 2)")) }) }),
                    row({ group(QStringLiteral("groupBox_2"), text("Quadrants for points"),
                              { radio(QStringLiteral("radioButtonQuadrantsBothPositive"), text("Both positive")),
                                  radio(QStringLiteral("radioButtonQuadrantsBothNegative"), text("Both negative")),
                                  radio(QStringLiteral("radioButtonQuadrantsDifferent"), text("Different quadrants")),
                                  radio(QStringLiteral("radioButtonQuadrantsAny"), text("Any")) }),
                        stretch() }) },
        { group(QStringLiteral("groupBox_Complexity"), text("Complexity"),
                { radio(QStringLiteral("radioButtonComplexityGivenPlaneWithPoints"),
                      text("Given a coordinate plane with plotted points")),
                    radio(QStringLiteral("radioButtonGivenVerticesAndPlane"),
                        text("Given coordinates and a blank coordinate plane")),
                    radio(QStringLiteral("radioButtonGivenVertices"), text("Given coordinates")),
                    check(QStringLiteral("checkBoxShowWork"),
                        text("Also state which coordinates were used and show expression")) }) },
        QStringLiteral("groupBox_Options"));
}

// Both varying coordinates are positive and at most 4, so the work is a plain difference such as 4
// - 1. The points are already plotted.
void MCoordinatePlaneDistancesOptions::setEasyOptions()
{
    fields.orientation = 2;
    fields.quadrants = 0;
    fields.planeSize = 0;
    fields.complexity = 0;
    fields.showWork = 1;
}

// Quadrants 2 gives the varying coordinates opposite signs, so the work becomes a sum with an
// absolute value, such as 3 + abs(-4). The points are given as coordinates to plot on a blank
// plane.
void MCoordinatePlaneDistancesOptions::setMediumOptions()
{
    fields.orientation = 2;
    fields.quadrants = 2;
    fields.planeSize = 0;
    fields.complexity = 1;
    fields.showWork = 1;
}

// Differs from medium only in complexity: the coordinates stand alone, without a plane to count
// on. The number range stays the same.
void MCoordinatePlaneDistancesOptions::setHardOptions()
{
    fields.orientation = 2;
    fields.quadrants = 2;
    fields.planeSize = 0;
    fields.complexity = 2;
    fields.showWork = 1;
}
