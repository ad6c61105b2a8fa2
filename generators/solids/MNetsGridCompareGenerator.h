#pragma once

#include "core/model/CString.h"
#include "generators/frame/MTopicGenerator.h"
#include "generators/solids/MNetsGridCompareOptions.h"

// An arrangement of faces on a square grid, a net of the chosen solid half of the time; the
// student decides whether it folds into that solid. The arrangements come from the kit's net
// grid; an arrangement that is no net has a face too few or too many, or (by the complexity)
// the right faces in a place where they do not fold.
class MNetsGridCompareGenerator : public MTopicGenerator<MNetsGridCompareOptions>
{
    ZV_DECLARE_SERIAL(MNetsGridCompareGenerator)

public:
    static constexpr qint32 kKindCode = 780;
    // Squares on each side of the grid.
    static constexpr int kGridSquares = 16;

    MNetsGridCompareGenerator();
    ~MNetsGridCompareGenerator() override;

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    // "cube", "square prism", "rectangular prism" or "triangular prism", by the solid setting.
    static CString solidName(int solid);
    // The two lines of a statement: whether the net can be assembled, then into what.
    static MMathList assemblyStatement(bool canBeAssembled, int solid);

    MNetsGridCompareOptions* dialog() { return options(); }

private:
    // The settings as the build reads them: in range whoever set them.
    NetsGridCompareFields settings() const;
};
