#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the cube-structure topic, in the order they are stored (the four structure
// flags and the dots as one byte each, the rest as 32-bit ints).
struct CubeStructuresFields
{
    qint32 rowsStacks;              // stacks and rows may be drawn
    qint32 rectangularPrisms;       // walls and slabs one cube thick
    qint32 irregularStructures;     // columns with an arm, flat L shapes
    qint32 irregularStructuresHard; // crossbars, flat T shapes, gaps, staircases, corner columns
    qint32 gridSize;                // 0 small, 1 medium, 2 large dot paper
    qint32 showGrid;                // the structure stands on dot paper at a random place
    qint32 complexity;              // CubeStructuresFind
};

// What a question asks for: the codes of the "Complexity" radio group.
enum CubeStructuresFind : qint32
{
    CubeStructuresVolume = 0,
    CubeStructuresSurfaceArea = 1,
    CubeStructuresBoth = 2
};

extern const MOptionTable<CubeStructuresFields> kCubeStructuresTable;

// Columns and rows of dots on the paper of that size setting: 5, 7 or 9.
int cubeStructuresGridDots(qint32 gridSize);

class MCubeStructuresOptions : public MTopicOptions<CubeStructuresFields>
{
    Q_OBJECT
public:
    explicit MCubeStructuresOptions(QWidget* parent = nullptr);

public slots:
    // Declared here so that the class's own slots are the four the registry lists, in order;
    // the frame's pass (read, settle by the rules, show, new samples) is the whole work.
    void optionsChanged() override { MTopicOptions::optionsChanged(); }
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;
};
