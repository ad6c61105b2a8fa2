#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class MExpQuestion;

namespace zvtest {

// What a teacher sees at once in a multiple-choice question, judged on the texts the page
// shows. Each check gives one line per fault, starting with its class ("form", "unit",
// "value" or "space"), or nothing.

// A choice alone in the form of its numbers: the only mixed number among improper fractions
// (or the other way round), the only decimal among fractions (or the other way round); and
// the answer alone in its form among whole numbers (a fraction or a decimal among them, or
// the one whole number among fractions or decimals), when the answer's place is given.
QStringList choiceFormFaults(const QStringList& choices, int answerIndex = -1);
// A unit word that follows the value 1 in one place and another value elsewhere in the same
// question: one of them cannot agree with its number.
QStringList unitAgreementFaults(const QStringList& texts);
// A wrong choice whose worked value (a lone quantity, alone or on the choice's last line,
// with its unit) is the right choice's.
QStringList sameValueFaults(const QStringList& lastLines, int answerIndex);
// A space before a stop or a comma ("2 bags ."): the excerpt, or nothing.
QString strayPunctuationSpace(const QString& text);

// A choice alone in its use of the question's numbers: the one choice that holds two or more
// of the numbers the question writes (as whole tokens) while no other holds any, which a
// student picks by matching numbers without solving.
QStringList storyNumberFaults(const QString& questionText, const QStringList& choices);
// A wrong choice in a form the right one never takes: a root or a fractional power where the
// right choice has none, or a lone quantity that is the one fraction or decimal among whole
// numbers.
QStringList wrongFormFaults(const QStringList& choices, int answerIndex);

// What a student can use to pick the key without solving, among the choices a page shows (a
// figure's values count for its form only: a table's rows reach past a story by design):
// - a wrong choice past the range the question allows: a value several times every number
//   of the question (its text's and those its figures draw) and of the key, or an age over
//   120 years;
QStringList rangeFaults(const QString& questionText, const QStringList& choices, int answerIndex,
    const QStringList& drawn = {});
// - the key's text on one of its lines shared by more than half of the choices, so the
//   choices that share it narrow the pick (a line every choice holds marks nothing);
QStringList commonestTextFaults(const QStringList& choices, int answerIndex);
// - the key the only choice made of two or more of the question's numbers, each part of a
//   fraction or a mixed number counted as a number of its own (a 1 counts for none);
QStringList keyStoryNumberFaults(const QString& questionText, const QStringList& choices, int answerIndex);
// - the key alone in its number form (whole numbers only, fractions, decimals) or
//   in its equations' shape (their letters and signs) while the wrong choices share one;
//   the form is read from the texts with their figures', the shape from the choices' own.
QStringList keyFormFaults(const QStringList& choices, const QStringList& withFigures, int answerIndex);

// The texts the question's figures draw (a number line's tick labels), which a student
// reads as the question's numbers; what only the key shows is left out.
QStringList drawnQuestionTexts(const MExpQuestion& question);
// The choices as the page writes them, each with its lines joined by newlines.
QStringList choiceTexts(const MExpQuestion& question);
// The choices the page shows, in the same form; with figures, a figure's spoken text (its
// values) follows its choice's own text on a line of its own.
QStringList shownChoiceTexts(const MExpQuestion& question, bool withFigures);

// All of the above for one question (its text, choices and figure descriptions).
QStringList choiceFaults(MExpQuestion& question);

} // namespace zvtest
