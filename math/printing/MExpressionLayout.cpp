// Measuring and drawing of expression trees. One routine does both so that what is drawn can
// never drift from what was measured: every piece is laid out at the pen, which moves only
// when drawing, and the boxes are joined the same way in both modes.
#include "math/tree/MExpression.h"

#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MLayoutBox.h"
#include "core/util/MGlobalObject.h"
#include "core/drawing/MathFonts.h"
#include "core/util/NumericUtils.h"
#include "core/drawing/StretchedDelimiters.h"
#include "core/drawing/TextMeasure.h"
#include "core/util/TextPredicates.h"
#include "math/printing/ExpressionPen.h"
#include "math/printing/NegationRuns.h"
#include "math/tree/MExpressionKinds.h"

#include <QtGui/QFont>
#include <QtGui/QPainterPath>
#include <QtGui/QPen>
#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

using K = MExpression::Kind;

// These are codes for symbolToUnicode, not characters; the result is drawn in the symbol font.
constexpr int kPlus = 11;
constexpr int kMinus = 12;
constexpr int kDot = 16;
constexpr int kCross = 17;
constexpr int kDivision = 18;
constexpr int kArrow = 77;

// n/240 of the font's size: proportions are given for the 240-unit math font.
int sized(int n, const QFont& font)
{
    // For a 120-pixel font, n = 20 gives 10. The absolute value keeps lengths positive if the
    // font's size is reported as negative.
    return mulDiv(n, std::abs(fontPixelSize(font)), 240);
}

// The normal style keeps operators upright when the formula's font is italic.
QFont symFont(const QFont& font)
{
    return symbolFont(font, QFont::StyleNormal);
}

// Appends text to the box. Inside Layout it has to be called as ::run, because the member function
// run hides it.
void run(MLayoutBox& box, MDrawContext& context, const QFont& font, const QString& text, MIntPoint& pen,
    bool measureOnly)
{
    box += layoutText(context, font, text, pen, measureOnly);
}

// The box widens in both modes but the pen moves only when drawing; changing one without the other
// would make the drawn width differ from the measured one.
void advance(MLayoutBox& box, MIntPoint& pen, int dx, bool measureOnly)
{
    if (!measureOnly)
        pen.x += dx;
    box.setWidth(box.width() + dx);
}

// Measures without moving the caller's pen.
MLayoutBox measured(MExpression& e, MDrawContext& context, const MIntPoint& pen, const QFont& font,
    bool parenthesise, bool omitSign, bool omitOne, bool inFraction)
{
    MIntPoint p = pen;
    MLayoutBox box;
    e.draw(box, context, p, font, parenthesise, omitSign, omitOne, true, inFraction);
    return box;
}

// Lays a child out at the caller's pen and, when drawing, leaves the pen behind it. Mind the
// argument order: inFraction comes before omitOne here, the reverse of measured and draw, and
// since both are bool a swap compiles silently.
MLayoutBox place(MExpression& e, MDrawContext& context, MIntPoint& pen, const QFont& font, bool parenthesise,
    bool omitSign, bool measureOnly, bool inFraction = false, bool omitOne = false)
{
    MLayoutBox box;
    e.draw(box, context, pen, font, parenthesise, omitSign, omitOne, measureOnly, inFraction);
    return box;
}

// Follows first children down to a leaf; null if the path ends in a node without children.
const MExpression* leadingLeaf(const MExpression& e)
{
    const MExpression* node = &e;
    while (node->kind != K::Leaf) {
        if (node->childCount() == 0)
            return nullptr;
        node = node->childAt(0);
    }
    return node;
}

// A sum draws this child's sign as its operator.
bool isNegativeChild(const MExpression& e)
{
    // The sign of a product or quotient is read from its first leaf: -3 over 4 counts as negative.
    // Other kinds, sums included, do not, and are joined with a plus.
    if (e.kind == K::Leaf)
        return e.term.coefficient().isNegative();
    if (e.kind == K::Product || e.kind == K::Quotient) {
        const MExpression* leaf = leadingLeaf(e);
        return leaf && leaf->term.coefficient().isNegative();
    }
    return false;
}

bool isNegativeConstantFraction(const MExpression& e)
{
    return e.isConstantFraction() && isNegativeChild(e);
}

bool isQuotientOfConstantLeaves(const MExpression& e)
{
    return e.kind == K::Quotient && e.childCount() == 2 && e.childAt(0)->kind == K::Leaf
        && e.childAt(1)->kind == K::Leaf && e.childAt(0)->term.isConstant(false, false)
        && e.childAt(1)->term.isConstant(false, false);
}

bool isSingleVariable(const MExpression& e)
{
    return e.kind == K::Leaf && e.isSingleVariable(false, false);
}

// Used with 1 and -1 to find a leading factor that may shrink to a bare sign or vanish.
bool isUnitLeaf(const MExpression& e, int value)
{
    return e.kind == K::Leaf && e.term.variables().count() == 0 && e.term.coefficient() == MNumber(value);
}

// The tests run left to right, so value is left alone when the leaf is imaginary or has variables;
// callers start it at 0.
bool isConstantIntegerLeaf(const MExpression& e, int& value)
{
    return e.kind == K::Leaf && !e.term.isImaginary() && e.term.variables().count() == 0 && e.asInteger(value);
}

// Maps an inverse to its direct function and leaves other kinds as they are, so a result that
// differs from the argument marks an inverse. MExpression::inverseTrigKind, by contrast, swaps in
// both directions.
int inverseTrigKindOf(int kind)
{
    switch (kind) {
    case K::Asin:
        return K::Sin;
    case K::Acos:
        return K::Cos;
    case K::Atan:
        return K::Tan;
    case K::Asec:
        return K::Sec;
    case K::Acsc:
        return K::Csc;
    case K::Acot:
        return K::Cot;
    default:
        return kind;
    }
}

