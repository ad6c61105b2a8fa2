/*
 * Keeps a run of text with its style and turns it into a font, a measured or drawn box, a stored
 * record or web markup. Layout takes its font from font() and its characters from shownText(),
 * which converts Symbol-face text to the codes that face draws. For the web, delimitedText() first
 * tries the small formulas of symbolMathText(), then escaped text, wrapped in a span when the
 * style differs from 12-point black in the default family. The text may therefore hold Symbol
 * codes or Unicode signs, and code that reads it has to allow for both.
 */
#include "math/objects/MFancyText.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MathFonts.h"
#include "core/model/MException.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "core/util/NumericUtils.h"
#include "core/drawing/SymbolEncoding.h"
#include "core/drawing/TextMeasure.h"
#include "core/util/TextUtils.h"
#include "math/printing/MathText.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPen>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

ZV_IMPLEMENT_SERIAL(MFancyText, "CObject", 1)

namespace {

constexpr qint32 kNewestSchema = 1;
constexpr int kUnparsedColor = 0x2AB5FC;
const char* const kDefaultFamily = "Times New Roman";

// Red is the lowest byte, the reverse of the usual RRGGBB order: 0x2AB5FC gives red 252, green 181
// and blue 42.
QColor colorOf(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// The family goes into a quoted CSS value inside a quoted attribute: anything but plain name
// characters is written as a CSS escape, so no quote, angle bracket or ampersand reaches the
// page and the value cannot end early.
CString cssFamilyText(const CString& family)
{
    CString out;
    for (int i = 0; i < family.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(family.GetAt(i));
        // Bytes from 0x80 up pass unchanged, so the bytes of a multi-byte character stay together.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' '
            || c == '-' || c == '_' || c >= 0x80;
        if (plain) {
            const char ch = static_cast<char>(c);
            out += CString(&ch, 1);
        } else {
            CString escape;
            // The space ends the escape and CSS swallows it. An apostrophe followed by b becomes
            // \27 b; without the space, 27b would be read as one longer code.
            escape.Format("\\%x ", c);
            out += escape;
        }
    }
    return out;
}

} // namespace

MFancyText::MFancyText() = default;

MFancyText::MFancyText(const CString& text, int styleFlags, int pointSize, const CString& fontFamily, int textColor)
    : text(text)
    , styleFlags(styleFlags)
    , pointSize(pointSize)
    , fontFamily(fontFamily)
    , textColor(textColor)
{
}

// The reverse of font(): 240 pixels give 12 points, and the division drops any remainder. A QFont
// sized in points reports a pixel size of -1, which becomes 0 here.
MFancyText::MFancyText(const CString& text, const QFont& font)
    : text(text)
    , styleFlags(0)
    , pointSize(std::abs(font.pixelSize() / 20))
    , fontFamily(CString(font.family()))
    , textColor(0)
{
    if (font.style() != QFont::StyleNormal)
        styleFlags |= Italic;
    if (font.underline())
        styleFlags |= Underline;
    // A weight of 500, QFont::Medium, still counts as regular. Heavier weights are stored as the
    // one Bold bit, so font() gives them back as QFont::Bold.
    if (font.weight() > 500)
        styleFlags |= Bold;
}

MFancyText::MFancyText(const MFancyText& other) = default;

MFancyText& MFancyText::operator=(const MFancyText& other)
{
    if (this != &other) {
        text = other.text;
        styleFlags = other.styleFlags;
        pointSize = other.pointSize;
        fontFamily = other.fontFamily;
        textColor = other.textColor;
    }
    return *this;
}

MFancyText::~MFancyText() = default;

bool MFancyText::operator==(const MFancyText& other) const
{
    return text == other.text && styleFlags == other.styleFlags && pointSize == other.pointSize
        && fontFamily == other.fontFamily && textColor == other.textColor;
}

// No flag marks such a run. isUnparsedStyle() knows it by this exact mix of underline, size,
// family and colour, so the two methods must change together.
MFancyText MFancyText::makeUnparsed(const CString& text)
{
    return MFancyText(text, Underline, 12, kDefaultFamily, kUnparsedColor);
}

bool MFancyText::isUnparsedStyle() const
{
    return styleFlags == Underline && pointSize == 12 && textColor == kUnparsedColor
        && fontFamily.CompareNoCase(kDefaultFamily) == 0;
}

QFont MFancyText::font() const
{
    QFont f(fontFamily.ToQString());
    // pointSize × 20 in 64 bits: a stored size can be any 32-bit value.
    const qint64 pixels = static_cast<qint64>(pointSize) * 20;
    // A size of zero, a negative one or one too large for int leaves the font at Qt's own size;
    // setPixelSize() accepts only positive values.
    if (pixels > 0 && pixels <= std::numeric_limits<int>::max())
        f.setPixelSize(static_cast<int>(pixels));
    f.setItalic((styleFlags & Italic) != 0);
    if (styleFlags & Bold)
        f.setWeight(QFont::Bold);
    f.setUnderline((styleFlags & Underline) != 0);
    return f;
}

void MFancyText::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The order of the fields is the stored format and must match the reading line below.
        ar << kNewestSchema << text << styleFlags << pointSize << fontFamily << textColor;
        return;
    }
    readSchema(ar, kNewestSchema);
    ar >> text >> styleFlags >> pointSize >> fontFamily >> textColor;
    // A size past any the program sets is held at the largest; one of none stays the default.
    pointSize = std::min(pointSize, kLargestStoredTextPoints);
    // Runs saved with Unicode Greek and operators would draw as boxes in the Symbol face.
    if (fontFamily == "Symbol") {
        const QString decoded = text.ToQString();
        const QString codes = symbolFaceCodes(decoded);
        // The text is replaced only when the conversion changed something, so a run already held
        // as codes is left as it was loaded.
        if (codes != decoded)
            text = CString(codes);
    }
}

