#pragma once

#include "generators/decimals/MDecimalColumnGenerator.h"
#include "generators/decimals/MDecimalSubtractionOptions.h"

// A smaller decimal taken from a larger one, with a chosen amount of borrowing: a worked
// vertical subtraction to complete, a vertical one to solve, or the difference on one line.
// The answer is the difference; a wrong choice changes one of its digits.
class MDecimalSubtractionGenerator : public MDecimalColumnGenerator<MDecimalSubtractionOptions>
{
    ZV_DECLARE_SERIAL(MDecimalSubtractionGenerator)

public:
    static constexpr qint32 kKindCode = 720;

    MDecimalSubtractionGenerator();

    // Both numbers column by column from the highest, then pointed and aligned. highPick:
    // the subtrahend begins 0, 1 or 2 places lower; lowPick: 0 both end alike, 1 the
    // minuend's last column is 0, 2 the subtrahend's last column is 0.
    void makeOperands(CString& minuend, CString& subtrahend, int regroup, int highPick, int lowPick) const;
    // The subtrahend digit of column i (0 the highest) under the minuend digit c.
    static int subtrahendDigit(int i, int columns, bool ahead, bool wanted, int c, int highPick, int lowPick);

protected:
    bool composeQuestion() override;
};
