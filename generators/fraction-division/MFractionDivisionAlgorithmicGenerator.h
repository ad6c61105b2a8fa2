#pragma once

#include "generators/fraction-division/FractionDivisionWrongChoices.h"
#include "generators/fraction-division/MFractionDivisionAlgorithmicOptions.h"
#include "generators/frame/MTopicGenerator.h"

// One division exercise per question, dividend ÷ divisor, of the kinds of number the
// teacher chose; every exercise divides exactly and the answer is the quotient, with the
// multiplication by the divisor's reciprocal shown in red beside it on request.
class MFractionDivisionAlgorithmicGenerator : public MTopicGenerator<MFractionDivisionAlgorithmicOptions>
{
    ZV_DECLARE_SERIAL(MFractionDivisionAlgorithmicGenerator)

public:
    static constexpr qint32 kKindCode = 716;

    MFractionDivisionAlgorithmicGenerator();

    // The largest number a size index allows: 9, then 10 to 50 in steps of 5; 5 outside 0..9.
    static int largestNumber(int numberSize);
    // Divisor, quotient and dividend = divisor × quotient of the settings' kinds, each in
    // lowest terms; false when no draw fitted within the kit's cap.
    static bool drawOperands(const FractionDivisionAlgorithmicFields& f, MExpression& divisor, MExpression& quotient,
        MExpression& dividend);

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    QString widerChoiceSetting() const override;
    MMathList makeWrongAnswer() override;

    MFractionDivisionAlgorithmicOptions* dialog() { return options(); }

private:
    // Of the exercise built last, for its wrong answers; never stored.
    FractionDivisionWrongChoices m_wrongChoices;
};
