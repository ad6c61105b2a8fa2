#pragma once

#include <QtGui/QFont>

class MDrawContext;
class MIntPoint;

// The fonts and small measurements of math layout. Sizes are pixel sizes in twips; all
// arithmetic is integer, truncating toward zero, with products formed before divisions.

// The largest text a stored size may ask for, in points: above any the program sets, and small
// enough that a long run's layout stays inside the integer range.
constexpr int kLargestStoredTextPoints = 144;

// The calling thread's shared math font ("Times New Roman", pixel size 240, preferring
// quality), created on first use; copy it before changing it.
const QFont& defaultMathFont();
// Sets the style strategy of the calling thread's shared math font: every later drawing on
// the thread uses it.
void setMathFontStyleStrategy(QFont::StyleStrategy strategy);
// A copy of the shared math font at pixel size 320.
QFont largeMathFont();
// A new font of the symbol family (see symbolFont) at pixel size 140.
QFont symbolFontAt140();
// A copy in the "Symbol" family, or "Times New Roman" while Unicode output is on.
QFont symbolFont(const QFont& font, QFont::Style style);
QFont italicFont(const QFont& font);
// 8/12 of the pixel size.
QFont twoThirdsFont(const QFont& font);
// numerator/denominator of the pixel size; a zero denominator or a size that does not fit
// leaves the size unchanged.
QFont scaledFont(const QFont& font, int numerator, int denominator);

int fontPixelSize7of12(const QFont& font);
int sevenEighteenthsLineHeight(const QFont& font);
int threeFifthsLineHeightMinusSpaceDescent(MDrawContext& context, const QFont& font);
int measureSpaceWidth(MDrawContext& context, const QFont& font);
int measureEmWidth(MDrawContext& context, const QFont& font);
int measureHHeight(MDrawContext& context, QFont font);

// Extra room before and after a variable symbol (ASCII letter, or 1 pi, 2 theta, 3 infinity)
// set in italics, for a space of width spaceWidth; 0 for symbols that need none.
int leadingGlyphSpace(int spaceWidth, int symbol);
int trailingGlyphSpace(int spaceWidth, int symbol);

// The corners of a radical sign of height h and width w, y up: start of the upstroke, its
// top, the bottom of the tick, the top corner where the bar begins, and a point on the long
// stroke where its thick part ends.
void radicalSignPoints(int h, int w, MIntPoint (&points)[5]);
