/*
 * Builds the settings dialog of the shapes topic from declared controls and fills its presets. The
 * control names repeat those in kCoordinatePlaneShapesTable, which ties them to the fields, so a
 * name has to change in both places. The vertex and plane-size controls come from a free function
 * that other path topics can share.
 */
#include "generators/rational-numbers/MCoordinatePlaneShapesOptions.h"

#include <QtCore/QCoreApplication>

QList<ZvNodeDecl> rightAnglePathControls(const char* context, bool withShading)
{
    using namespace zvform;
    // The texts are looked up in the caller's context, so a topic sharing these controls can have
    // its own translations.
    const auto text = [context](const char* source) { return QCoreApplication::translate(context, source); };
    QList<ZvNodeDecl> below { check(QStringLiteral("checkBoxVerticesAlwaysInQuadrant1"), text("Vertices in quadrant 1")) };
    if (withShading)
        below += check(QStringLiteral("checkBoxPolygonIsShaded"), text("Shape is shaded"));
    return {
        row({ group(QStringLiteral("groupBox"), text("Vertices"),
                  { row({ column({ check(QStringLiteral("checkBoxVerticesFour"), text("4")),
                              check(QStringLiteral("checkBoxVerticesSix"), text("6")) }),
                      column({ check(QStringLiteral("checkBoxVerticesEight"), text("8")),
                          check(QStringLiteral("checkBoxVerticesTen"), text("10")) }) }) }),
            group(QStringLiteral("groupBox_2"), text("Cartesian plane size"),
                { radio(QStringLiteral("radioButtonSizeTen"), text("10×10 (grid size 1)")),
                    radio(QStringLiteral("radioButtonSizeTwenty"), text("20×20 (grid size 2)")) }) }),
        column(below),
    };
}

MCoordinatePlaneShapesOptions::MCoordinatePlaneShapesOptions(QWidget* parent)
    : MTopicOptions(kCoordinatePlaneShapesTable, parent)
{
    using namespace zvform;
    const char* context = "MCoordinatePlaneShapesOptions";
    const auto text = [context](const char* source) { return QCoreApplication::translate(context, source); };
    buildTopic(QStringLiteral("MCoordinatePlaneShapesOptions"), text("Shapes and Perimeter on the Coordinate Plane"),
        QSize(1022, 492), rightAnglePathControls(context, true),
        { group(QStringLiteral("groupBox_Complexity"), text("Complexity"),
            { radio(QStringLiteral("radioButtonGivenShapeOnPlane"),
                  text("Given shape on a coordinate plane, find the perimeter")),
                radio(QStringLiteral("radioButton"), text("Given vertices, draw shape and find perimeter")) }) },
        QStringLiteral("groupBox_Options"));
}

// The three presets differ in the level alone and leave polygonIsShaded as the user set it.
void MCoordinatePlaneShapesOptions::setEasyOptions() { applyPathPreset(fields, 0); }

void MCoordinatePlaneShapesOptions::setMediumOptions() { applyPathPreset(fields, 1); }

void MCoordinatePlaneShapesOptions::setHardOptions() { applyPathPreset(fields, 2); }
