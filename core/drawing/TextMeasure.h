#pragma once

#include "core/drawing/MLayoutBox.h"
#include <QtCore/QtGlobal>

class MDrawContext;
class QFont;
class QImage;
class QPen;
class QString;

// Text runs in the logical units of a drawing context. Fonts carry their size as a pixel size
// in those units (240 = 12 pt). Ascent and descent come from the pixel size by fixed ratios,
// never from font data, so a page lays out alike on screen, paper, PDF and images; widths come
// from the painter's metrics, or the built-in metrics when the context only measures.

// The one text-run primitive. position is (left x, baseline y); it advances by the width only
// when the run is drawn. The context's font is left as it was.
MLayoutBox layoutText(
    MDrawContext& context, const QFont& font, const QString& text, MIntPoint& position, bool measureOnly);

// Takes from the front of rest the words that fit in width on one line and gives them,
// without the blanks that end them; rest keeps what follows. A word wider than the whole line
// is broken between characters, so that no line runs past width (one character always goes).
QString takeLineOfText(MDrawContext& context, const QFont& font, QString& rest, int width);

// The text with each sign that the text faces lack put as its twin they have (the dot
// operator as the middle dot), so that no sign is drawn from another face, measured as missing.
QString withTextFaceSigns(const QString& text);

// The family begins with "Symbol" (case-sensitive): such fonts get their own ratios, and their
// text is in the Symbol encoding.
bool isSymbolFamily(const QString& family);
bool isSymbolFont(const QFont& font);
int fontPixelSize(const QFont& font);

// 274/240 of the pixel size (293/240 for Symbol), rounded; -1 when it does not fit an int, and
// -1 for every length derived from it then.
int fontLineHeight(const QFont& font);
int thinLineWidth(const QFont& font);
int threeFifthsLineHeight(const QFont& font);
int threeFifthsLineHeightMinusSpaceAscent(MDrawContext& context, const QFont& font);
int measureXDescent(MDrawContext& context, const QFont& font);
int halfXWidth(MDrawContext& context, QFont font);
// How far an exponent's baseline rises above the base's.
int scriptBaselineOffset(MDrawContext& context, const QFont& font);
// For rules drawn beside text: the context's pen colour, thinLineWidth, miter joins, flat caps.
QPen penForFont(MDrawContext& context, const QFont& font);
QFont uprightFont(const QFont& font);

// One character for a symbol code: the Unicode character while the Unicode-output flag is
// set, otherwise its Symbol-encoding code (to be drawn in the "Symbol" family); "?" for a
// code the table does not know.
QString symbolToUnicode(int code);

// Blank rows above and below the ink of a 32-bit image, then blank columns left and right
// within the inked rows. An image without ink reports its height and width.
void imageInkMargins(const QImage& image, int& top, int& bottom, int& left, int& right, uint background);
