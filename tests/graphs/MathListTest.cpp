#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "core/export/PrintableExport.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "graphs/MMathList.h"
#include "graphs/MVerticalList.h"
#include "math/tree/MExpression.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MMathObject.h"

#include <gtest/gtest.h>
#include <functional>
#include <iterator>
#include <vector>

namespace {

MMathList markup(const char* text)
{
    MMathList list;
    list.setText(CString(text), 8640, nullptr);
    return list;
}

// A line whose only item is a figure standing on the baseline with the given ascent.
MMathList lineOfAscent(int ascent)
{
    auto* bar = new MShape(CString());
    bar->addElement(new MSimpleLineSegment(0, 0, 0, ascent - 1, CString()));
    bar->verticalAlignment = 2;
    MMathList line;
    line.appendShape(bar);
    return line;
}

} // namespace

TEST(MathList, EmptyList)
{
    MMathList list;
    EXPECT_EQ(list.measure(), MLayoutBox());
    for (int notation : { 0, 1, 2 }) {
        EXPECT_TRUE(list.canWriteText(notation));
        EXPECT_EQ(list.text(notation), CString());
        EXPECT_EQ(list.delimitedText(notation), CString());
        EXPECT_EQ(list.accessibleText(notation), CString());
    }
    EXPECT_EQ(list.toInputText(), CString());
    EXPECT_EQ(list.lineCount(), 0);
    EXPECT_EQ(list.hash(), 0u);
    double largest = 0;
    EXPECT_FALSE(list.largestMagnitude(largest));
    EXPECT_TRUE(list.canEditAsText(1));

    MMathList* first = list.line(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->count(), 0);
    EXPECT_EQ(list.lineCount(), 1);
}

TEST(MathList, TextForms)
{
    struct Case
    {
        const char* markup;
        const char* latex;
        const char* ascii;
        const char* delimited0;
        const char* delimited2;
        const char* input;
        const char* description;
        const char* spoken;
    };
    const Case cases[] = {
        // One item: its own text; the shorter delimited form is AsciiMath here.
        { "[x+1]", "x+1", "x+1", "\\(x+1\\)", "`x+1`", "x + 1", "[ x + 1 ]", "`x+1`" },
        { "Solve [x+1=2].", "", "", "Solve \\(x+1=2\\).", "Solve `x+1=2`.", "Solve x + 1 = 2.", "Solve [x + 1 = 2].",
            "Solve `x+1=2`." },
        // Words are written as words, so an export keeps them.
        { "a \\[b]", "\\text{a [b]}", "text(a [b])", "a [b]", "a [b]", "a [b]", "a \\[b]", "a [b]" },
    };
    for (const Case& c : cases) {
        const MMathList list = markup(c.markup);
        EXPECT_EQ(list.text(0), CString(c.latex)) << c.markup;
        EXPECT_EQ(list.text(1), CString(c.ascii)) << c.markup;
        EXPECT_EQ(list.delimitedText(0), CString(c.delimited0)) << c.markup;
        EXPECT_EQ(list.delimitedText(2), CString(c.delimited2)) << c.markup;
        EXPECT_EQ(list.toInputText(), CString(c.input)) << c.markup;
        EXPECT_EQ(list.toDescriptionText(), CString(c.description)) << c.markup;
        EXPECT_EQ(list.accessibleText(0), CString(c.spoken)) << c.markup;
    }
    // Items that cannot be written as math text are spoken as parts of their own, one blank
    // around each where the sentence goes on.
    MMathList mixed = markup("Solve [x+1] now");
    mixed.itemAt(1)->setItalic(1);
    EXPECT_FALSE(mixed.canWriteText(0));
    EXPECT_EQ(mixed.accessibleText(0), CString("Solve [ x + 1 ] now"));
}

