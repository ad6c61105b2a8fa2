#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class MMathList;

namespace zvtest {

// The lines of a wrapped list as plain text: runs as written, other items in the input
// language (a pair reads "(3, -2)").
QStringList wrappedLineTexts(const MMathList& list);

// The measured width of the widest line, in twips.
int widestLineWidth(const MMathList& list);

// The first place where a line break cuts a named point: a line ending in a point's letter
// before a line that opens with coordinates, or a line holding part of a pair. Empty when
// every named point stands whole on one line.
QString namedPointCut(const QStringList& lines);

} // namespace zvtest
