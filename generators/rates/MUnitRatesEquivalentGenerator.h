#pragma once

#include "core/model/CString.h"
#include "generators/frame/MTopicGenerator.h"
#include "generators/rates/MUnitRatesEquivalentOptions.h"
#include "math/tree/MExpression.h"

// Word problems on one rate in four scenarios: the price of fruit by weight, the fruit a
// dollar buys, a constant speed and a constant pace. The unit pair (a, b) is 1 of one
// quantity for q of the other; the problem gives the pair m times over, (A1, B1), and asks
// for the pair o times over, (A2, B2): with m = 1 the unit rate is given, with o = 1 it is
// what the student finds. A double number line, table, graph or decimal division can stand
// beside the problem, to sketch, to complete or printed whole.
class MUnitRatesEquivalentGenerator : public MTopicGenerator<MUnitRatesEquivalentOptions>
{
    ZV_DECLARE_SERIAL(MUnitRatesEquivalentGenerator)

public:
    static constexpr qint32 kKindCode = 705;

    MUnitRatesEquivalentGenerator();

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    MUnitRatesEquivalentOptions* dialog() { return options(); }

private:
    // The sentence of the question; fills the unit names, answerIsB and askUnitRate. Empty
    // when no travel words suit the numbers.
    CString makeQuestionText(
        const MExpression& a1, const MExpression& b1, const MExpression& a2, const MExpression& b2);
    // The answer, A2 or B2 with its unit (and " per " the other unit for a unit rate).
    MMathList makeAnswerText(const MExpression& a2, const MExpression& b2) const;
    // The amount as the question says it: a dollar sign unless the numbers are fractions.
    CString moneyText(const MExpression& amount) const;
    void attachRepresentation(
        const MExpression& a1, const MExpression& b1, const MExpression& a2, const MExpression& b2);

    // Of the last build, for the wrong answers; never stored.
    qint32 scenario = UnitRatesPrice;
    MExpression rateA { 0 };
    MExpression rateB { 0 };
    qint32 multiplierGiven = 0;
    qint32 multiplierAsked = 0;
    bool answerIsB = false;
    bool askUnitRate = false;
    CString unitASingular;
    CString unitBSingular;
    CString unitAPlural;
    CString unitBPlural;
};
