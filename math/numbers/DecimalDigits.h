#pragma once

#include <string>

// Decimal digit runs of the input language. The term reader sums the digits one by one
// (2.35 is 2 + 3/10 + 5/100), which is not always the double nearest to the text, so the
// writer picks digits that this very reading turns back into the value.

// Reads digits, an optional point and more digits from text[pos, length); pos moves past
// them. anyDigit tells whether at least one digit was read.
double readDecimalDigits(const char* text, int length, int& pos, bool& anyDigit);

// Plain positional digits (no sign, no exponent) of a finite magnitude of at least 0: of the
// texts with up to 17 significant digits, the shortest that readDecimalDigits turns back
// into the magnitude, or the one read closest to it when none is exact.
std::string decimalInputDigits(double magnitude);
