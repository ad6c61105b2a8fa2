#pragma once

#include "core/model/CString.h"

// Spoken texts are put together from parts (a question's words, its figures' sentences, the
// lines of a stack, the choices): each part is said once, and where two meet the listener
// hears one pause. Two blanks follow the end of a sentence or a colon and come before a
// sentence of its own, as the page's own sentences have them; one blank runs a part on where
// its sentence goes on. No blank is left at either end, however many each part brought.

// Appends the part to the text with the one gap their meeting takes; an empty part adds nothing.
void appendSpokenPart(CString& text, const CString& part);
// The words of one part as they are said: a wide gap the page prints inside a line (around
// "and", after a comma) is one blank; after the end of a sentence it stays two.
CString spokenGaps(const CString& text);
// The text without blanks at its ends.
CString spokenTrimmed(const CString& text);
// The text with each question mark drawn for an unknown (one standing on its own, not ending a
// sentence) said as words: "an unknown value", or "an unknown number of" the unit words that
// follow it. A listener hears "?" as nothing, or as a rising voice.
CString spokenUnknowns(const CString& text);
// The text with each number sign standing before a word ("# Words") said as a reader says it:
// "number of Words". Heard, "#" is "hash" or nothing.
CString spokenNumberSigns(const CString& text);
// The text with the marks a page uses for words said as those words: unknowns and number signs.
CString spokenMarks(const CString& text);
