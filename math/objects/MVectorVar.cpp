/*
 * Represents a vector symbol in one of two forms: a single variable factor, possibly with an
 * attached object drawn as a subscript, or a longer name. A non-empty name takes precedence when
 * the vector is validated, hashed, drawn or written. The style preference picks bold type (0) or
 * an arrow (1) for a factor, while a name takes the arrow regardless. Drawing adds up one box from
 * left to right and moves the pen in step with it, but only when painting; y grows upward.
 */
#include "math/objects/MVectorVar.h"

#include "core/model/CArchive.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MLayoutBox.h"
#include "core/util/MGlobalObject.h"
#include "core/drawing/MathFonts.h"
#include "core/drawing/TextMeasure.h"
#include "core/util/TextPredicates.h"
#include "core/drawing/MIntRect.h"
#include "figures/MLineSegment.h"
#include "figures/MSimpleLineSegment.h"
#include "math/objects/MMathObject.h"
#include "math/numbers/MTerm.h"
#include "math/numbers/MVariableList.h"
#include "math/printing/MathText.h"
#include "core/model/ArchiveChecks.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPen>
#include <cstdlib>

ZV_IMPLEMENT_SERIAL(MVectorVar, "CObject", 1)

namespace {

constexpr qint32 kSchema = 1;
constexpr unsigned char kTheta = 2;
constexpr unsigned char kMu = 14;
constexpr unsigned char kPhi = 22;
constexpr unsigned char kRaisedEllipsis = 29;

} // namespace

MVectorVar::MVectorVar() = default;

MVectorVar::MVectorVar(int symbol, MMathObject* attached)
    : factor(symbol, 1, attached)
{
}

MVectorVar::MVectorVar(const MVectorVar& other)
    : CObject()
    , MPrintable(other)
    , factor(other.factor)
    , name(other.name)
{
}

MVectorVar& MVectorVar::operator=(const MVectorVar& other)
{
    if (this != &other) {
        factor = other.factor;
        name = other.name;
    }
    return *this;
}

MVectorVar::~MVectorVar() = default;

void MVectorVar::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Both forms are stored whichever is in use, so the record has one fixed layout and
        // reading needs no flag.
        ar << kSchema << factor << name;
        return;
    }
    readSchema(ar, kSchema);
    ar >> factor >> name;
}

bool MVectorVar::parse(const CString& text)
{
    // The forms are tried from narrow to wide: a lone letter, a term that is exactly one variable,
    // then a name. A failed parse leaves the object unchanged.
    if (text.GetLength() == 1 && isAsciiLetter(text.GetAt(0))) {
        factor = MVariableFactor(text.GetAt(0), 1, nullptr);
        name = CString();
        return true;
    }
    MTerm term;
    // Coefficient, variable count and exponent must each be one. "2a" fails here on its
    // coefficient, and below because it starts with a digit, so it is refused.
    if (text.GetLength() > 0 && MTerm::parse(term, text.data(), text.GetLength()) == 1
        && term.coefficient() == MNumber::one() && term.countVariables(false, false) == 1
        && term.variables().factorAt(0).exponent == 1) {
        factor = term.variables().factorAt(0);
        name = CString();
        return true;
    }
    if (text.GetLength() >= 2 && isAsciiLetter(text.GetAt(0))) {
        name = text;
        return true;
    }
    return false;
}

bool MVectorVar::isValid() const
{
    // The cast matters where char is signed: a symbol code above 127 would otherwise be negative
    // and fail the test.
    return !name.IsEmpty() || (static_cast<unsigned char>(factor.symbol) > 0 && factor.exponent == 1);
}

bool MVectorVar::hasAttachedObject() const
{
    return name.IsEmpty() && factor.attached;
}

int MVectorVar::effectiveStyle() const
{
    // A name has no bold form, so it reports the arrow style even when the preference is 0.
    return name.IsEmpty() ? theGlobalObject.preferences.VectorStyle.load() : 1;
}

bool MVectorVar::isFlat() const
{
    // An arrow rises above the letter, so just a bold factor can be flat, and then the factor
    // decides.
    if (!name.IsEmpty() || theGlobalObject.preferences.VectorStyle.load() != 0)
        return false;
    return factor.isFlat();
}

bool MVectorVar::containsKind(int kind) const
{
    return factor.containsKind(kind);
}

bool MVectorVar::largestMagnitude(double& out) const
{
    if (factor.attached)
        return factor.attached->largestMagnitude(out);
    // Without an attached object there is no number to report; zero with success keeps a caller's
    // maximum unaffected.
    out = 0.0;
    return true;
}

quint32 MVectorVar::hash() const
{
    if (!name.IsEmpty())
        return simpleStringHash(name) * 1001u;
    // The letter a (97) gives 9701261, and an attached hash of 2 lowers that by 18. The
    // subtraction is unsigned and may wrap.
    quint32 h = quint32(static_cast<unsigned char>(factor.symbol)) * 100013u;
    if (factor.attached)
        h -= 9u * factor.attached->hash();
    return h;
}

