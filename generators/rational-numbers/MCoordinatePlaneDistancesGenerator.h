#pragma once

#include "generators/rational-numbers/MCoordinatePlaneDistancesOptions.h"
#include "generators/frame/MTopicGenerator.h"
#include "math/tree/MExpression.h"

#include <QtCore/QPoint>
#include <array>
#include <map>

// The distance between two points A and B on one vertical or one horizontal line, shown on a
// plane or given as coordinates; the answer may name the coordinates used and show the sum
// or difference of absolute values that gives the distance.
class MCoordinatePlaneDistancesGenerator : public MTopicGenerator<MCoordinatePlaneDistancesOptions>
{
    ZV_DECLARE_SERIAL(MCoordinatePlaneDistancesGenerator)

public:
    MCoordinatePlaneDistancesGenerator();
    ~MCoordinatePlaneDistancesGenerator() override;

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    // The distance between (ax, ay) and (bx, by) as the unsimplified work: a difference of
    // non-negative values, a value plus an absolute value, or a difference of absolute values
    // ("3 + abs(-4)", "abs(-7) - abs(-2)"). The coordinates compared are the y's when the
    // x's agree, else the x's.
    static MExpression distanceExpression(int ax, int ay, int bx, int by);
    // "x coordinates" (horizontal) or "y coordinates" over "work = value unit(s)".
    static MMathList workAnswer(bool horizontal, const MExpression& work);
    // Draws the two points of a question by the settings: different, on one line, inside the
    // plane and, on the plane with grid length 2, even. False when the draw cap was reached.
    static bool drawPoints(const CoordinatePlaneDistancesFields& settings, bool horizontal, QPoint& a, QPoint& b);


private:
    // Working state of the question built last, for the wrong answers; never stored.
    QPoint pointA;
    QPoint pointB;
    MExpression lastDistance;
    // The shown-work wrong answers of that question by their mistake (the word, then the four
    // coordinates): only a few differ, and the choice filler draws again and again until it
    // has enough, so each is built once.
    std::map<std::array<int, 5>, MMathList> wrongWork;
};
