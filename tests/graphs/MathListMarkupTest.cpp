/*
 * Checks how bracketed markup becomes the items of an MMathList, and how lines are broken and
 * joined. The markup tests feed strings through setText, then read back item types, figure names,
 * line texts and the description form, which must parse to an equal list. The row tests build an
 * MVerticalList of pieces, join it under a width, and compare the resulting rows. Widths are in
 * the layout units that measure() returns, so limits and measured boxes compare directly.
 */
#include "core/model/CString.h"
#include "core/drawing/MLayoutBox.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"
#include "graphs/MVerticalList.h"
#include "math/objects/MMathObject.h"
#include "tests/graphs/WrappedLinesSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Reads only the top-level items, in order. A list broken into lines keeps its text one level
// down, so the markup compared through this must stay on one line.
std::vector<int> kindsOf(const MMathList& list)
{
    std::vector<int> kinds;
    for (int i = 0; i < list.count(); ++i)
        kinds.push_back(list.itemAt(i)->type());
    return kinds;
}

// The default width leaves the short samples room on one line; the wrapping test passes its own.
MMathList fromMarkup(const char* markup, int width = 8640)
{
    MMathList list;
    list.setText(CString(markup), width, nullptr);
    return list;
}

} // namespace

TEST(MathListMarkup, GroupsAndPlainText)
{
    struct Case
    {
        const char* markup;
        std::vector<int> kinds;
        // The manual-edit name of the first figure, or the input text of the list.
        const char* expected;
    };
    // In these cases 508 marks a plain text run, 1208 a figure, 108 and 208 groups read as math
    // (208 for the one with an equals sign), and 1108 a group kept as styled text. A backslash
    // before a bracket makes it an ordinary character, and that backslash is gone from the input
    // text.
    const Case cases[] = {
        { "Solve [x + 3 = 5].", { 508, 208, 508 }, nullptr },
        { "[Triangle  ABC ]", { 1208 }, "ManualEdit=[triangle ABC]" },
        { "[m angle ABC]", { 1208 }, "ManualEdit=[measure of angle ABC]" },
        { "[length arc PQ]", { 1208 }, "ManualEdit=[length of arc PQ]" },
        { "[segment AB] and [line CD]", { 1208, 508, 1208 }, "ManualEdit=[segment AB]" },
        { "[Congruent]", { 1208 }, nullptr },
        // No name: not an angle; the group is read as math.
        { "[angle ]", { 108 }, nullptr },
        // A group left open runs to the end of the text.
        { "Add [x + 1", { 508, 108 }, "Add x + 1" },
        { "\\[", { 508 }, "[" },
        { "Cost: \\[not math]", { 508 }, "Cost: [not math]" },
        { "Text with \\[escaped\\] bracket", { 508 }, "Text with [escaped] bracket" },
        // Nested brackets stay in one group (not math here, so kept as styled text).
        { "[x+[1]]", { 1108 }, "[x+[1]]" },
        { "a ] b", { 508 }, "a ] b" },
        // Unreadable math becomes styled text of the whole group.
        { "[x)(]", { 1108 }, "[x)(]" },
    };
    for (const Case& c : cases) {
        const MMathList list = fromMarkup(c.markup);
        // Must stop the test on a mismatch: the cast below relies on the first item really being a
        // figure.
        ASSERT_EQ(kindsOf(list), c.kinds) << c.markup;
        if (!c.expected)
            continue;
        // Only the first figure's name is compared, so in the segment and line case the second
        // figure is covered by its type alone.
        if (c.kinds.front() == 1208)
            EXPECT_EQ(static_cast<const MShape*>(list.itemAt(0)->payload())->name, CString(c.expected)) << c.markup;
        else
            EXPECT_EQ(list.toInputText(), CString(c.expected)) << c.markup;
    }
}

