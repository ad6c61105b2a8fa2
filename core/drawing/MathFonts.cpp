/*
 * Supplies the fonts of math layout and the integer measurements taken from them. The shared font
 * sits in a per-thread cell, and the other fonts are separate copies or new fonts, so changing one
 * leaves the shared font alone. Ratio sizes go through one helper that refuses unusable results.
 * Widths and heights come from laying out a short string in measuring mode, and glyph spacing is a
 * fraction of a space width the caller has already measured.
 */
#include "core/drawing/MathFonts.h"

#include "core/util/MGlobalObject.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MThreadFontStore.h"
#include "core/drawing/TextMeasure.h"
#include <climits>

namespace {

QFont& sharedMathFont()
{
    // The cell must be taken by reference: the assignment below then stores the new font in the
    // thread's cell, whose store owns and deletes it.
    QFont*& cell = threadFontSlot();
    if (!cell) {
        cell = new QFont(QStringLiteral("Times New Roman"));
        cell->setPixelSize(240);
        cell->setStyleStrategy(QFont::PreferQuality);
    }
    return *cell;
}

QString symbolFamily()
{
    // Read at each call, so a change of the setting reaches fonts made afterwards, while existing
    // ones keep their family. The relaxed load makes the flag itself atomic but orders no other
    // data.
    return theGlobalObject.unicodeSymbolOutput.load(std::memory_order_relaxed) ? QStringLiteral("Times New Roman")
                                                                               : QStringLiteral("Symbol");
}

// Pixel sizes stay positive ints: a result that does not fit keeps the font's size.
QFont withPixelSize(const QFont& font, qint64 size)
{
    QFont copy(font);
    if (size >= 1 && size <= INT_MAX)
        copy.setPixelSize(int(size));
    return copy;
}

int measuredBox(MDrawContext& context, const QFont& font, const QString& text, MLayoutBox* box)
{
    MIntPoint origin(0, 0);
    *box = layoutText(context, font, text, origin, true);
    return box->width();
}

} // namespace

const QFont& defaultMathFont()
{
    return sharedMathFont();
}

void setMathFontStyleStrategy(QFont::StyleStrategy strategy)
{
    // Creates the shared font if this thread has none yet. Copies taken earlier keep their old
    // strategy.
    sharedMathFont().setStyleStrategy(strategy);
}

QFont largeMathFont()
{
    return withPixelSize(sharedMathFont(), 320);
}

QFont symbolFontAt140()
{
    QFont font(symbolFamily());
    font.setPixelSize(140);
    font.setStyleStrategy(QFont::PreferQuality);
    return font;
}

QFont symbolFont(const QFont& font, QFont::Style style)
{
    QFont copy(font);
    copy.setFamily(symbolFamily());
    copy.setStyle(style);
    return copy;
}

QFont italicFont(const QFont& font)
{
    QFont copy(font);
    copy.setStyle(QFont::StyleItalic);
    return copy;
}

QFont twoThirdsFont(const QFont& font)
{
    // 240 becomes 160. A size of 1 would truncate to 0, so it stays 1; a font sized in points
    // reports -1, which also truncates to 0 and leaves it unchanged.
    return withPixelSize(font, qint64(8) * font.pixelSize() / 12);
}

QFont scaledFont(const QFont& font, int numerator, int denominator)
{
    if (denominator == 0)
        return font;
    // The 64-bit product cannot overflow before the division: 3/4 of 240 is 180. A negative ratio
    // of a positive size gives a negative or zero result, which the helper refuses.
    return withPixelSize(font, qint64(numerator) * font.pixelSize() / denominator);
}

int fontPixelSize7of12(const QFont& font)
{
    // Unlike the font helpers, this has no lower limit: 240 gives 140, but 1 gives 0.
    return int(qint64(font.pixelSize()) * 7 / 12);
}

