#pragma once

class MExpression;

// What the number-line topics share about the numbers a "Numbers" choice gives: the kinds
// 0 to 3 are integers from -5..5, -10..10, -20..20 and -50..50; 4 and 5 fractions (halves;
// thirds or quarters), 6 and 7 decimals (halves; tenths), all within -5..5.

// The half range of the numbers of that kind: 5, 10, 20 or 50.
int numberLineHalfRange(int numbers);

// The length of a line in inches by its size code: 6.5 for the large line, else 2.25.
double numberLineLength(int sizeAndOrientation);

// The whole number `whole` with a part below 1 added or taken away, as the kinds 4 to 7 draw
// it: a half; a third or a quarter; a half; or 1 to 9 tenths. The result is one reduced
// fraction for the fraction kinds and a decimal constant for the decimal kinds.
MExpression wholeWithFractionPart(int whole, int numbers);
