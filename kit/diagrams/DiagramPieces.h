#pragma once

#include <initializer_list>

class CString;
class MExpression;
class MLabel;
class MShape;

// What the kit's one-line diagrams (fraction product, unit conversion, equivalent fraction)
// share: named pieces that generators find again by name, fraction stacks and blank boxes.
// Every builder returns a new piece the caller owns. Twips, y up.

// The value as the plain description text ("3", "0.25", "1/3").
CString diagramPlainText(const MExpression& value);
// The plain text with a "," between thousands of the whole part.
CString diagramSeparatedText(const MExpression& value);
// The value as an exact number, never an exponent: an integer as its digits, a terminating
// value as its decimal, any other fraction as its plain text ("1/3").
CString diagramExactText(const MExpression& value);

// A piece holding one centred label (anchor 68, empty name) of one text item, or of the
// expression drawn as math; its bounds' lower-left corner lies on the origin.
MShape* makeDiagramTextPiece(const CString& text, const CString& pieceName);
MShape* makeDiagramMathPiece(const MExpression& value, const CString& pieceName);
// A piece holding one segment from (0, -100) to (width, -100): the bar of a stacked fraction.
MShape* makeDiagramBarPiece(int width, const CString& pieceName);
// The fraction top over bottom with its bar: the narrower part is centred on the wider one,
// the bottom moves down by the top's height + 200. The quotient piece owns all three.
MShape* stackDiagramFraction(MShape* top, const CString& barName, MShape* bottom, const CString& quotientName);
// A label of styled text (12 pt, "Times New Roman") with its baseline's left end at (0, 0).
MLabel* makeDiagramTitleLabel(const CString& text, const CString& labelName);

// The width and height of the element's bounds (right - left + 1, top - bottom + 1).
int diagramWidth(const MShape& piece);
int diagramHeight(const MShape& piece);
// Finds the piece at any depth below the outer shape; null when absent.
MShape* findDiagramPiece(MShape& outer, const char* pieceName);
// Takes each named piece out of the outer shape at any depth and deletes it.
void removeDiagramPieces(MShape& outer, std::initializer_list<const char*> pieceNames);
// How far a blank box reaches beyond its piece: across, and up and down.
constexpr int kDiagramBoxMarginX = 100;
constexpr int kDiagramBoxMarginY = 50;
// Appends a rectangle around the piece (the margins above) named boxName; nothing when the
// piece is absent.
void addDiagramBox(MShape& outer, const char* pieceName, const char* boxName);
