#pragma once

#include "generators/rational-numbers/MCoordinatePlaneShapesOptions.h"

// The settings of the coordinate-plane word problems, shared by its dialog and its generator.
struct CoordinatePlaneWordProblemsFields
{
    qint32 verticesFour; // bools: which vertex counts a path may have
    qint32 verticesSix;
    qint32 verticesEight;
    qint32 verticesTen;
    qint32 planeSize;                 // 0 ten by ten, grid 1; 1 twenty by twenty, grid 2
    qint32 verticesAlwaysInQuadrant1; // bool
    qint32 complexity;                // 0 path drawn, 1 the student draws it
};

inline const MOptionTable<CoordinatePlaneWordProblemsFields> kCoordinatePlaneWordProblemsTable {
    {
        boolOption("checkBoxVerticesFour", &CoordinatePlaneWordProblemsFields::verticesFour, true),
        boolOption("checkBoxVerticesSix", &CoordinatePlaneWordProblemsFields::verticesSix, true),
        boolOption("checkBoxVerticesEight", &CoordinatePlaneWordProblemsFields::verticesEight, false),
        boolOption("checkBoxVerticesTen", &CoordinatePlaneWordProblemsFields::verticesTen, false),
        { "radioButtonSizeTen", &CoordinatePlaneWordProblemsFields::planeSize, 0, 0, 1 },
        boolOption("checkBoxVerticesAlwaysInQuadrant1", &CoordinatePlaneWordProblemsFields::verticesAlwaysInQuadrant1, false),
        { "radioButtonGivenShapeOnPlane", &CoordinatePlaneWordProblemsFields::complexity, 0, 0, 1 },
    },
    keepOneVertexCount<CoordinatePlaneWordProblemsFields>
};

class MCoordinatePlaneWordProblemsOptions : public MTopicOptions<CoordinatePlaneWordProblemsFields>
{
    Q_OBJECT
public:
    explicit MCoordinatePlaneWordProblemsOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;
};
