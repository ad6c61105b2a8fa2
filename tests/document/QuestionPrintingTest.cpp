/*
 * Prints questions into a TextRecorder and compares the recorded positions and returned sizes with
 * boxes laid out separately. makeQuestion builds the question, print draws or measures it, and
 * mathTextBox and listBox lay out the pieces from which a test adds up the expected line. The last
 * three use the same twips mapping, without which their numbers could not be compared. Heights run
 * upwards, so a lower line has a smaller y. The cases cover free response, choice grids, revealed
 * answers, the layout cache, the answer key and plain text.
 */
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MathFonts.h"
#include "core/drawing/TextMeasure.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "tests/document/assignment/DocumentTestSupport.h"

using zvtest::TextRecorder;

namespace {

MMathList textList(const char* text) { return MMathList(MMathObject(text)); }

// Question 7 "What is 2 + 3?" with the given choices, the first one right.
std::unique_ptr<MExpQuestion> makeQuestion(int format, const QList<const char*>& choices)
{
    auto q = std::make_unique<MExpQuestion>();
    q->setQuestion(textList("What is 2 + 3?"));
    // Showing a number of choices moves the answer to a random place; the choices are set
    // afterwards so that the first is the right one.
    q->setChoicesShown(int(choices.size()));
    for (int i = 0; i < choices.size(); ++i)
        q->setChoice(i, textList(choices[i]), i == 0);
    q->setNumber(7);
    q->setAnswerFormat(format);
    return q;
}

struct Printed
{
    MIntSize size;
    TextRecorder drawn;
};

// Recorded positions are absolute: with the default corner, x counts from 1000 and y goes down
// from -2000. The context is new for each call, but the question keeps its layout cache between
// calls.
Printed print(MExpQuestion& q, bool measureOnly = false, bool compact = false, MIntPoint at = MIntPoint(1000, -2000))
{
    Printed out;
    MDrawContext dc;
    dc.setTwipsMapping(0, 1.0);
    dc.setPaintSink(&out.drawn);
    q.printQuestion(out.size, dc, at, measureOnly, true, compact);
    return out;
}

MLayoutBox mathTextBox(const QString& text)
{
    MDrawContext dc;
    dc.setTwipsMapping(0, 1.0);
    MIntPoint pen;
    return layoutText(dc, defaultMathFont(), text, pen, true);
}

MLayoutBox listBox(MMathList list)
{
    MDrawContext dc;
    dc.setTwipsMapping(0, 1.0);
    MLayoutBox box;
    MIntPoint pen;
    list.layout(&box, &dc, &pen, 1);
    return box;
}

} // namespace

class QuestionPrinting : public zvtest::DocumentTest
{
};

TEST_F(QuestionPrinting, FreeResponseIsItsFirstLineAndTheSpaceAfter)
{
    auto q = makeQuestion(9, { "5", "6", "7", "8" });
    const MLayoutBox line = mathTextBox("7)  ") + listBox(textList("What is 2 + 3?"));
    const Printed hidden = print(*q);
    EXPECT_EQ(hidden.size, MIntSize(std::max(line.width() + 576, 4320), line.height() + 480));
    ASSERT_NE(hidden.drawn.find("7)"), nullptr);
    EXPECT_EQ(hidden.drawn.find("7)")->y, -2000 - line.ascent()) << "the first baseline hangs from the top";

    doc().setColumnCount(1);
    // Clearing makes the next measure lay out anew for one column, as a valid cache would answer
    // with the size it already holds.
    q->clearLayoutCache();
    EXPECT_EQ(print(*q, true).size.cx, 10080) << "one column: the smallest width is the page's";
}

