// Drawing of variable lists and terms. Every symbol claims the height and depth of a plus
// sign in the symbol font, so that a row of terms keeps one baseline and one line height
// whatever letters it holds.
#include "math/numbers/MTerm.h"
#include "math/numbers/MVariableList.h"

#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MathFonts.h"
#include "core/drawing/TextMeasure.h"
#include "math/objects/MMathObject.h"

#include <QtGui/QFont>
#include <QtGui/QPen>
#include <cstdlib>

namespace {

// Symbol bytes 1 to 31 stand for special symbols; 0 and everything above 31 is drawn as the
// character with that code. Only the codes that need their own handling have a name here.
constexpr unsigned char kTheta = 2;
constexpr unsigned char kPhi = 22;
constexpr unsigned char kBlank = 26;
constexpr unsigned char kDegree = 27;
constexpr unsigned char kEllipsis = 28;
constexpr unsigned char kRaisedEllipsis = 29;
constexpr unsigned char kCapitalDelta = 30;
constexpr unsigned char kBox = 31;

struct ListFonts
{
    // Ordinary letters use italic and exponents use script. Special symbols use sym, except theta
    // and phi, which use symItalic.
    QFont italic;
    QFont sym;
    QFont symItalic;
    QFont script;
};

// The drawn box symbol: a rounded rectangle in the pen colour, where a student writes the
// answer by hand. Handwriting takes more room than print: the box holds a number of two or
// three handwritten digits, and stands clear of a bracket or sign beside it.
MLayoutBox layoutBoxSymbol(MDrawContext& context, const QFont& font, MIntPoint& position, bool measureOnly)
{
    // The size is taken without its sign, and all proportions follow from it in whole pixels: for
    // 48 the margin is 6, the side 72, the width 84 and the height 44.
    const int s = std::abs(fontPixelSize(font));
    const int margin = s / 8;
    const int side = s * 3 / 2;
    const int width = side + 2 * margin;
    if (!measureOnly) {
        const int left = position.x + margin;
        // The y axis points up, so the box starts a twelfth of the size below the baseline and
        // grows upwards from there.
        const int bottom = position.y - s / 12;
        const int height = s * 11 / 12;
        context.save();
        QPen pen = context.pen();
        // Below 24 pixels s / 24 is 0, which Qt draws as a one-pixel cosmetic pen, so the outline
        // does not vanish.
        pen.setWidth(font.weight() > 500 ? s / 12 : s / 24);
        context.setPen(pen);
        context.setBrush(Qt::NoBrush);
        context.drawRoundedRect(QRectF(left, bottom, side, height), s / 12, s / 12);
        context.restore();
        position.x += width;
    }
    // Only the width matters here, because MVariableList::layout overwrites the height and descent
    // of each glyph.
    return MLayoutBox(width, 0, 0);
}

MLayoutBox layoutGlyph(const MVariableFactor& factor, const ListFonts& fonts, MDrawContext& context,
    MIntPoint& position, bool measureOnly)
{
    // Plain char may be signed; without the cast a code above 127 would turn negative and become a
    // different character.
    const auto code = static_cast<unsigned char>(factor.symbol);
    if (code < 1 || code > kBox)
        return layoutText(context, fonts.italic, QString(QChar(code)), position, measureOnly);
    switch (code) {
    case kBlank:
        return layoutText(context, fonts.sym, QStringLiteral("__"), position, measureOnly);
    case kDegree:
        return layoutText(context, fonts.sym, QString(QChar(0xB0)), position, measureOnly);
    case kBox:
        return layoutBoxSymbol(context, fonts.sym, position, measureOnly);
    case kRaisedEllipsis: {
        const QString glyph = symbolToUnicode(specialSymbolGlyphCode(code));
        MIntPoint origin(0, 0);
        // The raise depends on the ascent, so the glyph is first measured at a throwaway origin.
        // An ascent of 40 lifts it by 8. The returned box does not include the raise.
        const MLayoutBox box = layoutText(context, fonts.sym, glyph, origin, true);
        if (!measureOnly) {
            MIntPoint raised(position.x, position.y + box.ascent() * 21 / 100);
            layoutText(context, fonts.sym, glyph, raised, false);
            // Drawing moved only the raised copy, so the caller's position has to be advanced by
            // hand.
            position.x += box.width();
        }
        return box;
    }
    default:
        break;
    }
    const QFont& glyphFont = (code == kTheta || code == kPhi) ? fonts.symItalic : fonts.sym;
    return layoutText(context, glyphFont, symbolToUnicode(specialSymbolGlyphCode(code)), position, measureOnly);
}

} // namespace

// The glyph code of a special symbol in the symbol table of text measuring. pi is 48 and the
// Greek letters from theta on follow at 50 (49 is the approximately-equal sign).
int specialSymbolGlyphCode(unsigned char code)
{
    if (code == 1)
        return 48;
    if (code <= 25)
        return 48 + code;
    // Both ellipses share one glyph; layoutGlyph makes the difference by lifting the raised one.
    if (code == kEllipsis || code == kRaisedEllipsis)
        return 75;
    if (code == kCapitalDelta)
        return 80;
    return 0;
}

