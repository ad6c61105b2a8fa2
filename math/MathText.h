#pragma once

#include <QtCore/QtGlobal>

class CString;

// A LaTeX sub- or superscript argument: a single digit stands alone, anything else
// (more digits, a minus sign) needs braces.
CString latexExponentText(qint64 value);
