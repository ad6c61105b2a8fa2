#pragma once

#include "core/model/CString.h"

class MExpQuestion;
class MMathList;

// One division drawn by a division topic, as the shared steps lay it out: the quotient,
// divisor and remainder digits (no points) that the long division works with, the quotient's
// decimal places in that layout, and the three numbers as the question and answer write them.
struct DecimalDivision
{
    CString quotientDigits;
    CString divisorDigits;
    CString remainderDigits = CString("0"); // what is left over; "0" when the division comes out even
    int layoutPlaces = 0;
    bool dashLine = false; // a dashed line marks the decimal location instead of points
    CString dividendText;
    CString divisorText;
    CString quotientText;
};

// The digits with a point before their last `places` digits, zeros put in front where the
// value is below one so that exactly one 0 stands before the point (123 with 5 places is
// 0.00123); no point at all for 0 places.
CString withDecimalPoint(CString digits, int places);

// The same, then without the zeros after the last nonzero decimal (and without a point left
// bare): the way a number is written in a question.
CString plainDecimalDigits(const CString& digits, int places);

// A number drawn digit by digit from the right, as the division topics draw their quotients
// and divisors: the last and the first digit from firstLow..9, every other digit from
// innerLow..9. 0 (no digits) for a count of 0 or less. The draws work on these values, so
// that a rejected draw costs no text; at most 18 digits.
quint64 drawDivisionDigits(int count, int firstLow, int innerLow);

// The decimal digits of a value (0 gives the empty string, as a draw of no digits).
CString digitStringOf(quint64 value);

// How many decimal digits the value has (0 has one).
int decimalLength(quint64 value);

// How many zeros the number ends in, when it is `significant` digits, the last not 0,
// followed by them, and that count is one of minZeros..maxZeros; -1 otherwise.
int trailingZerosAfter(quint64 value, int significant, int minZeros, int maxZeros);

// Lays the division out (when strategy is a layout, 0 to 2) and gives the question its work
// and answer shapes: with complexity 0 the labels of the last step move into the red answer,
// otherwise the whole layout is the red answer over an empty work shape. Strategy 3 leaves
// the question without shapes.
void addDivisionShapes(MExpQuestion& question, const DecimalDivision& division, int strategy, bool showRightZeros,
    int complexity);

// The answer with its last digit replaced by one of 1 to 9: a slip in the last place.
MMathList lastDigitSlip(const CString& answer);
