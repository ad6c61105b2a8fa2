#pragma once

#include "generators/equations-inequalities/MInequalitiesHangerDiagramsOptions.h"
#include "generators/frame/MTopicGenerator.h"
#include "math/objects/MBinaryRelation.h"
#include "math/tree/MExpression.h"

class CString;
class MShape;

// Linear inequalities beside unbalanced hangers, whose heavier side hangs lower: a circle
// stands for x, a triangle for y, a pentagon for z and a box for a number. The student says
// which shape weighs more (on an unbalanced or a balanced hanger of unlabelled shapes),
// writes the inequality of a hanger (and solves it), or draws the hanger of an inequality
// (and solves it).
class MInequalitiesHangerDiagramsGenerator : public MTopicGenerator<MInequalitiesHangerDiagramsOptions>
{
    ZV_DECLARE_SERIAL(MInequalitiesHangerDiagramsGenerator)

public:
    static constexpr qint32 kKindCode = 764;

    MInequalitiesHangerDiagramsGenerator();

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    QString widerChoiceSetting() const override;
    MMathList makeWrongAnswer() override;

    MInequalitiesHangerDiagramsOptions* dialog() { return options(); }

    // What an inequality between x and y says of their shapes: 1 the circle (x) weighs more,
    // -1 the triangle (y), 0 impossible to tell. A shape standing alone on the heavier side
    // is the heavier one; with something added to it or repeated, nothing follows.
    static int heavierShape(const MInequality& inequality);
    // The answer text of such a code.
    static CString weighsMoreText(int code);
    // Takes every label off the hanger and describes it by the shapes each side holds.
    static void unlabelHanger(MShape& hanger);

private:
    void buildInequalityQuestion();
    // The hanger of the kept numbers and sides, tilted as asked: a number added to the first
    // variable (none when b is 0), or b copies of it, against the second variable or the
    // total. A new figure the caller owns; null when the kit cannot draw it.
    MShape* buildHanger(int tilt, bool variableOnLeft) const;
    MShape* buildAdditionHanger(int tilt, bool variableOnLeft, const MExpression& b, const MExpression& c) const;
    MShape* buildMultiplicationHanger(int tilt, bool variableOnLeft, const MExpression& b, const MExpression& c) const;
    // "Solved: " and the inequality solved for its variable, as a new last line; false when
    // it has no such solution.
    static bool appendSolvedLine(MMathList& list, const MInequality& inequality);

    // Of the last build, for the wrong answers; never stored.
    MExpression firstNumber;
    MExpression secondNumber;
    bool variableSideOnLeft = true;
    qint32 operationUsed = 0;
    MExpression firstVariable;
    MExpression secondVariable;
    qint32 answerCode = 0;
    MInequality questionInequality;
};
