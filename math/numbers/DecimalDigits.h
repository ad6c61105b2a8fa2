#pragma once

class CString;
class MNumber;

// A run of decimal digits, with at most one point, as the term reader takes it. Whole digits
// that fit 64 bits are the exact integer; any other run is the double nearest to its digits,
// normalised as a decimal is, so that a value's shortest digits read back as that value.
MNumber decimalDigitsNumber(const char* digits, int length);

// The fewest digits, without a sign, exponent or locale, that decimalDigitsNumber reads back
// as exactly this finite, non-negative value.
CString readBackDigits(double magnitude);
