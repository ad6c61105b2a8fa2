#include "core/drawing/MBuiltinFontMetrics.h"

#include "core/drawing/BuiltinFontMetricsData.h"
#include <QtCore/QString>
#include <QtGui/QFont>
#include <algorithm>
#include <array>
#include <bitset>
#include <climits>

using zvfontdata::BuiltinFace;
using zvfontdata::builtinFaces;

namespace {

constexpr int kFaceCount = int(std::size(builtinFaces));
// Code points below this are looked up directly; the rest by binary search.
constexpr char32_t kDense = 0x180;
// Text positions are summed in 1/64 units, as Qt's layout does, so per-glyph rounding
// matches the painter's metrics.
constexpr qint64 kFixedOne = 64;
constexpr qint64 kTabStop = 80 * kFixedOne;

struct FaceIndex
{
    std::array<qint32, kDense> dense; // advance, or -1 when the face has no glyph
    std::bitset<kDense> kernsLeft; // code point starts some kerning pair
    bool highKerns = false; // some pair starts at or above kDense
};

const std::array<FaceIndex, kFaceCount>& faceIndexes()
{
    static const std::array<FaceIndex, kFaceCount> indexes = [] {
        std::array<FaceIndex, kFaceCount> all;
        for (int f = 0; f < kFaceCount; ++f) {
            const BuiltinFace& face = builtinFaces[f];
            FaceIndex& index = all[f];
            index.dense.fill(-1);
            for (int i = 0; i < face.advanceCount; ++i)
                if (face.advances[i].codePoint < kDense)
                    index.dense[face.advances[i].codePoint] = face.advances[i].advance;
            for (int i = 0; i < face.kernCount; ++i) {
                const char32_t left = face.kerns[i].pair >> 16;
                if (left < kDense)
                    index.kernsLeft.set(left);
                else
                    index.highKerns = true;
            }
        }
        return all;
    }();
    return indexes;
}

int advanceOf(const BuiltinFace& face, const FaceIndex& index, char32_t c)
{
    if (c < kDense)
        return index.dense[c];
    if (c > 0xFFFF)
        return -1;
    const auto* end = face.advances + face.advanceCount;
    const auto* it = std::lower_bound(
        face.advances, end, c, [](const zvfontdata::BuiltinAdvance& a, char32_t v) { return a.codePoint < v; });
    return it != end && it->codePoint == c ? it->advance : -1;
}

int kerningOf(const BuiltinFace& face, const FaceIndex& index, char32_t left, char32_t right)
{
    if (left < kDense ? !index.kernsLeft.test(left) : !index.highKerns)
        return 0;
    if (left > 0xFFFF || right > 0xFFFF)
        return 0;
    const quint32 key = (quint32(left) << 16) | quint32(right);
    const auto* end = face.kerns + face.kernCount;
    const auto* it = std::lower_bound(
        face.kerns, end, key, [](const zvfontdata::BuiltinKern& k, quint32 v) { return k.pair < v; });
    return it != end && it->pair == key ? it->value : 0;
}

// Controls and Unicode's default-ignorable code points take no room, as in Qt's layout.
bool isIgnorable(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || c == 0x34F || c == 0x61C || (c >= 0x115F && c <= 0x1160)
        || (c >= 0x17B4 && c <= 0x17B5) || (c >= 0x180B && c <= 0x180F) || (c >= 0x200B && c <= 0x200F)
        || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F)
        || c == 0xFEFF || c == 0xFFA0 || (c >= 0xFFF0 && c <= 0xFFF8) || (c >= 0x1BCA0 && c <= 0x1BCA3)
        || (c >= 0x1D173 && c <= 0x1D17A) || (c >= 0xE0000 && c <= 0xE0FFF);
}

int findFace(const QString& family, bool bold, bool italic)
{
    // Every run of text is measured with a fresh metrics object, nearly always in the family
    // of the run before: the last family's answer is kept, so the names are compared anew
    // only when the family changes.
    thread_local QString lastFamily;
    thread_local int lastFirstFace = -1;
    int first = -1;
    if (family == lastFamily && !lastFamily.isNull()) {
        first = lastFirstFace;
    } else {
        for (int f = 0; f < kFaceCount && first < 0; f += 4) {
            const QLatin1String name(builtinFaces[f].family);
            if (family.size() == name.size() && family.compare(name, Qt::CaseInsensitive) == 0)
                first = f;
        }
        lastFamily = family;
        lastFirstFace = first;
    }
    return first < 0 ? -1 : first + (bold ? 1 : 0) + (italic ? 2 : 0);
}

} // namespace

MBuiltinFontMetrics::MBuiltinFontMetrics(const QFont& font)
    : MBuiltinFontMetrics(font.family(), font.weight() > 500, font.style() != QFont::StyleNormal, font.pixelSize())
{
}

MBuiltinFontMetrics::MBuiltinFontMetrics(const QString& family, bool bold, bool italic, int pixelSize)
    : m_faceIndex(family.isEmpty() ? -1 : findFace(family, bold, italic))
    , m_pixelSize(pixelSize)
{
    if (m_faceIndex >= 0)
        m_face = &builtinFaces[m_faceIndex];
}

int MBuiltinFontMetrics::textWidth(const QString& text) const
{
    if (!m_face || m_pixelSize < 1)
        return 0;
    const BuiltinFace& face = *m_face;
    const FaceIndex& index = faceIndexes()[m_faceIndex];
    const qint64 scale = qint64(m_pixelSize) * kFixedOne;
    const qint64 em = face.unitsPerEm;
    // Font units to 1/64 units at this size, rounded half away from zero like Qt's fixed point.
    auto toFixed = [scale, em](qint64 units) {
        const qint64 n = units * scale;
        return n >= 0 ? (n + em / 2) / em : -((-n + em / 2) / em);
    };

    qint64 x = 0;
    char32_t previous = 0; // 0: no glyph to kern against
    const QChar* p = text.constData();
    const QChar* const end = p + text.size();
    while (p < end) {
        char32_t c = p->unicode();
        ++p;
        if (QChar::isHighSurrogate(c) && p < end && p->isLowSurrogate()) {
            c = QChar::surrogateToUcs4(char16_t(c), p->unicode());
            ++p;
        }
        if (c == u'\t') {
            x = (x / kTabStop + 1) * kTabStop;
            previous = 0;
            continue;
        }
        int advance = advanceOf(face, index, c);
        if (advance < 0) {
            previous = 0;
            if (isIgnorable(c))
                continue;
            x += toFixed(face.missingAdvance);
            continue;
        }
        if (previous)
            x += toFixed(kerningOf(face, index, previous, c));
        x += toFixed(advance);
        previous = c;
    }
    const qint64 rounded = x >= 0 ? (x + kFixedOne / 2) / kFixedOne : -((-x + kFixedOne / 2) / kFixedOne);
    return static_cast<int>(std::clamp<qint64>(rounded, INT_MIN, INT_MAX));
}
