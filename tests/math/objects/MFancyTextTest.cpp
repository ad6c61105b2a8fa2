/*
 * Checks MFancyText, a run of text with style flags, a point size, a font family and a colour. A
 * run is turned into HTML by delimitedText, into a QFont and back, into its stored record, and
 * into a layout box. Runs in the Symbol face take paths of their own: operators become math text,
 * letters become the Greek signs drawn for them, and loading converts Unicode text to the face's
 * codes. Expected strings and bytes are spelled out, so a change in these forms shows up here.
 */
#include "math/objects/MFancyText.h"
#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/TextMeasure.h"
#include "tests/support/TestSupport.h"

#include <QtGui/QFont>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

std::string html(const MFancyText& run, int notation = 0)
{
    return run.delimitedText(notation).data();
}

} // namespace

TEST(MFancyText, SpansAndPlainText)
{
    // A run in 12-point Times New Roman with colour 0 needs no span; a departure from that adds
    // its CSS property. Sizes are relative to 12 points: 24 gives 2em, 18 gives 1.5em and 10 gives
    // .83em. The family is matched without regard to case, and an empty run gives no markup even
    // when bold.
    struct Case
    {
        MFancyText run;
        const char* text;
    } cases[] = {
        { MFancyText("a<b", 0, 12, "times new roman", 0), "a&lt;b" },
        { MFancyText("x", MFancyText::Bold, 12, "Times New Roman", 0), "<span style=\"font-weight:bold\">x</span>" },
        { MFancyText("x", MFancyText::Underline | MFancyText::Overline, 24, "Times New Roman", 255),
            "<span style=\"text-decoration:underline overline;font-size:2em;color:red\">x</span>" },
        { MFancyText("x", 0, 10, "Arial", 0),
            "<span style=\"font-family:Arial,Helvetica,sans-serif;font-size:.83em\">x</span>" },
        { MFancyText("x", MFancyText::Italic, 18, "DejaVu Sans", 0),
            "<span style=\"font-style:italic;font-family:'DejaVu Sans';font-size:1.5em\">x</span>" },
        { MFancyText("", MFancyText::Bold, 12, "Times New Roman", 0), "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(html(c.run), c.text);
}

TEST(MFancyText, HostileFamilyAndTextStayInsideTheSpan)
{
    const MFancyText run("</span><script>x</script>", 0, 12, "x'\"><img src=y onerror=z>", 0);
    const std::string out = html(run);
    // Exactly one element opens and one closes; nothing of the family or text forms markup.
    EXPECT_EQ(out.find("<span style=\""), 0u);
    EXPECT_EQ(out.find('<', 1), out.rfind("</span>"));
    // The opening text up to and including its quote is 13 characters, so the search starts inside
    // the attribute value; the first quote found there has to be the one that ends it.
    EXPECT_EQ(out.find('"', 13), out.find("\">"));
    const size_t css = out.find("font-family:'");
    ASSERT_NE(css, std::string::npos);
    // css + 13 steps over font-family: and its opening quote; the name runs up to the next single
    // quote. The count below allows just that one pair in the whole output.
    const std::string family = out.substr(css + 13, out.find('\'', css + 13) - css - 13);
    EXPECT_EQ(family.find_first_of("'\"<>&"), std::string::npos) << family;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\''), 2);
    EXPECT_NE(out.find("&lt;/span&gt;&lt;script&gt;"), std::string::npos);
}

