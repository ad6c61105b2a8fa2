// The "P" and "C" notations of permutations and combinations, drawn and written.
#include "math/tree/MExpression.h"

#include "core/model/CString.h"
#include "core/drawing/MLayoutBox.h"
#include "core/util/MGlobalObject.h"
#include "core/drawing/MathFonts.h"
#include "core/drawing/StretchedDelimiters.h"
#include "core/drawing/TextMeasure.h"
#include "math/printing/MathText.h"

#include <QtGui/QFont>
#include <algorithm>
#include <cctype>

namespace {

// One AsciiMath unit a subscript may take without grouping: a single character or a number.
bool isAsciiMathUnit(const CString& text)
{
    const QString t = text.ToQString();
    // Empty text is no unit, so grouped() writes it as "()" and the script keeps a visible place.
    if (t.isEmpty())
        return false;
    if (t.size() == 1)
        return true;
    // One decimal point is let through: "12.5" passes, while "1.2.3" fails at its second point and
    // "-3" at its sign.
    bool point = false;
    for (QChar c : t) {
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        if (!c.isDigit())
            return false;
    }
    return true;
}

// LaTeX takes one token as a script, so "_10" is 1 with a 0 after it.
CString grouped(int notation, const CString& text)
{
    // Any notation other than 1 is treated as LaTeX, which gets its braces from bracedLatex.
    if (notation != 1)
        return bracedLatex(text);
    return isAsciiMathUnit(text) ? text : CString("(") + text + CString(")");
}

} // namespace

// Style 1 gives the function form, any other value the form with n and r as subscripts around the
// letter. The flat flag matters only to the LaTeX function form, where arguments that are not flat
// need \left( and \right) to stretch.
CString combinatoricsText(int notation, int style, char letter, const CString& n, const CString& r, bool flat)
{
    const CString name(letter);
    if (style == 1) {
        const bool plain = notation == 1 || flat;
        CString out = joinMathText(notation, name, CString(plain ? "(" : "\\left("));
        out = joinMathText(notation, out, n);
        out = joinMathText(notation, out, CString(","));
        out = joinMathText(notation, out, r);
        return joinMathText(notation, out, CString(plain ? ")" : "\\right)"));
    }
    // The letter is joined, not appended: after a control word it would lengthen the command's
    // name, and in AsciiMath it could spell a symbol name with the letter before it (C and C).
    if (notation == 1)
        return joinMathText(1, CString("{::}_") + grouped(1, n), name) + CString("_") + grouped(1, r);
    // The outer braces make the whole notation one group, so a script written after it applies to
    // all of it and not to r.
    return joinMathText(0, CString("{_") + grouped(0, n), name) + CString("_") + grouped(0, r) + CString("}");
}

void MExpression::combinatoricsMathText(CString& out, int notation, char letter) const
{
    if (childCount() != 2) {
        out = CString();
        return;
    }
    const int style = theGlobalObject.preferences.CombinatoricsStyle.load(std::memory_order_relaxed);
    const bool flat = childAt(0)->isFlat() && childAt(1)->isFlat();
    out = combinatoricsText(notation, style, letter, childAt(0)->text(notation), childAt(1)->text(notation), flat);
}

void MExpression::layoutCombinatorics(
    MLayoutBox& box, MDrawContext& context, MIntPoint& pen, const QString& letter, const QFont& font, bool measureOnly)
{
    box = MLayoutBox();
    if (childCount() != 2)
        return;
    MExpression& n = *childAt(0);
    MExpression& r = *childAt(1);
    const QFont italic = italicFont(font);
    // Works on a copy of the pen with drawing switched off, so sizes can be taken before anything
    // is placed.
    auto measure = [&](MExpression& e, const QFont& f) {
        MIntPoint p = pen;
        MLayoutBox b;
        e.draw(b, context, p, f, false, false, false, true, false);
        return b;
    };
    auto place = [&](MExpression& e, const QFont& f, MIntPoint& at) {
        MLayoutBox b;
        e.draw(b, context, at, f, false, false, false, measureOnly, false);
        return b;
    };

    if (theGlobalObject.preferences.CombinatoricsStyle.load(std::memory_order_relaxed) == MPreferences::CombinatoricsFunction) {
        box += layoutText(context, italic, letter, pen, measureOnly);
        // Both arguments are measured before the opening parenthesis, which needs their size; the
        // closing one gets the same box, so the pair matches.
        const MLayoutBox inner = measure(n, font) + measure(r, font);
        box += layoutParenthesis(context, pen, font, inner, true, measureOnly);
        box += place(n, font, pen);
        box += layoutText(context, font, QStringLiteral(", "), pen, measureOnly);
        box += place(r, font, pen);
        box += layoutParenthesis(context, pen, font, inner, false, measureOnly);
        return;
    }

    const QFont script = twoThirdsFont(font);
    const MLayoutBox N = measure(n, script);
    const MLayoutBox R = measure(r, script);
    MIntPoint origin(0, 0);
    const MLayoutBox L = layoutText(context, italic, letter, origin, true);
    // Integer arithmetic: a letter descent of 4 gives h = 6 and g = 1, a descent of 3 gives h = 4
    // and g = 0.
    const int h = 3 * L.descent() / 2;
    const int g = L.descent() / 4;
    const int gap = letter == QLatin1String("P") ? 0 : g;
    if (!measureOnly) {
        // Subtracting the ascent puts the top edge of the script h above the letter's baseline.
        // The right script does the same, so their tops line up whatever their heights.
        MIntPoint np(pen.x, pen.y + h - N.ascent());
        place(n, script, np);
        // Only the copy np went through place, so the pen is moved past the script by hand.
        pen.x += N.width() + g;
    }
    layoutText(context, italic, letter, pen, measureOnly);
    if (!measureOnly) {
        pen.x += gap;
        MIntPoint rp(pen.x, pen.y + h - R.ascent());
        place(r, script, rp);
        pen.x += R.width();
    }
    // With tops at h, the taller script reaches its height less h below the baseline: heights 10
    // and 14 with h = 6 give 8.
    const int descent = std::max(N.height(), R.height()) - h;
    // The width sums the same steps the pen takes when drawing, so a measuring call and a drawing
    // call report the same box.
    box = MLayoutBox(N.width() + L.width() + R.width() + g + gap, L.ascent() + descent, descent);
}
