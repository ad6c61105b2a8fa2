#pragma once

class QString;

// The Symbol font draws Greek letters and operators at byte codes of its own. Texts written
// for it by older files, or pasted as Unicode, carry the Unicode characters instead; these
// map them back to the codes the font draws.

// True when the text holds a character that only the Symbol font's own encoding reaches;
// the three Latin-1 signs that are also codes of the font (not, times, divide) do not count.
bool hasSymbolFontUnicode(const QString& text);

// Every character of the font's encoding replaced by its code; all others unchanged.
QString unicodeToSymbolCodes(const QString& text);

// A Symbol-face text as the codes the font draws: one that holds a character only the
// encoding reaches was written in Unicode and is converted whole (so its times sign is the
// times sign, not the code of the dot operator); any other is taken as codes already.
QString symbolFaceCodes(const QString& text);

// The reverse: every code of the font's encoding as the Unicode character it draws, for
// text that leaves the program (exported pictures) and is drawn in a Unicode font there.
QString symbolCodesToUnicode(const QString& text);