TEST(MFancyText, SymbolRunsAndUnparsedStyle)
{
    const MFancyText equals(" = ", 0, 12, "symbol", 0);
    // Blanks around the operator become \; inside the math, and with notation 0 plain blanks also
    // stay outside it. A blank on one side, as in the plus-minus case below, becomes \: instead.
    EXPECT_EQ(html(equals, 0), " \\(\\;=\\;\\) ");
    EXPECT_EQ(html(equals, 1), "`=`");
    EXPECT_EQ(html(equals, 2), "`=`");
    EXPECT_EQ(std::string(MFancyText("\u00B1 ", 0, 12, "Symbol", 0).symbolMathText(0).data()), "\\(\\pm\\:\\)");
    const MFancyText bold(" = ", MFancyText::Bold, 12, "Symbol", 0);
    EXPECT_FALSE(bold.canWriteText(0));
    EXPECT_TRUE(MFancyText("x", MFancyText::Bold, 12, "Arial", 0).canWriteText(1));

    const MFancyText unparsed = MFancyText::makeUnparsed("2x+");
    EXPECT_TRUE(unparsed.isUnparsedStyle());
    // The style is recognised from its values taken together: flags 4, 12 points, the family in
    // any case and this colour. One more flag bit, 5 instead of 4, is enough to lose it.
    EXPECT_TRUE(MFancyText("a", 4, 12, "TIMES NEW ROMAN", 0x2AB5FC).isUnparsedStyle());
    EXPECT_FALSE(MFancyText("a", 5, 12, "Times New Roman", 0x2AB5FC).isUnparsedStyle());
}

// A page shows a Symbol-face run as the signs every device draws for it: the Unicode
// characters its codes stand for, in the page's own face, also for a run built in memory with
// Unicode text.
TEST(MFancyText, SymbolRunsWriteTheSignsTheyDraw)
{
    const struct
    {
        QString text;
        int flags;
        const char* html;
    } cases[] = {
        { QStringLiteral("a b p"), 0, "α β π" },
        { QStringLiteral("a b p"), MFancyText::Bold, "<span style=\"font-weight:bold\">α β π</span>" },
        { QString("a") + QChar(0xB4) + "b", 0, "α×β" },
        { QString(QChar(0x03B1)) + QChar(0x00D7) + QChar(0x03B2), 0, "α×β" },
        // Alone, a Latin-1 sign is a code of the face: 0xD7 is the dot operator.
        { QString(QChar(0x00D7)), 0, "⋅" },
        { QStringLiteral("x < y"), MFancyText::Italic, "<span style=\"font-style:italic\">ξ &lt; ψ</span>" },
    };
    for (const auto& c : cases) {
        const MFancyText run(CString(c.text), c.flags, 12, "Symbol", 0);
        EXPECT_EQ(html(run, 0), c.html) << c.text.toStdString();
        EXPECT_EQ(html(run, 1), c.html) << c.text.toStdString();
    }
}

TEST(MFancyText, BackticksShowAsTyped)
{
    // A backtick delimits math in notations 1 and 2, so a typed one gets an element of its own and
    // can't pair up with another.
    EXPECT_EQ(html(MFancyText("it`s", MFancyText::Bold, 12, "Arial", 0)),
        "<span style=\"font-weight:bold;font-family:Arial,Helvetica,sans-serif\">it<span>`</span>s</span>");
    EXPECT_EQ(html(MFancyText("`a`", 0, 12, "Times New Roman", 0)), "<span>`</span>a<span>`</span>");
}

TEST(MFancyText, FontBothWays)
{
    QFont f("Liberation Serif");
    f.setPixelSize(480);
    f.setItalic(true);
    f.setWeight(QFont::Bold);
    const MFancyText fromFont("t", f);
    EXPECT_EQ(fromFont.styleFlags, MFancyText::Bold | MFancyText::Italic);
    // One point is 20 pixels here: 480 / 20 = 24, and in the other direction below 10 * 20 = 200.
    EXPECT_EQ(fromFont.pointSize, 24);
    EXPECT_STREQ(fromFont.fontFamily.data(), "Liberation Serif");

    const QFont back = MFancyText("t", MFancyText::Underline | MFancyText::Overline, 10, "Arial", 0).font();
    EXPECT_EQ(back.pixelSize(), 200);
    EXPECT_TRUE(back.underline());
    EXPECT_FALSE(back.italic());
    // The overline flag isn't carried into the QFont, while underline is.
    EXPECT_FALSE(back.overline());
}

