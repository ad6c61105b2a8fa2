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

    // top - bottom column by column. Adds the borrows taken to *borrows (the caller starts
    // it at 0) and tells whether a borrow had to pass a 0; either pointer may be null. A top
    // smaller than the bottom gives "0".
    void differenceDigits(CString& result, int* borrows, bool* borrowedAcrossZero) const;
    // The written subtraction with its regrouping marks ("TheSubtractionGrid"); the
    // difference row starts at its first significant digit or the ones, as 9.4, not 09.4.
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
