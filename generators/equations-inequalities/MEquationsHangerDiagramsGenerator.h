#pragma once

#include "generators/equations-inequalities/MEquationsHangerDiagramsOptions.h"
#include "generators/frame/MTopicGenerator.h"
#include "math/tree/MExpression.h"

#include <QtCore/QString>

class MShape;

// One-step equations beside balanced hangers: the variable hangs as a circle, triangle or
// pentagon, numbers as boxes (or unit blocks). The student writes the equation of a hanger,
// or draws the hanger of an equation, and may also find the variable's value.
class MEquationsHangerDiagramsGenerator : public MTopicGenerator<MEquationsHangerDiagramsOptions>
{
    ZV_DECLARE_SERIAL(MEquationsHangerDiagramsGenerator)

public:
    static constexpr qint32 kKindCode = 758;

    MEquationsHangerDiagramsGenerator();

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;
    QString widerChoiceSetting() const override;

    MEquationsHangerDiagramsOptions* dialog() { return options(); }

    // The hangers of a + x against their total (a 0 leaves the variable alone) and of a
    // copies of x against a × b, with numbered boxes; each hangs the variable's side on the
    // left unless variableOnLeft is false. Callers own the figure.
    static MShape* buildAdditionHanger(const MExpression& x, const MExpression& a, const MExpression& b,
        bool variableOnLeft, int numberType);
    static MShape* buildMultiplicationHanger(const MExpression& x, const MExpression& a, const MExpression& b,
        bool variableOnLeft, int numberType);

private:
    // The same with unit blocks, and the wrong hangers that swap the operation.
    static MShape* buildAdditionBlocksHanger(const MExpression& x, const MExpression& a, const MExpression& b, bool variableOnLeft);
    static MShape* buildMultiplicationBlocksHanger(const MExpression& x, const MExpression& a, const MExpression& b, bool variableOnLeft);
    static MShape* buildWrongMultiplicationHanger(const MExpression& x, const MExpression& a, const MExpression& b,
        bool variableOnLeft, int numberType);
    static MShape* buildWrongMultiplicationBlocksHanger(const MExpression& x, const MExpression& a, const MExpression& b, bool variableOnLeft);
    static MShape* buildWrongAdditionHanger(const MExpression& x, const MExpression& a, const MExpression& b,
        bool variableOnLeft, int numberType);
    static MShape* buildWrongAdditionBlocksHanger(const MExpression& x, const MExpression& a, const MExpression& b, bool variableOnLeft);

    void buildHangerQuestion();
    // The lines that give the variable's value: "x = value" with its unit word, an empty
    // line below, and one above when the answer is a figure.
    void appendValueLines(MMathList& list, const MExpression& value) const;

    // Of the last build, for the wrong answers; never stored.
    MExpression variable;
    MExpression firstNumber;
    MExpression secondNumber;
    MExpression lastSolution;
    bool variableSideOnLeft = true;
    qint32 operationUsed = 1;
    // The key's equation, how many wrong choices have repeated it beside a wrong value, and
    // how many wrong choices were made.
    MMathList keyEquation;
    int keyEquationRepeats = 0;
    int wrongChoicesMade = 0;
};
