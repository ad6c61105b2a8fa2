#pragma once

class CString;
class MNumber;

// A run of decimal digits, with at most one point, as the term reader takes it. Whole digits
// that fit 64 bits are the exact integer; a run with a point sums its digits place by place
// (2.35 is 2 + 3/10 + 5/100, as stored texts expect); whole digits past 64 bits are the
// nearest double. The number is normalised as a decimal is.
MNumber decimalDigitsNumber(const char* digits, int length);

// Digits without a sign that decimalDigitsNumber reads back as exactly this finite,
// non-negative value, as few as do. A few doubles cannot be reached by summing digits
// place by place; for those the digits read back as the nearest value that can.
CString readBackDigits(double magnitude);
