#pragma once

#include "core/model/CString.h"
#include "generators/area/MParallelogramsGridOptions.h"
#include "generators/frame/MTopicGenerator.h"
#include "math/tree/MExpression.h"

// The area of a parallelogram drawn on a grid of unit squares, in square units; where asked,
// the key draws the work in red on a second grid (a triangle moved to form a rectangle, or
// the parallelogram enclosed in a rectangle with a smaller one taken away) and writes the
// computation below.
class MParallelogramsGridGenerator : public MTopicGenerator<MParallelogramsGridOptions>
{
    ZV_DECLARE_SERIAL(MParallelogramsGridGenerator)

public:
    static constexpr qint32 kKindCode = 768;

    MParallelogramsGridGenerator();
    ~MParallelogramsGridGenerator() override;

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    MParallelogramsGridOptions* dialog() { return options(); }

private:
    // False when the question must be built again (no draw within the cap, or a repeat).
    bool fillGridQuestion();

    // Of the question built last; the wrong answers read them.
    MExpression m_area;
    CString m_unit;
};