TEST_F(QuestionPrinting, ShortChoicesStandInOneRowLongOnesInAGrid)
{
    doc().setColumnCount(1); // the choices are offered the width of the page
    auto q = makeQuestion(8, { "5", "6", "7", "8", "9" });
    Printed p = print(*q);
    const TextRecorder::Text* a = p.drawn.find("A)");
    const TextRecorder::Text* b = p.drawn.find("B)");
    const TextRecorder::Text* e = p.drawn.find("E)");
    ASSERT_TRUE(a && b && e);
    EXPECT_EQ(a->x, 1200) << "indented 200";
    const int boxWidth = (mathTextBox("A)  ") + listBox(textList("5"))).width();
    // With a box 500 wide, B starts at 1200 + 500 + 720 = 2420. E on the same y as A shows that
    // all five stand in one row.
    EXPECT_EQ(b->x, a->x + boxWidth + 720);
    EXPECT_EQ(e->y, a->y);

    auto longer = makeQuestion(8, { "the first long answer", "the second long answer", "the third long answer",
                                      "the fourth long answer", "the fifth long answer" });
    // Assigning p replaces the recorded texts that a, b and e point into, so a pointer is looked
    // up again before its next use.
    p = print(*longer);
    a = p.drawn.find("A)");
    const TextRecorder::Text* c = p.drawn.find("C)");
    const TextRecorder::Text* d = p.drawn.find("D)");
    ASSERT_TRUE(a && c && d);
    EXPECT_EQ(c->y, a->y) << "three over two";
    // D opens the second row: below A, hence the smaller y, and at the same x.
    EXPECT_LT(d->y, a->y);
    EXPECT_EQ(d->x, a->x);

    auto four = makeQuestion(8, { "the first long answer", "the second long answer", "the third long answer",
                                    "the fourth long answer" });
    p = print(*four);
    a = p.drawn.find("A)");
    b = p.drawn.find("B)");
    c = p.drawn.find("C)");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(b->y, a->y) << "four choices: two columns of two";
    EXPECT_EQ(c->x, a->x);

    auto wide = makeQuestion(8, { "an answer so long that two of them could never stand side by side on a line",
                                    "another answer so long that two of them could never stand side by side here",
                                    "a third answer so long that two of them could never stand side by side here",
                                    "a fourth answer so long that two of them could never stand side by side here" });
    p = print(*wide);
    a = p.drawn.find("A)");
    b = p.drawn.find("B)");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->x, a->x) << "one per line";
    const MLayoutBox first = mathTextBox("A)  ") + listBox(textList("an answer so long that two of them could never stand side by side on a line"));
    const MLayoutBox second = mathTextBox("B)  ") + listBox(textList("another answer so long that two of them could never stand side by side here"));
    // From one baseline to the next lie the descent of A's line, a gap of 20 and the ascent of B's
    // line; with 60 and 200 that is 280 lower. The strings measured above must stay the same as
    // those printed.
    EXPECT_EQ(b->y, a->y - first.descent() - 20 - second.ascent());
}

TEST_F(QuestionPrinting, RevealedAnswersAreMarkedWithoutMovingAnything)
{
    auto q = makeQuestion(8, { "5", "6", "7", "8" });
    const Printed hidden = print(*q);
    EXPECT_EQ(hidden.drawn.find("*"), nullptr);
    q->setAnswersRevealed(1);
    const Printed shown = print(*q);
    EXPECT_EQ(shown.size, hidden.size);
    const TextRecorder::Text* star = shown.drawn.find("*");
    const TextRecorder::Text* a = shown.drawn.find("A)");
    ASSERT_TRUE(star && a);
    EXPECT_EQ(star->x + mathTextBox("*").width(), a->x) << "the star ends where the right choice's label begins";

    // Free response: the red answer goes under the question when the space after holds it,
    // to the right of the question text when it does not.
    auto fr = makeQuestion(9, { "5", "6" });
    fr->setAnswersRevealed(1);
    const MLayoutBox line = mathTextBox("7)  ") + listBox(textList("What is 2 + 3?"));
    Printed below = print(*fr);
    // The answer is expected as the last text drawn. With two texts or fewer the pointer stays
    // null, and the assert below stops the test before it is used.
    const TextRecorder::Text* answer = below.drawn.texts.size() > 2 ? &below.drawn.texts.last() : nullptr;
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->text, QStringLiteral("5"));
    EXPECT_LT(answer->y, -2000 - line.height());
    fr->setSpaceAfter(0);
    Printed beside = print(*fr);
    EXPECT_EQ(beside.drawn.texts.last().text, QStringLiteral("5"));
    EXPECT_GT(beside.drawn.texts.last().x, 1000 + line.width());
}