int sevenEighteenthsLineHeight(const QFont& font)
{
    const int h = fontLineHeight(font);
    // A negative line height is passed on as -1, because scaling -1 would truncate to 0 and look
    // like a real height.
    return h < 0 ? -1 : int(qint64(h) * 7 / 18);
}

int threeFifthsLineHeightMinusSpaceDescent(MDrawContext& context, const QFont& font)
{
    const int part = threeFifthsLineHeight(font);
    if (part < 0)
        return -1;
    MLayoutBox box;
    measuredBox(context, font, QStringLiteral(" "), &box);
    return part - box.descent();
}

int measureSpaceWidth(MDrawContext& context, const QFont& font)
{
    MLayoutBox box;
    return measuredBox(context, font, QStringLiteral(" "), &box);
}

int measureEmWidth(MDrawContext& context, const QFont& font)
{
    MLayoutBox box;
    return measuredBox(context, font, QStringLiteral("m"), &box);
}

int measureHHeight(MDrawContext& context, QFont font)
{
    MLayoutBox box;
    measuredBox(context, font, QStringLiteral("h"), &box);
    // Half the height of the laid-out box, truncated: 271 gives 135.
    return box.height() / 2;
}

namespace {

// Fractions of the space width: {leading numerator, denominator, trailing numerator, denominator}.
struct GlyphSpacing
{
    int leadNum, leadDen, trailNum, trailDen;
};

// clang-format off
GlyphSpacing spacingOf(int symbol)
{
    // The first three cases are the plain values 1 to 3, not the digit characters. Every entry,
    // the default included, needs nonzero denominators, since both spacing functions divide by
    // them unchecked.
    switch (symbol) {
    case 1: return { 0, 1, 1, 4 };
    case 2: return { 0, 1, 11, 20 };
    case 3: return { 1, 3, 0, 1 };
    case 'F': case 'H': case 'I': case 'J': case 'K': case 'S': case 'U':
    case 'V': case 'W': case 'X': case 'Y': case 'Z': case 'd':
        return { 0, 1, 1, 3 };
    case 'M': case 'N': return { 1, 5, 2, 5 };
    case 'T': return { 0, 1, 1, 2 };
    // The italic f's hook reaches past its advance on the right by under half a space and its
    // tail stays within it on the left: more room than that reads as blanks around it.
    case 'f': return { 0, 1, 1, 2 };
    case 'g': case 'x': return { 1, 5, 0, 1 };
    case 'j': return { 3, 5, 1, 5 };
    case 'l': return { 0, 1, 1, 5 };
    case 'p': return { 1, 2, 0, 1 };
    case 'y': return { 2, 5, 0, 1 };
    default: return { 0, 1, 0, 1 };
    }
}
// clang-format on

} // namespace

int leadingGlyphSpace(int spaceWidth, int symbol)
{
    const GlyphSpacing s = spacingOf(symbol);
    // For a space 60 wide, 'M' gets 60 * 1 / 5 = 12 before it and 60 * 2 / 5 = 24 after it.
    return int(qint64(s.leadNum) * spaceWidth / s.leadDen);
}

int trailingGlyphSpace(int spaceWidth, int symbol)
{
    const GlyphSpacing s = spacingOf(symbol);
    return int(qint64(s.trailNum) * spaceWidth / s.trailDen);
}

void radicalSignPoints(int h, int w, MIntPoint (&points)[5])
{
    auto part = [](int v, int num, int den) { return int(qint64(v) * num / den); };
    // With h = 100 and w = 80 the corners are (0, 30), (16, 40), (50, 0), (80, 100) and (60, 40).
    points[0] = MIntPoint(0, part(h, 3, 10));
    points[1] = MIntPoint(part(w, 2, 10), part(h, 4, 10));
    points[2] = MIntPoint(part(w, 5, 8), 0);
    points[3] = MIntPoint(w, h);
    points[4] = MIntPoint(part(w, 15, 20), part(h, 8, 20));
}
