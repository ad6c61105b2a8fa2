#pragma once

#include "core/model/CString.h"
#include "generators/area/MTrianglesGridOptions.h"
#include "generators/frame/MTopicGenerator.h"
#include "math/tree/MExpression.h"

class MShape;

// The area of a triangle drawn on a 10 by 10 grid of unit squares, in square units. The
// answer key may draw one way to find it: a copy of the triangle attached to make a
// parallelogram, or rectangles enclosing it, with the computation written under the grid.
class MTrianglesGridGenerator : public MTopicGenerator<MTrianglesGridOptions>
{
    ZV_DECLARE_SERIAL(MTrianglesGridGenerator)

public:
    static constexpr qint32 kKindCode = 770;

    MTrianglesGridGenerator();
    ~MTrianglesGridGenerator() override;

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    MTrianglesGridOptions* dialog() { return options(); }

    // A triangle in grid squares: its base b runs from (x0, y0) to (x0 + b, y0) and its third
    // vertex is (x0 + d, y0 + h); d = 0 is a right angle at (x0, y0), 1 <= d <= b / 2 puts the
    // vertex over the base and a negative d to the left of it.
    struct Triangle
    {
        int x0 = 0, y0 = 0, b = 0, h = 0, d = 0;
    };

private:
    // False when no triangle of the type suits the settings within the draw cap.
    bool drawTriangle(int type, Triangle& t) const;
    // Fills the question, its figures and the answer; false when nothing could be drawn.
    bool buildContent();

    // Of the question built last; the wrong answers read them.
    MExpression m_areaExpression;
    CString m_unit;
};
