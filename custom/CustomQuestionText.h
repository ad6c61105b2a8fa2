#pragma once

class CString;
class MMathList;

// The road from a text a teacher typed in the math text language to the content list a
// question shows. Typed texts come from the editor and from files, so they are untrusted: a
// text that is too long, or whose mathematics does not parse, gives no list.
namespace CustomQuestionText {

// Longer texts are refused: laying a text out costs more than in proportion to its length,
// and no question a page holds comes near it.
constexpr int kMaxTypedBytes = 4000;

// Parses the text into the list, wrapped to the width in twips. False, with the list in no
// particular state, when the text is too long or a bracket group is no mathematics.
bool parseTyped(MMathList& out, const CString& text, int width);

// Whether an item of the list, at any depth, is mathematics the parser could not read.
bool holdsUnreadMath(const MMathList& list);

} // namespace CustomQuestionText