TEST_F(QuestionPrinting, CacheServesPlainMeasuresOnly)
{
    auto q = makeQuestion(8, { "5", "6", "7", "8" });
    EXPECT_FALSE(q->layoutValid());
    const Printed compact = print(*q, true, true);
    EXPECT_FALSE(q->layoutValid()) << "a compact measure stores nothing";
    const Printed measured = print(*q, true);
    EXPECT_TRUE(q->layoutValid());
    EXPECT_EQ(q->placement().size, measured.size);
    EXPECT_EQ(print(*q, false).size, measured.size) << "drawn and measured sizes agree";

    // A size no layout would give is planted in the cache, so each later result tells whether it
    // came from the cache or from a fresh layout.
    q->placement().size = MIntSize(1, 2);
    EXPECT_EQ(print(*q, true).size, MIntSize(1, 2)) << "a valid cache answers without layout";
    EXPECT_EQ(print(*q, true, true).size, compact.size) << "but never a compact measure";
    // Changing the space after makes the cached layout stale, so the planted size must not come
    // back.
    q->setSpaceAfter(100);
    EXPECT_NE(print(*q, true).size, MIntSize(1, 2));
}

TEST_F(QuestionPrinting, AnswerKeyEntries)
{
    // The expected text is the first one drawn. makeQuestion makes the first choice right, so
    // format 8 gives the letter A; format 9 draws its answer as a separate text; the unnumbered
    // entry starts with "***". Format 10 draws nothing, which the null pointer stands for.
    struct Case
    {
        int format;
        bool numbered;
        const char* expected;
    } cases[] = { { 8, true, "7)  A" }, { 9, true, "7)  " }, { 8, false, "***" }, { 10, true, nullptr } };
    for (const Case& c : cases) {
        auto q = makeQuestion(c.format, { "5", "6", "7" });
        q->setNumbered(c.numbered);
        TextRecorder drawn;
        MDrawContext dc;
        dc.setTwipsMapping(0, 1.0);
        dc.setPaintSink(&drawn);
        MIntSize size;
        q->printAnswer(size, dc, MIntPoint(0, 0), false);
        if (!c.expected) {
            EXPECT_TRUE(drawn.texts.isEmpty());
            // An entry with nothing drawn still claims the smallest width, 2592, at no height. The
            // continue keeps first() from being called on an empty list.
            EXPECT_EQ(size, MIntSize(2592, 0));
            continue;
        }
        ASSERT_FALSE(drawn.texts.isEmpty()) << c.format;
        EXPECT_EQ(drawn.texts.first().text, QString::fromLatin1(c.expected));
        EXPECT_GE(size.cx, 2592);
        if (c.format == 9)
            EXPECT_EQ(drawn.texts.last().text, QStringLiteral("5")) << "the right choice follows the number";
    }
}

TEST_F(QuestionPrinting, PlainTextSaysTheChoicesAndTheAnswer)
{
    auto mc = makeQuestion(8, { "5", "6", "7" });
    const CString question = textList("What is 2 + 3?").accessibleText(0);
    const CString hidden = mc->accessibleText();
    EXPECT_EQ(hidden, question + "  A)  " + textList("5").accessibleText(0) + "  B)  " + textList("6").accessibleText(0)
            + "  C)  " + textList("7").accessibleText(0));
    mc->setAnswersRevealed(1);
    EXPECT_NE(mc->accessibleText().Find("A)  "), -1);
    // The mark has to stand between the text of A and the label of B, so finding them as one
    // string proves its place as well as its presence. Find gives -1 for no match.
    EXPECT_NE(mc->accessibleText().Find("  (correct)  B)"), -1) << mc->accessibleText().data();

    auto fr = makeQuestion(9, { "5", "6" });
    EXPECT_EQ(fr->accessibleText(), question);
    fr->setAnswersRevealed(1);
    EXPECT_EQ(fr->accessibleText(), question + "  Answer:  " + textList("5").accessibleText(1));
}