TEST(MathList, SpokenTextIsPlainWordsLineByLine)
{
    // The page's line markup, styled runs and hard spaces are not words: each line is said
    // apart, a styled run as its words, a wide gap of blanks as one, nothing after the end.
    MMathList lines = markup("brownies");
    lines.appendLine(markup("calls for [2] cups"));
    MMathList styled = markup("Red  words & <b>");
    styled.itemAt(0)->setTextColor(255);
    styled.itemAt(0)->setTextSize(180);
    const struct
    {
        const MMathList& list;
        const char* spoken;
    } cases[] = {
        { lines, "brownies calls for `2` cups" },
        { styled, "Red words & <b>" },
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.list.delimitedText(2).Find("<") >= 0) << c.spoken; // the page's form has markup
        EXPECT_EQ(c.list.accessibleText(0), CString(c.spoken));
    }
}

TEST(MathList, FigureSpokenByItsNotationUnlessDescribed)
{
    // A notation figure has a text form and a phrase of its own; only an author's stored
    // description takes the place of the text form.
    MMathList list = markup("Find [m segment AB]");
    ASSERT_EQ(list.count(), 2);
    MShape* figure = list.itemAt(1)->shape();
    ASSERT_TRUE(figure);
    ASSERT_TRUE(list.itemAt(1)->canWriteText(2));
    EXPECT_EQ(list.accessibleText(0), CString("Find ") + list.itemAt(1)->delimitedText(2));

    figure->descriptionText = "the length of segment A B";
    const CString spoken = list.itemAt(1)->accessibleText(0);
    ASSERT_FALSE(spoken.IsEmpty());
    EXPECT_EQ(list.accessibleText(0), CString("Find ") + spoken);
}

TEST(MathList, InkRectInLayoutUnitsAtEveryScale)
{
    MMathList list = markup("Wide text run");
    const MLayoutBox box = list.measure();
    const MIntRect unit = list.inkRect(0);
    // Ink lies inside the box give or take antialiasing.
    EXPECT_GE(unit.left, -30);
    EXPECT_LE(unit.right, box.width() + 30);
    EXPECT_GT(unit.right - unit.left, box.width() / 2);
    EXPECT_LE(unit.top, box.ascent() + 30);
    EXPECT_GE(unit.bottom, -box.descent() - 30);
    EXPECT_GT(unit.top, 0);
    // A coarser or finer rendering finds the same ink to within its pixel size in twips.
    for (double scale : { 0.5, 1.0, 3.0 }) {
        const MIntRect scaled = list.inkRect(scale);
        const int slack = 3 * 1440 / qMax(1, qRound(96 * scale)) + 20;
        EXPECT_NEAR(scaled.left, unit.left, slack) << scale;
        EXPECT_NEAR(scaled.right, unit.right, slack) << scale;
        EXPECT_NEAR(scaled.top, unit.top, slack) << scale;
        EXPECT_NEAR(scaled.bottom, unit.bottom, slack) << scale;
    }
    // The ink box is the same ink seen as a grown layout box.
    const MLayoutBox ink = list.inkBox();
    EXPECT_EQ(ink.width(), unit.right);
    EXPECT_EQ(ink.ascent(), unit.top);
    EXPECT_EQ(ink.descent(), -unit.bottom);
}

TEST(MathList, CacheFollowsChanges)
{
    MMathList list = markup("First line of text");
    const MLayoutBox one = list.measure();
    ASSERT_TRUE(list.layoutValid());
    list.setTextColor(255);
    EXPECT_TRUE(list.layoutValid());
    list.setTextSize(400);
    EXPECT_FALSE(list.layoutValid());
    list.setTextSize(0);

    // Measure, add a line, measure again: the second line must not be drawn over the first.
    EXPECT_EQ(list.measure(), one);
    list.appendLine(markup("Second line"));
    const MLayoutBox two = list.measure();
    EXPECT_GE(two.height(), 2 * one.height());
    EXPECT_EQ(two.ascent(), one.ascent());
    // Extending the last line widens the measured box.
    list.appendToLastLine(markup(" and a good deal more text on it"));
    EXPECT_GT(list.measure().width(), two.width());
    // The painted text stays within the measured box.
    const MLayoutBox ink = list.inkBox();
    EXPECT_LE(ink.height(), list.measure().height() + 60);
}

