#pragma once

#include "tests/generators/ExactRational.h"
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

class MExpQuestion;
class MMathList;
class MShape;

namespace zvtest {

// Reading a fraction-division word problem back with the test's own exact arithmetic, so that
// the sweeps check the generators without the kit's or the generator's numbers.

// The numbers a list writes, in order: whole numbers (with thousands commas), decimals,
// fractions and mixed numbers (a whole number followed by a proper fraction), read from the
// list's input text.
QList<ExactRational> fdwNumbersIn(const MMathList& list);
// The list's lines as markup (math in brackets), joined by blanks.
QString fdwListText(const MMathList& list);
// The same read from an input text ("[ 1 ] [ 3/4 ] cups").
QList<ExactRational> fdwNumbersInText(const QString& inputText);
// Whether a list writes a fraction above 1 as an improper fraction.
bool fdwWritesImproper(const MMathList& list);
// The words after the number of an answer ("cups"), empty for a bare number.
QString fdwAnswerUnit(const MMathList& answer);

// What a diagram of the question shows, gathered over its work and answer figures and any
// figure in its question text.
struct FdwDiagram
{
    int boxes = 0;   // boxes of a tape
    int shaded = 0;  // shaded boxes of a tape
    int figures = 0; // figures found
    // The value of every label that holds one number.
    QList<double> labelValues;
    // Whether some label holds that value (to a millionth).
    bool labels(double value) const;
};
FdwDiagram fdwReadDiagram(MExpQuestion& question);
// The figures of the question text.
QList<MShape*> fdwQuestionFigures(const MMathList& list);

// The first question of the topic's sets at its Hard preset (mixed numbers in the question
// and the key) whose shown choices let a student pick without solving: a choice alone in its
// use of the question's numbers, the key the only one made of them, or the key alone in its
// number form. One multiple-choice set of 15 from each seed; the faults with the question, or
// empty.
QString fdwFirstGiveawayAtHard(const char* topic, const QList<int>& seeds);

} // namespace zvtest
