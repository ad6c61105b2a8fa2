/*
 * Tests text measuring and drawing, with a painter, with a paint sink, or with neither. Without a
 * painter widths come from built-in tables, and the tests hold them against what Qt measures on an
 * image. Height and descent are expected to follow from the font alone. Further tests cover
 * lengths derived from the line height, symbol codes under the global output flag, use from
 * several threads, and the search for ink in an image.
 */
#include "core/drawing/TextMeasure.h"
#include "core/drawing/MBuiltinFontMetrics.h"
#include "core/drawing/MDrawContext.h"
#include "core/util/MGlobalObject.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MathFonts.h"
#include "tests/core/RecordingPaintSink.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QDir>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPdfWriter>
#include <algorithm>
#include <gtest/gtest.h>
#include <thread>
#include <utility>
#include <vector>

namespace {

QFont makeFont(const char* family, int pixelSize, bool bold = false, bool italic = false)
{
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// Filled with transparent pixels, so a background of 0 tells ink from empty canvas in
// imageInkMargins.
QImage canvas(int w = 400, int h = 200)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780); // 96 dpi
    image.setDotsPerMeterY(3780);
    image.fill(Qt::transparent);
    return image;
}

// The position is a throwaway, as a measuring call does not move it.
MLayoutBox measure(MDrawContext& context, const QFont& font, const QString& text)
{
    MIntPoint origin(0, 0);
    return layoutText(context, font, text, origin, true);
}

// Sets the global flag for the life of the object. The destructor puts the old value back even
// when a failed ASSERT leaves the test early, so later tests see the flag as it was. It needs a
// named variable: a temporary would restore the flag at once.
struct UnicodeOutput
{
    explicit UnicodeOutput(bool on)
        : previous(theGlobalObject.unicodeSymbolOutput.exchange(on))
    {
    }
    ~UnicodeOutput() { theGlobalObject.unicodeSymbolOutput = previous; }
    bool previous;
};

} // namespace

// Height and line height are separate columns because they can differ: Arial at 160 pixels gives
// 182 and 183.
struct VerticalCase
{
    const char* family;
    int pixelSize;
    int height;
    int descent;
    int lineHeight;
};

class VerticalMetrics : public testing::TestWithParam<VerticalCase>
{
};

// Height and descent come from the pixel size alone, with or without a painter and for any text.
TEST_P(VerticalMetrics, FollowThePixelSize)
{
    const VerticalCase& c = GetParam();
    const QFont font = makeFont(c.family, c.pixelSize);
    MDrawContext measuring;
    QImage image = canvas();
    MDrawContext painting(&image);
    painting.setTwipsMapping(0, 1.0);
    for (MDrawContext* context : { &measuring, &painting }) {
        // An empty text, one without descenders and one with them must all give the same vertical
        // numbers.
        for (const QString& text : { QString(), QStringLiteral("x"), QStringLiteral("Qjy|") }) {
            const MLayoutBox box = measure(*context, font, text);
            EXPECT_EQ(box.height(), c.height) << text.toStdString();
            EXPECT_EQ(box.descent(), c.descent);
        }
    }
    // Empty text has no width, although the loop above found its full height.
    EXPECT_EQ(measure(measuring, font, QString()).width(), 0);
    EXPECT_EQ(fontLineHeight(font), c.lineHeight);
}

INSTANTIATE_TEST_SUITE_P(Fonts, VerticalMetrics,
    testing::Values(VerticalCase { "Times New Roman", 240, 274, 58, 274 }, VerticalCase { "Symbol", 240, 293, 53, 293 },
        VerticalCase { "Times New Roman", 100, 114, 24, 114 }, VerticalCase { "Arial", 160, 182, 38, 183 }),
    [](const testing::TestParamInfo<VerticalCase>& info) {
        // GoogleTest allows no spaces in a test name, so they are taken out: "Times New Roman" at
        // 240 becomes TimesNewRoman240. The size also keeps the two Times cases apart, as names
        // must be unique.
        std::string name = info.param.family;
        name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
        return name + std::to_string(info.param.pixelSize);
    });

