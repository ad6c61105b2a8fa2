#pragma once

// The kit's stateless diagram object for column arithmetic and grid figures. It holds no
// data: a generator creates one, calls a builder and deletes it. Every builder returns a
// new figure that the caller owns; generators move, recolour or delete its elements by
// name, so the element names each builder documents are part of its contract.
//
// The members are grouped by family; each family lives in its own source file
// (MDiagramMaker<Family>.cpp), so the header is the one place that lists them all.

#include <QtCore/QtGlobal>

class CString;
class MExpression;
class MFixedCharacterGrid;
class MShape;

class MDiagramMaker
{
public:
    MDiagramMaker() = default;

    // Gives a figure of digits taken out of a layout for the student to write (a red answer
    // part) a sentence naming what they are, as "The <what>, written in the layout.", unless
    // it says something already: the answer text says the number, and the digits are not said
    // one by one after it.
    static void describeWrittenDigits(MShape& digits, const CString& what);

    // --- Digit strings and long division ----------------------------------------------
    // Digit strings hold "0" to "9" with optional leading blanks and no point; digit i
    // (from the right, from 0) of a blank or a position past the left end is 0. The
    // arithmetic works column by column on the text, so dividends of any length are exact.

    // a + b.
    CString addDigitStrings(const CString& a, const CString& b) const;
    // out = a × b + c.
    void multiplyAdd(const CString& a, const CString& b, const CString& c, CString& out) const;
    // Sets dividend to quotient × divisor + remainder (with a "0" before the point when the
    // decimal places would swallow every digit) and lays the division out on the grid
    // "TheMultiplicationGrid". method 0 stacks the partial quotients above the quotient,
    // 1 writes them at the right, any other value is the standard layout. The caller owns
    // the grid.
    MFixedCharacterGrid* longDivision(int method, bool decimalLines, bool fullPartialProducts, const CString& quotient,
        const CString& divisor, const CString& remainder, CString& dividend, int decimalPlaces) const;
    // The grid of written multiplication and long division, "TheMultiplicationGrid": a point
    // between two columns needs a column wider than the digit by room for half a point and
    // its space on either side (long division gives the dividend's point a column of its own).
    // The caller owns the grid.
    static MFixedCharacterGrid* newPointedColumnGrid();
    // A 32-bit code of a digit string for a question's signature: its value modulo 2^32,
    // formed with unsigned arithmetic, so that dividends of any length neither overflow nor
    // lose their low digits. Equal to the value while that fits in 31 bits.
    static qint32 digitStringSignature(const CString& digits);

    // --- Area models, multiplication layouts and the blank shape grid -----------------

    // The product of two decimals split by place value (ones and tenths, or tenths and
    // hundredths) into up to four cells, 2800 twips wide. Cell labels are named "Area Label
    // Top Left" and so on; one that does not fit its cell stands outside the rectangle with a
    // line segment named after it plus " Leader". labelTooWide (may be null) tells whether a
    // right-column label is wider than its cell, so the caller can build another question.
    MShape* placeValueAreaModel(const CString& first, const CString& second, bool* labelTooWide) const;
    // a times (b + c + d) as one row of up to three cells, 2800 twips wide; d may be 0. An
    // expression that is not an integer constant takes fallbackSize as its drawn size.
    MShape* distributiveAreaModel(
        const MExpression& a, const MExpression& b, const MExpression& c, const MExpression& d, int fallbackSize) const;

    // Position i from the right: 0 outside the string or for a blank, -99 for the point,
    // otherwise the character's offset from '0'.
    static int digitAt(const CString& digits, int i);
    // Column addition of two digit strings without points.
    static CString addDecimalDigitStrings(const CString& a, const CString& b);
    // Adds top × bottom (decimals as text) to product, summed from digit-by-digit partial
    // products, and puts the product's point into it.
    static void multiplyDigitStrings(const CString& top, const CString& bottom, CString& product);
    // Written multiplication: one partial product per bottom digit (condensed) or per pair
    // of digits (expanded); rows of zeros are left out. The product, with its point, is added
    // to product as in multiplyDigitStrings.
    MFixedCharacterGrid* condensedMultiplicationLayout(
        const CString& top, const CString& bottom, CString& product) const;
    MFixedCharacterGrid* expandedMultiplicationLayout(
        const CString& top, const CString& bottom, CString& product) const;

    // A blank n by n grid of unit squares ("Shape Grid"), for the caller to scale.
    MShape* shapeGrid(int n) const;
};
