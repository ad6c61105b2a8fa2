#include "core/drawing/TextMeasure.h"

#include "core/drawing/MBuiltinFontMetrics.h"
#include "core/drawing/MDrawContext.h"
#include "core/util/MGlobalObject.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MathFonts.h"
#include "core/util/NumericUtils.h"
#include <QtGui/QFontMetrics>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

QString withTextFaceSigns(const QString& text)
{
    constexpr char16_t kDotOperator = 0x22C5;
    constexpr char16_t kMiddleDot = 0x00B7;
    if (!text.contains(QChar(kDotOperator)))
        return text;
    QString twin = text;
    twin.replace(QChar(kDotOperator), QChar(kMiddleDot));
    return twin;
}

MLayoutBox layoutText(
    MDrawContext& context, const QFont& font, const QString& given, MIntPoint& position, bool measureOnly)
{
    const QString family = font.family();
    const bool symbol = isSymbolFamily(family);
    const QString text = symbol ? given : withTextFaceSigns(given);
    QPainter* painter = context.painter();
    // Measuring without a painter reads the font directly; nothing could see the context's font
    // change, and skipping the swap keeps the hot measuring path short.
    const bool useContextFont = painter || !measureOnly;
    // Not default-constructed: a default QFont asks the application for its font, under a lock.
    std::optional<QFont> previous;
    if (useContextFont) {
        previous = context.font();
        context.setFont(font);
    }
    if (!measureOnly) {
        // Glyphs are drawn in a y-down system: flip for the run only.
        context.save();
        context.scale(1, -1);
        context.drawText(QPointF(position.x, -position.y), text);
        context.restore();
    }

    int width;
    if (painter)
        width = painter->fontMetrics().horizontalAdvance(text);
    else
        width = MBuiltinFontMetrics(family, font.weight() > 500, font.style() != QFont::StyleNormal, font.pixelSize())
                    .textWidth(text);

    const int s = font.pixelSize();
    const int descent = symbol ? int(qint64(s) * 53 / 240) : int(qint64(s) * 29 / 120);
    const int ascent = symbol ? s : int(qint64(s) * 9 / 10);

    if (!measureOnly)
        position.x += width;
    if (previous)
        context.setFont(*previous);
    return MLayoutBox(width, ascent + descent, descent);
}

QString takeLineOfText(MDrawContext& context, const QFont& font, QString& rest, int width)
{
    rest = rest.trimmed();
    auto fits = [&](const QString& line) {
        MIntPoint origin(0, 0);
        return layoutText(context, font, line, origin, true).width() <= width;
    };
    if (rest.isEmpty() || fits(rest)) {
        QString line;
        line.swap(rest);
        return line;
    }
    // The longest run of whole words that fits.
    qsizetype end = -1;
    for (qsizetype blank = rest.indexOf(QLatin1Char(' ')); blank > 0; blank = rest.indexOf(QLatin1Char(' '), blank + 1)) {
        if (!fits(rest.left(blank).trimmed()))
            break;
        end = blank;
    }
    if (end < 0) {
        end = 1;
        while (end < rest.size() && fits(rest.left(end + 1)))
            ++end;
        if (end < rest.size() && rest.at(end).isLowSurrogate())
            ++end;
    }
    QString line = rest.left(end).trimmed();
    rest = rest.mid(end).trimmed();
    return line;
}

bool isSymbolFamily(const QString& family)
{
    return family.startsWith(QLatin1String("Symbol"));
}

bool isSymbolFont(const QFont& font)
{
    return isSymbolFamily(font.family());
}

int fontPixelSize(const QFont& font)
{
    return font.pixelSize();
}

int fontLineHeight(const QFont& font)
{
    return mulDiv(font.pixelSize(), isSymbolFont(font) ? 293 : 274, 240);
}

// Fractions of the line height, formed in 64 bits; an unusable line height stays -1.
static int lineHeightPart(const QFont& font, int numerator, int denominator)
{
    const int h = fontLineHeight(font);
    return h < 0 ? -1 : int(qint64(h) * numerator / denominator);
}

int thinLineWidth(const QFont& font)
{
    return lineHeightPart(font, 1, 25);
}

int threeFifthsLineHeight(const QFont& font)
{
    return lineHeightPart(font, 3, 5);
}

static MLayoutBox measureRun(MDrawContext& context, const QFont& font, const QString& text)
{
    MIntPoint origin(0, 0);
    return layoutText(context, font, text, origin, true);
}

int threeFifthsLineHeightMinusSpaceAscent(MDrawContext& context, const QFont& font)
{
    const int part = threeFifthsLineHeight(font);
    return part < 0 ? -1 : part - measureRun(context, font, QStringLiteral(" ")).ascent();
}

int measureXDescent(MDrawContext& context, const QFont& font)
{
    return measureRun(context, font, QStringLiteral("x")).descent();
}

int halfXWidth(MDrawContext& context, QFont font)
{
    return measureRun(context, font, QStringLiteral("x")).width() / 2;
}

int scriptBaselineOffset(MDrawContext& context, const QFont& font)
{
    const int rise = lineHeightPart(font, 7, 18);
    if (rise < 0)
        return -1;
    return measureRun(context, symbolFont(font, QFont::StyleNormal), QStringLiteral("Q")).height() - rise
        - measureRun(context, twoThirdsFont(font), QStringLiteral("Q")).descent();
}