void MVectorVar::clearLayoutCache()
{
    if (factor.attached)
        factor.attached->clearLayoutCache();
}

CString MVectorVar::toDescriptionText() const
{
    if (!name.IsEmpty())
        return CString("vector(") + name + ")";
    return CString("vector(") + MTerm(factor).toDescriptionText() + ")";
}

// In the call form: a bare name would read back as a product of letters.
CString MVectorVar::toInputText() const
{
    return "vector(" + (name.IsEmpty() ? factor.toInputText() : name) + ")";
}

MLayoutBox* MVectorVar::layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly)
{
    return draw(result, context, position, defaultMathFont(), measureOnly);
}

namespace {

// The arrow starts over the ink's left edge and stands a space above its top; the pen's
// colour carries over so that a coloured vector gets a matching arrow.
void drawArrowOverInk(MDrawContext& context, const QRectF& ink, int textWidth, int space, const MIntPoint& afterText)
{
    // The pen already stands after the text, so the text width is taken back off. Qt's ink top is
    // negative above the baseline, hence the absolute value: pen (50, 100), width 12, left 1 and
    // top -9 give (39, 109).
    const MIntPoint origin(afterText.x - textWidth + int(ink.left()), afterText.y + std::abs(int(ink.top())));
    MLineSegment arrow(0.0, double(space), ink.width() + (7 * space) / 12, double(space), CString());
    if (MSimpleLineSegment* line = arrow.segment())
        line->style.setLineStyle(0x100);
    arrow.addEndArrow(0.4, 1);
    // Packs the colour with red in the low byte, the order used for shape colours here.
    const QColor c = context.pen().color();
    MShape::setColorRecursive(&arrow, c.red() | (c.green() << 8) | (c.blue() << 16), nullptr, 1);
    MIntSize size;
    arrow.draw(&size, &context, &origin, 0);
}

} // namespace

MLayoutBox* MVectorVar::draw(
    MLayoutBox* result, MDrawContext* context, MIntPoint* position, const QFont& font, int measureOnly)
{
    // Style and preference differ for a name under preference 0: the style selects font and arrow,
    // whereas the preference selects the spacing around the glyph.
    const int style = effectiveStyle();
    const int preference = theGlobalObject.preferences.VectorStyle.load();
    const auto symbol = static_cast<unsigned char>(factor.symbol);
    const QFont symFont = symbolFont(font, QFont::StyleNormal);
    QFont boldSymFont = symFont;
    QFont textFont = font;
    if (style == 0) {
        textFont.setWeight(QFont::Bold);
        boldSymFont.setWeight(QFont::Bold);
    } else {
        textFont = italicFont(font);
    }
    const int space = measureSpaceWidth(*context, textFont);
    int lead = 0;
    if (preference != 0)
        lead = leadingGlyphSpace(space, symbol);
    else if (symbol == 'j')
        lead = space / 5;
    // The box includes the lead in both modes, but the pen moves just when painting. The later
    // steps keep this split so that both modes return equal sizes.
    if (!measureOnly)
        position->x += lead;
    MLayoutBox box(lead, 0, 0);

    QString shown;
    QFont shownFont = textFont;
    if (!name.IsEmpty()) {
        shown = name.ToQString();
    } else if (isSpecialSymbolCode(symbol)) {
        shown = symbolToUnicode(specialSymbolGlyphCode(symbol));
        // Under the arrow style these two symbols turn italic like the letters; the other special
        // symbols stay upright, in bold when the style is 0.
        if ((symbol == kTheta || symbol == kPhi) && style == 1)
            shownFont = symbolFont(font, QFont::StyleItalic);
        else
            shownFont = boldSymFont;
    } else {
        shown = QString(QChar(symbol));
    }

    MLayoutBox textBox;
    if (name.IsEmpty() && symbol == kRaisedEllipsis) {
        shownFont = boldSymFont;
        MIntPoint origin = *position;
        // The lift is 21 percent of the ascent, so the glyph is measured first: an ascent of 10
        // raises it by 2. Painting uses a separate raised pen, and the caller's pen is then
        // advanced by hand.
        textBox = layoutText(*context, shownFont, shown, origin, true);
        if (!measureOnly) {
            MIntPoint raised(position->x, position->y + (textBox.ascent() * 21) / 100);
            layoutText(*context, shownFont, shown, raised, false);
            position->x += textBox.width();
        }
    } else {
        textBox = layoutText(*context, shownFont, shown, *position, measureOnly != 0);
    }

    int minWidth = 0;
    if (style == 1) {
        // The arrow spans the ink of the text, not its advance.
        context->save();
        context->setFont(shownFont);
        const QFontMetricsF metrics(shownFont);
        QRectF ink;
        if (shown.size() == 1) {
            ink = metrics.boundingRect(shown.at(0));
        } else {
            // Qt may make a whole string's rectangle as tall as the font's line, which would push
            // the arrow too high. The width comes from the string, and top and bottom from the
            // single glyphs: tops -9 and -6 give -9.
            ink = metrics.boundingRect(shown);
            qreal top = 0, bottom = 0;
            for (int i = 0; i < shown.size(); ++i) {
                const QRectF r = metrics.boundingRect(shown.at(i));
                top = i == 0 ? r.top() : std::min(top, r.top());
                bottom = i == 0 ? r.bottom() : std::max(bottom, r.bottom());
            }
            ink.setTop(top);
            ink.setBottom(bottom);
        }
        // Uses the same 7/12 space overhang as the arrow's own length, so the two must change
        // together. Lead 1, right edge 11 and space 12 give 19.
        minWidth = lead + int(ink.right()) + (7 * space) / 12;
        if (!measureOnly)
            drawArrowOverInk(*context, ink, textBox.width(), space, *position);
        context->restore();
    }

    MIntPoint origin(0, 0);
    // Height and descent come from a plus sign, so low and tall letters get equal boxes and the
    // arrow adds nothing to the height.
    const MLayoutBox plus = layoutText(*context, symFont, QStringLiteral("+"), origin, true);
    textBox.setHeight(plus.height());
    textBox.setDescent(plus.descent());
    box += textBox;

    int trail = 0;
    if (preference != 0)
        trail = trailingGlyphSpace(space, symbol);
    else if (symbol == 'f')
        trail = (2 * space) / 5;
    else if (symbol == 'k' || symbol == 'K' || symbol == 'R' || symbol == kMu)
        trail = space / 10;
    if (!measureOnly)
        position->x += trail;
    box.setWidth(box.width() + trail);

    if (name.IsEmpty() && factor.attached) {
        const int s = measureSpaceWidth(*context, twoThirdsFont(symFont));
        const int size = fontPixelSize7of12(font);
        // The size has to be set before measuring, or the box would describe the subscript at its
        // former size.
        factor.attached->setTextSize(size);
        const MLayoutBox sub = measureAttachedObject(*factor.attached);
        if (!measureOnly) {
            // Puts the subscript's top s above the baseline. With s = 3 and an ascent of 8, its
            // own baseline lies 5 below.
            MIntPoint at(position->x, position->y + s - sub.ascent());
            MLayoutBox drawn;
            factor.attached->layout(&drawn, context, &at, 0);
            position->x += sub.width();
        }
        // The part below the baseline is the height less s: height 10 and s = 3 give a descent of
        // 7. The width is added separately on the next line.
        box += MLayoutBox(0, 0, sub.height() - s);
        box.setWidth(box.width() + sub.width());
    }

    // Comes last, because trailing space or a subscript may already cover the arrow's tip. A tip
    // at 19 over a box of 17 widens it by 2 and moves the pen equally, so what follows clears the
    // arrow.
    if (style == 1 && minWidth > box.width()) {
        if (!measureOnly)
            position->x += minWidth - box.width();
        box.setWidth(minWidth);
    }
    *result = box;
    return result;
}