TEST(TextMeasure, LineHeightFractions)
{
    const QFont font = makeFont("Times New Roman", 240);
    MDrawContext context;
    // Fractions of the line height are cut to whole numbers: 274 / 25 = 10, and below 274 × 3 / 5
    // = 164.
    EXPECT_EQ(thinLineWidth(font), 10);
    EXPECT_EQ(threeFifthsLineHeight(font), 164);
    // The ascent is 274 - 58 = 216, so the result is a plain negative length, -52.
    EXPECT_EQ(threeFifthsLineHeightMinusSpaceAscent(context, font), 164 - 216);
    EXPECT_EQ(measureXDescent(context, font), 58);
    EXPECT_EQ(halfXWidth(context, font), 60); // "x" advances 1024/2048 em
    // "Q" in Symbol 240: height 293; 274 × 7 / 18 = 106; "Q" at 160 pixels: descent 38.
    EXPECT_EQ(scriptBaselineOffset(context, font), 293 - 106 - 38);
}

// A pixel size whose line height does not fit an int gives -1, and so does every length
// derived from it, instead of a wrapped value.
TEST(TextMeasure, OversizedFontGivesMinusOne)
{
    // The size itself still fits an int, but a line height of about 274 / 240 times as much, some
    // 2.28e9, does not.
    QFont font = makeFont("Times New Roman", 2000000000);
    EXPECT_EQ(fontLineHeight(font), -1);
    EXPECT_EQ(thinLineWidth(font), -1);
    EXPECT_EQ(threeFifthsLineHeight(font), -1);
    MDrawContext context;
    EXPECT_EQ(threeFifthsLineHeightMinusSpaceAscent(context, font), -1);
    EXPECT_EQ(scriptBaselineOffset(context, font), -1);
}

TEST(TextMeasure, PenForFontTakesTheContextColour)
{
    MDrawContext context;
    // The width of 3 must not survive: the new pen takes its colour from the context and its width
    // from the font.
    context.setPen(QPen(QColor(10, 20, 30), 3));
    const QPen pen = penForFont(context, makeFont("Times New Roman", 240));
    EXPECT_EQ(pen.color(), QColor(10, 20, 30));
    EXPECT_EQ(pen.width(), 10);
    EXPECT_EQ(pen.capStyle(), Qt::FlatCap);
    EXPECT_EQ(pen.joinStyle(), Qt::MiterJoin);
    EXPECT_EQ(uprightFont(italicFont(makeFont("Arial", 240))).style(), QFont::StyleNormal);
}

// Measuring moves nothing; drawing advances by exactly the measured width, draws upright
// glyphs above the baseline, and hands the context back with its font and transform.
TEST(TextMeasure, DrawingAdvancesByTheMeasuredWidth)
{
    QImage image = canvas(600, 200);
    MDrawContext context(&image);
    context.setTwipsMapping(0, 1.0);
    // A font unlike the one being drawn, so a context that came back with the wrong font would be
    // noticed.
    const QFont before = makeFont("Arial", 100);
    context.setFont(before);
    const QTransform transform = context.transform();
    const QFont font = makeFont("Times New Roman", 480);
    // Capitals have no descenders, so their ink can be expected to stay on or above the baseline.
    const QString text = QStringLiteral("HAVE");

    MIntPoint position(300, -1200);
    const MLayoutBox measured = layoutText(context, font, text, position, true);
    EXPECT_EQ(position, MIntPoint(300, -1200));
    const MLayoutBox drawn = layoutText(context, font, text, position, false);
    EXPECT_EQ(drawn, measured);
    EXPECT_EQ(position, MIntPoint(300 + measured.width(), -1200));
    EXPECT_EQ(context.font(), before);
    EXPECT_EQ(context.transform(), transform);

    // The ink of capitals sits between the baseline and the ascent, inside the advance.
    int top, bottom, left, right;
    imageInkMargins(image, top, bottom, left, right, 0);
    // With y growing upwards, the top edge is the baseline plus the ascent and the bottom edge is
    // the baseline itself.
    MIntRect box(300, -1200 + measured.ascent(), 300 + measured.width(), -1200);
    context.logicalToDevice(box);
    EXPECT_GE(top, box.top);
    EXPECT_LE(image.height() - bottom, box.bottom + 1);
    EXPECT_GE(left, box.left);
    EXPECT_LE(image.width() - right, box.right + 1);
    // The bounds above would also hold for a tiny run; this one demands that the ink fills more
    // than 80 % of the advance.
    EXPECT_GT(image.width() - right - left, (box.right - box.left) * 8 / 10);
}

