/*
 * Ties four stored settings to a form and keeps them consistent. The table links each field to a
 * widget by name, the constructor builds widgets with those names, and the rules function, held in
 * the table, corrects combinations that cannot stand. The presets write the fields directly, and
 * updateEnabling greys out the box that the rules clear.
 */
#include "generators/number-lines/MPlottingPointsOnPlaneOptions.h"

void plottingPointsRules(PlottingPointsOnPlaneFields& f)
{
    // Values 2 and 3 are both quadrant questions, so a stored 1 in firstQuadrantOnly with
    // complexity 3 becomes 0.
    if (f.complexity >= 2)
        f.firstQuadrantOnly = 0;
}

// A radio row names just the first button of its group; the field holds the position of the chosen
// one, so radioButtonRangeTen is 1. Renaming a button here means renaming it in the constructor
// too.
const MOptionTable<PlottingPointsOnPlaneFields> kPlottingPointsOnPlaneTable {
    {
        boolOption("checkBoxFirstQuadrantOnly", &PlottingPointsOnPlaneFields::firstQuadrantOnly, true),
        { "radioButtonRangeFive", &PlottingPointsOnPlaneFields::rangeOfPoints, 1, 0, 2 },
        { "radioButtonOnePoint", &PlottingPointsOnPlaneFields::numberOfPoints, 1, 0, 2 },
        { "radioButtonComplexityPlotPoints", &PlottingPointsOnPlaneFields::complexity, 0, 0, 3 },
    },
    plottingPointsRules
};

MPlottingPointsOnPlaneOptions::MPlottingPointsOnPlaneOptions(QWidget* parent)
    : MTopicOptions(kPlottingPointsOnPlaneTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    // The order of the buttons within each group gives the field its value, so a new choice goes
    // at the end.
    buildTopic(QStringLiteral("MPlottingPointsOnPlaneOptions"), tr("Points on the Coordinate Plane"), QSize(879, 578),
        { row({ group(QStringLiteral("IDC_RANGESTATIC"), tr("Range of points"),
                    { r("radioButtonRangeFive", tr("5 units")), r("radioButtonRangeTen", tr("10 units")),
                        r("radioButtonRangeTwenty", tr("20 units")) }),
              group(QStringLiteral("groupBox_3"), tr("Number of points"),
                  { r("radioButtonOnePoint", tr("1")), r("radioButtonThreePoints", tr("3")),
                      r("radioButtonFivePoints", tr("5")) }) }),
            check(QStringLiteral("checkBoxFirstQuadrantOnly"), tr("First quadrant only")) },
        { group(QStringLiteral("groupBox_2"), tr("Complexity"),
            { r("radioButtonComplexityPlotPoints", tr("Plot one or more points")),
                r("radioButtonComplexityStateCoordinates", tr("State the coordinates of one or more points")),
                r("radioButtonComplexityStateQuadrant", tr("Given plotted points, state the quadrant or axis")),
                r("radioButtonComplexityStateQuadrant2", tr("Given points, state the quadrant or axis")) }) },
        QStringLiteral("groupBox"));
}

void MPlottingPointsOnPlaneOptions::setEasyOptions()
{
    fields.firstQuadrantOnly = 1;
    fields.rangeOfPoints = 1;
    fields.numberOfPoints = 1;
    fields.complexity = 0;
}

void MPlottingPointsOnPlaneOptions::setMediumOptions()
{
    fields.firstQuadrantOnly = 0;
    fields.rangeOfPoints = 1;
    fields.numberOfPoints = 2;
    fields.complexity = 0;
}

void MPlottingPointsOnPlaneOptions::setHardOptions()
{
    // The medium preset sets all four fields, so nothing of the earlier choice survives and just
    // the task differs.
    setMediumOptions();
    fields.complexity = 1;
}

void MPlottingPointsOnPlaneOptions::updateEnabling()
{
    // The quadrant questions have cleared the box through the table's rules.
    enableNodes({ QStringLiteral("checkBoxFirstQuadrantOnly") }, fields.complexity < 2);
}
