#pragma once

#include <QtCore/QtGlobal>

class CArchive;
class CString;
class MDrawContext;
class MIntPoint;
class MLayoutBox;
class MMathObject;
class QFont;

// One symbol of a monomial raised to an integer power, optionally with a subscript object.
// The symbol is an ASCII letter or a special symbol code (1..31: pi, Greek letters, blank,
// degree sign, ellipses, capital delta, box).
class MVariableFactor
{
public:
    MVariableFactor() = default;
    // Adopts the attached object (no copy); null for none.
    MVariableFactor(int symbol, int exponent, MMathObject* attached);
    MVariableFactor(const MVariableFactor& other);
    MVariableFactor(MVariableFactor&& other) noexcept;
    MVariableFactor& operator=(const MVariableFactor& other);
    MVariableFactor& operator=(MVariableFactor&& other) noexcept;
    ~MVariableFactor();

    // Deletes the previous object and adopts the given one (null allowed).
    void setAttached(MMathObject* object);

    // Same symbol and equal subscripts (or none on both); the exponent does not count.
    bool isSameVariable(const MVariableFactor& other) const;
    bool containsKind(int kind) const;
    // Exponent 1 and a subscript no taller than one text line.
    bool isFlat() const;

    // Folds negated factors of an attached expression; 0 without one or without a change.
    int foldNegativeFactors();

    // LaTeX (notation other than 1) or AsciiMath: the symbol, the subscript, "^n".
    CString symbolText(int notation) const;
    CString subscriptText(int notation) const;
    CString toMathText(int notation) const;
    bool canWriteText(int notation) const;

    // The symbol as written in the input language: its keyword or the character itself,
    // the subscript, then "^n" when the exponent is not 1.
    CString toInputText() const;
    // The subscript in the linear text of a term, chosen so the term parser reads it back.
    CString subscriptInputText() const;

    char symbol = 0;
    qint32 exponent = 0;
    MMathObject* attached = nullptr; // owned
};

// Codes 1..31 are the special symbols.
bool isSpecialSymbolCode(unsigned char code);
bool isSpecialSymbolCode(const char* symbol);
// The input-language keyword of a special symbol ("PI" ... "BOX"), "?" for any other code.
const char* specialSymbolKeyword(int code);
// LaTeX (notation other than 1) or AsciiMath text of a special symbol, null for other codes.
const char* specialSymbolMathText(int code, int notation);
// What layout draws for the factor's symbol.
CString variableSymbolGlyph(const MVariableFactor& factor);

// The glyph code of a special symbol in the symbol table of text measuring; 0 for none.
int specialSymbolGlyphCode(unsigned char code);
// A subscript object's box at the text size it was given, measured through its own layout
// in a fresh measuring context, so the box does not depend on the caller's context.
MLayoutBox measureAttachedObject(MMathObject& object);

CArchive& operator<<(CArchive& ar, const MVariableFactor& factor);
CArchive& operator>>(CArchive& ar, MVariableFactor& factor);
