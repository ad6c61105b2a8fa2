/*
 * Connects the polygon settings to their stored names and value ranges, lays out the form that
 * edits them, and supplies three presets. The table and the form refer to a setting by the same
 * widget name, so the two spellings must agree. The presets write straight into the shared fields,
 * while the rule passed with the table repairs a choice that has no shape at all. A new shape
 * therefore needs its field, a row in the table, a check box, and a place in both the rule and the
 * preset's clearing list.
 */
#include "generators/area/MPolygonsGridOptions.h"

namespace {

using PG = PolygonsGridFields;

// An empty choice of shapes would leave nothing to draw: rectangles stand in for it.
void polygonsGridRules(PG& f)
{
    // Only the twelve shape switches count here; integer answers, quadrant, shading and complexity
    // cannot stand in for a shape.
    const bool anyShape = f.squaresRectangles || f.parallelograms || f.triangles || f.trapezoids || f.rhombuses
        || f.kites || f.quadrilateralsDecomposing || f.quadrilateralsEnclosing || f.fiveVertices || f.sixVertices
        || f.sevenVertices || f.eightVertices;
    // A choice with at least one shape passes unchanged, so rectangles are never added to a set
    // the teacher has made.
    if (!anyShape)
        f.squaresRectangles = 1;
}

// The presets choose the shapes and whole-number areas on a grid; the plane's quadrant and
// the shading stay as the teacher left them.
void polygonsGridPreset(PG& f, std::initializer_list<qint32 PG::*> shapes)
{
    // Every shape is cleared before the chosen ones are set, so nothing from an earlier choice
    // survives: after the medium preset only the two quadrilateral kinds are on, even if triangles
    // were on before.
    for (qint32 PG::*member : { &PG::squaresRectangles, &PG::parallelograms, &PG::triangles, &PG::trapezoids,
             &PG::rhombuses, &PG::kites, &PG::quadrilateralsDecomposing, &PG::quadrilateralsEnclosing,
             &PG::fiveVertices, &PG::sixVertices, &PG::sevenVertices, &PG::eightVertices })
        f.*member = 0;
    for (qint32 PG::*member : shapes)
        f.*member = 1;
    // These two are set for all three presets alike; with complexity 0, updateEnabling() greys the
    // quadrant box but its value is kept.
    f.integerAnswers = 1;
    f.complexity = 0;
}

} // namespace

// The complexity row is named after the first radio button of its group, and its value is the
// index of the chosen button, 0 to 2, so the order of the buttons in the form fixes what a stored
// number means.
const MOptionTable<PolygonsGridFields> kPolygonsGridTable {
    {
        boolOption("checkBoxShapeSquaresRectangles", &PG::squaresRectangles, false),
        boolOption("checkBoxShapeParallelograms", &PG::parallelograms, true),
        boolOption("checkBoxShapeTriangles", &PG::triangles, true),
        boolOption("checkBoxShapeTrapezoids", &PG::trapezoids, true),
        boolOption("checkBoxShapeKites", &PG::kites, true),
        boolOption("checkBoxShapeRhombuses", &PG::rhombuses, true),
        boolOption("checkBoxShapeQuadrilateralEasy", &PG::quadrilateralsDecomposing, false),
        boolOption("checkBoxShapeQuadrilaterals", &PG::quadrilateralsEnclosing, false),
        boolOption("checkBoxShapeFiveVertices", &PG::fiveVertices, false),
        boolOption("checkBoxShapeSixVertices", &PG::sixVertices, false),
        boolOption("checkBoxShapeSevenVertices", &PG::sevenVertices, false),
        boolOption("checkBoxShapeEightVertices", &PG::eightVertices, false),
        boolOption("checkBoxIntegerAnswers", &PG::integerAnswers, true),
        boolOption("checkBoxVerticesAlwaysInQuadrant1", &PG::verticesInQuadrant1, true),
        boolOption("checkBoxPolygonIsShaded", &PG::polygonIsShaded, true),
        { "radioButtonComplexityGivenShape", &PG::complexity, 0, 0, 2 },
    },
    polygonsGridRules,
};

MPolygonsGridOptions::MPolygonsGridOptions(QWidget* parent)
    : MTopicOptions(kPolygonsGridTable, parent)
{
    using namespace zvform;
    // Lets the form name its check boxes with the same plain literals as the table.
    const auto c = [](const char* name, const QString& text) { return check(QLatin1String(name), text); };
    buildTopic(QStringLiteral("MPolygonsGridOptions"), tr("Areas of Polygons on a Grid or Coordinate Plane"),
        QSize(972, 588),
        { group(QStringLiteral("groupBox"), tr("Shapes"),
              { row({ column({ c("checkBoxShapeSquaresRectangles", tr("Squares, rectangles")),
                          c("checkBoxShapeParallelograms", tr("Parallelograms")),
                          c("checkBoxShapeTriangles", tr("Triangles")), c("checkBoxShapeTrapezoids", tr("Trapezoids")),
                          c("checkBoxShapeRhombuses", tr("Rhombuses")), c("checkBoxShapeKites", tr("Kites")) }),
                  column({ c("checkBoxShapeQuadrilateralEasy", tr("Quadrilaterals (can solve by decomposing)")),
                      c("checkBoxShapeQuadrilaterals", tr("Quadrilaterals (must solve by enclosing)")),
                      c("checkBoxShapeFiveVertices", tr("Five vertices")),
                      c("checkBoxShapeSixVertices", tr("Six vertices")),
                      c("checkBoxShapeSevenVertices", tr("Seven vertices")),
                      c("checkBoxShapeEightVertices", tr("Eight vertices")) }) }) }),
            c("checkBoxIntegerAnswers", tr("Integer answers only")),
            c("checkBoxVerticesAlwaysInQuadrant1", tr("Vertices in quadrant 1")),
            c("checkBoxPolygonIsShaded", tr("Polygon is shaded")) },
        { group(QStringLiteral("groupBox_Complexity"), tr("Complexity"),
            { radio(QStringLiteral("radioButtonComplexityGivenShape"), tr("Given shape on grid, find area")),
                radio(QStringLiteral("radioButtonGivenShapeOnPlane"), tr("Given shape on a coordinate plane, find area")),
                radio(QStringLiteral("radioButton"), tr("Given vertices, find area")) }) },
        QStringLiteral("groupBox_Options"));
}

// Chooses the same five shapes that the table switches on at the start.
void MPolygonsGridOptions::setEasyOptions()
{
    polygonsGridPreset(fields, { &PG::parallelograms, &PG::triangles, &PG::trapezoids, &PG::rhombuses, &PG::kites });
}

void MPolygonsGridOptions::setMediumOptions()
{
    polygonsGridPreset(fields, { &PG::quadrilateralsDecomposing, &PG::quadrilateralsEnclosing });
}

// Selects by number of vertices alone, five to eight; the named shapes and both quadrilateral
// kinds go off.
void MPolygonsGridOptions::setHardOptions()
{
    polygonsGridPreset(fields, { &PG::fiveVertices, &PG::sixVertices, &PG::sevenVertices, &PG::eightVertices });
}

void MPolygonsGridOptions::updateEnabling()
{
    // A grid has no axes; the box keeps its state for the plane kinds.
    enableNodes({ QStringLiteral("checkBoxVerticesAlwaysInQuadrant1") }, fields.complexity != 0);
}
