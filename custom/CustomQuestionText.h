#pragma once

#include <QtCore/QString>

class CString;
class MMathList;

// The road from a text a teacher typed in the math text language to the content list a
// question shows. Typed texts come from the editor and from files, so they are untrusted: a
// text that is too long gives no list. Mathematics that does not parse stays in the list as
// the parser keeps it (the group's text in its own style), so that what a teacher stored before
// still makes its question; the editor marks such text and its OK refuses it with the cause.
namespace CustomQuestionText {

// Longer texts are refused: laying a text out costs more than in proportion to its length,
// and no question a page holds comes near it.
constexpr int kMaxTypedBytes = 4000;

// Parses the text into the list, wrapped to the width in twips. False, with the list in no
// particular state, when the text is too long.
bool parseTyped(MMathList& out, const CString& text, int width);

// Whether the text is longer than parseTyped takes.
bool isTooLong(const QString& text);

// Whether an item of the list, at any depth, is mathematics the parser could not read.
bool holdsUnreadMath(const MMathList& list);

// Whether a bracket group of the text holds no math, or math that the parser reads without
// complaint but that would print as other mathematics than was typed: two signs side by side
// (2 ++ 3 prints 2 + 3), empty brackets, a comma inside a number (1,000 reads as a point). The
// editor refuses such text; a text stored before keeps making its question as it did.
bool printsAsOther(const QString& text);

// Where parseTyped fails on a text, or printsAsOther holds, in characters of the text: the first bracket group that is
// no mathematics, or everything past the length limit. Empty (start -1) when the text parses.
struct UnreadSpan
{
    qsizetype start = -1;
    qsizetype length = 0;
    bool isEmpty() const { return start < 0; }
};
UnreadSpan findUnread(const QString& text);

// What keeps the marked span of the text from being read, in words for the teacher: the length
// and its limit, a bracket not closed, math that would print as other mathematics, an operand
// left out next to an operator, a character the math cannot hold. Empty for an empty span.
QString unreadCause(const QString& text, const UnreadSpan& span);

// What a graph line's error says, with the cause added where the line was read as math and
// that failed: the cause the same math gets in a question.
QString graphLineFailure(const QString& command, const QString& errorText);

} // namespace CustomQuestionText
