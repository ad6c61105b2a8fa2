#pragma once

#include <utility>
#include <vector>

class CString;

// A named point such as "B(3, -2)" reads as one unit: a line must not end with its letter and
// start again with its coordinates, nor break inside the pair. These find such points in
// text, for the line breaking of text runs and of math lists.

// Where the point name that ends text[0, end) begins, blanks after it ignored: a capital
// letter standing as a word of its own, followed only by digits or primes ("B", "P1", "A'",
// "C″"); -1 when the text ends otherwise.
int trailingPointNameStart(const CString& text, int end);

// At the "(" at open: the index of the ")" that closes a coordinate pair or tuple ("(3, -2)",
// "(x, y, z)", "(1/2, −4.5)"), or -1 when no such group opens there.
int coordinateGroupEnd(const CString& text, int open);

// The byte ranges [first, last] that no line break may fall into: every coordinate group with
// the point name written before it ("B(3, -2)", "B (3, -2)"), or with the blanks before it when
// only blanks precede it (its name then ends whatever stands before the text). In order.
std::vector<std::pair<int, int>> namedPointSpans(const CString& text);
