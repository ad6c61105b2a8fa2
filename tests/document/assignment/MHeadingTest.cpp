/*
 * Covers the worksheet heading from its data to its drawn form: the text of the name and date
 * lines, equality, the keyed archive record, defaults from the preferences and the layout on the
 * page. The record tests build bytes by hand, compare them with what Serialize writes and load
 * full, partial, future and cut records. The layout tests run MHeading::layout into a TextRecorder
 * and compare each baseline with a box measured in the same font. Y grows upwards, so a text's top
 * is y plus ascent and its bottom y minus descent.
 */
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MathFonts.h"
#include "core/drawing/TextMeasure.h"
#include "core/model/CArchive.h"
#include "core/model/MException.h"
#include "core/util/MGlobalObject.h"
#include "document/assignment/MDocument.h"
#include "document/assignment/MHeading.h"
#include "tests/document/assignment/DocumentTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtCore/QStringList>
#include <algorithm>
#include <cstring>

using zvtest::Bytes;
using zvtest::TextRecorder;

namespace {

QByteArray storeHeading(MHeading& h)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    h.Serialize(ar);
    ar.Close();
    return bytes;
}

// Takes the bytes by value because the archive wants a changeable array, while callers pass const
// arrays and temporaries.
void loadHeading(MHeading& h, QByteArray bytes)
{
    CArchive ar(&bytes, CArchive::load);
    h.Serialize(ar);
    ar.Close();
}

// Writes the part every entry shares: a 1, the type code, a one-byte name length and the name. The
// caller appends the value, whose form depends on the type: 12001 takes four bytes, 12012 one
// byte, and 12002 a length byte and the text. The length bytes limit names and strings here to 255
// characters.
Bytes& keyedEntry(Bytes& b, qint32 type, const char* name)
{
    return b.i32(1).i32(type).u8(unsigned(std::strlen(name))).raw(name);
}
Bytes& stringEntry(Bytes& b, const char* name, const char* value)
{
    return keyedEntry(b, 12002, name).u8(unsigned(std::strlen(value))).raw(value);
}

MLayoutBox textBox(const QFont& font, const QString& text)
{
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    MIntPoint pen;
    return layoutText(context, font, text, pen, true);
}

struct Laid
{
    MLayoutBox box;
    TextRecorder drawn;
};

// The last argument 0 makes layout draw, where 1 only measures. The position passed is the origin,
// yet the tests expect the texts at the document's margins, so the page rectangle decides where
// they go.
Laid layOut(MHeading& h)
{
    Laid laid;
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    context.setPaintSink(&laid.drawn);
    MIntPoint position(0, 0);
    h.layout(&laid.box, &context, &position, 0);
    return laid;
}

MHeading plainHeading()
{
    MHeading h;
    h.nameLabel = "Name";
    h.dateLabel = "Date";
    h.periodLabel = "Period";
    h.additionalLabel = "Score";
    h.version = 3;
    return h;
}

} // namespace

TEST(HeadingLines, EachSwitchShapesTheRightAlignedLines)
{
    // The underscores follow each label: 35 for the name, 16 for the date, 4 for the period and 6
    // for the additional one. Two spaces stand only between parts that are present, so the version
    // alone has none before it.
    const QString u35(35, QLatin1Char('_')), u16(16, QLatin1Char('_')), u4(4, QLatin1Char('_')), u6(6, QLatin1Char('_'));
    struct Case
    {
        const char* what;
        bool name, date, period, additional, version;
        QString nameLine, dateLine;
    } cases[] = {
        { "nothing shown", false, false, false, false, false, QString(), QString() },
        { "name only", true, false, false, false, false, "Name" + u35, QString() },
        { "name and version", true, false, false, false, true, "Name" + u35 + "  ID: 3", QString() },
        { "version alone", false, false, false, false, true, "ID: 3", QString() },
        { "date only", false, true, false, false, false, QString(), "Date" + u16 },
        { "period only", false, false, true, false, false, QString(), "Period" + u4 },
        { "additional only", false, false, false, true, false, QString(), "Score" + u6 },
        { "date and additional", false, true, false, true, false, QString(), "Date" + u16 + "  Score" + u6 },
        { "all", true, true, true, true, true, "Name" + u35 + "  ID: 3", "Date" + u16 + "  Period" + u4 + "  Score" + u6 },
    };
    for (const Case& c : cases) {
        MHeading h = plainHeading();
        h.includeName = c.name;
        h.includeDate = c.date;
        h.includePeriod = c.period;
        h.includeAdditional = c.additional;
        h.includeVersion = c.version;
        EXPECT_EQ(h.nameLineText(), c.nameLine) << c.what;
        EXPECT_EQ(h.dateLineText(), c.dateLine) << c.what;
    }
    MHeading emptyLabels;
    emptyLabels.includeName = emptyLabels.includeDate = emptyLabels.includePeriod = emptyLabels.includeAdditional = true;
    EXPECT_TRUE(emptyLabels.nameLineText().isEmpty()) << "a switch with an empty label prints nothing";
    EXPECT_TRUE(emptyLabels.dateLineText().isEmpty());
}

