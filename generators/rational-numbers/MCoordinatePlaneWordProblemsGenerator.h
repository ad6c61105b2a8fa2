#pragma once

#include "core/model/CString.h"
#include "generators/rational-numbers/MCoordinatePlaneWordProblemsOptions.h"
#include "generators/frame/MTopicGenerator.h"
#include "math/tree/MExpression.h"

// Word problems about a closed path of horizontal and vertical legs given by its lettered
// vertices (a garden fence, a walk through a street grid, a drone flight): find the length
// of the path, on a plane that shows the path or is left for the student to draw it on.
class MCoordinatePlaneWordProblemsGenerator : public MTopicGenerator<MCoordinatePlaneWordProblemsOptions>
{
    ZV_DECLARE_SERIAL(MCoordinatePlaneWordProblemsGenerator)

public:
    MCoordinatePlaneWordProblemsGenerator();
    ~MCoordinatePlaneWordProblemsGenerator() override;

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;


private:
    void buildProblem();

    // Working state of the question built last, for the wrong answers; never stored.
    MExpression lastPerimeter;
    CString unitWord;
};
