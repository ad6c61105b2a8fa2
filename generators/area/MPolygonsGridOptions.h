#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the polygons-on-a-grid topic, in the order the dialog shows them (the
// stored order, in the option table, puts kites before rhombuses).
struct PolygonsGridFields
{
    // Which shapes may be drawn, shape kinds 0 to 11.
    qint32 squaresRectangles;
    qint32 parallelograms;
    qint32 triangles;
    qint32 trapezoids;
    qint32 rhombuses;
    qint32 kites;
    qint32 quadrilateralsDecomposing;
    qint32 quadrilateralsEnclosing;
    qint32 fiveVertices;
    qint32 sixVertices;
    qint32 sevenVertices;
    qint32 eightVertices;
    qint32 integerAnswers;
    // The plane runs 0..10 (on) or -5..5 (off); a grid has no axes, so the grid kind ignores it.
    qint32 verticesInQuadrant1;
    qint32 polygonIsShaded;
    qint32 complexity;  // 0 shape on a grid, 1 shape on a coordinate plane, 2 given vertices
};

extern const MOptionTable<PolygonsGridFields> kPolygonsGridTable;

class MPolygonsGridOptions : public MTopicOptions<PolygonsGridFields>
{
    Q_OBJECT
public:
    explicit MPolygonsGridOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
