#pragma once

#include <QtCore/QString>

class MExpQuestion;

namespace zvtest {

// What a listener works out from the words alone, judged against what the page shows. Each
// gives the fault found, empty when none.

// A trapezoid's area worked out from its bases and height as said (lengths said in parts
// added, a part said of a length not) is the keyed area.
QString heardTrapezoidAreaFault(MExpQuestion& q, const QString& hidden, const QString& shown);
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
