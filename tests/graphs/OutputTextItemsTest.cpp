// Generated question texts (every geometry notation in each of its spellings, the congruence
// sign, plain words with escaped brackets and backticks, math of every kind) and styled runs
// in every style and face, written for the web as LaTeX, AsciiMath and the mixed form.
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/SymbolEncoding.h"
#include "core/drawing/TextMeasure.h"
#include "core/model/CString.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MMathObject.h"
#include "tests/core/RecordingPaintSink.h"
#include "tests/math/ArchiveHelpers.h"
#include "tests/math/ExpressionSource.h"
#include "tests/math/KatexCommands.h"
#include "tests/support/TestSupport.h"

#include <QtGui/QImage>
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace output_text_items_test {

namespace {

// One piece of a generated question text and what it must come out as.
struct Piece
{
    enum Kind
    {
        Words,
        Notation,
        Math
    } kind;
    std::string markup;
    std::string shown; // words: the text a reader sees
};

// Question texts that alternate words and bracket groups, so that each piece is one item.
class MarkupSource
{
public:
    explicit MarkupSource(unsigned seed)
        : m_math(seed)
    {
    }

    std::vector<Piece> sentence()
    {
        std::vector<Piece> pieces;
        const int groups = 1 + pick(4);
        for (int i = 0; i < groups; ++i) {
            pieces.push_back(words());
            pieces.push_back(pick(3) ? notation() : Piece { Piece::Math, "[" + m_math.anyKind() + "]", {} });
        }
        if (pick(2))
            pieces.push_back(words());
        return pieces;
    }

private:
    zvtest::ExpressionSource m_math;

    int pick(int n) { return m_math.pick(n); }
    template <size_t N> const char* oneOf(const char* const (&choices)[N]) { return choices[pick(int(N))]; }

    Piece words()
    {
        // Markup on the left, what a reader sees on the right.
        static const char* const kWords[][2] = { { "In ", "In " }, { ", ", ", " }, { " is ", " is " },
            { "Text with \\[escaped\\] bracket ", "Text with [escaped] bracket " }, { " costs `5` ", " costs `5` " },
            { " a ] b ", " a ] b " }, { " x--y and ''q'' ", " x--y and ''q'' " },
            { " \\\\[ kept \\\\] ", " \\[ kept \\] " }, { " 50% & <b> $ ", " 50% & <b> $ " },
            { " two  spaces ", " two  spaces " } };
        const auto& w = kWords[pick(int(std::size(kWords)))];
        return { Piece::Words, w[0], w[1] };
    }

    Piece notation()
    {
        static const char* const kForms[]
            = { "line ", "ray ", "segment ", "measure of segment ", "measure segment ", "m segment ", "arc ",
                  "measure of arc ", "measure arc ", "m arc ", "length of arc ", "length arc ", "l arc ", "angle ",
                  "measure of angle ", "measure angle ", "m angle ", "circle ", "triangle ", "Triangle ", "ANGLE " };
        static const char* const kNames[] = { "A", "AB", "ABC", "PQ", "O", "XYZW", "ab", "1", "12", "A1", "A'B'" };
        static const char* const kCongruent[]
            = { "[congruent]", "[is congruent to]", "[Congruent to]", "[ congruent ]" };
        if (pick(6) == 0)
            return { Piece::Notation, oneOf(kCongruent), {} };
        return { Piece::Notation, std::string("[") + oneOf(kForms) + oneOf(kNames) + "]", {} };
    }
};

std::string str(const CString& text)
{
    return text.data() ? text.data() : "";
}

// What a page shows for a written text outside formulas: the characters without the markup.
std::string shownOnPage(const std::string& html)
{
    std::string out;
    for (size_t i = 0; i < html.size();) {
        if (html[i] == '<') {
            i = html.find('>', i) + 1;
            continue;
        }
        static const char* const kEntities[][2]
            = { { "&lt;", "<" }, { "&gt;", ">" }, { "&amp;", "&" }, { "&nbsp;", " " } };
        bool entity = false;
        for (const auto& e : kEntities) {
            if (html.compare(i, std::strlen(e[0]), e[0]) == 0) {
                out += e[1];
                i += std::strlen(e[0]);
                entity = true;
                break;
            }
        }
        if (!entity)
            out += html[i++];
    }
    return out;
}

// Every LaTeX formula of the texts keeps to the renderer's commands and lets no text-mode
// ligature form.
void expectKnownLatex(const std::string& page, const std::string& where)
{
    for (const std::string& formula : zvtest::inlineLatexFormulas(page)) {
        for (const std::string& unknown : zvtest::unknownLatexCommands(formula))
            ADD_FAILURE() << "unknown command " << unknown << " in " << where << ": " << page;
        for (const std::string& words : zvtest::latexTextWords(formula)) {
            for (const char* ligature : { "--", "''" })
                EXPECT_EQ(words.find(ligature), std::string::npos) << where << ": " << page;
        }
    }
}

MFancyText storedAndLoaded(MFancyText run)
{
    MFancyText loaded;
    zvtest::loadSerialized(zvtest::serializedBytes(run), loaded);
    return loaded;
}

} // namespace

TEST(OutputTextItems, GeneratedTextsWriteEveryItemInEveryForm)
{
    MarkupSource source(20260522);
    int notations = 0;
    for (int n = 0; n < 300; ++n) {
        const std::vector<Piece> pieces = source.sentence();
        std::string markup;
        for (const Piece& piece : pieces)
            markup += piece.markup;
        MMathList list;
        list.parseMarkup(CString(markup.c_str()));
        ASSERT_EQ(list.count(), int(pieces.size())) << markup;

        for (int i = 0; i < list.count(); ++i) {
            const MMathObject& item = *list.itemAt(i);
            const Piece& piece = pieces[size_t(i)];
            const std::string where = piece.markup + " in " + markup;
            for (const int notation : { 0, 1, 2 }) {
                const std::string text = str(item.delimitedText(notation));
                if (item.canWriteText(notation)) {
                    EXPECT_FALSE(text.empty()) << notation << " " << where;
                }
                if (notation != 1)
                    expectKnownLatex(text, where);
            }
            if (piece.kind == Piece::Math)
                continue;

            // Words and notations are written in all three forms, and their description
            // reads back to an item that writes the same.
            MMathList again;
            again.parseMarkup(item.toDescriptionText());
            ASSERT_EQ(again.count(), 1) << str(item.toDescriptionText()) << " from " << where;
            for (const int notation : { 0, 1, 2 }) {
                EXPECT_TRUE(item.canWriteText(notation)) << notation << " " << where;
                EXPECT_FALSE(item.delimitedText(notation).IsEmpty()) << notation << " " << where;
                EXPECT_EQ(again.itemAt(0)->delimitedText(notation), item.delimitedText(notation))
                    << notation << " " << where;
            }
            if (piece.kind == Piece::Notation) {
                ++notations;
                EXPECT_EQ(item.type(), MMathObject::Shape) << where;
            } else {
                EXPECT_EQ(shownOnPage(str(item.delimitedText(2))), piece.shown) << where;
            }
        }
    }
    EXPECT_GT(notations, 300);
}

// The examples: nothing of a sentence is lost in AsciiMath, and the congruence sign is kept.
TEST(OutputTextItems, NotationsAndTheCongruenceSignInEachForm)
{
    const struct
    {
        const char* markup;
        const char* latex;
        const char* ascii;
    } cases[] = {
        { "In [triangle ABC], [measure of angle ABC] is 30", "In \\(\\triangle ABC\\), \\(m\\angle ABC\\) is 30",
            "In `/_\\ABC`, `m/_ABC` is 30" },
        { "a [congruent] b", "a \\(\\cong\\) b", "a `~=` b" },
        { "[arc AB] and [circle O]", "\\(\\overset{\\frown}{AB}\\) and \\(\\odot O\\)",
            "`oversetfrown(AB)` and `odotO`" },
        { "[m arc PQ] = [l arc PQ]?", "\\(m\\overset{\\frown}{PQ}\\) = \\(l\\overset{\\frown}{PQ}\\)?",
            "`moversetfrown(PQ)` = `loversetfrown(PQ)`?" },
    };
    for (const auto& c : cases) {
        MMathList list;
        list.parseMarkup(CString(c.markup));
        EXPECT_EQ(str(list.delimitedText(0)), c.latex) << c.markup;
        EXPECT_EQ(str(list.delimitedText(1)), c.ascii) << c.markup;
        EXPECT_TRUE(list.canWriteText(1)) << c.markup;
    }
}

// A styled run writes for the page what every device draws for it, and a run built in memory
// draws and writes as the same run saved and loaded again.
TEST(OutputTextItems, GeneratedStyledRunsShowWhatEveryDeviceDraws)
{
    const QString kTexts[] = { QStringLiteral("plain words"), QStringLiteral("it`s `code`"),
        QStringLiteral("x--y --- z"), QStringLiteral("a < b & c"), QStringLiteral("\\(x\\) $5"),
        QStringLiteral("  spaced  "), QStringLiteral(" = "), QStringLiteral("\u00B1"), QStringLiteral("\u00B1 "),
        QStringLiteral("a b p"), QString("a") + QChar(0xB4) + "b " + QChar(0xA3) + " 5",
        QStringLiteral("\u03B1 \u00D7 \u03B2 \u2264 \u03C0"), QString(QChar(0x00D7)) + QChar(0x00F7),
        QStringLiteral("\u2200x \u2203y") };
    const char* const kFamilies[] = { "Times New Roman", "Arial", "Symbol", "DejaVu Sans" };
    const int kSizes[] = { 8, 10, 12, 18, 24 };
    const int kColors[] = { 0, 0, 255, 0x2AB5FC };
    zvtest::ExpressionSource random(20260523);
    for (int n = 0; n < 600; ++n) {
        const QString text = kTexts[random.pick(int(std::size(kTexts)))];
        const MFancyText run(CString(text), random.pick(16), kSizes[random.pick(int(std::size(kSizes)))],
            kFamilies[random.pick(int(std::size(kFamilies)))], kColors[random.pick(int(std::size(kColors)))]);
        MFancyText inMemory(run);
        MFancyText loaded = storedAndLoaded(run);
        const std::string where = text.toStdString() + " in " + str(run.fontFamily) + ", flags "
            + std::to_string(run.styleFlags) + ", size " + std::to_string(run.pointSize);

        const QString drawn = drawnText(inMemory);
        EXPECT_EQ(drawn, drawnText(loaded)) << where;
        EXPECT_EQ(inMemory.measure(), loaded.measure()) << where;
        for (const int notation : { 0, 1, 2 }) {
            const std::string page = str(run.delimitedText(notation));
            EXPECT_EQ(page, str(loaded.delimitedText(notation))) << where;
            EXPECT_EQ(page.find("font-family:'Symbol'"), std::string::npos) << where;
            if (!run.symbolMathText(notation).IsEmpty()) {
                expectKnownLatex(page, where);
                continue;
            }
            EXPECT_EQ(QString::fromStdString(shownOnPage(page)), drawn) << where << " -> " << page;
        }
    }
}

// A picture for a person: the notations, the congruence sign and Symbol-face runs built in
// memory with Unicode text beside the same runs loaded from their stored bytes.
TEST(OutputTextItems, DrawsNotationsAndSymbolRuns)
{
    MMathList page;
    page.setText(CString("In [triangle ABC], [measure of angle ABC] is 30; [arc AB] [congruent] [arc CD] on "
                         "[circle O], and [segment AB] [is congruent to] [segment CD]. Text with \\[escaped\\] "
                         "bracket and `backticks`."),
        5760, nullptr);
    for (const QString& text : { QStringLiteral("\u03B1 \u00D7 \u03B2 \u2264 \u03C0"),
             QString("a ") + QChar(0xB4) + " b " + QChar(0xA3) + " p" }) {
        const MFancyText run(CString(text), 0, 14, "Symbol", 0);
        MMathList line;
        line.append(MMathObject(CString("In memory: ")));
        line.append(MMathObject(run));
        line.append(MMathObject(CString("   loaded: ")));
        line.append(MMathObject(storedAndLoaded(run)));
        page.appendLine(line);
    }
    const MLayoutBox box = page.measure();
    const QImage image = zvtest::drawOnSheet(page, box, 360, 2);
    EXPECT_TRUE(zvtest::saveSheet(image, QStringLiteral("output-text-items.png")));
}

} // namespace output_text_items_test
