#pragma once

// The kit's stateless diagram object for column arithmetic and grid figures. It holds no
// data: a generator creates one, calls a builder and deletes it. Every builder returns a
// new figure that the caller owns; generators move, recolour or delete its elements by
// name, so the element names each builder documents are part of its contract.
//
// The members are grouped by family; each family lives in its own source file
// (MDiagramMaker<Family>.cpp), so the header is the one place that lists them all.

class CString;
class MExpression;
class MFixedCharacterGrid;
class MShape;

class MDiagramMaker
{
public:
    MDiagramMaker() = default;

    // --- Digit strings and long division ----------------------------------------------



    // --- Area models, multiplication layouts and the blank shape grid -----------------

    // The product of two decimals split by place value (ones and tenths, or tenths and
    // hundredths) into up to four cells, 2800 twips wide. Cell labels are named "Area Label
    // Top Left" and so on; labelTooWide (may be null) tells whether a right-column label is
    // wider than its cell, so the caller can build another question.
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