TEST(MFancyText, ArchiveForm)
{
    MFancyText run("ab", 9, 14, "Arial", 255);
    // Version 1, the text with a one-byte length, flags, points, the family with its length, and
    // the colour.
    const QByteArray expected = zvtest::Bytes().i32(1).u8(2).raw("ab").i32(9).i32(14).u8(5).raw("Arial").i32(255);
    QByteArray bytes;
    {
        CArchive ar(&bytes, CArchive::store);
        run.Serialize(ar);
        ar.Close();
    }
    EXPECT_EQ(zvtest::toHex(bytes), zvtest::toHex(expected));

    MFancyText loaded;
    {
        QByteArray in = expected;
        CArchive ar(&in, CArchive::load);
        loaded.Serialize(ar);
        ar.Close();
    }
    EXPECT_TRUE(loaded == run);

    QByteArray future = zvtest::Bytes().i32(2).u8(0);
    CArchive ar(&future, CArchive::load);
    MFancyText other;
    EXPECT_THROW(other.Serialize(ar), MLoadingFutureVersionException);
}

// Loading turns Unicode Greek and operators of a "Symbol" run into the face's own codes.
TEST(MFancyText, LoadingSymbolRunConvertsUnicode)
{
    struct Case {
        const char* family;
        QString text;
        QString expected;
    };
    // One sign outside Latin-1 makes the whole run convert, including its Latin-1 signs: U+00F7
    // becomes 0xB8 after U+2212, but stays as it is beside U+00D7.
    const Case cases[] = {
        { "Symbol", QString(QChar(0x03B1)) + QChar(0x00D7) + "2", QString("a") + QChar(0xB4) + "2" },
        { "Symbol", QString(QChar(0x2200)) + "x", QStringLiteral("\"x") },
        // The Latin-1 signs are codes of the face too: alone they trigger nothing.
        { "Symbol", QString(QChar(0x00D7)) + QChar(0x00F7), QString(QChar(0x00D7)) + QChar(0x00F7) },
        { "Symbol", QString(QChar(0x2212)) + QChar(0x00F7), QString("-") + QChar(0xB8) },
        // Only the exact family converts.
        { "symbol", QString(QChar(0x03B1)), QString(QChar(0x03B1)) },
        { "Arial", QString(QChar(0x03C0)), QString(QChar(0x03C0)) },
    };
    for (const Case& c : cases) {
        const CString text(c.text);
        const CString family(c.family);
        QByteArray bytes = zvtest::Bytes()
                               .i32(1)
                               .u8(unsigned(text.GetLength()))
                               .raw(text.data())
                               .i32(0)
                               .i32(12)
                               .u8(unsigned(family.GetLength()))
                               .raw(c.family)
                               .i32(0);
        MFancyText loaded;
        CArchive ar(&bytes, CArchive::load);
        loaded.Serialize(ar);
        ar.Close();
        EXPECT_EQ(loaded.text.ToQString(), c.expected) << c.family << " " << c.text.toStdString();
    }
}

TEST(MFancyText, LayoutDropsDescentWithoutDescenders)
{
    MDrawContext context;
    // Returns the plain text measure next to the run's own box, so the trims can be stated
    // relative to whatever font is installed.
    auto measured = [&](const char* word, int flags) {
        MFancyText run(word, flags, 12, "Times New Roman", 0);
        MIntPoint pen(0, 0);
        MLayoutBox box;
        run.layout(&box, &context, &pen, 1);
        EXPECT_EQ(pen, MIntPoint(0, 0));
        MIntPoint p(0, 0);
        const MLayoutBox raw = layoutText(context, run.font(), run.text.ToQString(), p, true);
        return std::make_pair(raw, box);
    };
    auto [rawAce, ace] = measured("ace", 0);
    EXPECT_EQ(ace.descent(), 0);
    // A seventh of the height goes, and the whole descent when no letter reaches below the line. A
    // raw height of 280 with a descent of 60 would give 280 - 40 - 60 = 180; the word gap, which
    // has descenders, would keep its 60 and measure 240.
    EXPECT_EQ(ace.height(), rawAce.height() - rawAce.height() / 7 - rawAce.descent());
    auto [rawGap, gap] = measured("gap", 0);
    EXPECT_EQ(gap.descent(), rawGap.descent());
    EXPECT_EQ(gap.height(), rawGap.height() - rawGap.height() / 7);
    auto [rawQ, q] = measured("Q", MFancyText::Italic);
    EXPECT_EQ(q.height(), rawQ.height());
    EXPECT_EQ(q.descent(), rawQ.descent());
}
