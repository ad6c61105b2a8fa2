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

// The choices as the page writes them, each with its lines joined by newlines.
QStringList choiceTexts(const MExpQuestion& question);

// All of the above for one question (its text, choices and figure descriptions).
QStringList choiceFaults(MExpQuestion& question);

} // namespace zvtest
