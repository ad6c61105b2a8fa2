#pragma once

#include <QtCore/QtGlobal>

class CString;
class MNumber;

// The most places after the point that an exact decimal keeps: 10^18 still fits 64 bits.
inline constexpr int kMaxDecimalScale = 18;

// An exact decimal mantissa / 10^scale, 0 ≤ scale ≤ kMaxDecimalScale, with a mantissa whose
// negation fits 64 bits.
struct ScaledDecimal
{
    qint64 mantissa = 0;
    int scale = 0;
};

// 10^scale for 0 ≤ scale ≤ kMaxDecimalScale.
qint64 decimalScaleFactor(int scale);

// A run of decimal digits, with at most one point, as the term reader takes it. Whole digits
// that fit 64 bits are the exact integer; a run that fits a scaled decimal is that exact
// decimal; any other run is the double nearest to its digits. Normalised as a decimal is.
MNumber decimalDigitsNumber(const char* digits, int length);

// The fewest digits, without a sign, exponent or locale, that decimalDigitsNumber reads back
// as exactly this finite, non-negative value.
CString readBackDigits(double magnitude);

// The exact decimal that a double's fewest round-trip digits spell, when it is one.
bool shortestScaledDecimal(double value, ScaledDecimal& out);

// The most significant digits that a decimal made by arithmetic on doubles is taken to have.
inline constexpr int kMaxMeantDecimalDigits = 15;

// The exact decimal that a double made by arithmetic stands for: the fewest digits, at most
// kMaxMeantDecimalDigits significant, whose double lies within 4 ulps of it, else its fewest
// round-trip digits.
bool decimalOfDouble(double value, ScaledDecimal& out);

// The double nearest to the exact decimal, correctly rounded.
double scaledDecimalValue(const ScaledDecimal& value);

// The digits of the decimal's magnitude with the point in place and no exponent ("0.0125").
CString scaledDecimalDigits(const ScaledDecimal& value);
