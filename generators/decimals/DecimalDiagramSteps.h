#pragma once

#include "core/model/CString.h"
#include "graphs/MMathList.h"

class MExpQuestion;
class MShape;

// Steps the two base-ten block diagram topics share. Their operands and results are digit
// strings with one digit before the point.

// Draws of one kind ("positions until a digit suits") give up after this many tries, so
// settings that leave no choice end the question build instead of hanging it.
constexpr int kDecimalDiagramDraws = 1000;
// Operand pairs drawn in one build before it is left to the frame to build again. A build
// that runs out costs nothing but the draws (no figure is made yet), and settings that allow
// no pair at all cost the frame's rebuild cap times this, not times the general cap.
constexpr int kDecimalDiagramOperandDraws = 50;
// Wrong choices drawn for one place among the choices: a question whose results leave too
// few different ones is given up long before the frame's own cap.
constexpr int kDecimalDiagramChoiceDraws = 100;

// The result as a question shows it: trailing zeros after the point and leading zeros before
// the ones removed. False when nothing is left after the point (a whole number).
bool tidyDecimalDiagramResult(CString& result);
// The same, written even when it is whole; for wrong choices, whose texts must compare equal
// exactly when their values do.
CString decimalDiagramValueText(CString text);

// The operator item between operands (" + ", " - ", " = "): the sign in the symbol face.
MMathList decimalDiagramSign(const char* sign);
// top, sign, bottom; with a result also " = " and the result.
MMathList decimalDiagramExpression(const CString& top, const char* sign, const CString& bottom,
    const CString* result = nullptr);

// Moves every line segment, rounded rectangle and polygon of the diagram into the answer, so
// the question keeps only the diagram's empty structure.
void moveDecimalDiagramDrawing(MShape& diagram, MShape& answer);
// The diagram as the question's work figure and the answer figure over it where answers
// show; both are drawn in multiple-choice form too, the answer text beside them.
void attachDecimalDiagram(MExpQuestion& question, MShape* diagram, MShape* answer);
// The answer figure in red, each element keeping its alpha.
void colourDecimalDiagramAnswer(MShape& answer);

// One digit after the point (not 0) moved by 1, 2 or 3 either way, staying 1..9. False when
// the text has no such digit within the draw cap.
bool shiftDecimalDiagramDigit(CString& text);
// One digit after the point of each text (neither 0) moved by -1, 0 or +1, staying 1..9.
// False when no such digits come within the draw cap.
bool nudgeDecimalDiagramOperands(CString& top, CString& bottom);
