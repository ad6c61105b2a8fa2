#pragma once

#include "core/model/CString.h"
#include "generators/decimals/MDecimalMultiplicationOptions.h"
#include "generators/frame/MTopicGenerator.h"

// Products of two decimals: place the point in the product's digits, complete a vertical
// multiplication with partial products, or find the product with the whole layout in the
// answer key. Products keep their trailing zeros (2.5 × 0.4 is 1.00): the point's place is
// what is asked.
class MDecimalMultiplicationGenerator : public MTopicGenerator<MDecimalMultiplicationOptions>
{
    ZV_DECLARE_SERIAL(MDecimalMultiplicationGenerator)

public:
    static constexpr qint32 kKindCode = 723;

    MDecimalMultiplicationGenerator();

    // Digits of both multiplicands together for the current setting.
    int totalDigits() const;
    // Two multiplicands as text: digits 1..9 at both ends, a point unless whole numbers may
    // be drawn, "0." in front of one that is all decimals.
    void makeMultiplicands(CString& first, CString& second) const;

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    MDecimalMultiplicationOptions* dialog() { return options(); }

private:
    void buildProblem();

    // The product of the question built last, for its wrong answers; never stored.
    CString productText;
};
