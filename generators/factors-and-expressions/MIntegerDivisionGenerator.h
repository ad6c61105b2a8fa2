#pragma once

#include "generators/factors-and-expressions/MIntegerDivisionOptions.h"
#include "generators/frame/MTopicGenerator.h"

// Whole numbers divided by one-, two- or three-digit divisors, with or without a remainder:
// the quotient, the divisor and the remainder are drawn as digits and the dividend is made
// from them, so every division is exact; the answer is the quotient, followed by the
// remainder as a fraction of the divisor in lowest terms.
class MIntegerDivisionGenerator : public MTopicGenerator<MIntegerDivisionOptions>
{
    ZV_DECLARE_SERIAL(MIntegerDivisionGenerator)

public:
    static constexpr qint32 kKindCode = 724;

    MIntegerDivisionGenerator();

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    // New digits for quotient, divisor and remainder ("0" when none is drawn), as the
    // settings ask for them; false when no remainder below the divisor came within the cap.
    bool drawDigitStrings(CString& quotient, CString& divisor, CString& remainder) const;
    // The number of digits every dividend has.
    int dividendDigits() const { return dividendDigitCount(fields); }

    MIntegerDivisionOptions* dialog() { return options(); }

    // The digits of the last question built, for its wrong choices; never stored.
    CString quotientDigits;
    CString remainderDigits;
    CString divisorDigits;

private:
    // Draws, writes and lays out one division; false when no draw within the cap gives a
    // dividend of the asked length, or the division repeats one the set holds.
    bool buildLongDivision();
};