TEST(HeadingEquality, EveryFieldCountsAndCopiesCompareEqual)
{
    MHeading a = plainHeading();
    a.subtitle = "Grade 6";
    a.title = "Fractions";
    MHeading b;
    b = a;
    EXPECT_TRUE(a == b);
    b.includePeriod = true;
    EXPECT_TRUE(a != b);
    // Starting again from a before each change leaves a single field different, so each check
    // rests on that field alone.
    b = a;
    b.version = 4;
    EXPECT_NE(a, b);
    b = a;
    b.additionalLabel = "Scor";
    EXPECT_NE(a, b);
}

TEST(HeadingRecord, GoldenBytesRoundTripAndMissingKeys)
{
    MHeading h = plainHeading();
    h.subtitle = "S";
    h.title = "T";
    h.includeName = true;
    h.includeVersion = true;
    Bytes expected;
    // The third number counts the entries: six strings, the version and five switches make 12.
    // Their order is part of the expected bytes, so reordering the writes in Serialize fails here
    // even if a heading still loads back equal.
    expected.i32(1).i32(1).i32(12);
    stringEntry(expected, "Subtitle", "S");
    stringEntry(expected, "Title", "T");
    stringEntry(expected, "NameLabel", "Name");
    stringEntry(expected, "DateLabel", "Date");
    stringEntry(expected, "PeriodLabel", "Period");
    stringEntry(expected, "AdditionalLabel", "Score");
    keyedEntry(expected, 12001, "Version").i32(3);
    keyedEntry(expected, 12012, "IncludeName").u8(1);
    keyedEntry(expected, 12012, "IncludeDate").u8(0);
    keyedEntry(expected, 12012, "IncludePeriod").u8(0);
    keyedEntry(expected, 12012, "IncludeAdditional").u8(0);
    keyedEntry(expected, 12012, "IncludeVersion").u8(1);
    const QByteArray bytes = storeHeading(h);
    EXPECT_EQ(zvtest::toHex(bytes), zvtest::toHex(expected));

    MHeading back;
    loadHeading(back, bytes);
    EXPECT_EQ(back, h);

    // An older writer that knew only the titles: every other field keeps its value.
    Bytes partial;
    partial.i32(1).i32(1).i32(2);
    stringEntry(partial, "Title", "Old");
    // The switch is stored under type 12012, so an integer of the same name has to leave
    // includeName false.
    keyedEntry(partial, 12001, "IncludeName").i32(1); // wrong type: ignored
    // Version 7 and the date switch differ from a blank heading's values, which tells a field left
    // alone from one set back to its default.
    MHeading kept = plainHeading();
    kept.version = 7;
    kept.includeDate = true;
    loadHeading(kept, partial);
    EXPECT_EQ(kept.title, CString("Old"));
    EXPECT_EQ(kept.version, 7);
    EXPECT_FALSE(kept.includeName);
    EXPECT_TRUE(kept.includeDate);
    EXPECT_EQ(kept.nameLabel, CString("Name"));
}

TEST(HeadingRecord, FutureSchemaAndCutRecordsAreRefused)
{
    MHeading h;
    // The first number is the schema. The writer puts 1 there, so 2 is refused even though the
    // record holds no entries.
    EXPECT_THROW(loadHeading(h, Bytes().i32(2).i32(1).i32(0)), MArchiveException);
    MHeading full = plainHeading();
    const QByteArray bytes = storeHeading(full);
    // The cuts fall before the header, inside its first and second numbers, right after its 12
    // bytes, and one byte short of the end, where the last switch is lost. After 12 bytes the
    // header still promises 12 entries, so loading has to throw instead of ending early with
    // defaults.
    for (int cut : { 0, 2, 6, 12, int(bytes.size()) - 1 }) {
        MHeading target;
        EXPECT_THROW(loadHeading(target, bytes.left(cut)), MArchiveException) << "cut at " << cut;
    }
}

