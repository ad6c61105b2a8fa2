#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/StretchedDelimiters.h"
#include "core/drawing/TextMeasure.h"
#include "core/export/PrintableExport.h"
#include "core/model/CString.h"
#include "math/objects/MMathObject.h"
#include "tests/core/SamplePrintables.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>
#include <QtGui/QPdfWriter>
#include <gtest/gtest.h>
#include <functional>
#include <optional>

namespace {

// Signs the math printers draw in the Symbol family, each with the Unicode text a reader
// must find for it. Spaces are left out of the comparison: how a reader spaces separately
// drawn glyphs is its own affair.
struct SignCase
{
    const char* typed;
    const char* expected;
};

const SignCase kSignCases[] = {
    { "x <= 5", "x\u22645" },
    { "y >= 2", "y\u22652" },
    { "a <> b", "a\u2260b" },
    { "[x - 1]", "x\u22121" },
    { "[pi r^2]", "\u03C0r" },
    { "[theta + 30 degrees]", "\u03B8+30\u00B0" },
    { "[integral(x^2, 0, 1)]", "\u222B" },
    { "[lim(x, 0, sin(x)/x)]", "x\u21920" },
};

MMathObject parsedItem(const char* typed)
{
    MMathObject item;
    item.parse(CString(typed));
    return item;
}

QString withoutSpaces(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// A PDF of one page beside the test program, kept for a person to look at, drawn by draw
// through a drawing context in twips, as a printed page draws; its path, or empty when no
// painter could be opened on it.
QString drawnPdf(const char* name, const std::function<void(MDrawContext&)>& draw)
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(name));
    QPdfWriter pdf(path);
    pdf.setResolution(600);
    MDrawContext context(&pdf);
    if (!context.painter())
        return QString();
    context.setTwipsMapping(0, 1.0);
    draw(context);
    return path;
}

