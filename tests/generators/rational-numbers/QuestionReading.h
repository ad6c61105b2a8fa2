#pragma once

#include <QtCore/QString>

class MExpression;
class MMathList;
class MMathObject;
class MShape;

namespace zvtest {

// Reading a made question back, without the generator's help: what the checks of the
// correctness sweeps compute their answers from.

// The value of an expression (absolute values included); NaN when it has none.
double valueOf(const MExpression& expression);
// The value of a math item holding an expression; NaN otherwise.
double itemValue(const MMathObject* item);
// The value at dot number k (1, 2, ...) of a number-line figure whose ticks run from
// -range to range, found from where the dot sits between the end ticks (on a horizontal or
// an upright line); NaN when the figure lacks the dot or the ticks.
double dotValue(MShape& figure, int k, int range);
// The text of the label standing at dot k; empty when it has none.
QString dotLetter(MShape& figure, int k);
// Whether the tick at i carries its number.
bool tickLabelled(MShape& figure, int i);
// The first figure of the list, on its first line or alone; null when there is none.
MShape* firstFigure(const MMathList& list);
// The plain text of a list ("true", "same distance"); empty for math.
QString plainText(const MMathList& list);

} // namespace zvtest