// Without a painter the run goes to the paint sink, flipped upright in the context's own
// transform, and the context's own state comes back unchanged.
TEST(TextMeasure, PainterlessDrawingReachesTheSink)
{
    MDrawContext context;
    RecordingPaintSink sink;
    context.setPaintSink(&sink);
    // Moves the context off its starting state, so a recorded transform that ignored the caller's
    // own would map to the wrong place.
    context.translate(5, 7);
    const QTransform before = context.transform();
    MIntPoint position(100, 200);
    const MLayoutBox box = layoutText(context, makeFont("Times New Roman", 240), QStringLiteral("ab"), position, false);
    ASSERT_EQ(sink.calls.size(), 1u);
    const auto& call = sink.calls[0];
    EXPECT_EQ(call.kind, RecordingPaintSink::Call::TextAt);
    EXPECT_EQ(call.text, QStringLiteral("ab"));
    EXPECT_EQ(call.font.pixelSize(), 240);
    // The flip must not shift the text: the recorded point lands where the unflipped transform
    // puts the position.
    EXPECT_EQ(call.transform.map(call.points[0]), before.map(QPointF(100, 200)));
    // The vertical scale changes sign, because glyphs are drawn downwards while the context's y
    // grows upwards.
    EXPECT_EQ(call.transform.m22(), -before.m22());
    EXPECT_EQ(position.x, 100 + box.width());
    EXPECT_EQ(context.transform(), before);

    // Measuring with the sink still attached must add no call.
    measure(context, makeFont("Times New Roman", 240), QStringLiteral("ab"));
    EXPECT_EQ(sink.calls.size(), 1u);
}

TEST(TextMeasure, ImageAndPdfGiveTheSameBoxes)
{
    const QString pdfPath = QDir(zvtest::testTempDir()).filePath(QStringLiteral("boxes.pdf"));
    {
        // The inner block ends the contexts and then the writer, which completes the file before
        // it is read back below. Each context is declared after its device and so is destroyed
        // before it.
        QPdfWriter pdf(pdfPath);
        QImage image = canvas();
        MDrawContext onPdf(&pdf);
        MDrawContext onImage(&image);
        for (MDrawContext* c : { &onPdf, &onImage })
            c->setTwipsMapping(0, 1.0);
        for (const char* family : { "Times New Roman", "Arial", "Symbol" }) {
            for (const QString& text :
                { QStringLiteral("Wave 3x + 7 = 12"), QStringLiteral("AVATAR"), QStringLiteral("p\u00D6") }) {
                const QFont font = makeFont(family, 240, true);
                // Both devices get the same mapping, so a difference could come only from the
                // device's own resolution.
                EXPECT_EQ(measure(onPdf, font, text), measure(onImage, font, text))
                    << family << " " << text.toStdString();
            }
        }
    }
    EXPECT_TRUE(zvtest::pdfReadsCleanly(pdfPath));
}

