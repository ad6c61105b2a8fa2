#pragma once

#include "core/model/CString.h"
#include "generators/frame/MTopicGenerator.h"
#include "generators/solids/MCubeStructuresDrawingOptions.h"

#include <utility>
#include <vector>

// Sketching a cube or rectangular prism of unit cubes on isometric dot paper, from its side
// lengths, its volume, its surface area, or both measures: the blank dot paper to sketch on,
// the prism drawn over it in the key, and drawings of other prisms as wrong choices.
class MCubeStructuresDrawingGenerator : public MTopicGenerator<MCubeStructuresDrawingOptions>
{
    ZV_DECLARE_SERIAL(MCubeStructuresDrawingGenerator)

public:
    static constexpr qint32 kKindCode = 783;

    MCubeStructuresDrawingGenerator();
    ~MCubeStructuresDrawingGenerator() override;

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    QString widerChoiceSetting() const override;
    MMathList makeWrongAnswer() override;

    MCubeStructuresDrawingOptions* dialog() { return options(); }

    // Dots in each direction of the paper of a size setting: 5, 7 or 9.
    static int gridDots(qint32 gridSize);

private:
    // False when no prism of the settings fit within the draw cap.
    bool buildPrismQuestion(MMathList& question, MMathList& answer);

    // Of the question being built; the wrong answers read them after the build.
    int gridDimension = 7;
    int answerSideA = 0;
    int answerSideB = 0;
    int answerHeight = 0;
    // Volume and surface area of the right prism and of each wrong one offered so far: no
    // two choices may share both.
    std::vector<std::pair<int, int>> usedMeasures;
    CString unitsWord { "units" };
};
