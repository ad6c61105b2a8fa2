#pragma once

#include <QtCore/QtGlobal>

// The settings of the two division topics whose divisor is a decimal (whole numbers by
// decimals, decimals by decimals), in the order both store them. The topics differ in the
// kinds of quotient they offer and in the rules between the fields.
struct DecimalDivisorFields
{
    qint32 numDigitsDividend;   // the dividend's (significant) digits minus 1, 0..7
    qint32 digitsDivisorOption; // 0 "0.X", 1 "0.0X", 2 "X.Y", 3 "0.XY"
    qint32 quotients;           // the kind of quotient, as the topic numbers them
    qint32 strategy;            // 0 partial quotients on top, 1 on the side, 2 standard, 3 no layout
    qint32 allowZeros;          // inner quotient digits may be 0
    qint32 dashLine;            // a dashed line marks the decimal location of a decimal quotient
    qint32 showRightZeros;      // the work rows show their right-trailing zeros
    qint32 complexity;          // 0 complete the calculation, 1 find the quotient
};

// The decimal places of a divisor form: 1 for "0.X" and "X.Y", 2 for "0.0X" and "0.XY".
int decimalDivisorPlaces(int form);
// Whether the form's divisor has two digits ("X.Y", "0.XY") rather than one.
bool decimalDivisorHasTwoDigits(int form);
// The quotient's and the divisor's digits of one draw: count quotient digits (at least one),
// the first and last 1..9 (2..9 for a single digit), inner ones 0..9 with allowZeros, else
// 1..9; the divisor one digit 2..9, or two digits 1..9 for the two-digit forms.
void drawDecimalDivisorDigits(int count, bool allowZeros, int form, quint64& quotient, quint64& divisor);
