#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QString>

class MExpQuestion;
class MGenerator;
class MMathList;
class MPolygon;
class MShape;

namespace zvtest {

// The whole-number pairs "(x,y)" of the content's text, in order.
QList<QPoint> pairsInText(const MMathList& list);
// The italic letters of the content's text, in order.
QString italicLettersInText(const MMathList& list);
// The content as plain words: markup dropped, math kept as written.
QString shownText(const MMathList& list);

// The first polygon in the figure, at any depth, with its vertices in plane units of the
// plane that is the question's work shape.
bool polygonVertices(const MShape& figure, double unitsPerTwip, QList<QPoint>& vertices);

// Fills the set through the framework until it holds count questions.
void fillSet(MGenerator& set, int count);

} // namespace zvtest
