/*
 * Checks that topDigit and bottomDigit count positions from the right end of operands set once by
 * setOperands, with the decimal point taking a position of its own.
 */
#include "kit/diagrams/MVerticalCalculation.h"

#include <gtest/gtest.h>

TEST(MVerticalCalculation, DigitReadersFollowTheColumnRule)
{
    MVerticalCalculation calc;
    calc.setOperands(CString(" 12.5"), CString("307.0"));
    struct Row { int position; int top; int bottom; };
    // In " 12.5" position 0 is the 5, 1 the point, 2 the 2, 3 the 1 and 4 the blank.
    const Row rows[] = {
        {-1, 0, 0},                                   // before the first column
        {0, 5, 0},
        {1, MVerticalCalculation::kDecimalPoint, MVerticalCalculation::kDecimalPoint},
        {2, 2, 7},
        {3, 1, 0},
        {4, 0, 3},                                    // a leading blank reads 0
        {5, 0, 0},                                    // past the left end
    };
    for (const Row& row : rows) {
        EXPECT_EQ(calc.topDigit(row.position), row.top) << row.position;
        EXPECT_EQ(calc.bottomDigit(row.position), row.bottom) << row.position;
    }
}