bool MVectorVar::canWriteText(int notation) const
{
    if (name.IsEmpty())
        return factor.canWriteText(notation);
    return hasNoMathGrouping(notation, name);
}

CString MVectorVar::text(int notation) const
{
    const int style = effectiveStyle();
    const CString t = name.IsEmpty() ? factor.toMathText(notation) : CString();
    if (notation != 1) {
        // Two letters such as AB become \vec{AB}; a longer name such as ABC gets \overrightarrow,
        // which stretches over its full width.
        if (!name.IsEmpty())
            return CString(name.GetLength() == 2 ? "\\vec{" : "\\overrightarrow{") + name + "}";
        if (style == 1)
            return t.GetLength() == 1 ? joinMathText(0, "\\vec", t) : CString("\\vec{") + t + "}";
        // The \bf switch does not embolden lowercase Greek letters in LaTeX, so special symbols
        // use \boldsymbol.
        if (isSpecialSymbolCode(static_cast<unsigned char>(factor.symbol)))
            return CString("\\boldsymbol{") + t + "}";
        // The closing brace travels with the letter, so the bold switch ends with the group and
        // does not spread to later text.
        return joinMathText(0, "{\\bf", t + "}");
    }
    if (!name.IsEmpty()) {
        if (isAtomicAsciiMath(name, false, false))
            return joinMathText(notation, "vec", name);
        return CString("vec(") + name + ")";
    }
    const char* word = style == 1 ? "vec" : "bb";
    // AsciiMath applies vec or bb to the next unit, so text that is not atomic is put in
    // parentheses to be covered whole.
    if (isAtomicAsciiMath(t, false, false))
        return joinMathText(notation, word, t);
    return CString(word) + "(" + t + ")";
}

QList<MPrintable*> MVectorVar::subItems() const
{
    // The attached object's own parts are passed on, not the object itself; a plain vector yields
    // an empty list.
    return factor.attached ? factor.attached->subItems() : QList<MPrintable*>();
}