// The L-shaped strokes and the line styles of bars drawn as paths.
QPen strokePen(MDrawContext& context, int width)
{
    // The colour is that of the context's current pen; the square cap carries the stroke half its
    // width past each end.
    return QPen(QBrush(context.pen().color()), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

void drawStroke(MDrawContext& context, const QPainterPath& path, int width)
{
    context.save();
    context.setBrush(Qt::NoBrush);
    context.strokePath(path, strokePen(context, width));
    context.restore();
}

} // namespace

// ---------------------------------------------------------------------------------------------

namespace {

// The per-kind rules; each lays the node out at pen and returns its box.
class Layout
{
public:
    // Keeps references to the node, context, pen and font, so a Layout is good for one call while
    // they live, and moving pen moves the caller's own pen.
    Layout(MExpression& e, MDrawContext& context, MIntPoint& pen, const QFont& font, bool omitSign, bool omitOne,
        bool measureOnly, bool inFraction)
        : e(e)
        , context(context)
        , pen(pen)
        , font(font)
        , omitSign(omitSign)
        , omitOne(omitOne)
        , measureOnly(measureOnly)
        , inFraction(inFraction)
    {
    }

    // A leaf draws the parentheses its caller asks for itself; other nodes get them around
    // the whole rule, in MExpression::draw.
    MLayoutBox run(bool parenthesiseLeaf);
    // Leaves decide their own parentheses; a wrapped leaf is not cached.
    bool wrapped = false;

private:
    MLayoutBox illegal(const char* text = "Illegal Expression");
    MLayoutBox leaf(bool parenthesise);
    MLayoutBox sum();
    MLayoutBox product();
    MLayoutBox stackedQuotient();
    MLayoutBox inlineQuotient();
    MLayoutBox power();
    MLayoutBox root();
    MLayoutBox logarithm();
    // exponent is null for a plain function; for a power of one it is the power's exponent, set
    // between name and argument.
    MLayoutBox function(MExpression* exponent);
    MLayoutBox bars();
    MLayoutBox greatestInteger();
    MLayoutBox factorial();
    MLayoutBox limit();
    MLayoutBox composition();
    MLayoutBox primeDerivative();
    MLayoutBox leibnizDerivative();
    int space() { return measureSpaceWidth(context, font); }

    MExpression& e;
    MDrawContext& context;
    MIntPoint& pen;
    const QFont& font;
    // omitSign means the caller has drawn the minus already, as a sum does with its operator.
    // inFraction marks a part of a fraction, where a negative constant leaf takes no brackets of
    // its own.
    bool omitSign, omitOne, measureOnly, inFraction;
};

MLayoutBox Layout::illegal(const char* text)
{
    return layoutText(context, font, QString::fromLatin1(text), pen, measureOnly);
}

MLayoutBox Layout::leaf(bool parenthesise)
{
    MTerm& term = e.term;
    // Brackets protect a minus that is actually shown: once the caller has drawn it as an
    // operator, they are not needed.
    const bool negativeConstant = !inFraction && isBracketedNegative(e) && !omitSign;
    bool imaginary = false;
    // The term is normalised in a copy, since only the decision about parentheses needs the
    // reduced form; the node keeps the term as it was entered.
    if (e.imaginaryStyle == MExpression::ImaginaryInParentheses) {
        MTerm normal(term);
        normal.normalize(MTerm::kShortestForm);
        imaginary = normal.coefficient().isImaginary();
    }
    MLayoutBox box;
    if (!(parenthesise || negativeConstant || imaginary)) {
        term.draw(box, context, pen, font, omitSign, omitOne, measureOnly);
        return box;
    }
    wrapped = true;
    // The opening parenthesis has to be sized before its contents are drawn, so the term is
    // measured first at a copied pen. The same measurement sizes the closing one, which makes the
    // pair match.
    MIntPoint p = pen;
    MLayoutBox inner;
    term.draw(inner, context, p, font, omitSign, omitOne, true);
    box = layoutParenthesis(context, pen, font, inner, true, measureOnly);
    MLayoutBox drawn;
    term.draw(drawn, context, pen, font, omitSign, omitOne, measureOnly);
    box += drawn;
    box += layoutParenthesis(context, pen, font, inner, false, measureOnly);
    return box;
}

MLayoutBox Layout::sum()
{
    const QFont sym = symFont(font);
    const int s = measureSpaceWidth(context, sym);
    MLayoutBox box;
    const int n = e.childCount();
    for (int i = 0; i < n; ++i) {
        MExpression& child = *e.childAt(i);
        if (i == 0) {
            // No operator stands before the first child, so it keeps its sign; in the
            // parenthesised style a leading -3/4 is written (-3/4).
            const bool paren = e.negativeStyle == MExpression::NegativeInParentheses && isNegativeChild(child)
                && isQuotientOfConstantLeaves(child);
            box += place(child, context, pen, font, paren, false, measureOnly);
        } else {
            // When the operator already shows the minus, the child is drawn without it: x and -3
            // give "x - 3". A bracketed negative keeps its sign after a plus, "x + (-3)".
            box += place(child, context, pen, font, false,
                isNegativeChild(child) && !isBracketedNegative(child), measureOnly);
        }
        if (i + 1 == n)
            break;
        ::run(box, context, sym, QStringLiteral(" "), pen, measureOnly);
        // A fraction bar ends level with the sign: half a space keeps the two apart. A quotient
        // written with the division sign ends in its denominator and takes the plain space.
        if (child.kind == K::Quotient && child.isStackedFraction())
            advance(box, pen, s / 2, measureOnly);
        const MExpression& next = *e.childAt(i + 1);
        // This has to be the same test as the one that omits the child's sign above; if they
        // differed, a minus would be lost or shown twice.
        const bool minus = isNegativeChild(next) && !isBracketedNegative(next);
        ::run(box, context, sym, symbolToUnicode(minus ? kMinus : kPlus), pen, measureOnly);
        ::run(box, context, sym, QStringLiteral(" "), pen, measureOnly);
    }
    return box;
}

MLayoutBox Layout::product()
{
    const int style = e.productSignStyle;
    // A sign style that is none of the three gives an empty box.
    if (style != MExpression::ProductDot && style != MExpression::ProductCross && style != MExpression::ProductNoSign)
        return MLayoutBox();
    // A substitute tree from nestedNegations is drawn in place of this node with the same flags.
    // It is destroyed on return; only its box goes back to the caller.
    if (const std::unique_ptr<MExpression> nested = nestedNegations(e))
        return place(*nested, context, pen, font, false, omitSign, measureOnly, inFraction, omitOne);
    const QFont sym = symFont(font);
    const int s = space();
    const int n = e.childCount();
    MLayoutBox box;
    if (n == 0)
        return box;
    const MExpression& first = *e.childAt(0);
    // Finds a leading 1 or -1 that can be shortened. In the unsigned and the parenthesised style a
    // -1 qualifies only if the caller has already drawn its minus.
    bool unitFirst = isUnitLeaf(first, 1) || isUnitLeaf(first, -1);
    if (isUnitLeaf(first, -1) && (style == MExpression::ProductNoSign || e.negativeStyle == MExpression::NegativeInParentheses))
        unitFirst = omitSign;
    // Side by side, such a unit is left out completely: 1 times x is just x.
    const bool hiddenUnit = unitFirst && style == MExpression::ProductNoSign;
    MExpression scratch;
    for (int i = 0; i < n; ++i) {
        MExpression& factor = *e.childAt(i);
        // Only kinds that can lead with a sign take over the request to omit it, and only in first
        // place; later factors keep theirs.
        const bool omit = i == 0 && omitSign
            && (factor.kind == K::Leaf || factor.kind == K::Product || factor.kind == K::Quotient);
        bool paren = factor.needsParentheses(i == 0, omit, style);
        // Side by side, terms stand bare: 2x, not (2)(x).
        if (style == MExpression::ProductNoSign && factor.kind == K::Leaf)
            paren = false;
        // With the unit left out, the second factor stands alone. A sum still needs its pair,
        // because the minus drawn by the caller must cover all of it: -1 times x + 2 is -(x + 2).
        if (n == 2 && i == 1 && hiddenUnit) {
            paren = factor.kind == K::Sum || factor.kind == K::Compose
                || (e.negativeStyle == MExpression::NegativeInParentheses && isNegativeConstantFraction(factor))
                || (factor.kind == K::Product && factor.containsKind(K::Matrix));
        }
        // After a bare minus sign, a factor that opens with its own minus keeps it apart.
        const bool negatedNegation = i == 1 && unitFirst && isUnitLeaf(first, -1) && printsLeadingMinus(factor);
        paren = paren || negatedNegation;
        // The hidden unit is skipped; in the other styles a leading unit is drawn with omitOne,
        // which reduces -1 to its sign.
        if (!(i == 0 && hiddenUnit))
            box += place(factor, context, pen, font, paren, omit, measureOnly, false, i == 0 && unitFirst);
        // What follows deals with product signs and the gaps around them, which this style does
        // not have.
        if (style == MExpression::ProductNoSign)
            continue;
        // A bare minus directly before a fraction bar would look like part of it, so three
        // quarters of a space go between them. The check on n guards the access to the second
        // factor.
        if (i == 0 && unitFirst && isUnitLeaf(factor, -1) && n >= 2) {
            const MExpression& second = *e.childAt(1);
            const bool bracketed = printsLeadingMinus(second);
            if ((second.kind == K::Quotient && second.isStackedFraction()) || second.kind == K::Leibniz
                || (!omitSign && !bracketed && isNegativeChild(second)))
                advance(box, pen, 3 * s / 4, measureOnly);
        }
        if (i + 1 < n) {
            const MExpression& next = *e.childAt(i + 1);
            if (MExpression::needsProductSign(e, factor, next, i, i == 0 && unitFirst ? 1 : 0, scratch)) {
                ::run(box, context, sym, QStringLiteral(" "), pen, measureOnly);
                ::run(box, context, sym, symbolToUnicode(style == MExpression::ProductDot ? kDot : kCross), pen,
                    measureOnly);
                ::run(box, context, sym, QStringLiteral(" "), pen, measureOnly);
            } else if (next.kind == K::Log && factor.kind != K::Log) {
                // With no sign between them, a log name would touch the factor before it; a log
                // that follows another log gets no extra space.
                advance(box, pen, s / 2, measureOnly);
            }
        }
    }
    return box;
}

MLayoutBox Layout::stackedQuotient()
{
    MExpression& num = *e.childAt(0);
    MExpression& den = *e.childAt(1);
    const int f = sized(20, font);
    const int gN = threeFifthsLineHeightMinusSpaceDescent(context, font);
    const int gD = threeFifthsLineHeightMinusSpaceAscent(context, font);
    const int axis = threeFifthsLineHeight(font);
    // The numerator's minus moves in front of the bar: -3 over 4 is drawn as a minus and then 3
    // over 4. It stays in place if the denominator is negative too or the numerator is itself a
    // quotient.
    const bool pull = isNegativeChild(num) && !isNegativeChild(den) && num.kind != K::Quotient
        && e.quotientStyle == MExpression::QuotientStacked;
    MLayoutBox box;
    if (pull && !omitSign) {
        ::run(box, context, symFont(font), symbolToUnicode(kMinus), pen, measureOnly);
        advance(box, pen, 3 * space() / 4, measureOnly);
    }
    // The numerator drops its sign both when it is drawn in front here and when the caller has
    // drawn it; leaving either out would show it twice.
    const bool numOmit = omitSign || pull;
    const bool styled = e.negativeStyle == MExpression::NegativeInParentheses;
    const bool parenN = styled && isNegativeConstantFraction(num) && !numOmit;
    const bool parenD = styled && isNegativeConstantFraction(den);
    // Both parts are measured first, because centring needs the wider of the two before anything
    // is drawn.
    const MLayoutBox N = measured(num, context, pen, font, parenN, numOmit, false, true);
    const MLayoutBox D = measured(den, context, pen, font, parenD, false, false, true);
    const int widest = std::max(N.width(), D.width());
    // The bar overhangs the wider part by f on each side. With f = 20 and widths 100 and 60 it is
    // 140 long; the numerator starts at 20 and the denominator at 40.
    const int length = widest + 2 * f;
    if (!measureOnly) {
        // Here y grows upward: the numerator's lower edge sits gN above the baseline and the
        // denominator's upper edge gD below it. Both use pens of their own, so the main pen stays
        // at the left end for the bar.
        MIntPoint np(pen.x + f + (widest - N.width()) / 2, pen.y + gN + N.descent());
        place(num, context, np, font, parenN, numOmit, false, true);
        MIntPoint dp(pen.x + f + (widest - D.width()) / 2, pen.y - gD - D.ascent());
        place(den, context, dp, font, parenD, false, false, true);
        context.save();
        QPen barPen;
        context.setPen(makeExpressionPen(barPen, font, context.pen().color()));
        const int y = pen.y + 9 * axis / 20;
        context.drawLine(pen.x, y, pen.x + length, y);
        context.restore();
        pen.x += length;
    }
    // The box spans from the denominator's foot to the numerator's top. With gD = 10, gN = 20 and
    // parts 30 high, descent is 40 and height 90, which leaves an ascent of 50.
    const int descent = gD + D.height();
    const int height = gN + N.height() + descent;
    box += MLayoutBox(length, height, descent);
    return box;
}

MLayoutBox Layout::inlineQuotient()
{
    const int s = space();
    // Decides the parentheses on either side of the division sign. Integrals and stacked fractions
    // stand bare, powers and leaves are wrapped only as negative fractions in the parenthesised
    // style, and other kinds, such as a sum, are wrapped. An omitted sign removes the reason to
    // wrap a negative numerator.
    auto parenFor = [&](const MExpression& c, bool numerator) {
        const bool negativeFraction = e.negativeStyle == MExpression::NegativeInParentheses
            && isNegativeConstantFraction(c) && !(numerator && omitSign);
        if (c.kind == K::Integral)
            return false;
        if (c.kind == K::Quotient && c.isStackedFraction())
            return false;
        if (c.kind == K::Power || c.kind == K::Leaf)
            return negativeFraction;
        if (c.isConstantFraction() && e.quotientStyle == MExpression::QuotientStackedLeaves)
            return negativeFraction;
        return true;
    };
    MExpression& num = *e.childAt(0);
    MExpression& den = *e.childAt(1);
    // omitSign goes to the numerator alone, since the quotient's leading sign is there.
    MLayoutBox box = place(num, context, pen, font, parenFor(num, true), omitSign, measureOnly);
    advance(box, pen, s, measureOnly);
    ::run(box, context, symFont(font), symbolToUnicode(kDivision), pen, measureOnly);
    advance(box, pen, s, measureOnly);
    box += place(den, context, pen, font, parenFor(den, false), false, measureOnly);
    return box;
}

MLayoutBox Layout::power()
{
    MExpression& base = *e.childAt(0);
    MExpression& exponent = *e.childAt(1);
    // Writes the exponent after the function name, sin² x, by applying the function rule to the
    // base directly. This route goes past MExpression::draw, so the base's stored box is neither
    // used nor set.
    if (e.isTrigPower())
        return Layout(base, context, pen, font, false, false, measureOnly, false).function(&exponent);
    MLayoutBox box = place(base, context, pen, font, base.baseNeedsBrackets(), false, measureOnly);
    exponent.layoutAsExponent(box, context, pen, font, false, measureOnly);
    return box;
}

MLayoutBox Layout::root()
{
    MExpression& index = *e.childAt(0);
    MExpression& radicand = *e.childAt(1);
    const QFont script = twoThirdsFont(font);
    // An index of 2 is not written, as usual for a square root.
    const bool showIndex = !index.isLeafEqualTo(2);
    const MLayoutBox I = showIndex ? measured(index, context, pen, script, false, false, false, false) : MLayoutBox();
    const MLayoutBox R = measured(radicand, context, pen, font, false, false, false, false);
    const int m = measureEmWidth(context, font);
    const int xd = measureXDescent(context, font);
    // The sign is as high as the radicand plus a tenth of an em above and below.
    const int d = R.height() + 2 * (m / 10);
    const int corner = 15 * m / 20;
    // The index may use the first three quarters of an em of the sign; beyond that it pushes the
    // sign to the right. With m = 40 the corner is 30, so an index 36 wide gives a shift of 6.
    const int g = std::max(0, I.width() - corner);
    // How far the index reaches above the sign's top.
    const int indexTop = 8 * d / 20 + xd + I.height();
    // Only the part of the index above the sign adds height. With d = 60, xd = 2 and an index 50
    // high, the index reaches 24 + 2 + 50 = 76, so growth is 16.
    const int growth = showIndex ? std::max(0, indexTop - d) : 0;
    if (!measureOnly) {
        const int x0 = pen.x + m / 6 + g;
        const int y0 = pen.y - R.descent();
        if (showIndex) {
            // The index is set flush right against the corner, so a narrow one sits close to the
            // sign instead of at the far left.
            MIntPoint ip(x0 + corner - I.width(), y0 + 8 * d / 20 + xd + I.descent());
            place(index, context, ip, script, false, false, false);
        }
        const MLayoutBox signBox(R.width() + 2 * (m / 10), d, R.descent());
        context.drawRadicalSign(font, MIntPoint(x0, y0), m, signBox);
        MIntPoint rp(x0 + m + m / 10, pen.y);
        place(radicand, context, rp, font, false, false, false);
    }
    // This sum must match the offsets used for drawing: shift g, margin m / 6, the sign m wide,
    // then the radicand with a tenth of an em on both sides. The pen moves by the same value in
    // one step.
    const int width = g + m / 6 + m + R.width() + 2 * (m / 10);
    if (!measureOnly)
        pen.x += width;
    return MLayoutBox(width, d + growth, R.descent());
}

MLayoutBox Layout::logarithm()
{
    MExpression& base = *e.childAt(0);
    MExpression& argument = *e.childAt(1);
    // Base e is written ln and base 10 plain log, both without a base; other bases are set as a
    // subscript.
    const bool natural = MExpression::isEqual(base, MExpression::eulerE());
    const bool showBase = !natural && !base.isLeafEqualTo(10);
    const QFont nameFont = uprightFont(font);
    const QFont script = twoThirdsFont(font);
    const int f = halfXWidth(context, script);
    const int h = measureHHeight(context, nameFont);
    MLayoutBox box;
    const MLayoutBox name = layoutText(context, nameFont, natural ? QStringLiteral("ln") : QStringLiteral("log"),
        pen, measureOnly);
    box += name;
    if (showBase) {
        const MLayoutBox B = measured(base, context, pen, script, false, false, false, false);
        if (!measureOnly) {
            // The subscript hangs from a fixed top edge, h less the name's descent above the
            // baseline, so a taller base grows downward only.
            MIntPoint bp(pen.x + f, pen.y + h - name.descent() - B.ascent());
            place(base, context, bp, script, false, false, false);
            pen.x += f + B.width();
        }
        box.setWidth(box.width() + f + B.width());
        // A base taller than h deepens the box by the excess: with h = 30 and a base 40 high,
        // descent grows by 10. The height includes the descent, so it is then raised to keep the
        // name's ascent.
        box.setDescent(std::max(box.descent(), name.descent() + std::max(0, B.height() - h)));
        box.setHeight(std::max(box.height(), box.descent() + name.ascent()));
    }
    advance(box, pen, 2 * f, measureOnly);
    // A sum or product needs parentheses to show how far the log reaches; a leaf such as 2x stands
    // bare.
    box += place(argument, context, pen, font, argument.kind == K::Sum || argument.kind == K::Product, false,
        measureOnly);
    return box;
}

MLayoutBox Layout::function(MExpression* exponent)
{
    const int direct = inverseTrigKindOf(e.kind);
    // The name table is ordered sin, cos, tan, csc, sec, cot.
    static constexpr int kNameIndex[] = { 0, 1, 2, 4, 3, 5 };
    // The node must be a trigonometric kind, direct or inverse, because the offset from Sin
    // indexes a table of six. run checks this, and power relies on isTrigPower.
    const QString name = trigFunctionName(kNameIndex[direct - K::Sin]).ToQString();
    MLayoutBox box = layoutText(context, font, name, pen, measureOnly);
    if (exponent) {
        exponent->layoutAsExponent(box, context, pen, font, false, measureOnly);
    } else if (direct != e.kind) {
        // An inverse is written as the direct name with exponent -1, built as a temporary leaf; an
        // exponent passed in takes that place instead.
        MExpression minusOne(-1);
        minusOne.layoutAsExponent(box, context, pen, font, false, measureOnly);
    }
    advance(box, pen, space(), measureOnly);
    MExpression& argument = *e.childAt(0);
    // A nested function is wrapped as well, sin (cos x), so that it does not read as a product of
    // names.
    const bool paren = argument.kind == K::Sum || argument.kind == K::Product || exprkind::isTrig(argument.kind);
    box += place(argument, context, pen, font, paren, false, measureOnly);
    return box;
}

MLayoutBox Layout::bars()
{
    const int a = sized(50, font);
    const int b = sized(10, font);
    const int w = sized(12, font);
    MExpression& argument = *e.childAt(0);
    const MLayoutBox A = measured(argument, context, pen, font, false, false, false, false);
    // The way from a bar's centre to the argument, or to the outer edge. In a 240-pixel font it is
    // 6 + 50 = 56, and four such steps make 224, the 4 * a + 2 * w added to the box below.
    const int step = w / 2 + a;
    auto bar = [&]() {
        if (measureOnly)
            return;
        context.save();
        context.setPen(strokePen(context, w));
        // The bar reaches b beyond the argument at top and bottom, the same b by which the box
        // grows.
        context.drawLine(pen.x, pen.y - b - A.descent(), pen.x, pen.y + A.ascent() + b);
        context.restore();
    };
    if (!measureOnly) {
        pen.x += step;
        bar();
        pen.x += step;
        place(argument, context, pen, font, false, false, false);
        pen.x += step;
        bar();
        pen.x += step;
    }
    MLayoutBox box = A;
    box.grow(4 * a + 2 * w, 2 * b, b);
    return box;
}

MLayoutBox Layout::greatestInteger()
{
    MExpression& argument = *e.childAt(0);
    // The argument's box is padded by q above and below before the brackets are stretched to it,
    // so they stand slightly taller than the content.
    const int q = 2 * space() / 3;
    MLayoutBox A = measured(argument, context, pen, font, false, false, false, false);
    A.grow(0, 2 * q, q);
    // A relaxed load is enough, since the style is one independent value and no other data is read
    // on the strength of it.
    const int style = theGlobalObject.preferences.GreatIntStyle.load(std::memory_order_relaxed);
    if (style == MPreferences::GreatIntSingleBracket || style == MPreferences::GreatIntHollowBracket) {
        const bool hollow = style == MPreferences::GreatIntHollowBracket;
        const int widen = hollow ? 0 : 15;
        auto bracket = [&](const QString& text) {
            MLayoutBox b = layoutStretchedText(context, font, text, pen, A, false, measureOnly, widen, 0);
            if (!hollow)
                return b;
            // A hollow bracket is the same one drawn twice, the second shifted back by three
            // fifths of its width. For a width of 20, back is 12 and the pair takes 20 - 12 + 20 =
            // 28, in the box as on the pen.
            const int back = 3 * b.width() / 5;
            if (!measureOnly)
                pen.x -= back;
            layoutStretchedText(context, font, text, pen, A, false, measureOnly, widen, 0);
            b.setWidth(2 * b.width() - back);
            return b;
        };
        MLayoutBox box = bracket(QStringLiteral("["));
        MLayoutBox inner = place(argument, context, pen, font, false, false, measureOnly);
        // The same padding as in A, so that the joined box covers the full height of the brackets.
        inner.grow(0, 2 * q, q);
        box += inner;
        box += bracket(QStringLiteral("]"));
        return box;
    }
    // Other styles draw the brackets as paths with a foot at the bottom only. The left one is
    // traced from the top down and then right, the right one mirrored.
    const int w = sized(12, font);
    const int a = sized(20, font);
    const int foot = sized(50, font);
    const int o = sized(10, font);
    if (!measureOnly) {
        pen.x += w / 2 + a;
        QPainterPath left;
        left.moveTo(pen.x, pen.y + A.ascent() + o);
        left.lineTo(pen.x, pen.y - A.descent() - o);
        left.lineTo(pen.x + foot, pen.y - A.descent() - o);
        drawStroke(context, left, w);
        // The pen goes past the foot and a gap before the argument is placed, so the foot does not
        // run under it.
        pen.x += foot + w / 2 + a;
        place(argument, context, pen, font, false, false, false);
        pen.x += foot + w / 2 + a;
        QPainterPath right;
        right.moveTo(pen.x, pen.y + A.ascent() + o);
        right.lineTo(pen.x, pen.y - A.descent() - o);
        right.lineTo(pen.x - foot, pen.y - A.descent() - o);
        drawStroke(context, right, w);
        pen.x += w / 2 + a;
    }
    MLayoutBox box = A;
    // In a 240-pixel font each side takes 26 before the stroke's centre and 76 between it and the
    // argument, 102 in all; twice that is the 204 computed here.
    box.grow(2 * (w + foot + 2 * a), 2 * o, o);
    return box;
}

MLayoutBox Layout::factorial()
{
    MExpression& argument = *e.childAt(0);
    // The argument follows the same bracket rule as the base of a power, so a compound one is
    // visibly covered by the exclamation mark.
    MLayoutBox box = place(argument, context, pen, font, argument.baseNeedsBrackets(), false, measureOnly);
    ::run(box, context, scaledFont(font, 11, 10), QStringLiteral("!"), pen, measureOnly);
    return box;
}

MLayoutBox Layout::limit()
{
    if (e.childCount() < 3)
        return illegal("Invalid Limit");
    MExpression& variable = *e.childAt(0);
    MExpression& value = *e.childAt(1);
    MExpression& function = *e.childAt(2);
    // Stays 0 for a limit without a side; only -1 and 1 add a small minus or plus after the value.
    int sideValue = 0;
    if (e.childCount() > 3)
        e.childAt(3)->asInteger(sideValue);
    const QFont subFont = scaledFont(font, 12, 20);
    const QFont arrowFont = scaledFont(symFont(font), 1, 2);
    const QFont sideFont = scaledFont(symFont(subFont), 9, 12);
    const int s = space();
    // A dummy pen for texts that are only measured here.
    MIntPoint origin(0, 0);
    const QString side = sideValue == -1 ? symbolToUnicode(kMinus) : sideValue == 1 ? symbolToUnicode(kPlus) : QString();
    const MLayoutBox lim = layoutText(context, font, QStringLiteral("lim"), origin, true);
    const MLayoutBox V = measured(variable, context, pen, subFont, false, false, false, false);
    const MLayoutBox arrow = layoutText(context, arrowFont, symbolToUnicode(kArrow), origin, true);
    const MLayoutBox X = measured(value, context, pen, subFont, false, false, false, false);
    const MLayoutBox S = side.isEmpty() ? MLayoutBox() : layoutText(context, sideFont, side, origin, true);
    // The width of the line under "lim": variable, arrow, value, side sign and three quarters of a
    // space for the gaps.
    const int m = V.width() + arrow.width() + X.width() + S.width() + 3 * s / 4;
    const int head = std::max(lim.width(), m);
    const bool parenF = function.kind == K::Sum
        || (function.kind == K::Quotient && function.quotientStyle == MExpression::QuotientInline);
    if (!measureOnly) {
        const int left = pen.x;
        // "lim" and the line below it are both centred in head, the wider of the two: with widths
        // 60 and 80, "lim" starts at 10 and the line at 0.
        MIntPoint lp(left + (head - lim.width()) / 2, pen.y);
        layoutText(context, font, QStringLiteral("lim"), lp, false);
        // The taller of variable and value fixes the line's top, so a high value moves the whole
        // line down instead of running into "lim".
        const int subBaseline = pen.y + s - std::max(X.ascent(), V.ascent()) - lim.descent();
        MIntPoint sp(left + (head - m) / 2, subBaseline);
        place(variable, context, sp, subFont, false, false, false);
        sp.x += s / 4;
        MIntPoint ap(sp.x, subBaseline + s / 8);
        layoutText(context, arrowFont, symbolToUnicode(kArrow), ap, false);
        // Drawing the arrow moved ap, so the value starts from there, a quarter space on.
        sp.x = ap.x + s / 4;
        place(value, context, sp, subFont, false, false, false);
        if (!side.isEmpty()) {
            MIntPoint sidePen(left + m - S.width(), subBaseline + X.ascent() - 17 * s / 10);
            layoutText(context, sideFont, side, sidePen, false);
        }
        // Has to equal the box width set just below, or the function would be drawn somewhere
        // other than measured.
        pen.x = left + head + S.width() + s;
    }
    MLayoutBox box(s + S.width() + head, 0, 0);
    const MLayoutBox F = place(function, context, pen, font, parenF, false, measureOnly);
    box.setWidth(box.width() + F.width());
    // The line under "lim" counts toward the depth, so whichever hangs lower, it or the function,
    // sets the descent.
    const int descent = std::max(F.descent(), lim.descent() + std::max(X.height(), V.height()) - s);
    box.setDescent(descent);
    box.setHeight(descent + std::max(F.ascent(), lim.ascent()));
    return box;
}

MLayoutBox Layout::composition()
{
    const QFont sym = symFont(font);
    const int s = measureSpaceWidth(context, sym);
    MLayoutBox box;
    const int n = e.childCount();
    for (int i = 0; i < n; ++i) {
        MExpression& f = *e.childAt(i);
        // Plain names stay bare, also with an exponent or as a derivative of a single variable;
        // other functions are wrapped so that the ring clearly joins whole functions.
        const bool bare = f.kind == K::Leaf || (f.kind == K::Power && isSingleVariable(*f.childAt(0)))
            || (f.kind == K::Lagrange && f.childCount() > 1 && isSingleVariable(*f.childAt(1)));
        box += place(f, context, pen, font, !bare, false, measureOnly);
        if (i + 1 == n)
            break;
        ::run(box, context, font, QStringLiteral(" "), pen, measureOnly);
        if (!measureOnly) {
            context.save();
            QPen ring(QBrush(context.pen().color()), std::abs(fontPixelSize(font)) / 24, Qt::SolidLine, Qt::FlatCap,
                Qt::MiterJoin);
            context.setPen(ring);
            context.setBrush(Qt::NoBrush);
            // The ring is s across and straddles the baseline: with s = 20 it runs from 6 below to
            // 14 above. Drawing it does not move the pen, so the advance after it accounts for its
            // width in both modes.
            context.drawEllipse(QRectF(pen.x, pen.y + 7 * s / 10 - s, s, s));
            context.restore();
        }
        advance(box, pen, s, measureOnly);
        ::run(box, context, font, QStringLiteral(" "), pen, measureOnly);
    }
    return box;
}

MLayoutBox Layout::primeDerivative()
{
    if (e.childCount() < 2)
        return illegal();
    MExpression& order = *e.childAt(0);
    MExpression& function = *e.childAt(1);
    MLayoutBox box = place(function, context, pen, font, !isSingleVariable(function), false, measureOnly);
    int n = 0;
    // Orders 1 to 3 are written as primes; a higher or symbolic order becomes an exponent in
    // parentheses, as in f with (4).
    if (isConstantIntegerLeaf(order, n) && n >= 1 && n <= 3) {
        const QFont primeFont = italicFont(font);
        const QString primes(n, QLatin1Char('\''));
        MIntPoint origin(0, 0);
        const MLayoutBox P = layoutText(context, primeFont, primes, origin, true);
        const int r = scriptBaselineOffset(context, font);
        // Raises the primes to the function's upper edge. With an ascent of 50, primes 40 high and
        // r = 10, rise is 50 - 16 - 10 = 24 and the box's ascent becomes 64.
        const int rise = box.ascent() - 8 * P.ascent() / 20 - r;
        if (!measureOnly) {
            MIntPoint pp(pen.x, pen.y + rise);
            layoutText(context, primeFont, primes, pp, false);
            pen.x = pp.x;
        }
        const int ascent = std::max(box.ascent(), rise + P.ascent());
        box.setWidth(box.width() + P.width());
        box.setAscent(ascent);
        // A small gap keeps the text that follows clear of the slanted primes.
        advance(box, pen, measureSpaceWidth(context, twoThirdsFont(font)) / 2, measureOnly);
        return box;
    }
    order.layoutAsExponent(box, context, pen, font, true, measureOnly);
    return box;
}

MLayoutBox Layout::leibnizDerivative()
{
    if (e.childCount() < 3)
        return illegal();
    MExpression& order = *e.childAt(0);
    MExpression& function = *e.childAt(1);
    MExpression& variable = *e.childAt(2);
    int n = 0;
    const bool first = order.isLeafEqualTo(1);
    const bool integerOrder = isConstantIntegerLeaf(order, n) && n > 0;
    // A single variable goes into the numerator, dy over dx; a longer function is written after
    // the fraction instead.
    const bool functionOnTop = isSingleVariable(function);
    const MExpression d(MTerm('d', 1));

    // d^n y over d x^n, as single terms where the parts allow.
    MExpression top, bottom;
    // Three cases: first order gives d or dy; an integer order with a simple function gives one
    // term such as d²y; otherwise d is raised to the order as a power node, which also works for a
    // symbolic order.
    if (first) {
        top = d;
        if (functionOnTop)
            top.term *= function.term;
    } else if (integerOrder && functionOnTop) {
        top = MExpression(MTerm('d', n) * function.term);
    } else {
        MExpression::makePower(d, top, order);
        if (functionOnTop) {
            MExpression product;
            MExpression::makeProduct(top, product, function);
            top = product;
        }
    }
    if (first && isSingleVariable(variable)) {
        bottom = MExpression(MTerm('d', 1) * variable.term);
    } else if (integerOrder && isSingleVariable(variable)) {
        MTerm power(variable.term);
        // power already holds one factor, so the loop starts at 1: order 3 multiplies twice and
        // gives x³.
        for (int i = 1; i < n; ++i)
            power *= variable.term;
        bottom = MExpression(MTerm('d', 1) * power);
    } else {
        MExpression raised;
        if (first)
            raised = variable;
        else
            MExpression::makePower(variable, raised, order);
        MExpression::makeProduct(d, bottom, raised);
    }
    // The parts have to stand side by side, dy and not d · y. The style is set on both trees
    // before they are measured, since it changes their widths.
    top.setTreePrintStyle(MExpression::ProductNoSign);
    bottom.setTreePrintStyle(MExpression::ProductNoSign);

    const int gN = threeFifthsLineHeightMinusSpaceDescent(context, font);
    const int gD = threeFifthsLineHeightMinusSpaceAscent(context, font);
    const int axis = threeFifthsLineHeight(font);
    const MLayoutBox N = measured(top, context, pen, font, false, false, false, true);
    const MLayoutBox D = measured(bottom, context, pen, font, false, false, false, true);
    const int widest = std::max(N.width(), D.width());
    if (!measureOnly) {
        // The bar extends 20 past the wider part on each side, in fixed units that do not follow
        // the font. The pen and the box take 48 instead of 40, which leaves 8 free to the right of
        // the bar.
        MIntPoint np(pen.x + 20 + (widest - N.width()) / 2, pen.y + gN + N.descent());
        place(top, context, np, font, false, false, false, true);
        MIntPoint dp(pen.x + 20 + (widest - D.width()) / 2, pen.y - gD - D.ascent());
        place(bottom, context, dp, font, false, false, false, true);
        context.save();
        QPen barPen;
        context.setPen(makeExpressionPen(barPen, font, context.pen().color()));
        const int y = pen.y + 9 * axis / 20;
        context.drawLine(pen.x, y, pen.x + widest + 40, y);
        context.restore();
        pen.x += widest + 48;
    }
    const int descent = gD + D.height();
    MLayoutBox box(widest + 48, gN + N.height() + descent, descent);
    if (!functionOnTop) {
        ::run(box, context, font, QStringLiteral(" "), pen, measureOnly);
        // Logarithms and trigonometric functions open with a name and need no parentheses after
        // the fraction; other functions do, to show what is differentiated.
        const bool bare = function.kind == K::Log || exprkind::isTrig(function.kind);
        box += place(function, context, pen, font, !bare, false, measureOnly);
    }
    return box;
}

// Checks the number of children for kinds with fixed parts before choosing their rule, so those
// rules take childAt without testing. A wrong count leaves the switch and ends in the error text;
// limits and derivatives test their own counts.
MLayoutBox Layout::run(bool parenthesiseLeaf)
{
    const int n = e.childCount();
    switch (e.kind) {
    case K::Leaf:
        return leaf(parenthesiseLeaf);
    case K::Matrix:
    case K::Summation:
    case K::Integral:
    case K::Evaluation:
    case K::VectorVar:
    case K::Vector2D:
    case K::Vector3D:
        // Without its object a matrix, summation, integral or evaluation node still draws
        // its substitute; a vector node has none.
        if (e.embeddedObject() || e.kind == K::Matrix || e.kind == K::Summation || e.kind == K::Integral
            || e.kind == K::Evaluation)
            return e.drawEmbedded(context, pen, font, measureOnly);
        break;
    case K::Sum:
        return sum();
    case K::Product:
        return product();
    case K::Quotient:
        if (n != 2)
            break;
        return e.isStackedFraction() ? stackedQuotient() : inlineQuotient();
    case K::Power:
        if (n != 2)
            break;
        return power();
    case K::Root:
        if (n != 2)
            break;
        return root();
    case K::Log:
        if (n != 2)
            break;
        return logarithm();
    case K::Abs:
    case K::Norm:
        if (n != 1)
            break;
        return bars();
    case K::Floor:
        if (n != 1)
            break;
        return greatestInteger();
    case K::Factorial:
        if (n != 1)
            break;
        return factorial();
    case K::Perm:
    case K::Comb: {
        if (n != 2)
            break;
        MLayoutBox box;
        e.layoutCombinatorics(box, context, pen, e.kind == K::Perm ? QStringLiteral("P") : QStringLiteral("C"), font,
            measureOnly);
        return box;
    }
    case K::Limit:
        return limit();
    case K::Compose:
        return composition();
    case K::Lagrange:
        return primeDerivative();
    case K::Leibniz:
        return leibnizDerivative();
    default:
        if ((exprkind::isTrig(e.kind) || exprkind::isInverseTrig(e.kind)) && n == 1)
            return function(nullptr);
        break;
    }
    return illegal();
}

} // namespace

// Tries four routes in order: a node that brackets itself, a stored box when only measuring,
// parentheses around the bare form, and the bare form. box is overwritten, not extended, and is
// also the return value.
const MLayoutBox& MExpression::draw(MLayoutBox& box, MDrawContext& context, MIntPoint& pen, const QFont& font,
    bool parenthesise, bool omitSign, bool omitOne, bool measureOnly, bool inFraction)
{
    if (bracketsItselfAsTyped(*this, omitSign, inFraction)) {
        // Its brackets stand for the caller's too, so it never shows two pairs; the form is not
        // cached, as the cache holds bare forms.
        MIntPoint p = pen;
        // The rule is run directly, not through draw: draw would find the same condition true
        // again and recurse without end.
        const MLayoutBox inner = Layout(*this, context, p, font, omitSign, omitOne, true, inFraction).run(false);
        MLayoutBox result = layoutParenthesis(context, pen, font, inner, true, measureOnly);
        result += Layout(*this, context, pen, font, omitSign, omitOne, measureOnly, inFraction).run(false);
        result += layoutParenthesis(context, pen, font, inner, false, measureOnly);
        box = result;
        return box;
    }
    // The stored box does not record font or flags, so it holds good only while the node is laid
    // out in the same way.
    if (measureOnly && !parenthesise && layoutValid()) {
        box = layoutBox();
        return box;
    }
    if (parenthesise && kind != Leaf) {
        // Leaves are left to their own rule. The nested calls pass false for parenthesise, which
        // ends the recursion, and the first one supplies the size for both parentheses.
        MIntPoint p = pen;
        MLayoutBox inner;
        draw(inner, context, p, font, false, omitSign, omitOne, true, inFraction);
        MLayoutBox result = layoutParenthesis(context, pen, font, inner, true, measureOnly);
        MLayoutBox middle;
        draw(middle, context, pen, font, false, omitSign, omitOne, measureOnly, inFraction);
        result += middle;
        result += layoutParenthesis(context, pen, font, inner, false, measureOnly);
        box = result;
        return box;
    }
    Layout rule(*this, context, pen, font, omitSign, omitOne, measureOnly, inFraction);
    // parenthesise can be true here only for a leaf; other kinds have returned above.
    const MLayoutBox result = rule.run(parenthesise);
    // A leaf that wrapped itself in parentheses is not cached: only the bare form is.
    if (rule.wrapped) {
        box = result;
        return box;
    }
    // The first bare layout is kept and also returned by later drawing, so parents join identical
    // sizes in both passes.
    if (!layoutValid())
        setLayoutBox(result);
    box = layoutBox();
    return box;
}

// Adds this node as a superscript to a base that is already laid out: baseBox is extended in place
// and, when drawing, pen must stand at the base's right edge.
void MExpression::layoutAsExponent(MLayoutBox& baseBox, MDrawContext& context, MIntPoint& pen, const QFont& font,
    bool parenthesise, bool measureOnly)
{
    const QFont script = twoThirdsFont(font);
    const int r = scriptBaselineOffset(context, font);
    const int gap = measureSpaceWidth(context, script) / 3;
    const MLayoutBox E = measured(*this, context, pen, script, parenthesise, false, false, false);
    if (!measureOnly) {
        // The exponent's lower edge lies r below the base's top. With an ascent of 40, r = 12 and
        // an exponent 30 high, it runs from 28 to 58, and the ascent set below is 40 + 18 = 58.
        MIntPoint ep(pen.x + gap, pen.y + baseBox.ascent() + E.descent() - r);
        place(*this, context, ep, script, parenthesise, false, false);
        // Only x is taken over, so the pen returns to the base's own baseline.
        pen.x = ep.x;
    }
    const int ascent = baseBox.ascent() + std::max(0, E.height() - r);
    baseBox.setWidth(baseBox.width() + gap + E.width());
    baseBox.setAscent(ascent);
}

MLayoutBox* MExpression::layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly)
{
    // With a null argument nothing is laid out and result comes back untouched.
    if (!result || !context || !position)
        return result;
    draw(*result, *context, *position, defaultMathFont(), false, false, false, measureOnly != 0, false);
    return result;
}
