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
// AsciiMath: no parentheses; LaTeX: no braces and neither "\(" nor "\)".
bool hasNoMathGrouping(int notation, const CString& text);
// Plain words inside math: "text(...)" or "\text{...}", escaped for an HTML page first.
CString wrapMathText(int asciiMath, const CString& text);
// Makes text safe for an HTML page that a math renderer scans.
CString escapeMathHtml(const CString& text);
// Builds the AsciiMath symbol-name table; joining builds it on first use otherwise.
void initAsciiMathKeywords();
