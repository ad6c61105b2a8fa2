#pragma once

class CString;
class MExpression;
class MMathList;

// Number, ratio and plural texts for sentences, answers and diagrams. Every number is
// written in plain decimal notation with "." as the point: never an exponent, never the
// locale's separators.

// The value in plain decimal notation: at most 12 significant digits, no trailing zeros.
CString plainNumberText(double value);

// The value with exactly places decimals when it is an integer or a decimal constant (in
// expanded normal form); empty otherwise.
CString decimalText(const MExpression& value, int places);
// 1234567.5 gives 1,234,567.5 and -20 "−20" (minus sign) for an integer or decimal constant; empty otherwise.
CString numberTextWithSeparators(const MExpression& value);

enum RatioNotation : int
{
    RatioColon = 0,
    RatioWords = 1,
    RatioFraction = 2
};
// "a : b", "a to b" or the unsimplified quotient a / b; empty for any other notation.
MMathList makeRatioList(MExpression first, MExpression second, int notation);
MMathList makeRatioListFromInts(int first, int second, int notation);

// Two different numbers for a ratio: coprime from 1..10, or with large two different primes
// from 13..31. False, the outs unchanged, when the draw cap is reached.
bool pickCoprimePair(int& first, int& second, bool large);

// The singular when the value is 1 (2/2 counts), else the plural.
void pluralFor(const MExpression& value, const CString& singular, const CString& plural, CString& out);

// 007.50 becomes 7.50; a "0" right before the point stays; "0" alone becomes empty.
void stripLeadingZeros(CString& text);
// 2.500 becomes 2.5 and 3.000 becomes 3. A text without a point is left alone: its zeros
// are not decimals.
void stripTrailingZeros(CString& text);