QPen penForFont(MDrawContext& context, const QFont& font)
{
    return QPen(QBrush(context.pen().color()), thinLineWidth(font), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

QFont uprightFont(const QFont& font)
{
    QFont upright(font);
    upright.setStyle(QFont::StyleNormal);
    return upright;
}

namespace {

struct SymbolGlyph
{
    int code;
    char16_t unicode;
    char16_t symbolEncoded;
};

// Codes 52 to 72 are the Greek small letters in the program's order.
// clang-format off
constexpr SymbolGlyph kSymbolGlyphs[] = {
    { 1, 0x2013, 0x2013 }, { 2, 0x221A, 0xD6 }, { 3, 0x2264, 0xA3 }, { 4, 0x2265, 0xB3 },
    { 11, u'+', 0x2B }, { 12, 0x2212, 0x2D }, { 13, u'=', 0x3D }, { 14, u'>', 0x3E },
    { 15, u'<', 0x3C }, { 16, 0x22C5, 0xD7 }, { 17, 0x00D7, 0xB4 }, { 18, 0x00F7, 0xB8 },
    { 47, 0x23D0, 0xBD }, { 48, 0x03C0, u'p' }, { 49, 0x2248, 0xBB }, { 50, 0x03B8, u'q' },
    { 51, 0x221E, 0xA5 }, { 52, 0x03B1, u'a' }, { 53, 0x03B2, u'b' }, { 54, 0x03B3, u'g' },
    { 55, 0x03B4, u'd' }, { 56, 0x03B5, u'e' }, { 57, 0x03B6, u'z' }, { 58, 0x03B7, u'h' },
    { 59, 0x03B9, u'i' }, { 60, 0x03BA, u'k' }, { 61, 0x03BB, u'l' }, { 62, 0x03BC, u'm' },
    { 63, 0x03BD, u'n' }, { 64, 0x03BE, u'x' }, { 65, 0x03BF, u'o' }, { 66, 0x03C1, u'r' },
    { 67, 0x03C3, u's' }, { 68, 0x03C4, u't' }, { 69, 0x03C5, u'u' }, { 70, 0x03C6, u'f' },
    { 71, 0x03C7, u'c' }, { 72, 0x03C8, u'y' }, { 73, 0x03C9, u'w' }, { 74, 0x03A3, u'S' },
    { 75, 0x2026, 0xBC }, { 76, 0x2026, 0xBC }, { 77, 0x2192, 0xAE }, { 78, 0x2260, 0xB9 },
    { 79, 0x222B, 0xF2 }, { 80, 0x0394, u'D' }, { 81, 0x2245, u'@' },
};
// clang-format on

} // namespace

QString symbolToUnicode(int code)
{
    const bool unicode = theGlobalObject.unicodeSymbolOutput.load(std::memory_order_relaxed);
    for (const SymbolGlyph& g : kSymbolGlyphs) {
        if (g.code == code)
            return QString(QChar(unicode ? g.unicode : g.symbolEncoded));
    }
    return QStringLiteral("?");
}

void imageInkMargins(const QImage& source, int& top, int& bottom, int& left, int& right, uint background)
{
    const QImage image = source.depth() == 32 ? source : source.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    // Rows are read through one pointer each, and a blank row is one comparison with a row of
    // the background: ink checks scan images of hundreds of thousands of pixels, and a call
    // per pixel was most of their cost.
    const uchar* bits = image.constBits();
    const qsizetype stride = image.bytesPerLine();
    auto row = [&](int y) { return reinterpret_cast<const uint*>(bits + y * stride); };
    const std::vector<uint> blank(std::size_t(std::max(width, 0)), background);
    auto rowBlank = [&](int y) { return std::memcmp(row(y), blank.data(), blank.size() * sizeof(uint)) == 0; };

    int first = 0;
    while (first < height && rowBlank(first))
        ++first;
    if (first == height || width == 0) {
        top = bottom = height;
        left = right = width;
        return;
    }
    int last = height - 1;
    while (rowBlank(last))
        --last;
    top = first;
    bottom = height - last - 1;

    // The leftmost and rightmost ink over the inked rows, row by row in memory order.
    int leftmost = width;
    int rightmost = -1;
    // A row whose pixels beyond the ink found so far are all background moves neither edge,
    // and most rows are such: one comparison tells.
    const auto blankRun = [&](const uint* from, int count) {
        return count <= 0 || std::memcmp(from, blank.data(), std::size_t(count) * sizeof(uint)) == 0;
    };
    for (int y = first; y <= last; ++y) {
        const uint* pixels = row(y);
        if (blankRun(pixels, leftmost) && blankRun(pixels + rightmost + 1, width - 1 - rightmost))
            continue;
        for (int x = 0; x < leftmost; ++x) {
            if (pixels[x] != background) {
                leftmost = x;
                break;
            }
        }
        for (int x = width - 1; x > rightmost; --x) {
            if (pixels[x] != background) {
                rightmost = x;
                break;
            }
        }
    }
    left = leftmost;
    right = width - 1 - rightmost;
}
