#pragma once

#include "document/MOptionTable.h"
#include "generators/frame/MTopicOptions.h"

// The settings of the shapes topic, shared by its dialog and its generator.
struct CoordinatePlaneShapesFields
{
    qint32 verticesFour; // bools: which vertex counts may occur
    qint32 verticesSix;
    qint32 verticesEight;
    qint32 verticesTen;
    qint32 planeSize;                 // 0 ten units across, grid 1; 1 twenty across, grid 2
    qint32 verticesAlwaysInQuadrant1; // bool
    qint32 polygonIsShaded;           // bool
    qint32 complexity;                // 0 shape given, 1 draw it from its vertices
};

// At least one vertex count stays allowed: none allowed means four.
template <class Fields> void keepOneVertexCount(Fields& f)
{
    if (!f.verticesFour && !f.verticesSix && !f.verticesEight && !f.verticesTen)
        f.verticesFour = 1;
}

// The presets of the right-angled path topics (level 0 Easy, 1 Medium, 2 Hard): 4 and 6
// vertices, then 8 and 10; the small plane around the origin; the shape drawn for the
// student except in Hard.
template <class Fields> void applyPathPreset(Fields& f, int level)
{
    f.verticesFour = f.verticesSix = level == 0 ? 1 : 0;
    f.verticesEight = f.verticesTen = level == 0 ? 0 : 1;
    f.planeSize = 0;
    f.verticesAlwaysInQuadrant1 = 0;
    f.complexity = level == 2 ? 1 : 0;
}

// The controls of the right-angled path topics' "Options" group: the vertex counts and the
// plane size side by side, then the first-quadrant box and, where asked, the shading box;
// texts in the translation context given.
QList<ZvNodeDecl> rightAnglePathControls(const char* context, bool withShading);

inline const MOptionTable<CoordinatePlaneShapesFields> kCoordinatePlaneShapesTable {
    {
        boolOption("checkBoxVerticesFour", &CoordinatePlaneShapesFields::verticesFour, true),
        boolOption("checkBoxVerticesSix", &CoordinatePlaneShapesFields::verticesSix, true),
        boolOption("checkBoxVerticesEight", &CoordinatePlaneShapesFields::verticesEight, false),
        boolOption("checkBoxVerticesTen", &CoordinatePlaneShapesFields::verticesTen, false),
        { "radioButtonSizeTen", &CoordinatePlaneShapesFields::planeSize, 0, 0, 1 },
        boolOption("checkBoxVerticesAlwaysInQuadrant1", &CoordinatePlaneShapesFields::verticesAlwaysInQuadrant1, false),
        boolOption("checkBoxPolygonIsShaded", &CoordinatePlaneShapesFields::polygonIsShaded, true),
        { "radioButtonGivenShapeOnPlane", &CoordinatePlaneShapesFields::complexity, 0, 0, 1 },
    },
    keepOneVertexCount<CoordinatePlaneShapesFields>
};

class MCoordinatePlaneShapesOptions : public MTopicOptions<CoordinatePlaneShapesFields>
{
    Q_OBJECT
public:
    explicit MCoordinatePlaneShapesOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;
};
