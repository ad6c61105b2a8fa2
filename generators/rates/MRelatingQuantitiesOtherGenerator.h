#pragma once

#include "core/model/CString.h"
#include "generators/frame/MTopicGenerator.h"
#include "generators/rates/MRelatingQuantitiesOtherOptions.h"
#include "generators/rates/RelationshipFigures.h"
#include "math/tree/MExpression.h"

#include <vector>

class MEquation;

// Short word problems in which one quantity depends on another through a linear, inversely
// proportional, quadratic or exponential relationship: dice scores, a car-wash balance, sale
// prices, a charity balance, a quilt of fixed area, arcade tokens shared among guests, the
// area of a square, a doubling bug population or basketball distance, a halving bounce. The
// text states the equation or asks for it; the student uses it for one value, to complete a
// table, or to complete a table and plot its points. Wrong choices are the same answer made
// from a plausible wrong formula.
class MRelatingQuantitiesOtherGenerator : public MTopicGenerator<MRelatingQuantitiesOtherOptions>
{
    ZV_DECLARE_SERIAL(MRelatingQuantitiesOtherGenerator)

public:
    static constexpr qint32 kKindCode = 767;

    // The relationship slots a build draws from; exponential has two, the second the
    // halving super ball.
    enum Relationship : qint32
    {
        Linear = 0,
        Inverse = 1,
        Quadratic = 2,
        Exponential = 3,
        ExponentialSuperBall = 4
    };

    MRelatingQuantitiesOtherGenerator();

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    MRelatingQuantitiesOtherOptions* dialog() { return options(); }

private:
    // Draws the scenario's numbers into the working fields and gives its question text.
    CString makeScenario(int scenario, MEquation& equation);
    // The answer of the settings' task under this equation: the value at xValue (after the
    // equation when it is not provided), or the figure of the complete table.
    MMathList makeAnswerList(const MEquation& equation) const;
    // A wrong formula of the kept relationship, or false when the linear screen refuses
    // every draw.
    bool drawWrongFormula(MExpression& formula) const;
    // True when the formula's value for one asked amount lies far past every number of the
    // story, a wrong choice no student would give.
    bool pastTheStory(const MExpression& formula) const;
    // Wrong formulas the draws never make, offered before a value past the story: none for
    // most relationships.
    std::vector<MExpression> spareWrongFormulas() const;
    bool passesLinearScreen(const MExpression& formula) const;
    // The wrong formula's asked value in the form of the right one's (a root, or a fraction
    // among whole answers, tells the wrong choice unsolved); a table's values never a root,
    // and with keyWholeTable whole where the key's table is whole.
    bool inAnswersForm(const MExpression& formula, bool keyWholeTable) const;

    // Of the last build, for the wrong answers; never stored.
    MExpression xValue;
    // The right formula's output at xValue: a wrong formula that reaches it is drawn again.
    MExpression answerOutput;
    RelationshipInputs tableX;
    // Whether the key's table holds whole numbers only: a wrong table must then too.
    bool keyTableWhole = false;
    CString xLabel;
    CString yLabel;
    CString xVariable;
    CString yVariable;
    CString unitText;
    CString unitSingular;
    MExpression coefficient;
    MExpression constant;
    qint32 relationship = Linear;
    // The formulas offered in this question, the right one first: a repeat would build a
    // figure the choices refuse.
    std::vector<MExpression> offeredFormulas;
};
