#pragma once

#include "core/model/CString.h"

struct DecimalColumnFields;
class MExpQuestion;
class MFixedCharacterGrid;
class MMathList;

// Draws of one operand pair before it is accepted: enough that every setting the dialogs
// allow passes within a few builds, few enough that a build that cannot pass hands back
// to the framework's restart (itself capped) quickly.
inline constexpr int kDecimalColumnDrawCap = 4000;

// The place where the numbers begin, drawn among the ticked place values: 0 thousandths ..
// 5 hundreds or higher (0 when none is ticked).
int drawDecimalColumnPlace(const DecimalColumnFields& f);

// Puts the decimal point into both digit strings (highest digit first) alike for that
// place: "0.00", "0.0" or "0." in front for thousandths, hundredths and tenths, after the
// first or second digit for ones and tens, and after a drawn 3..digits-1 digits for
// hundreds or higher. Every number keeps at least one digit after the point.
void placeDecimalColumnPoint(CString& first, CString& second, int place, int digits);

// The question shows the vertical layout (owned from here on). The complete form keeps
// the worked layout without its leading result digits ("<result>DigitDeleteMe", and a
// final carry's digit "<result> at ..."); the
// solve form keeps only the operands, sign and rule, and its cross-outs, regrouping marks
// and result go to the red answer shape, which is the answer: no answer text is printed
// beside it.
void showDecimalColumnLayout(
    MExpQuestion& question, MFixedCharacterGrid* layout, int complexity, const char* result);

// The one-line form: first, the operator in the symbol font, second.
void writeDecimalColumnLine(MMathList& question, const CString& first, const char* op, const CString& second);

// A wrong result: one digit of the right one changed. The complete form changes the
// leading significant digit (the one it leaves out) by 1 to 4 either way; the solve forms
// change one non-zero digit from the third character on by one. The new digit is 1..9, so
// the text keeps its length and never gains a trailing zero. False when no digit could be
// changed within the draw cap.
bool makeDecimalColumnWrongResult(const CString& answer, int complexity, CString& wrong);

// The signature half a column question is known by: the hash of the number the text reads.
qint32 decimalColumnHash(const CString& number);