TEST(HeadingDefaults, ConstructedAndFromPreferences)
{
    const MHeading blank;
    EXPECT_EQ(blank.version, 1);
    EXPECT_FALSE(blank.includeName || blank.includeDate || blank.includePeriod || blank.includeAdditional
        || blank.includeVersion);

    zvtest::SettingsGuard guard;
    MPreferences& p = theGlobalObject.preferences;
    p.Subtitle = "Grade 6";
    p.Title = "Quiz";
    p.NameLineLabel = "Name";
    p.DateLineLabel = "Date";
    p.PeriodLineLabel = "Period";
    p.AdditionalLineLabel = "Extra";
    // The line switches alternate between 1 and 0, so one copied into its neighbour's field would
    // show.
    p.NameLine = 1;
    p.DateLine = 0;
    p.PeriodLine = 1;
    p.AdditionalLine = 0;
    p.Version = 1;
    const MHeading made = p.makeHeading();
    EXPECT_EQ(made.subtitle, CString("Grade 6"));
    EXPECT_EQ(made.title, CString("Quiz"));
    EXPECT_EQ(made.additionalLabel, CString("Extra"));
    EXPECT_EQ(made.version, 1);
    EXPECT_TRUE(made.includeName);
    EXPECT_FALSE(made.includeDate);
    EXPECT_TRUE(made.includePeriod);
    EXPECT_FALSE(made.includeAdditional);
    EXPECT_TRUE(made.includeVersion);
}

class HeadingLayout : public zvtest::DocumentTest
{
};

TEST_F(HeadingLayout, EmptyHeadingIsOnlyTheSpaceBelow)
{
    MHeading h;
    const Laid laid = layOut(h);
    // The 180 is the gap under a heading, kept even when nothing is printed; the other height
    // checks add the same number.
    EXPECT_EQ(laid.box, MLayoutBox(0, 180, 0));
    EXPECT_TRUE(laid.drawn.texts.isEmpty());
}

TEST_F(HeadingLayout, TitleLinesStackFromTheTopMargin)
{
    const MIntRect area = doc().pageRect();
    // The subtitle is the first line, in the default font, and the title the second, in the large
    // font. Alone, the title moves up to the top margin; below a subtitle, its bottom is worked
    // out from the subtitle's height and not from its own.
    const MLayoutBox a = textBox(defaultMathFont(), "Grade 6");
    const MLayoutBox b = textBox(largeMathFont(), "Fractions");

    MHeading onlyTitle;
    onlyTitle.title = "Fractions";
    Laid laid = layOut(onlyTitle);
    ASSERT_NE(laid.drawn.find("Fractions"), nullptr);
    EXPECT_EQ(laid.drawn.find("Fractions")->y, area.top - b.ascent()) << "its top lies on the top margin";
    EXPECT_EQ(laid.drawn.find("Fractions")->x, area.left);
    EXPECT_EQ(laid.box, MLayoutBox(b.width(), b.height() + 180, 0));

    MHeading both = onlyTitle;
    both.subtitle = "Grade 6";
    laid = layOut(both);
    ASSERT_NE(laid.drawn.find("Grade 6"), nullptr);
    EXPECT_EQ(laid.drawn.find("Grade 6")->y, area.top - a.ascent());
    EXPECT_EQ(laid.drawn.find("Fractions")->y - b.descent(), area.top - 3 * a.height())
        << "line 2 ends three line-1 heights below the margin";
    EXPECT_EQ(laid.box.height(), 3 * a.height() + 180);
    EXPECT_EQ(laid.box.width(), std::max(a.width(), b.width()));
}

