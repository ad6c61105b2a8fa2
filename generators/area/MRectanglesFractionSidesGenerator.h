#pragma once

#include "core/model/CString.h"
#include "generators/area/MRectanglesFractionSidesOptions.h"
#include "generators/frame/MTopicGenerator.h"
#include "math/tree/MExpression.h"

#include <QtCore/QString>
#include <memory>
#include <vector>

class MParallelogram;

// The area of a rectangle whose sides are whole numbers or mixed numbers with small
// denominators, or a missing side from the area and the other side: a figure drawn to scale
// with its sides labelled, or a sentence. The answer key can carry a worked solution.
//
// The class also holds the operations that every topic with fraction side lengths calls
// (triangles, prisms). They read only the size position and the Fractions setting of the
// calling topic's fields, which share their meanings, so they take those two values.
class MRectanglesFractionSidesGenerator : public MTopicGenerator<MRectanglesFractionSidesOptions>
{
    ZV_DECLARE_SERIAL(MRectanglesFractionSidesGenerator)

public:
    static constexpr qint32 kKindCode = 784;

    MRectanglesFractionSidesGenerator();
    ~MRectanglesFractionSidesGenerator() override;

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;
    QString widerChoiceSetting() const override;

    MRectanglesFractionSidesOptions* dialog() { return options(); }

    // The largest denominator, whole part and whole side of a size position: 3 to 9 for
    // positions 0 to 6, and 5 for any other.
    static int maxDenominator(int numRange);
    // A whole part of 1..M and a proper fraction with a denominator of 2..M (M from
    // maxDenominator), in lowest terms: never whole, strictly between 1 and M + 1.
    static MExpression randomSideLength(int numRange);
    // "<value> <unit>", the value in the style of the Fractions setting (0 mixed, 1 improper).
    static MMathList measureAnswer(const MExpression& value, const CString& unit, int fractions);
    // "<value> <unit>²".
    static MMathList measureAreaAnswer(const MExpression& value, const CString& unit, int fractions);
    // A wrong choice near the answer (wrongFractionMeasure), as an area or as a length, into
    // out; false, with out untouched, when its value is one of those the question's choices
    // show already (offerWrongFractionMeasure) or, with keepSideOfOne, as the first wrong
    // choice written as mixed numbers, lies across 1 from the answer
    // (wrongFractionMeasureCrossesOne). A triangle's area, half a product, often lies near 1.
    static bool wrongMeasureAnswer(const MExpression& answer, bool isArea, const CString& unit, int fractions,
        std::vector<MExpression>& shown, MMathList& out, bool keepSideOfOne = false);

private:
    // Fills the length, the width, the area and the signature; false when no pair within the
    // draw cap suits, or the pair drawn is one the set already holds.
    bool chooseSides();
    // False when the settings admit no question or the labels keep colliding.
    bool buildRectangleQuestion();
    void startFigure();
    void buildAreaFigure();
    void buildMissingMeasureFigure();
    // A quarter turn and a mirror, half of the time.
    void turnFigureAtRandom();
    void writeWordProblem();
    MMathList workedSolution() const;

    // Of the question built last; the wrong answers read them after the build.
    MExpression areaValue;
    CString unit;
    // Whether the length, rather than the width, is missing when a side is asked for.
    bool lengthUnknown = false;
    // The longer side.
    MExpression lengthValue;
    MExpression widthValue;
    // The values the question's choices show: the answer's, then each wrong one placed.
    std::vector<MExpression> shownMeasures;
    // Only while a diagram is being built.
    std::unique_ptr<MParallelogram> figure;
};
