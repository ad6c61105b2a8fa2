/*
 * Checks the shared math fonts, the fonts and lengths derived from a given font, and the integer
 * geometry of glyph spacing and the radical sign. Shared fonts live in per-thread cells of
 * theGlobalObject.fontStore, and its unicodeSymbolOutput flag picks the symbol family, so a test
 * that changes the flag has to put it back. Most expected numbers follow from a 240 pixel font and
 * integer division.
 */
#include "core/drawing/MathFonts.h"
#include "core/drawing/MDrawContext.h"
#include "core/util/MGlobalObject.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/TextMeasure.h"
#include <gtest/gtest.h>
#include <thread>

namespace {

QFont sized(int pixelSize)
{
    QFont f(QStringLiteral("Times New Roman"));
    f.setPixelSize(pixelSize);
    return f;
}

} // namespace

TEST(MathFonts, SharedFontIsOnePerThread)
{
    const QFont* first = &defaultMathFont();
    EXPECT_EQ(&defaultMathFont(), first);
    EXPECT_EQ(first->family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(first->pixelSize(), 240);
    EXPECT_EQ(first->styleStrategy(), QFont::PreferQuality);
    // Asking for the large font must not resize the shared one, hence the second look at 240.
    EXPECT_EQ(largeMathFont().pixelSize(), 320);
    EXPECT_EQ(defaultMathFont().pixelSize(), 240);

    // Counted after this thread has fetched its font, so its own cell is already included and the
    // worker adds exactly one.
    const int cellsBefore = theGlobalObject.fontStore.slotCount();
    const QFont* other = nullptr;
    int cellsDuring = 0;
    std::thread worker([&] {
        other = &defaultMathFont();
        EXPECT_EQ(&defaultMathFont(), other);
        cellsDuring = theGlobalObject.fontStore.slotCount();
    });
    // The join comes before other and cellsDuring are read, as the worker writes both without a
    // lock. Afterwards other is good for comparing addresses but not for reading the font.
    worker.join();
    EXPECT_NE(other, first);
    EXPECT_EQ(cellsDuring, cellsBefore + 1);
    // The worker's cell and font went with the thread.
    EXPECT_EQ(theGlobalObject.fontStore.slotCount(), cellsBefore);
}

TEST(MathFonts, DerivedFonts)
{
    EXPECT_EQ(twoThirdsFont(sized(240)).pixelSize(), 160);
    // 100 × 2 / 3 is cut to 66, not rounded to 67.
    EXPECT_EQ(twoThirdsFont(sized(100)).pixelSize(), 66);
    EXPECT_EQ(scaledFont(sized(240), 3, 4).pixelSize(), 180);
    // No division by zero and no overflowing size: the size stays as it was.
    EXPECT_EQ(scaledFont(sized(240), 1, 0).pixelSize(), 240);
    EXPECT_EQ(scaledFont(sized(240), 2000000000, 1).pixelSize(), 240);
    EXPECT_EQ(italicFont(sized(240)).style(), QFont::StyleItalic);
    EXPECT_EQ(fontPixelSize7of12(sized(240)), 140);
    // The line height of this font is 274, and 274 × 7 / 18 is cut to 106.
    EXPECT_EQ(sevenEighteenthsLineHeight(sized(240)), 106);
    EXPECT_TRUE(isSymbolFont(symbolFont(sized(240), QFont::StyleNormal)));
    EXPECT_FALSE(isSymbolFont(sized(240)));

    // The family name is compared with case.
    QFont lower(QStringLiteral("symbol"));
    EXPECT_FALSE(isSymbolFont(lower));
}

TEST(MathFonts, SymbolFamilyFollowsTheOutputFlag)
{
    for (bool unicode : { false, true }) {
        // The old value is kept for the end of the loop body. The checks between are EXPECT and
        // not ASSERT, because an early return would leave the flag changed for later tests.
        const bool previous = theGlobalObject.unicodeSymbolOutput.exchange(unicode);
        const QString family = unicode ? QStringLiteral("Times New Roman") : QStringLiteral("Symbol");
        // Starting from an italic font shows that the style argument wins while the size carries
        // over.
        const QFont symbol = symbolFont(italicFont(sized(200)), QFont::StyleNormal);
        EXPECT_EQ(symbol.family(), family);
        EXPECT_EQ(symbol.style(), QFont::StyleNormal);
        EXPECT_EQ(symbol.pixelSize(), 200);
        const QFont small = symbolFontAt140();
        EXPECT_EQ(small.family(), family);
        EXPECT_EQ(small.pixelSize(), 140);
        EXPECT_EQ(small.styleStrategy(), QFont::PreferQuality);
        theGlobalObject.unicodeSymbolOutput = previous;
    }
}

TEST(MathFonts, Measurements)
{
    MDrawContext context;
    const QFont font = sized(240);
    EXPECT_EQ(measureSpaceWidth(context, font), 60); // 512/2048 em
    EXPECT_EQ(measureEmWidth(context, font), 187); // 1593/2048 em
    EXPECT_EQ(measureHHeight(context, font), 137);
    // 274 × 3 / 5 is cut to 164, and the descent is 58.
    EXPECT_EQ(threeFifthsLineHeightMinusSpaceDescent(context, font), 164 - 58);
}

// Expected spaces for a size of 100, so they read as percentages of it. The symbol is either a
// character or a small number.
struct SpacingCase
{
    int symbol;
    int leading;
    int trailing;
};

TEST(MathFonts, GlyphSpacing)
{
    // clang-format off
    const SpacingCase cases[] = {
        { 'f', 0, 50 }, { 'a', 0, 0 },  { 1, 0, 25 },  { 2, 0, 55 },  { 3, 33, 0 },   { 'F', 0, 33 }, { 'd', 0, 33 },
        { 'M', 20, 40 }, { 'N', 20, 40 }, { 'T', 0, 50 }, { 'g', 20, 0 }, { 'x', 20, 0 }, { 'j', 60, 20 }, { 'l', 0, 20 },
        { 'p', 50, 0 },  { 'y', 40, 0 },  { 'Z', 0, 33 }, { 'A', 0, 0 },  { 0, 0, 0 },
    };
    // clang-format on
    for (const SpacingCase& c : cases) {
        EXPECT_EQ(leadingGlyphSpace(100, c.symbol), c.leading) << c.symbol;
        EXPECT_EQ(trailingGlyphSpace(100, c.symbol), c.trailing) << c.symbol;
    }
    // Products come first: 3 × 7 / 5 = 4, not 3 × (7 / 5) = 3.
    EXPECT_EQ(leadingGlyphSpace(7, 'j'), 4);
}

TEST(MathFonts, RadicalSignPoints)
{
    MIntPoint p[5];
    radicalSignPoints(100, 80, p);
    EXPECT_EQ(p[0], MIntPoint(0, 30));
    EXPECT_EQ(p[1], MIntPoint(16, 40));
    EXPECT_EQ(p[2], MIntPoint(50, 0));
    EXPECT_EQ(p[3], MIntPoint(80, 100));
    EXPECT_EQ(p[4], MIntPoint(60, 40));
    // Dividing first would give 0 for both coordinates of p[1].
    radicalSignPoints(9, 7, p);
    EXPECT_EQ(p[1], MIntPoint(1, 3)); // (2 × 7) / 10, (4 × 9) / 10
}