namespace {

// The ink found by rendering now, and the ink the list remembers, each with the measured box.
std::vector<int> freshInk(MMathList& list)
{
    const MIntRect ink = list.inkRect(0);
    const MLayoutBox box = list.measure();
    return std::vector<int> { ink.right, ink.top, -ink.bottom, box.width(), box.ascent(), box.descent() };
}

std::vector<int> rememberedInk(MMathList& list)
{
    const MLayoutBox ink = list.inkBox();
    const MLayoutBox box = list.measure();
    return std::vector<int> { ink.width(), ink.ascent(), ink.descent(), box.width(), box.ascent(), box.descent() };
}

} // namespace

// Ink boxes are remembered by what the list draws: a list that draws otherwise (larger,
// italic, longer) has its own ink found, and one that draws the same reads the same box.
TEST(MathList, InkBoxFollowsWhatIsDrawn)
{
    const std::function<void(MMathList&)> changes[] = {
        [](MMathList&) {},
        [](MMathList& l) { l.setTextSize(480); },
        [](MMathList& l) { l.setItalic(1); },
        [](MMathList& l) { l.append(MMathObject("fjord")); },
    };
    std::vector<std::vector<int>> seen;
    for (const auto& change : changes) {
        MMathList list = markup("fig Wy");
        change(list);
        const std::vector<int> ink = freshInk(list);
        // A fresh list twice: the second reads the first one's box.
        EXPECT_EQ(rememberedInk(list), ink);
        MMathList same(list);
        EXPECT_EQ(rememberedInk(same), ink);
        seen.push_back(ink);
    }
    // Each change drew other ink, so no box could have been read for another's.
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_NE(seen[i], seen[0]) << i;
}

// A list keeps the ink it found, and its copies carry it: a change made afterwards, to the
// list or to a copy, draws other ink, and that is what each then reads.
TEST(MathList, RememberedInkFollowsLaterChanges)
{
    const std::function<void(MMathList&)> changes[] = {
        [](MMathList& l) { l.setTextSize(480); },
        [](MMathList& l) { l.setItalic(1); },
        [](MMathList& l) { l.setUnderline(1); },
        [](MMathList& l) { l.append(MMathObject("fjord")); },
        [](MMathList& l) { l.appendLine(markup("Wy")); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        // No descenders: an underline reaches below the letters.
        MMathList list = markup("fix Wh");
        const std::vector<int> before = rememberedInk(list);
        MMathList copy(list);
        EXPECT_EQ(rememberedInk(copy), before);
        changes[i](list);
        changes[i](copy);
        const std::vector<int> after = freshInk(list);
        EXPECT_NE(after, before);
        EXPECT_EQ(rememberedInk(list), after);
        EXPECT_EQ(rememberedInk(copy), after);
    }
}

TEST(MathList, AppendLineAndEditing)
{
    MMathList list;
    list.append(MMathObject("a"));
    list.append(MMathObject("b"));
    list.appendLine(MMathList(MMathObject("c")));
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.itemAt(0)->type(), 1008);
    EXPECT_EQ(list.lineCount(), 2);
    EXPECT_EQ(list.line(0)->toInputText(), CString("ab"));
    EXPECT_EQ(list.line(1)->toInputText(), CString("c"));
    EXPECT_TRUE(list.canEditAsText(1));
    EXPECT_FALSE(list.canEditAsText(0));
    MMathList more(list);
    more.append(MMathObject("d"));
    EXPECT_FALSE(more.canEditAsText(1));
    list.line(1)->appendLine(MMathList(MMathObject("e")));
    EXPECT_FALSE(list.canEditAsText(1));

    // Self-assignment keeps the items.
    MMathList& alias = more;
    more = alias;
    more = std::move(alias);
    EXPECT_EQ(more.count(), 2);
}

TEST(MathList, MovingHandsOverTheItemsAndLeavesAnEmptyList)
{
    MMathList source;
    source.append(MMathObject("a"));
    source.append(MMathObject("b"));
    const MMathObject* first = source.itemAt(0);
    MMathList moved(std::move(source));
    EXPECT_EQ(moved.itemAt(0), first);
    EXPECT_EQ(moved.toInputText(), CString("ab"));
    EXPECT_TRUE(source.isEmpty());

    MMathList target(MMathObject("z"));
    target = std::move(moved);
    EXPECT_EQ(target.itemAt(0), first);
    EXPECT_EQ(target.toInputText(), CString("ab"));
    EXPECT_TRUE(moved.isEmpty());
    // Both ends stay usable.
    moved.append(MMathObject("c"));
    source.append(MMathObject("d"));
    EXPECT_EQ(moved.toInputText() + source.toInputText(), CString("cd"));
    target.append(MMathObject("e"));
    EXPECT_EQ(target.toInputText(), CString("abe"));
}