QString MFancyText::shownText(bool symbolFace) const
{
    // A run built in memory may hold Unicode where a loaded one holds codes; both are read the
    // way a load reads them, so the run draws alike either way.
    return symbolFace ? symbolFaceCodes(text.ToQString()) : text.ToQString();
}

// Measures or draws the run, then trims the box to what the letters occupy. The context is shared
// with the caller, so its pen and font are saved first and put back at the end.
MLayoutBox* MFancyText::layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly)
{
    const QFont runFont = font();
    const QFont savedFont = context->font();
    const QPen savedPen = context->pen();
    context->setPen(QPen(colorOf(textColor)));

    const int startX = position->x;
    const QString shown = shownText(isSymbolFont(runFont));
    MLayoutBox box = layoutText(*context, runFont, shown, *position, measureOnly != 0);
    const int t = box.height() / 7;
    const std::string s = shown.toStdString();
    // With a height of 70 and a descent of 15, t is 10. A run with one of these characters becomes
    // 60 high and keeps its descent; a run without them becomes 45 high with no descent. An italic
    // run with Q and none of these characters keeps the full box.
    if (s.find_first_of("gjpqy()") != std::string::npos) {
        box.setHeight(box.height() - t);
    } else if (!((styleFlags & Italic) && s.find('Q') != std::string::npos)) {
        box.setHeight(box.height() - t - box.descent());
        box.setDescent(0);
    }

    if ((styleFlags & Overline) && !measureOnly) {
        QPen line(colorOf(textColor));
        // The line thickens with the font: 20 at 240 pixels, 40 at 480.
        line.setWidth(mulDiv(20, std::abs(fontPixelSize(runFont)), 240));
        context->setPen(line);
        // Heights grow upwards from the baseline, and the line sits above the trimmed ascent: an
        // ascent of 100 puts it at 115. It spans from startX to where layoutText() left the
        // position.
        const int y = position->y + box.ascent() * 23 / 20;
        context->drawLine(startX, y, position->x, y);
    }
    context->setPen(savedPen);
    context->setFont(savedFont);
    *result = box;
    return result;
}

