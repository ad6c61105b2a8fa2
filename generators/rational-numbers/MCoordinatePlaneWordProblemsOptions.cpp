/*
 * Builds the dialog for the path-length word problems and answers its three difficulty slots. The
 * constructor adds one "Complexity" pair of radio buttons to the path controls that
 * rightAnglePathControls supplies, while the slots differ only in the level, 0 to 2, they pass to
 * applyPathPreset.
 */
#include "generators/rational-numbers/MCoordinatePlaneWordProblemsOptions.h"

#include <QtCore/QCoreApplication>

MCoordinatePlaneWordProblemsOptions::MCoordinatePlaneWordProblemsOptions(QWidget* parent)
    : MTopicOptions(kCoordinatePlaneWordProblemsTable, parent)
{
    using namespace zvform;
    const char* context = "MCoordinatePlaneWordProblemsOptions";
    const auto text = [context](const char* source) { return QCoreApplication::translate(context, source); };
    // The first radio button carries the name the option table binds to complexity, so renaming it
    // here means renaming it there too.
    buildTopic(QStringLiteral("MCoordinatePlaneWordProblemsOptions"), text("Coordinate Plane Word Problems"),
        QSize(1022, 492), rightAnglePathControls(context, false),
        { group(QStringLiteral("groupBox_Complexity"), text("Complexity"),
            { radio(QStringLiteral("radioButtonGivenShapeOnPlane"), text("Given path on a coordinate plane, find length")),
                radio(QStringLiteral("radioButton"), text("Given vertices, draw and find length")) }) },
        QStringLiteral("groupBox_Options"));
}

void MCoordinatePlaneWordProblemsOptions::setEasyOptions() { applyPathPreset(fields, 0); }

void MCoordinatePlaneWordProblemsOptions::setMediumOptions() { applyPathPreset(fields, 1); }

void MCoordinatePlaneWordProblemsOptions::setHardOptions() { applyPathPreset(fields, 2); }
