#pragma once

#include "core/model/CString.h"

class CStringArray;

// The value rounded to that many significant digits and written out in digits, never with an
// exponent and always with a decimal point: 1.5e20 gives "150000000000000000000", 1.2e-5
// gives "0.000012". No trailing zeros after the point; "-" for negatives; "nan", "inf" as
// they are.
CString plainDecimalText(double value, int significantDigits = 12);
// plainDecimalText, digits grouped by thousands: 1234.5 gives 1,234.5.
CString formatNumberGrouped(double value);
// Leading zeros dropped and "," put between thousands of the whole part; decimals untouched.
CString addThousandsSeparators(CString text);
// word's, or word' after a final lower-case s.
CString makePossessive(CString word);
// The first bytes of text equal prefix: byte for byte when exact, else ignoring ASCII case.
bool hasPrefix(const CString& text, const CString& prefix, bool exact);
CString capitalizeFirst(const CString& text);
// Length of the UTF-8 sequence led by data[start], reading no byte at or after end:
// 0 for an ASCII byte (or nothing to read), -1 when the sequence is not valid.
int utf8SequenceLength(const unsigned char* data, int start, int end);
CString formatString(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Fills list with the valid addresses in text (each removed from the working copy).
void extractEmailAddresses(CString text, CStringArray& list);
// Index of the partner of the bracket at index, or 0 when there is no bracket or no partner.
int findMatchingBracket(const char* text, int index);
// The square-bracket group after keyword (ignoring ASCII case) found outside square brackets
// from index from on: start and end get the indexes of its "[" and "]".
bool findBracketGroup(CString text, CString keyword, int& start, int& end, int from);
// The next square-bracket group after the first index from from on, outside any group.
bool findAnyBracketGroup(CString text, int& start, int& end, int from);

// Checks the text of a call f(...): the function name, or the empty text with the reason in message.
CString validateFunctionCall(CString call, CString& message);
// "1, 2, 3, 4, 6, 12" for 12.
CString divisorsText(int n);
// CSS colour of 0xBBGGRR: "red", "#RGB" when each part is a multiple of 17, else "#RRGGBB".
CString colorToCssText(int colour);