// The result depends on the object's current text size, so set that before calling.
MLayoutBox measureAttachedObject(MMathObject& object)
{
    MLayoutBox box;
    object.measure(&box, nullptr);
    return box;
}

// Measuring and drawing run through the same steps and give the same box, but position moves only
// when drawing. The box is reset first, so an empty list yields an empty box.
void MVariableList::layout(
    MLayoutBox& box, MDrawContext& context, MIntPoint& position, const QFont& font, bool measureOnly) const
{
    box = MLayoutBox();
    if (m_count == 0)
        return;
    // Built from the given font, never default-constructed: a default QFont copies the
    // application font under a process-wide lock, which stalls layout on worker threads.
    QFont sym = symbolFont(font, QFont::StyleNormal);
    QFont script = twoThirdsFont(sym);
    // The script font must be derived before this line, since sym is moved from here.
    const ListFonts fonts { italicFont(font), std::move(sym), symbolFont(font, QFont::StyleItalic), std::move(script) };
    const int raise = sevenEighteenthsLineHeight(font);
    const int scriptSpace = measureSpaceWidth(context, fonts.script);
    const int space = measureSpaceWidth(context, fonts.italic);
    const int subscriptSize = fontPixelSize7of12(font);
    MIntPoint origin(0, 0);
    const MLayoutBox plus = layoutText(context, fonts.sym, symbolToUnicode(11), origin, true);

    auto advance = [&](int dx) {
        if (!measureOnly)
            position.x += dx;
        box.setWidth(box.width() + dx);
    };

    for (int i = 0; i < m_count; ++i) {
        const MVariableFactor& factor = factorSlots()[i];
        const auto symbol = static_cast<unsigned char>(factor.symbol);
        if (i == 0)
            advance(leadingGlyphSpace(space, symbol));

        MLayoutBox glyph = layoutGlyph(factor, fonts, context, position, measureOnly);
        glyph.setHeight(plus.height());
        glyph.setDescent(plus.descent());
        box += glyph;

        // Between two plain factors no space is added; it comes after the last factor and before
        // an exponent.
        if (i == m_count - 1 || factor.exponent != 1)
            advance(trailingGlyphSpace(space, symbol));

        MLayoutBox sub;
        if (factor.attached) {
            // This changes the attached object itself, in a measuring pass too, and must come
            // before it is measured.
            factor.attached->setTextSize(subscriptSize);
            sub = measureAttachedObject(*factor.attached);
            if (!measureOnly) {
                // The subscript's top ends up scriptSpace above the baseline and the rest hangs
                // below.
                MIntPoint at(position.x, position.y + scriptSpace - sub.ascent());
                MLayoutBox drawn;
                factor.attached->layout(&drawn, &context, &at, 0);
            }
            // The width is left at 0 because the subscript shares its column with an exponent and
            // is counted further down. With height 20 and scriptSpace 4, the box reaches 16 below
            // the baseline.
            box += MLayoutBox(0, sub.height() - scriptSpace, sub.height() - scriptSpace);
        }

        if (factor.exponent != 1) {
            const QString text = QString::number(factor.exponent);
            const int gap = scriptSpace / 3;
            advance(gap);
            MIntPoint at(position.x, position.y + raise);
            const MLayoutBox exponent = layoutText(context, fonts.script, text, at, measureOnly);
            // Exponent and subscript stand one above the other, so the wider one sets the column.
            // With gap 2, exponent 10 and subscript 18, w is 18 and the total advance 20; without
            // a subscript w is 12 and the total 14.
            const int w = std::max(sub.width(), gap + exponent.width());
            box.setWidth(box.width() + w);
            if (!measureOnly)
                position.x = at.x + (w - exponent.width());
        } else if (factor.attached) {
            advance(sub.width());
        }
    }
}

// The number is drawn first because the variables continue from the position it leaves. A
// coefficient of 1 before variables is skipped unless omitOne is set, in which case MNumber::draw
// receives the flag and handles it.
const MLayoutBox& MTerm::draw(MLayoutBox& box, MDrawContext& context, MIntPoint& position, const QFont& font,
    bool omitSign, bool omitOne, bool measureOnly)
{
    MLayoutBox result;
    // A degree sign standing alone keeps its number, so 1 and -1 are written out before it instead
    // of being shortened as before a letter.
    const bool loneDegree = m_variables.isSingle(char(kDegree), 1);
    const bool hasVars = m_variables.count() > 0;
    const bool unit = m_number == MNumber::one();
    if (!unit || (omitOne && !loneDegree)) {
        // For -1 before variables only the minus sign is drawn, and with omitSign nothing at all.
        if (m_number == MNumber::minusOne() && hasVars && !loneDegree) {
            if (!omitSign)
                result += layoutText(
                    context, symbolFont(font, QFont::StyleNormal), symbolToUnicode(12), position, measureOnly);
        } else {
            MLayoutBox number;
            m_number.draw(number, context, position, font, omitSign, omitOne, measureOnly);
            result += number;
        }
    } else if (!hasVars || loneDegree) {
        MLayoutBox number;
        m_number.draw(number, context, position, font, omitSign, omitOne, measureOnly);
        result += number;
    }
    MLayoutBox list;
    m_variables.layout(list, context, position, font, measureOnly);
    result += list;
    box = result;
    return box;
}
