#pragma once

#include "generators/equations-inequalities/MEquationsTapeDiagramsOptions.h"
#include "generators/frame/MTopicGenerator.h"
#include "math/tree/MExpression.h"

class MShape;

// One-step equations of two small whole numbers and a tape diagram of each: either the
// question shows a diagram and asks whether it matches the equation, or it asks for the
// diagram. Either way the student may also be asked for the unknown value.
//
// The twelve equation forms, with v the variable (a and b the drawn numbers):
//   0 a + b = v        1 a + v = a+b      2 v + b = a+b      3 (a+b) - v = a
//   4 v - b = a        5 (a+b) - b = v    6 a ⋅ b = v        7 a ⋅ v = ab
//   8 ab ÷ a = v       9 v ÷ a = b       10 v + … + v = ab  11 b + … + b = v
// (a terms in 10 and 11); either side may be written first.
class MEquationsTapeDiagramsGenerator : public MTopicGenerator<MEquationsTapeDiagramsOptions>
{
    ZV_DECLARE_SERIAL(MEquationsTapeDiagramsGenerator)

public:
    static constexpr qint32 kKindCode = 757;

    MEquationsTapeDiagramsGenerator();

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    MEquationsTapeDiagramsOptions* dialog() { return options(); }

private:
    // The diagram that stands for the form's equation with the numbers a and b.
    MShape* makeMatchingDiagram(int form, int a, int b) const;
    // A diagram of the same look that stands for another equation; for forms 0 to 5 one of
    // two such diagrams, the first when forced. Forms 0 and 4 need a and b to differ.
    MShape* makeMismatchedDiagram(int form, int a, int b, bool forced) const;

    void buildTapeQuestion();
    // The equation of the form (sides in random order) into equation, its solution into
    // solution, and the question's signature from the two sides.
    void buildEquationForm(int form, int a, int b, bool variant, MMathList& equation, int& solution);
    // Boxes p and q with the whole p + q; the label k names (0 first box, 1 second, 2 whole)
    // is the variable.
    MShape* makeTwoBoxDiagram(int p, int q, int k) const;
    // n equal boxes, each labelled label, under the whole label.
    MShape* makeEqualBoxDiagram(int n, const MExpression& label, const MExpression& whole) const;
    // The line "v = value".
    MMathList unknownValueLine(const MExpression& value) const;

    // The last built question, for the wrong answers; never stored.
    MExpression unknownVariable;
    qint32 lastForm = 0;
    qint32 lastFirstNumber = 2;
    qint32 lastSecondNumber = 3;
    qint32 lastSolution = 5;
    bool lastDiagramMatches = true;
};