// The compiled-in tables reproduce what Qt measures with the installed twin fonts.
TEST(TextMeasure, BuiltinMetricsMatchTheInstalledFonts)
{
    // The samples mix plain text, pairs that are usually kerned, math signs, accented letters,
    // tabs and a zero-width space, as each can change how a width adds up.
    const QStringList textSamples = {
        QStringLiteral("The quick brown fox jumps over the lazy dog."),
        QStringLiteral("AVATAR WAVE Tojo LT Yes"),
        QStringLiteral("3x\u00B2 \u2212 4 \u2264 7 \u00F7 \u03C0"),
        QStringLiteral("\u00C9t\u00E9 \u00BD \u00B0F"),
        QStringLiteral("a\tbc\td"),
        QStringLiteral("x\u200By"),
    };
    // These are codes in the Symbol font's own encoding, where "a" stands for alpha.
    const QStringList symbolSamples = {
        QStringLiteral("abgdpqw"),
        QStringLiteral("\u00D6\u00A3\u00B3-+=\u00B4\u00B8\u00BB\u00F2"),
        QStringLiteral("SD@\t<>"),
    };
    QImage image = canvas();
    MDrawContext painting(&image);
    painting.setTwipsMapping(0, 1.0);
    MDrawContext measuring;
    for (const char* family : { "Times New Roman", "Arial", "Symbol" }) {
        // Bit 0 of the style means bold and bit 1 italic, so 0 to 3 cover the four combinations.
        for (int style = 0; style < 4; ++style) {
            for (int size : { 240, 160, 333 }) {
                const QFont font = makeFont(family, size, style & 1, style & 2);
                // Checked first, because a font without a table measures 0 and the width
                // comparison would then fail for a less obvious reason.
                ASSERT_TRUE(MBuiltinFontMetrics(font).hasFace());
                for (const QString& text : QString(family) == QLatin1String("Symbol") ? symbolSamples : textSamples) {
                    // The painter's width is the reference. One unit of difference is allowed for
                    // rounding.
                    const int expected = measure(painting, font, text).width();
                    EXPECT_NEAR(measure(measuring, font, text).width(), expected, 1)
                        << family << " style " << style << " size " << size << " " << text.toStdString();
                }
            }
        }
    }
}

TEST(TextMeasure, BuiltinMetricsWithoutAFace)
{
    EXPECT_FALSE(MBuiltinFontMetrics(QString(), false, false, 240).hasFace());
    EXPECT_EQ(
        MBuiltinFontMetrics(QStringLiteral("Nonexistent Sans"), false, false, 240).textWidth(QStringLiteral("abc")), 0);
    // The family is known here, but a size of 0 still gives no width.
    EXPECT_EQ(
        MBuiltinFontMetrics(QStringLiteral("times new roman"), false, false, 0).textWidth(QStringLiteral("abc")), 0);
    MDrawContext context;
    // An unknown family loses its width but keeps a height and descent, the same as Times New
    // Roman has at 240 pixels.
    const MLayoutBox box = measure(context, makeFont("Nonexistent Sans", 240), QStringLiteral("abc"));
    EXPECT_EQ(box, MLayoutBox(0, 274, 58));
}

// Worker threads measure with their own contexts and get the main thread's answers.
TEST(TextMeasure, MeasuringWorksOnWorkerThreads)
{
    const QString text = QStringLiteral("Measure me 12345");
    MDrawContext main;
    // Worked out before the threads start, so they have a fixed answer to match.
    const MLayoutBox expected = measure(main, makeFont("Arial", 240, true), text);
    // Sized up front and not resized later. Each thread writes to its own element, so no lock is
    // needed.
    std::vector<MLayoutBox> results(4);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < results.size(); ++i) {
        // The index is captured by value because the loop goes on changing it; the vector and text
        // are shared by reference and outlive the threads.
        threads.emplace_back([&, i] {
            MDrawContext context;
            for (int n = 0; n < 200; ++n)
                results[i] = measure(context, makeFont("Arial", 240, true), text);
        });
    }
    // The results may be read only after every thread has been joined.
    for (auto& t : threads)
        t.join();
    for (const MLayoutBox& box : results)
        EXPECT_EQ(box, expected);
}

// One code with its two expected characters: the Unicode one, and the one in the Symbol font's
// encoding.
struct SymbolCase
{
    int code;
    char16_t unicode;
    char16_t symbolEncoded;
};

