#pragma once

#include <QtCore/QByteArray>

class MExpQuestion;

// The spoken descriptions that figure operations give a question's drawn elements (a number
// line's "A number line from -10 to 10 ...", a plane's sentence). No element record holds
// them, so the question keeps them in its own keyed record: each described element by its
// place in one fixed walk over the question's lists and figures, labels' content included.
namespace FigureDescriptions {

// Empty when no element of the question is described.
QByteArray collect(MExpQuestion& question);
// Gives the descriptions back to the elements of a question read from the same record.
// Bytes that do not fit the question raise the archive's corrupt-data failure, a newer form
// the future-version failure; nothing is given back then.
void restore(MExpQuestion& question, const QByteArray& bytes);

} // namespace FigureDescriptions
