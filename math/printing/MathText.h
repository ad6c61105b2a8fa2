#pragma once

#include <QtCore/QtGlobal>

class CString;

// A LaTeX sub- or superscript argument: a single digit stands alone, anything else
// (more digits, a minus sign) needs braces.
CString latexExponentText(qint64 value);

// Joins two LaTeX (notation other than 1) or AsciiMath (1) pieces with a space exactly
// where the seam would otherwise change their meaning: AsciiMath between adjacent digits
// or where a symbol name would form across the seam, LaTeX after a control word.
CString joinMathText(int notation, const CString& left, const CString& right);
// The same join in place, for texts built up piece by piece: out grows ahead (it may keep
// spare room), so a long run of pieces costs the length of the text once.
void appendMathText(int notation, CString& out, const CString& right);
CString joinMathText3(int notation, const CString& a, const CString& b, const CString& c);
CString joinMathText4(int notation, const CString& a, const CString& b, const CString& c, const CString& d);
CString joinMathText5(
    int notation, const CString& a, const CString& b, const CString& c, const CString& d, const CString& e);
CString joinMathText6(int notation, const CString& a, const CString& b, const CString& c, const CString& d,
    const CString& e, const CString& f);
// Index of the first ch at parenthesis depth 0; -1 when none, or when a ")" closes nothing first.
int findOutsideParentheses(const CString& text, char ch);
// Letters stay letters (AsciiMath keeps them from spelling a keyword); other text is italic
// words in LaTeX and upright words in AsciiMath.
CString italicMathText(int notation, const CString& text);
// Relation codes 40 <, 50 >, 60 ≤, 70 ≥, 100 ≠; empty for any other code.
CString relationSymbolText(int asciiMath, int relation);
bool isDecimalNumberText(const CString& text, bool signAllowed);
// A unary function name (possibly a chain of them) applied to one unit.
bool isAsciiMathFunctionCall(const CString& text);
// Whether the text is one unit that needs no grouping of its own.
bool isAtomicAsciiMath(const CString& text, bool subscriptAllowed, bool superscriptAllowed);
bool isAtomicLatex(const CString& text);
// The text as one LaTeX group, braced only when it is not one already.
CString bracedLatex(const CString& text);
// AsciiMath: no parentheses; LaTeX: no braces and neither "\(" nor "\)".
bool hasNoMathGrouping(int notation, const CString& text);
// Plain words inside math: "text(...)" or "\text{...}", escaped for an HTML page first.
CString wrapMathText(int asciiMath, const CString& text);
// Words that are math: a number, alone or with a unit after it ("24 cm²", "1,250 km"), or an
// operation on numbers ("3 × 4 = 12"), written as math with the unit in words ("24\text{ cm}^2",
// "3\times 4=12"); empty for any other words.
CString wordsAsMathText(int asciiMath, const CString& text);
// Makes text safe for an HTML page that a math renderer scans.
CString escapeMathHtml(const CString& text);
// The plain text of an HTML fragment the program wrote: its elements dropped and its
// character references read back: the words a reader is told.
CString plainTextFromHtml(const CString& html);
// The formulas of a spoken text ("`...`", "\(...\)") with each relation written as its sign,
// as "=" and ">" already are: the names AsciiMath ("lt", "lt=") and LaTeX ("\lt", "\le",
// "\ge", "\ne") give them are heard as letters. Text outside the formulas stays as it is.
CString spokenRelationSigns(const CString& math);
// Builds the AsciiMath symbol-name table once; every reader of the table calls it first.
void initAsciiMathKeywords();
