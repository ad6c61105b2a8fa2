#pragma once

#include "generators/decimals/MDecimalAdditionOptions.h"
#include "generators/decimals/MDecimalColumnGenerator.h"

// The sum of two positive decimals of 4 to 16 digits each, with a chosen number of columns
// that regroup: a worked vertical addition to complete, a vertical one to solve, or the sum
// on one line. The answer is the sum; a wrong choice changes one of its digits.
class MDecimalAdditionGenerator : public MDecimalColumnGenerator<MDecimalAdditionOptions>
{
    ZV_DECLARE_SERIAL(MDecimalAdditionGenerator)

public:
    static constexpr qint32 kKindCode = 718;

    MDecimalAdditionGenerator();

    // The two numbers as digit strings for n digits, the first shaped by the highest-place
    // mode (0 same, 1 or 2 places lower), the second by the lowest-place mode (0 same, 1 or
    // 2 places higher); both pointed and aligned on the point, ready for the columns. False,
    // the strings unfinished, as soon as the columns drawn so far carry more than mostCarries
    // times or can no longer reach fewestCarries.
    bool makeOperands(int n, int highMode, int lowMode, CString& first, CString& second, int fewestCarries = 0,
        int mostCarries = 1 << 20) const;

protected:
    bool composeQuestion() override;
};
