#pragma once

class CString;
class MExpQuestion;
class MFixedCharacterGrid;
class MMathList;
class MShape;

// Steps both decimal multiplication topics take: writing the product asked for, laying it
// out in columns, and handing a question its work and answer figures.

// "first × second", or "(first) · (second)" with the dot sign.
CString decimalProductText(const CString& first, const CString& second, bool dotSign);

// The vertical multiplication of first times second with one partial product per digit of
// the second (condensed) or per pair of digits; the product text, with every zero kept, is
// added to product. The caller owns the grid.
MFixedCharacterGrid* decimalMultiplicationLayout(
    const CString& first, const CString& second, bool condensed, CString& product);

// Gives the question its work figure and its answer figure, which is drawn red over the work
// where answers show; the work stays visible in multiple choice and the answer text is still
// printed. The question takes both figures.
void showDecimalProductFigures(MExpQuestion& question, MShape* work, MShape* answer);

// The space after a product question: 250 twips in multiple choice, else the answer's height
// plus 400. Unlike answers that a figure alone shows, the product is written out below the
// figures too, so a figure of its own earns no smaller space.
int decimalProductSpaceAfter(bool multipleChoice, MMathList& answer);
