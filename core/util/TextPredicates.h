#pragma once

#include "core/model/CString.h"

class CStringArray;
class QRect;

bool isAsciiLetter(char ch);
bool isAsciiDigit(char ch);
// True when some byte occurs again later in the text.
bool hasRepeatedCharacter(CString text);

// The whole text is one group: it opens with the opener and that opener closes at the last byte.
bool isWhollyParenthesized(const char* text);
bool isWhollyBracketed(const char* text);
bool isWhollyBraced(const char* text);
// Starts with "(" whose partner is the last byte, or that is never closed.
bool isEnclosedInParentheses(const char* text);
// Balanced ( ) and [ ], and only the characters of the expression input language.
bool isValidExpressionText(const char* text);

// With caseSensitive clear both texts are compared upper-cased (ASCII).
bool startsWith(CString text, CString prefix, bool caseSensitive);
int findText(CString text, CString part, int start, bool caseSensitive);

// «a, b, c» with «and» becomes «a, b, and c»; «a, b» becomes «a and b».
void addFinalConjunction(CString& list, CString word);
// Removes the character at index of a NUL-terminated buffer; nothing outside the text.
void deleteCharAt(char* buffer, int index);
// Inserts ch at index (0..length) of a NUL-terminated buffer that has room for one more byte.
void insertCharAt(char* buffer, char ch, int index);
// The arguments of f(a, b, ...) cut at top-level commas; error gets a message for an empty one.
void splitTopLevelList(CString text, CStringArray& items, CString& error);
// Wrapping 32-bit hash: 3h + b at even positions, h + b at odd ones.
quint32 simpleStringHash(const CString& text);
CString trigFunctionName(int kind);

// Debug texts for the log.
CString operatingSystemDescription();
CString rectDebugText(const QRect& rect);
CString styleStrategyText(int flags);