// The match is strict: plain style, 12 points, black, Symbol family and the exact text, spaces
// included. The formula carries its own math delimiters, so delimitedText() can return it without
// escaping. Notation 2 is answered as notation 1.
CString MFancyText::symbolMathText(int notation) const
{
    if (styleFlags != 0 || fontFamily.CompareNoCase("Symbol") != 0 || pointSize != 12 || textColor != 0)
        return CString();
    if (notation == 2)
        notation = 1;
    const std::string s(text.data());
    if (notation == 0) {
        if (s == " = ")
            return " \\(\\;=\\;\\) ";
        if (s == "\u00B1")
            return "\\(\\pm\\)";
        if (s == "\u00B1 ")
            return "\\(\\pm\\:\\)";
    } else if (notation == 1) {
        if (s == " = ")
            return "`=`";
        if (s == "\u00B1" || s == "\u00B1 ")
            return text;
    }
    return CString();
}

// A Symbol run counts as writable only when it is one of the small formulas; runs in other
// families do whatever their text.
bool MFancyText::canWriteText(int notation) const
{
    if (fontFamily.CompareNoCase("Symbol") != 0)
        return true;
    return !symbolMathText(notation).IsEmpty();
}

CString MFancyText::delimitedText(int notation) const
{
    if (text.IsEmpty())
        return CString();
    const CString formula = symbolMathText(notation);
    if (!formula.IsEmpty())
        return formula;
    // Every device draws a Symbol-face run as the Unicode signs its codes stand for, in the
    // serif face; the page gets the same signs and no face of its own.
    const bool symbolFace = isSymbolFamily(fontFamily.ToQString());
    // Codes are turned into signs before escaping. In the other order, the letters of an escape
    // would themselves be read as Symbol codes.
    const CString escaped = escapeMathHtml(symbolFace ? CString(symbolCodesToUnicode(shownText(true))) : text);
    const bool defaultFamily = symbolFace || fontFamily.CompareNoCase(kDefaultFamily) == 0;
    // The four style bits alone are tested, so any other bit in styleFlags does not force a span.
    if ((styleFlags & 0xF) == 0 && defaultFamily && pointSize == 12 && textColor == 0)
        return escaped;

    CString style;
    if (styleFlags & Bold)
        style += "font-weight:bold;";
    if (styleFlags & Italic)
        style += "font-style:italic;";
    // Both decorations go into one declaration, because a second text-decoration would replace the
    // first.
    if ((styleFlags & Underline) && (styleFlags & Overline))
        style += "text-decoration:underline overline;";
    else if (styleFlags & Underline)
        style += "text-decoration:underline;";
    else if (styleFlags & Overline)
        style += "text-decoration:overline;";
    if (!defaultFamily) {
        if (fontFamily.CompareNoCase("Arial") == 0)
            style += "font-family:Arial,Helvetica,sans-serif;";
        else
            style += "font-family:'" + cssFamilyText(fontFamily) + "';";
    }
    // The size is written relative to 12 points: 18 gives 1.5em, and 9 gives 0.75, which is
    // shortened to .75em.
    if (pointSize != 12) {
        CString size;
        size.Format("%g", roundToFraction(pointSize / 12.0, 100));
        if (size.Left(2) == "0.")
            size = size.Mid(1);
        style += "font-size:" + size + "em;";
    }
    if (textColor != 0)
        style += "color:" + colorToCssText(textColor) + ";";
    while (!style.IsEmpty() && style.GetAt(style.GetLength() - 1) == ';')
        style = style.Left(style.GetLength() - 1);
    return "<span style=\"" + style + "\">" + escaped + "</span>";
}
