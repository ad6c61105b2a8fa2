#pragma once

#include "core/model/CString.h"
#include "generators/frame/MTopicGenerator.h"
#include "generators/solids/MCubeFormulaOptions.h"

class MExpression;
class MShape;

// The volume s³ and surface area 6s² of one cube, shown as an isometric drawing of unit
// cubes, a figure or a net with its edges labelled, or told in a sentence (its side, its
// volume or its surface area), with the worked formulas in the key on request.
class MCubeFormulaGenerator : public MTopicGenerator<MCubeFormulaOptions>
{
    ZV_DECLARE_SERIAL(MCubeFormulaGenerator)

public:
    static constexpr qint32 kKindCode = 782;

    MCubeFormulaGenerator();
    ~MCubeFormulaGenerator() override;

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    QString widerChoiceSetting() const override;
    MMathList makeWrongAnswer() override;

    MCubeFormulaOptions* dialog() { return options(); }

private:
    // False when the kit found no drawing of a cube that fits its grid.
    bool buildCubeQuestion();
    bool buildIsometricQuestion();
    void buildWordedQuestion();
    void addWorkedSolution();
    // Labelled with sideLabelText; the caller owns them.
    MShape* buildCubeFigure(int s) const;
    MShape* buildCubeNet(int s) const;
    // One line for the measure asked for, or the two labelled lines.
    MMathList formatAnswer(const MExpression& volume, const MExpression& surfaceArea) const;
    CString sideLabelText(double s) const;

    // Of the question being built; the wrong answers read them after the build.
    qint32 m_sideLength = 0;
    CString m_unit;
};
