#pragma once

#include "core/model/CString.h"

// One column addition or subtraction: the two operands as digit strings, already aligned
// by the generator (same length with leading blanks, the same number of decimal places,
// the points in one column). Positions count from the right, from 0. A plain record that
// the generator creates per question and deletes; it is never stored.
class MVerticalCalculation
{
public:
    // What a digit reader gives for the decimal point, so arithmetic on the columns can
    // tell the point from a digit without a second lookup.
    static constexpr int kDecimalPoint = -99;

    MVerticalCalculation() = default;

    void setOperands(const CString& top, const CString& bottom);

    // The digit value at position i from the right: the point reads kDecimalPoint, a blank
    // or a position outside the string reads 0.
    int topDigit(int i) const;
    int bottomDigit(int i) const;

    // --- Addition: sum, base-ten blocks and the vertical layout -----------------------



    // --- Subtraction: difference, the vertical layout and the block diagram -----------



private:
    CString m_top;
    CString m_bottom;
};