TEST(VerticalList, TagFormByAscent)
{
    struct Case
    {
        int ascent;
        const char* tag;
    };
    for (const Case& c : { Case { 216, "<V><L>" }, Case { 490, "<V-1.00><L>" }, Case { 148, "<V.25><L>" } }) {
        MVerticalList stack;
        stack.addLine(lineOfAscent(c.ascent));
        stack.addLine(lineOfAscent(100));
        ASSERT_EQ(stack.measure().ascent(), c.ascent);
        const CString text = stack.delimitedText(0);
        EXPECT_TRUE(text.StartsWith(c.tag)) << text.ToQString().toStdString();
        EXPECT_TRUE(text.Find("</L><L>") > 0 && text.Find("</L></V>") > 0);
    }
    MVerticalList single;
    single.addLine(markup("[x+1]"));
    EXPECT_EQ(single.delimitedText(0), CString("\\(x+1\\)"));
}

TEST(VerticalList, StackAndDelimiters)
{
    MVerticalList stack;
    stack.addLine(lineOfAscent(300));
    stack.addLine(lineOfAscent(200));
    const MLayoutBox plain = stack.measure();
    EXPECT_EQ(plain.height(), 500);
    EXPECT_EQ(plain.descent(), 200);

    MVerticalList braces(stack);
    braces.setDelimiterKind(MVerticalList::BRACE_BOTH);
    MVerticalList right(stack);
    right.setDelimiterKind(MVerticalList::BRACKET_RIGHT);
    MVerticalList hidden(stack);
    hidden.setDelimiterKind(12);
    EXPECT_GT(braces.measure().width(), right.measure().width());
    EXPECT_GT(right.measure().width(), plain.width());
    EXPECT_EQ(hidden.measure().width(), plain.width());
    EXPECT_FALSE(hidden.canWriteText(0));
    EXPECT_FALSE(hidden.canEditAsText());
}

TEST(MathList, SvgExportMeasuresAgain)
{
    MMathList list = markup("one\ntwo");
    const int before = list.measure().width();
    // Editing a line in place leaves the list's cached box stale; the export measures anew.
    list.line(0)->appendList(markup(" two three four five six seven"));
    EXPECT_EQ(list.measure().width(), before);
    const QByteArray svg = printableToSvg(list);
    EXPECT_FALSE(svg.isEmpty());
    EXPECT_GT(list.measure().width(), before * 3);
}

namespace {

// Directions name a drawn point in brackets ("point [A]"): set as the page sets them, every text
// form says the letter itself, and none keeps the typed brackets.
TEST(MathList, DirectionsSayTheBracketedPointAsItsLetter)
{
    const struct
    {
        const char* typed;
        const char* spoken;
    } cases[] = {
        { "How far is point [A] from 0?", "How far is point `A` from 0?" },
        { "Label the provided number as [A] and its opposite as [B].",
            "Label the provided number as `A` and its opposite as `B`." },
        { "Estimate how far point [A] is from 0.  Express your answer as an improper fraction.",
            "Estimate how far point `A` is from 0.  Express your answer as an improper fraction." },
    };
    for (const auto& c : cases) {
        MMathList directions;
        directions.setText(CString(c.typed), 1440000, nullptr);
        EXPECT_EQ(directions.accessibleText(0), CString(c.spoken)) << c.typed;
        for (int notation : { 0, 1 }) {
            ASSERT_TRUE(directions.canWriteText(notation)) << c.typed;
            const CString written = directions.delimitedText(notation);
            EXPECT_EQ(written.Find("[A]"), -1) << written.data();
            EXPECT_NE(written.Find("A"), -1) << written.data();
        }
    }
}

} // namespace