TEST(MathListMarkup, LineEnds)
{
    struct Case
    {
        const char* markup;
        int lines;
        std::vector<const char*> lineTexts;
    };
    // A carriage return with line feed counts as one line end. An empty line reads as a single
    // blank, while a line end closing the text opens no further line.
    const Case cases[] = {
        { "a\n\nb", 3, { "a", " ", "b" } },
        { "a\r\nb", 2, { "a", "b" } },
        { "a\n", 1, { "a" } },
        { "\na", 2, { " ", "a" } },
    };
    for (const Case& c : cases) {
        MMathList list = fromMarkup(c.markup);
        EXPECT_EQ(list.lineCount(), c.lines) << c.markup;
        if (c.lines == 1) {
            EXPECT_EQ(list.count(), 1);
            EXPECT_EQ(list.toInputText(), CString(c.lineTexts[0]));
            continue;
        }
        for (int i = 0; i < c.lines; ++i)
            EXPECT_EQ(list.line(i)->toInputText(), CString(c.lineTexts[i])) << c.markup << " line " << i;
    }
}

TEST(MathListMarkup, WrapsAtWordsWithinTheWidth)
{
    const char* sentence = "The quick brown fox jumps over the lazy dog while [x + 1 = 2] holds and the "
                           "extraordinarily long word Pneumonoultramicroscopicsilicovolcanoconiosis stays whole.";
    // Starts above any count this sentence can reach. The widths below must stay in rising order,
    // since each count is compared with the one from the narrower width before it.
    int previousLines = 1000;
    for (int width : { 1500, 3000, 5000, 8640, 30000 }) {
        MMathList list = fromMarkup(sentence, width);
        const int lines = list.lineCount();
        EXPECT_LE(lines, previousLines) << width;
        previousLines = lines;
        CString joined;
        for (int i = 0; i < lines; ++i) {
            // Text that fits on one line is measured as the list itself; line(i) is used only once
            // it has been broken.
            MMathList* line = lines > 1 ? list.line(i) : &list;
            const MLayoutBox box = line->measure();
            // Only a line holding one word that cannot be broken may be wider.
            if (box.width() > width)
                EXPECT_EQ(line->count(), 1) << width << " line " << i;
            // One blank stands for each break. If a line kept its own blank there, "fox" and
            // "jumps" would end up two blanks apart and the search below would fail.
            if (i > 0)
                joined += " ";
            joined += line->toInputText();
        }
        EXPECT_GE(joined.Find("fox jumps over"), 0) << width;
        EXPECT_GE(joined.Find("Pneumonoultramicroscopicsilicovolcanoconiosis stays whole."), 0) << width;
    }
    EXPECT_EQ(fromMarkup(sentence, 30000).lineCount(), 1);
    EXPECT_GT(fromMarkup(sentence, 3000).lineCount(), 2);
}

TEST(MathListMarkup, DescriptionReadsBack)
{
    for (const char* markup : { "Solve [x + 3 = 5] for [x].", "Find [measure of angle ABC] in [triangle ABC].",
             "Cost: \\[not math]", "first\nsecond" }) {
        const MMathList list = fromMarkup(markup);
        ASSERT_TRUE(list.canEditAsText(1)) << markup;
        MMathList again;
        // The escaped bracket has to be written back with its backslash, or the second reading
        // would open a math group there.
        again.setText(list.toDescriptionText(), 8640, nullptr);
        EXPECT_TRUE(again.isEqual(list)) << markup << " -> " << list.toDescriptionText().ToQString().toStdString();
    }
}

TEST(MathListRows, RowBuilderAndJoinWithAnd)
{
    MVerticalList lines;
    lines.addLine(MMathObject("  a"));
    lines.addLine(MMathObject("b"));
    // The blanks leading the first line are dropped from the joined text.
    const MMathList joined = MMathList::joinWithAnd(lines, 8640);
    EXPECT_EQ(joined.count(), 4);
    EXPECT_EQ(joined.toInputText(), CString("a and b"));

    MVerticalList three;
    for (const char* s : { "IQR = 4", "mean = 5", "median = 6" })
        three.addLine(MMathObject(s));
    EXPECT_EQ(MMathList::joinWithAnd(three, 8640).toInputText(), CString("IQR = 4, mean = 5 and median = 6"));
    // Too narrow for one row: rows, each starting without its leading blanks.
    MMathList narrow = MMathList::joinWithAnd(three, 1600);
    // Without a break the loop below would prove nothing about how later rows start.
    ASSERT_GT(narrow.lineCount(), 1);
    for (int i = 0; i < narrow.lineCount(); ++i)
        EXPECT_FALSE(narrow.line(i)->toInputText().StartsWith(" ")) << i;
    EXPECT_EQ(MMathList::joinWithAnd(MVerticalList(), 8640).count(), 0);
}