// The text a reader copies from the PDF, in UTF-8.
QString pdfText(const QString& path)
{
    return zvtest::runPoppler(
        QStringLiteral("pdftotext"), { QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-") });
}

} // namespace

// Math drawn into a PDF through the drawing context, as a printed page draws it, reads back
// as the Unicode signs, not as the Symbol font's private codes.
TEST(PdfText, SymbolSignsReadBackAsUnicode)
{
    // Kept with a picture of its page for a person to look at.
    const QString path = drawnPdf("pdf-symbol-signs.pdf", [](MDrawContext& context) {
        int baseline = -1440;
        for (const SignCase& c : kSignCases) {
            MMathObject item = parsedItem(c.typed);
            MLayoutBox box;
            MIntPoint pen(1440, baseline);
            item.layout(&box, &context, &pen, 0);
            baseline -= 1200;
        }
        // A run typed in the family itself; its code 0xA0 is the euro sign, not a space.
        zvtest::TextPrintable typed(QString::fromLatin1("a\xA0p"), 240, QStringLiteral("Symbol"));
        MLayoutBox box;
        MIntPoint pen(1440, baseline);
        typed.layout(&box, &context, &pen, 0);
    });
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(zvtest::pdfReadsCleanly(path));
    const QString text = pdfText(path);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext could not read " << path.toStdString();
    const QString flat = withoutSpaces(text);
    for (const SignCase& c : kSignCases)
        EXPECT_TRUE(flat.contains(QString::fromUtf8(c.expected))) << c.typed << " in:\n" << text.toStdString();
    EXPECT_TRUE(flat.contains(QString::fromUtf8("\u03B1\u20AC\u03C0"))) << text.toStdString();
    // The Symbol codes of those signs, as a reader shows text left in that encoding.
    for (char16_t code : { u'\u00A3', u'\u00B3', u'\u00B9', u'\u00F2', u'\u00AE' })
        EXPECT_FALSE(text.contains(QChar(code))) << "Symbol code U+" << std::hex << int(code) << " in:\n"
                                                 << text.toStdString();

    zvtest::runPoppler(QStringLiteral("pdftoppm"),
        { QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("110"), QStringLiteral("-singlefile"), path,
            QString(path).chopped(4) });
}

// Each sign is placed on the Symbol glyph that the layout measured, so a run whose Unicode
// signs advance far further than the Symbol ones (element of, subset, union) still inks inside
// its box, nothing after it moves, and no part of the run is left blank.
TEST(PdfText, SymbolRunsInkInsideTheirMeasuredBox)
{
    const QString run = QString::fromLatin1("\xCE\xCC\xC8\xC9\xCE\xCC\xC8\xC9");
    zvtest::TextPrintable symbols(run, 480, QStringLiteral("Symbol"));
    const MLayoutBox box = symbols.measure();
    ASSERT_GT(box.width(), 0);

    MIntRect margins(40, 40, 40, 40);
    const std::optional<MIntRect> ink = printableInkRect(symbols, margins);
    ASSERT_TRUE(ink.has_value());
    // The ink rectangle is in pixels at 96 dpi from the left end of the baseline; the box is
    // in twips, 15 to a pixel there.
    const int boxPixels = box.width() / 15;
    EXPECT_GE(ink->left, -2) << "the first sign starts before its box";
    EXPECT_LE(ink->right, boxPixels + 2) << "the run overruns its box of " << boxPixels << " pixels";
    EXPECT_GT(ink->right - ink->left, boxPixels * 3 / 4) << "part of the run was not drawn";
}

// Every sign the math printers take from the Symbol family, upright and italic, and the
// stretched braces and integral, drawn as a PNG export draws them: each sign inks its own
// cell (no face leaves it blank). The sheet is kept for a person to compare with a PDF page.
TEST(PdfText, EverySymbolSignInksInThePngExport)
{
    QString signs;
    for (int code = 1; code <= 81; ++code) {
        const QString sign = symbolToUnicode(code);
        if (sign != QLatin1String("?") && !signs.contains(sign))
            signs += sign;
    }
    ASSERT_GT(signs.size(), 40);
    const int cell = 480;
    zvtest::DrawnPrintable sheet(MLayoutBox(cell * int(signs.size()), 2400, 1200),
        [&](MDrawContext& context, const MIntPoint& origin) {
            for (int row = 0; row < 2; ++row) {
                QFont font(QStringLiteral("Symbol"));
                font.setPixelSize(320);
                font.setItalic(row == 1);
                for (qsizetype i = 0; i < signs.size(); ++i) {
                    MIntPoint pen(origin.x + cell * int(i), origin.y + 700 - 900 * row);
                    layoutText(context, font, signs.mid(i, 1), pen, false);
                }
            }
            QFont symbol(QStringLiteral("Symbol"));
            symbol.setPixelSize(240);
            MIntPoint pen(origin.x, origin.y - 1000);
            const MLayoutBox tall(600, 1000, 400);
            for (const QString& stretched : { QStringLiteral("{"), QStringLiteral("}"), symbolToUnicode(79) })
                layoutStretchedText(context, symbol, stretched, pen, tall, true, false, 18, 0.0);
        });
    MIntRect margins(20, 20, 20, 20);
    const QImage picture = renderPrintableToImage(sheet, 100, margins, 4, 2);
    ASSERT_FALSE(picture.isNull());
    zvtest::saveSheet(picture, QStringLiteral("png-symbol-signs.png"));

    // At 100 %, a cell is 32 pixels wide; the upright row's ink lies in the top quarter.
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    int top, bottom, left, right;
    imageInkMargins(image, top, bottom, left, right, 0);
    for (qsizetype i = 0; i < signs.size(); ++i) {
        const QImage column = image.copy(left + 32 * int(i) + 2, 0, 28, image.height() / 4);
        int t, b, l, r;
        imageInkMargins(column, t, b, l, r, 0);
        EXPECT_LT(t, column.height()) << "no ink for U+" << std::hex << int(signs.at(i).unicode());
    }
}

// Numbers are drawn in the Symbol family and reach the PDF as the serif face's digits. A
// reader must find each number as one word: a search for 16 or a copy of -10 finds nothing
// when a digit (the narrow 1 above all) is set apart from its neighbours.
TEST(PdfText, NumbersReadBackAsWholeWords)
{
    const char* const typed[] = { "16", "-10", "111", "1.5", "2017", "0.125", "41", "-1.01" };
    const QString path = drawnPdf("pdf-numbers.pdf", [&typed](MDrawContext& context) {
        int baseline = -1440;
        for (const char* number : typed) {
            MMathObject item = parsedItem(number);
            MLayoutBox box;
            MIntPoint pen(1440, baseline);
            item.layout(&box, &context, &pen, 0);
            baseline -= 600;
        }
    });
    ASSERT_FALSE(path.isEmpty());
    const QString text = pdfText(path);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext could not read " << path.toStdString();
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const char* number : typed) {
        const QString expected = QString::fromLatin1(number).replace(QLatin1Char('-'), QChar(0x2212));
        EXPECT_TRUE(words.contains(expected)) << number << " is not one word in:\n" << text.toStdString();
    }
}

// The dot operator, typed in a text run (3 ⋅ 4 in a word problem) or drawn as a math sign,
// comes from the faces the page is set in: the text face has no such glyph, and a reader's
// copy must not switch to another face for it.
TEST(PdfText, DotOperatorStaysInThePagesFaces)
{
    const QString path = drawnPdf("pdf-dot-operator.pdf", [](MDrawContext& context) {
        zvtest::TextPrintable typed(QString::fromUtf8("3 \u22C5 4 = 12"));
        MLayoutBox box;
        MIntPoint pen(1440, -1440);
        typed.layout(&box, &context, &pen, 0);
        MMathObject product = parsedItem("[3*4]");
        MIntPoint below(1440, -2400);
        product.layout(&box, &context, &below, 0);
    });
    ASSERT_FALSE(path.isEmpty());
    const QString fonts = zvtest::runPoppler(QStringLiteral("pdffonts"), { path });
    ASSERT_FALSE(fonts.isEmpty());
    const QStringList lines = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(lines.isEmpty()) << fonts.toStdString();
    for (const QString& line : lines)
        EXPECT_TRUE(line.startsWith(QStringLiteral("Liberation")) || line.contains(QStringLiteral("StandardSymbols")))
            << "a sign drawn from another face:\n" << fonts.toStdString();
    const QString text = pdfText(path);
    EXPECT_EQ(withoutSpaces(text).count(QChar(0x00B7)), 2) << text.toStdString();
}
