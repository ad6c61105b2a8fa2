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



    // --- Subtraction: difference, the vertical layout and the block diagram -----------

    // top - bottom column by column. Adds the borrows taken to *borrows (the caller starts
    // it at 0) and tells whether a borrow had to pass a 0; either pointer may be null. A top
    // smaller than the bottom gives "0".
    void differenceDigits(CString& result, int* borrows, bool* borrowedAcrossZero) const;
    // The written subtraction with its regrouping marks ("TheSubtractionGrid").
    MFixedCharacterGrid* subtractionLayout() const;
    // Base-ten blocks: layout 0 one panel with the bottom crossed out; 1 and 2 a panel that
    // marks the lending blocks over one that shows the first one or two borrows unbundled;
    // 3 and above three panels, borrows counted from the right (3) or the left (above).
    MShape* subtractionBlockDiagram(int layout) const;
    // One panel: unbundleCount 0, 1 or 2 borrows unbundled; markBorrow 0 none, 1 or 2 that
    // borrow's lender, 3 every lender not yet unbundled.
    MShape* subtractionBlocks(bool crossOutBottom, int unbundleCount, int markBorrow, bool fromLeft) const;
    // Appends the blocks of one place (0 ones .. 4 ten-thousandths) as one column shape to
    // target, starting at *x and leaving *x where the next column starts.
    static void addSubtractionBlockColumn(
        int count, int crossOut, int place, bool receivedUnbundled, bool markLast, MShape* target, int* x);

private:
    CString m_top;
    CString m_bottom;
};
