#pragma once

#include <QtCore/QString>

class MExpQuestion;

namespace zvtest {

// What a listener works out from the words alone, judged against what the page shows. Each
// gives the fault found, empty when none.

// What a listener works out from a figure's measures as said is the key: a shape's area from
// its bases, heights, diagonals or sides, a box's volume or surface from its edges, a missing
// measure that makes the stated area or volume, a grid polygon's area from its vertices, the
// distance between two points on a line of the plane. Lengths said in parts are added, a part
// said of a length is not. Read from a free-response question's words (hidden) and its key (shown).
QString heardArithmeticFault(const QString& hidden, const QString& shown);
// A part that introduces something ("Written on the figure:", "Labeled measurements:") ends
// in what it introduces, not at the end of the text or of its sentence.
QString emptyIntroductionFault(const QString& spoken);
// Where the key draws the answer over the work figure, each plane, axis or table the answer's
// words describe (its gridlines, an axis title, a table's heading row) is one the key draws:
// said as the work or the answer figure says it.
QString answerFigureUnlikeDrawnFault(MExpQuestion& q, const QString& shown);
// A sign a reader says as words ("#" before a word is "number of") is not heard as a sign.
QString spokenSignFault(const QString& spoken);

} // namespace zvtest
