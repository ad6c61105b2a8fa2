#include "core/export/MSvgOptimizer.h"
#include "core/export/PrintableExport.h"
#include "core/drawing/MathFonts.h"
#include "math/numbers/MNumber.h"
#include "math/numbers/MTerm.h"
#include "math/objects/MFancyText.h"
#include "tests/core/SamplePrintables.h"
#include "tests/math/ArchiveHelpers.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QBuffer>
#include <QtCore/QRegularExpression>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSvg/QSvgGenerator>
#include <QtSvg/QSvgRenderer>
#include <gtest/gtest.h>

namespace {


QRectF viewBoxOf(const QByteArray& svg)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("viewBox=\"(-?\\d+) (-?\\d+) (\\d+) (\\d+)\""))
                                          .match(QString::fromUtf8(svg));
    if (!m.hasMatch())
        return QRectF();
    return QRectF(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
}

// Both documents drawn over the same area, four pixels per SVG unit.
QImage rendered(const QByteArray& svg, const QRectF& viewBox)
{
    QSvgRenderer renderer(svg);
    renderer.setViewBox(viewBox);
    QImage image((viewBox.size() * 4).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

// Pixels that differ by more than antialiasing does: a channel off by over a quarter.
int differingPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            count += std::abs(qRed(p) - qRed(q)) > 64 || std::abs(qGreen(p) - qGreen(q)) > 64
                || std::abs(qBlue(p) - qBlue(q)) > 64;
        }
    }
    return count;
}

// The contents of the text elements, in document order.
QString textContents(const QByteArray& svg)
{
    QString out;
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("text"))
            out += reader.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return out;
}

int inkPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) < 128;
    return count;
}

// A term drawn in the shared math font, as expressions draw their leaves.
class TermPrintable : public MPrintable
{
public:
    explicit TermPrintable(const char* text) { MTerm::parse(m_term, text); }
    MLayoutBox* layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly) override
    {
        m_term.draw(*result, *context, *position, defaultMathFont(), false, false, measureOnly != 0);
        return result;
    }

private:
    MTerm m_term;
};

struct Sample
{
    const char* name;
    std::function<std::unique_ptr<MPrintable>()> make;
};

class CompactSvg : public testing::TestWithParam<Sample>
{
};

TEST_P(CompactSvg, DrawsTheSamePictureInFarFewerBytes)
{
    std::unique_ptr<MPrintable> printable = GetParam().make();
    const QByteArray original = printableToGeneratorSvg(*printable);
    const QByteArray compact = printable->toSvg();

    QXmlStreamReader reader(compact);
    while (!reader.atEnd())
        reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_TRUE(compact.startsWith("<?xml version='1.0' encoding='UTF-8'?><svg "));

    const QRectF viewBox = viewBoxOf(compact);
    ASSERT_FALSE(viewBox.isEmpty()) << compact.constData();
    const QImage before = rendered(original, viewBox);
    const QImage after = rendered(compact, viewBox);
    ASSERT_EQ(before.size(), after.size());
    ASSERT_GT(inkPixels(before), 50) << "the sample drew nothing visible";
    EXPECT_LE(differingPixels(before, after), before.width() * before.height() / 500) << compact.constData();

    zvtest::saveSheet(after, QStringLiteral("compact-svg-%1.png").arg(QLatin1String(GetParam().name)));

    const double ratio = double(compact.size()) / double(original.size());
    EXPECT_LT(ratio, 0.5) << compact.constData();
    std::printf("[ ratio ] %s: %lld -> %lld bytes (%.0f %%)\n", GetParam().name, qlonglong(original.size()),
        qlonglong(compact.size()), ratio * 100);
}

INSTANTIATE_TEST_SUITE_P(Samples, CompactSvg,
    testing::Values(
        Sample { "TextRun",
            [] { return std::make_unique<zvtest::TextPrintable>(QStringLiteral("Solve  for x: 3x + 4 = 19")); } },
        Sample { "Integer", [] { return std::make_unique<MNumber>(-40571); } },
        Sample { "MixedNumber", [] { return std::make_unique<MNumber>(17, 5, 1, 0); } },
        Sample { "Fraction", [] { return std::make_unique<MNumber>(-3, 4, 0, 0); } },
        Sample { "Term", [] { return std::make_unique<TermPrintable>("-3/4x^2y"); } },
        Sample { "Imaginary", [] { return std::make_unique<MNumber>(12, 1); } },
        Sample { "Decimal", [] { return std::make_unique<MNumber>(2.75); } },
        Sample { "Shapes", [] { return std::make_unique<zvtest::DrawnPrintable>(zvtest::shapesPrintable()); } },
        Sample { "SymbolText",
            [] {
                return std::make_unique<zvtest::TextPrintable>(
                    QString::fromLatin1(" x \xA3  5 \xAE y \xF2  p"), 240, QStringLiteral("Symbol"));
            } },
        Sample {
            "ArrowHeads", [] { return std::make_unique<zvtest::DrawnPrintable>(zvtest::arrowHeadsPrintable()); } }),
    [](const testing::TestParamInfo<Sample>& info) { return std::string(info.param.name); });

} // namespace

// Text in the Symbol family is stored in the font's own encoding. A picture that leaves the
// program carries the Unicode characters, in a face that has them, so that any viewer draws,
// finds and copies the right signs.
TEST(CompactSvgText, SymbolTextIsWrittenAsUnicode)
{
    zvtest::TextPrintable symbols(QString::fromLatin1("a \xA3 \xF2 \xAE \xD6 p"), 240, QStringLiteral("Symbol"));
    for (const QByteArray& svg : { printableToGeneratorSvg(symbols), symbols.toSvg() }) {
        const QString text = QString::fromUtf8(svg);
        // Each sign is its own text element, placed where the Symbol glyph stood.
        EXPECT_EQ(textContents(svg), QString::fromUtf8("\u03B1\u2264\u222B\u2192\u221A\u03C0")) << svg.constData();
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("<text[^>]*font-family=\"Symbol\""))))
            << svg.constData();
        EXPECT_FALSE(text.contains(QChar(0xA3))) << svg.constData();
    }
    // The signs are drawn, not left blank by a face without them.
    const QByteArray compact = symbols.toSvg();
    const QRectF viewBox = viewBoxOf(compact);
    ASSERT_FALSE(viewBox.isEmpty());
    const QImage picture = rendered(compact, viewBox);
    zvtest::saveSheet(picture, QStringLiteral("compact-svg-symbol-unicode.png"));
    EXPECT_GT(inkPixels(picture), 400);
}

// A Symbol-face run built in memory may hold Unicode text where a stored one holds the face's
// codes. Both are exported alike: the times sign of a Unicode run stays a times sign, not the
// dot operator that its Latin-1 value is the code of.
TEST(CompactSvgText, SymbolRunInMemoryIsWrittenAsLoaded)
{
    MFancyText inMemory(CString(QStringLiteral("\u03B1 \u00D7 \u03B2 \u2264 2")), 0, 24, "Symbol", 0);
    MFancyText loaded;
    zvtest::loadSerialized(zvtest::serializedBytes(inMemory), loaded);
    const QByteArray svg = inMemory.toSvg();
    EXPECT_EQ(textContents(svg), QString::fromUtf8("\u03B1\u00D7\u03B2\u22642")) << svg.constData();
    EXPECT_EQ(textContents(svg), textContents(loaded.toSvg()));
    const QRectF viewBox = viewBoxOf(svg);
    ASSERT_FALSE(viewBox.isEmpty());
    zvtest::saveSheet(rendered(svg, viewBox), QStringLiteral("compact-svg-symbol-run-in-memory.png"));
}