TEST(TextMeasure, SymbolToUnicodeFollowsTheOutputFlag)
{
    // clang-format off
    const SymbolCase cases[] = {
        { 1, 0x2013, 0x2013 }, { 2, 0x221A, 0xD6 }, { 3, 0x2264, 0xA3 }, { 4, 0x2265, 0xB3 }, { 11, u'+', u'+' },
        { 12, 0x2212, u'-' },  { 16, 0x22C5, 0xD7 }, { 17, 0xD7, 0xB4 },   { 18, 0xF7, 0xB8 },   { 47, 0x23D0, 0xBD },
        { 48, 0x3C0, u'p' },   { 50, 0x3B8, u'q' },  { 52, 0x3B1, u'a' },  { 58, 0x3B7, u'h' },  { 59, 0x3B9, u'i' },
        { 65, 0x3BF, u'o' },   { 66, 0x3C1, u'r' },  { 67, 0x3C3, u's' },  { 72, 0x3C8, u'y' },  { 73, 0x3C9, u'w' },
        { 74, 0x3A3, u'S' },   { 75, 0x2026, 0xBC }, { 76, 0x2026, 0xBC }, { 77, 0x2192, 0xAE }, { 78, 0x2260, 0xB9 },
        { 79, 0x222B, 0xF2 },  { 80, 0x394, u'D' },  { 81, 0x2245, u'@' },
    };
    // clang-format on
    for (bool unicode : { false, true }) {
        UnicodeOutput mode(unicode);
        for (const SymbolCase& c : cases)
            EXPECT_EQ(symbolToUnicode(c.code), QString(QChar(unicode ? c.unicode : c.symbolEncoded))) << c.code;
        // Numbers before, between and after the known codes give "?" whichever way the flag is
        // set.
        for (int unknown : { -1, 0, 5, 10, 19, 46, 82, 1000 })
            EXPECT_EQ(symbolToUnicode(unknown), QStringLiteral("?")) << unknown;
    }
}

TEST(TextMeasure, ImageInkMargins)
{
    // Starts at -1, which is no possible margin, so an output left unset would show.
    int top = -1, bottom = -1, left = -1, right = -1;
    QImage blank(7, 5, QImage::Format_ARGB32_Premultiplied);
    blank.fill(0xFFFFFFFF);
    // Without ink the margins are the full image size: 5 rows from above and below, 7 columns from
    // either side.
    imageInkMargins(blank, top, bottom, left, right, 0xFFFFFFFF);
    EXPECT_EQ((std::vector<int> { top, bottom, left, right }), (std::vector<int> { 5, 5, 7, 7 }));

    // Ink at (2, 1) and (4, 3); an ink pixel outside the inked rows' columns does not count.
    QImage image(7, 5, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    image.setPixel(2, 1, 0xFF000000);
    image.setPixel(4, 3, 0xFF102030);
    // The lower margin is 5 - 1 - 3 = 1 and the right one 7 - 1 - 4 = 2.
    imageInkMargins(image, top, bottom, left, right, 0);
    EXPECT_EQ((std::vector<int> { top, bottom, left, right }), (std::vector<int> { 1, 1, 2, 2 }));

    // Each later row may widen either edge, or neither, with blank rows between.
    const struct
    {
        // Pixels as (x, y), then the margins in the order top, bottom, left, right. In the second
        // row of the table the ink reaches from column 2 to 6 and down to row 3, giving 0, 1, 2,
        // 0.
        std::vector<std::pair<int, int>> ink;
        std::vector<int> margins;
    } rows[] = {
        { { { 3, 0 }, { 1, 2 }, { 5, 4 } }, { 0, 0, 1, 1 } },
        { { { 3, 0 }, { 3, 1 }, { 6, 2 }, { 2, 3 } }, { 0, 1, 2, 0 } },
        { { { 0, 4 }, { 6, 4 } }, { 4, 0, 0, 0 } },
        { { { 4, 1 }, { 4, 2 }, { 4, 3 } }, { 1, 1, 4, 2 } },
    };
    for (const auto& c : rows) {
        QImage drawn(7, 5, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(0xFFFFFFFF);
        for (const auto& [x, y] : c.ink)
            drawn.setPixel(x, y, 0xFF000000);
        imageInkMargins(drawn, top, bottom, left, right, 0xFFFFFFFF);
        EXPECT_EQ((std::vector<int> { top, bottom, left, right }), c.margins) << c.ink.size();
    }

    // Other depths are read as 32-bit pixels: opaque black is now the background.
    QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // Dropping the alpha channel turns the transparent pixels into opaque black, the same as the
    // ink at (2, 1). Only (4, 3) still differs from the background, which gives 3, 1, 4, 2.
    imageInkMargins(rgb, top, bottom, left, right, 0xFF000000);
    EXPECT_EQ(top, 3);
    EXPECT_EQ(bottom, 1);
    EXPECT_EQ(left, 4);
    EXPECT_EQ(right, 2);
}
