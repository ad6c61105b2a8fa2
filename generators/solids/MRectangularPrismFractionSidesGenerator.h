#pragma once

#include "core/model/CString.h"
#include "generators/frame/MTopicGenerator.h"
#include "generators/solids/MRectangularPrismFractionSidesOptions.h"
#include "math/tree/MExpression.h"

#include <memory>
#include <vector>

class MRectangularPrism;

// The volume of a right rectangular prism whose edges are whole numbers or mixed numbers with
// small denominators, or a missing edge from the volume and the other two edges: a labelled
// drawing in perspective, or a sentence. The answer key can carry a worked solution.
class MRectangularPrismFractionSidesGenerator : public MTopicGenerator<MRectangularPrismFractionSidesOptions>
{
    ZV_DECLARE_SERIAL(MRectangularPrismFractionSidesGenerator)

public:
    static constexpr qint32 kKindCode = 786;

    // Which measure a question asks for.
    enum AskedMeasure : qint32
    {
        AskLength = 0,
        AskWidth = 1,
        AskHeight = 2,
        AskVolume = 3
    };

    MRectangularPrismFractionSidesGenerator();
    ~MRectangularPrismFractionSidesGenerator() override;

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    MRectangularPrismFractionSidesOptions* dialog() { return options(); }

private:
    // False when no prism within the draw cap suits the settings, or the question does not come
    // out legibly.
    bool buildPrismQuestion();
    // Fills the three edges, the volume and the signature; false when no prism within the draw
    // cap suits, or the one drawn is one the set already holds.
    bool makeDimensions();
    void drawPrism();
    void writeWordProblem();
    MMathList volumeAnswer(const MExpression& volume) const;
    MMathList workedSolution() const;
    const MExpression& askedEdge() const;

    // Of the question built last; the wrong answers read them after the build.
    MExpression prismVolume;
    CString lengthUnit;
    qint32 askedMeasure = AskVolume;
    // The length is never shorter than the width.
    MExpression prismLength;
    MExpression prismWidth;
    MExpression prismHeight;
    // The values the question's choices show: the answer's, then each wrong one placed.
    std::vector<MExpression> shownMeasures;
    // Only while a diagram is being built.
    std::unique_ptr<MRectangularPrism> prismFigure;
};
