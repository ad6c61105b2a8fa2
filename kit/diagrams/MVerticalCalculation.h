#pragma once

#include "core/model/CString.h"

class MFixedCharacterGrid;
class MShape;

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
    // Generators move the answer pieces out of these figures by name ("PartOfAnswerShape",
    // "SumDigit%d", "SumDigitDeleteMe", "CarryMe%d", "IAmCarried%d"), so the names are part
    // of the contract. Every returned figure is new and owned by the caller.

    // The digit string of top + bottom; adds the number of carries to the counter.
    CString sumDigits(int& carries) const;
    // One stage of the block picture: 0 the top addend, 1 the bottom addend, 2 both put
    // together, 3 after the first regrouping, 4 the fully regrouped sum.
    MShape* additionBlocks(int stage) const;
    // Appends one column of count blocks of the place kind (0 ones .. 4 ten-thousandths) to
    // the target at the cursor x and advances it. A kind without a block size (the point,
    // or a place left of the ones) draws nothing and takes no room.
    void addBlockColumn(int count, int kind, bool carriedIn, bool ringTen, MShape* target, int& x) const;
    // The stages of the layout (0: stages 0-2, 1: 0-3, others 0-4) stacked top to bottom,
    // with the regrouping arrows; fits turns false when the five-stage arrows crowd.
    MShape* additionBlockDiagram(int layout, bool& fits) const;
    // The vertical addition on the grid "TheAdditionGrid", with carries and sum digits.
    MFixedCharacterGrid* additionLayout() const;

    // --- Subtraction: difference, the vertical layout and the block diagram -----------



private:
    CString m_top;
    CString m_bottom;
};