// The statistics answers read their measures as one series, flowed under a width: whole
// pieces join a row while it stays within the width, the next piece opens a row without its
// leading blanks, and a piece wider than the width stands alone.
TEST(MathListRows, FlowLinesBreaksBeforeThePieceThatWouldPass)
{
    MVerticalList pieces;
    for (const char* s : { "Range = 12", " Range = 34", " Range = 56" })
        pieces.addLine(MMathObject(s));
    // The first piece's measured width serves as the unit, so the cases do not depend on the
    // font's actual metrics.
    const int w = MMathList(MMathObject("Range = 12")).measure().width();
    ASSERT_GT(w, 0);
    struct Case
    {
        double widths;
        QStringList rows;
    };
    // At 2.6 units two pieces fit, at a little over 2, but three need more than 3, so the last
    // opens a new row. At 1.5 no pair fits, and at 0.4 not even one piece does.
    const Case cases[] = {
        { 4, { "Range = 12 Range = 34 Range = 56" } },
        { 2.6, { "Range = 12 Range = 34", "Range = 56" } },
        { 1.5, { "Range = 12", "Range = 34", "Range = 56" } },
        { 0.4, { "Range = 12", "Range = 34", "Range = 56" } },
    };
    for (const Case& c : cases) {
        const int width = int(c.widths * w);
        const MMathList flowed = MMathList::flowLines(pieces, width);
        EXPECT_EQ(zvtest::wrappedLineTexts(flowed), c.rows) << c.widths;
        if (c.rows.size() == 1)
            EXPECT_EQ(flowed.count(), 3) << "one row stays a flat list";
        // Below one unit every row is a lone piece wider than the limit, so the bound cannot hold.
        if (c.widths >= 1)
            EXPECT_LE(zvtest::widestLineWidth(flowed), width) << c.widths;
    }
    EXPECT_TRUE(MMathList::flowLines(MVerticalList(), 1000).isEmpty());
}

TEST(MathListRows, JoinAsSeriesReadsTheLinesAsASeries)
{
    const char* measures[] = { "Median = 4", "Mean = 5.5", "Range = 7", "IQR = 3" };
    // Indexed by the number of lines joined, hence the entry for zero. Two lines take only "and";
    // commas begin with three.
    const QString series[] = { "", "Median = 4", "Median = 4 and Mean = 5.5", "Median = 4, Mean = 5.5 and Range = 7",
        "Median = 4, Mean = 5.5, Range = 7 and IQR = 3" };
    for (int n = 0; n <= 4; ++n) {
        MVerticalList lines;
        for (int i = 0; i < n; ++i)
            lines.addLine(MMathObject(measures[i]));
        const MMathList joined = MMathList::joinAsSeries(lines, 20000);
        EXPECT_EQ(joined.isEmpty(), n == 0);
        if (n > 0)
            EXPECT_EQ(zvtest::wrappedLineTexts(joined), QStringList { series[n] }) << n;

        // Too narrow for one row: rows within the width that, read one after the other, are
        // the same series.
        const MMathList narrow = MMathList::joinAsSeries(lines, 1800);
        // Simplifying collapses runs of blanks and trims the ends, so the comparison does not
        // depend on which row holds the blank at a break.
        EXPECT_EQ(zvtest::wrappedLineTexts(narrow).join(' ').simplified(), n == 0 ? QString() : series[n]) << n;
        // A break is demanded only from three measures on; shorter series are checked for their
        // text alone.
        if (n > 2) {
            EXPECT_GT(narrow.lineCount(), 1) << n;
            EXPECT_LE(zvtest::widestLineWidth(narrow), 1800) << n;
        }
    }
}
