#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the isometric-sketching topic, in the order they are stored (the square
// prisms as one byte, the rest as 32-bit ints).
struct CubeStructuresDrawingFields
{
    qint32 gridSize; // 0 small, 1 medium, 2 large dot paper
    qint32 allowSquarePrisms; // some side-length prisms have two equal sides
    qint32 complexity; // CubeStructuresDrawingAsk
};

// How a question describes the prism: the codes of the "Complexity" radio group.
enum CubeStructuresDrawingAsk : qint32
{
    SketchPrismFromSides = 0,
    SketchCubeFromVolume = 1,
    SketchCubeFromSurfaceArea = 2,
    SketchPrismFromVolumeAndSurfaceArea = 3
};

extern const MOptionTable<CubeStructuresDrawingFields> kCubeStructuresDrawingTable;

class MCubeStructuresDrawingOptions : public MTopicOptions<CubeStructuresDrawingFields>
{
    Q_OBJECT
public:
    explicit MCubeStructuresDrawingOptions(QWidget* parent = nullptr);

public slots:
    // Declared again so that this class's own meta-object lists its four slots in one order.
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