TEST_F(HeadingLayout, RightLinesEndAtTheRightMarginAndStackUnderTheNameLine)
{
    const MIntRect area = doc().pageRect();
    MHeading h = plainHeading();
    h.includeDate = true;
    h.includeAdditional = true;
    const MLayoutBox d = textBox(defaultMathFont(), h.dateLineText());

    Laid laid = layOut(h);
    const TextRecorder::Text* date = laid.drawn.find("Date");
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->y, area.top - d.ascent()) << "without a name line the date line is the top line";
    EXPECT_EQ(date->x + d.width(), area.right);
    EXPECT_EQ(laid.box.width(), area.right - area.left);

    h.includeName = true;
    const MLayoutBox n = textBox(defaultMathFont(), h.nameLineText());
    laid = layOut(h);
    const TextRecorder::Text* name = laid.drawn.find("Name");
    date = laid.drawn.find("Date");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(name->x + n.width(), area.right);
    EXPECT_EQ(date->y, area.top - d.ascent() - 2 * d.height());
    EXPECT_EQ(laid.box.height(), area.top - (date->y - d.descent()) + 180);

    // A sink is attached here too, which shows that the argument 1 itself holds back the drawing
    // and not the lack of a sink.
    MDrawContext measuring;
    measuring.setTwipsMapping(0, 1.0);
    TextRecorder silent;
    measuring.setPaintSink(&silent);
    MLayoutBox measured;
    MIntPoint position;
    h.layout(&measured, &measuring, &position, 1);
    EXPECT_EQ(measured, laid.box) << "measuring gives the drawn box";
    EXPECT_TRUE(silent.texts.isEmpty()) << "and draws nothing";
}

// A title longer than the room beside the name and date lines goes on over further lines
// instead of running under them: no title line crosses a right-aligned line at its height,
// every word is printed once and in order, and the heading grows by the lines it took.
TEST_F(HeadingLayout, LongTitlesWrapShortOfTheNameAndDateLines)
{
    const QString longTitle = QStringLiteral("Unit rates and equivalent ratios for the whole of the sixth grade "
                                             "mathematics review week before the spring examinations");
    MHeading h = plainHeading();
    h.includeName = true;
    h.includeDate = true;
    h.includeVersion = true;
    h.subtitle = CString(longTitle);
    h.title = CString(longTitle);
    const Laid laid = layOut(h);

    // Drawn in order: the first title's lines, the second's, then the lines at the right.
    struct Placed
    {
        QRect box; // y down
        QString text;
    };
    QList<Placed> titleLines;
    QList<Placed> rightLines;
    QStringList firstTitle;
    int lowest = 0;
    for (const TextRecorder::Text& t : laid.drawn.texts) {
        const bool right = t.text == h.nameLineText() || t.text == h.dateLineText();
        // Texts count as the first title's until, joined by single spaces, they give the whole
        // title. This relies on the drawing order and on the space at a line break being dropped.
        // The split matters because the two titles use different fonts and have to be measured
        // accordingly.
        const bool inFirst = !right && firstTitle.join(QLatin1Char(' ')) != longTitle;
        if (inFirst)
            firstTitle << t.text;
        // QRect has y growing downwards, so the top is turned round: a baseline at -1000 with an
        // ascent of 200 gives 800.
        const MLayoutBox b = textBox(right || inFirst ? defaultMathFont() : largeMathFont(), t.text);
        (right ? rightLines : titleLines).append({ QRect(t.x, -(t.y + b.ascent()), b.width(), b.height()), t.text });
        lowest = std::min(lowest, t.y - b.descent());
    }
    ASSERT_EQ(rightLines.size(), 2);
    EXPECT_GT(titleLines.size(), 2) << "both titles took more than one line";
    for (const Placed& title : titleLines) {
        for (const Placed& line : rightLines)
            EXPECT_FALSE(title.box.intersects(line.box))
                << '"' << title.text.toStdString() << "\" runs into \"" << line.text.toStdString() << '"';
    }
    QStringList words;
    for (const Placed& title : titleLines)
        words << title.text;
    // Both titles hold the same words, so the joined lines give the text twice; a lost, repeated
    // or split word would break the match.
    EXPECT_EQ(words.join(QLatin1Char(' ')), longTitle + QLatin1Char(' ') + longTitle);
    EXPECT_EQ(laid.box.height(), doc().pageRect().top - lowest + 180) << "the heading reaches its last line";

    doc().setHeading(h);
    EXPECT_TRUE(zvtest::savePagePicture(doc(), 1, QStringLiteral("heading-long-titles.png")));
}
