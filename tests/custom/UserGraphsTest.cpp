// The graphs of a custom question and of its answer and choices: their stored forms, copies
// and resets, and what they put into a question, which is then drawn, stored in an
// assignment, copied and read back.

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MLayoutBox.h"
#include "core/model/CArchive.h"
#include "core/model/CObList.h"
#include "core/model/CString.h"
#include "core/model/MException.h"
#include "custom/MUserChoiceGraph.h"
#include "custom/MUserQuestionGraph.h"
#include "document/MExpQuestion.h"
#include "document/MQuestionPrintable.h"
#include "document/MReadOnlyGenerator.h"
#include "document/assignment/MDocument.h"
#include "figures/MShape.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MMathList.h"
#include "graphs/MVerticalList.h"
#include "math/objects/MMathObject.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <gtest/gtest.h>

#include <memory>

namespace usergraphstest {

// Runs the object's own Serialize into a byte array, so two objects can be compared by what they
// would write. It works for any type with a Serialize that takes an archive, graphs and questions
// alike. The archive is closed before the bytes are returned.
template <class T> QByteArray stored(T& graph)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    graph.Serialize(ar);
    ar.Close();
    return bytes;
}

// Reads a record into an object that already exists, so a test can see which of its values the
// record replaced. The bytes are taken by value because the archive needs an array it can point
// to, and the caller's record stays as it was. Exceptions from Serialize pass through to the
// caller.
template <class T> void load(T& graph, QByteArray bytes)
{
    CArchive ar(&bytes, CArchive::load);
    graph.Serialize(ar);
    ar.Close();
}

// The settings record of a default graph of the given size, written field by field.
zvtest::Bytes& defaultSettings(zvtest::Bytes& b, double size)
{
    // The first number is the settings' own version. The size follows as width and height, then
    // the window from -8 to 8 both ways. Callers pass 1872 for a choice's graph (1.3 inches at
    // 1440 to the inch) and 2880 for a question's (2 inches).
    b.i32(1).f64(size).f64(size).i32(-8).i32(8).i32(-8).i32(8).i32(1).i32(1);
    b.u8(1).raw("x").u8(1).raw("y").u8(0);
    return b.i32(1).i32(1).i32(0).i32(1).i32(0);
}

zvtest::Bytes& lineRecord(zvtest::Bytes& b, const char* command, qint32 color)
{
    // The command is preceded by its length in a single byte, so this helper suits short commands.
    // Thickness is fixed at 1.0, so a line with another thickness needs its record written out
    // separately.
    return b.i32(1).u8(unsigned(qstrlen(command))).raw(command).i32(color).f64(1.0).u8(0);
}

// The new line is handed to the list as a raw pointer and not deleted here: the list has to own
// it. The default colour is the one a reset gives to question and choice lines; answer lines are
// added with 255.
void addLine(MUserGraphElementList& list, const char* command, int color = 0xAA0000)
{
    auto* line = new MUserGraphElement;
    line->command = command;
    line->color = color;
    list.append(line);
}

MMathList mathText(const char* text)
{
    MMathList list;
    list.setText(CString(text), 8640, nullptr);
    return list;
}

// The stack of a list made by a graph: its only item's vertical list.
const MVerticalList* stackOf(const MMathList& list)
{
    // Any other shape of list gives null, which the tests check before they look at the lines. The
    // pointer returned leads into the list, so the list must outlive it; callers hold a combined
    // list in a local for that reason.
    if (list.count() != 1)
        return nullptr;
    const MMathObject* item = list.itemAt(0);
    return item && item->type() == MMathObject::VerticalList ? item->verticalList() : nullptr;
}

// A missing line counts as no figure, so a false result can mean either text or no line at all.
// Callers check the line count first where that matters.
bool lineIsFigure(const MVerticalList& stack, int line)
{
    const MMathList* l = stack.lineAt(line);
    return l && l->singleShape() != nullptr;
}

// Tells a whole plane from a figure holding plotted lines alone, by looking for "-Axis" anywhere
// in the names of its elements. It depends on those names: if the axes were renamed, the checks
// for a plane would fail and the check that the answer figure has none would pass for nothing.
bool hasAxes(const MShape& shape)
{
    for (int i = 0; i < int(shape.elementCount()); ++i) {
        const MGeometryElement* e = shape.elementAt(i);
        if (e && e->name.Find("-Axis") >= 0)
            return true;
    }
    return false;
}

// Gives the printed size in the asked format, so that tests can compare heights with and without a
// graph. The format stays set on the question afterwards, so each measurement names its own.
MIntSize printed(MExpQuestion& question, int format)
{
    question.setAnswerFormat(format);
    MDrawContext dc;
    dc.setTwipsMapping(0, 1.0);
    MIntSize size;
    question.printQuestion(size, dc, MIntPoint(0, 0), true, true, false);
    return size;
}

// A question "Graph ..." with a graph on the question and a graph on each of four choices,
// the first choice the answer.
std::unique_ptr<MExpQuestion> questionWithGraphs(MUserQuestionGraph& questionGraph, double choiceInches)
{
    auto q = std::make_unique<MExpQuestion>();
    q->setQuestion(mathText("Which graph shows the circle drawn on the plane? Its centre is [(1, 2)]."));
    q->setChoicesShown(4);
    const char* circles[] = { "circle(1, 2, 3)", "circle(2, 1, 3)", "circle(-1, 2, 3)", "circle(1, -2, 3)" };
    const char* texts[] = { "[(1, 2)]", "[(2, 1)]", "[(-1, 2)]", "[(1, -2)]" };
    for (int i = 0; i < 4; ++i) {
        MUserChoiceGraph choice;
        // Sizes are held at 1440 to the inch: 1.3 inches gives 1872, the default size of a
        // choice's graph.
        choice.settings.setPhysicalSize(choiceInches * 1440, choiceInches * 1440);
        // Choices 0 and 2 get their graph above the text, 1 and 3 below it. The assignment test
        // relies on this pattern when it looks for the figure's line after reading back.
        choice.below = i % 2;
        addLine(choice.elements, circles[i], 0x00AA00);
        // The combined list is complete in itself, so the choice graph may go at the end of the
        // turn.
        q->setChoice(i, choice.combineWithText(mathText(texts[i])), i == 0);
    }
    // Comes after setQuestion, because a graph that is part of the question is stacked with the
    // text the question holds at that moment.
    questionGraph.applyToQuestion(*q);
    q->setNumber(1);
    return q;
}

// Writes a seed of a fuzz program when the folder's variable is set (maintainers refresh the
// committed seeds this way after a change of a stored form).
void writeSeed(const char* folderVariable, const QString& name, const QByteArray& bytes)
{
    // Unset and empty are treated alike, so an ordinary test run writes no files.
    const QByteArray folder = qgetenv(folderVariable);
    if (folder.isEmpty())
        return;
    QDir().mkpath(QString::fromUtf8(folder));
    QFile file(QString::fromUtf8(folder) + QLatin1Char('/') + name);
    // A failed assertion leaves this helper only: the failure is recorded, and the calling test
    // goes on with its next line.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Draws the question as its printable does, measuring first because the sheet needs the box. The
// format and the revealed state stay set on the question, so pictures to be compared must be asked
// for with the same arguments.
QImage questionPicture(MExpQuestion& question, int format, bool revealed)
{
    question.setAnswerFormat(format);
    question.setAnswersRevealed(revealed ? 1 : 0);
    MQuestionPrintable printable(question);
    const MLayoutBox box = printable.measure();
    return zvtest::drawOnSheet(printable, box, 120, 1.0);
}

} // namespace usergraphstest

using namespace usergraphstest;

// Checks the layout against a record written by hand, then reading, then a round trip with lines.
// The hand-written record catches a change that writing and reading make together, which a round
// trip alone would miss.
TEST(UserGraphs, ChoiceGraphStoredForm)
{
    MUserChoiceGraph defaults;
    zvtest::Bytes expected;
    // The version, then the below flag. After the settings come the line list's version and its
    // count, here 0.
    expected.i32(1).i32(1);
    defaultSettings(expected, 1872).i32(1).i32(0);
    EXPECT_EQ(zvtest::toHex(stored(defaults)), zvtest::toHex(expected));

    MUserChoiceGraph read;
    // Set away from the default of 1, so that the 1 expected after loading can only have come from
    // the record.
    read.below = 0;
    load(read, expected);
    EXPECT_EQ(read.below, 1);
    EXPECT_EQ(read.settings.physicalWidth, 1872);
    EXPECT_EQ(read.settings.physicalHeight, 1872);
    EXPECT_EQ(read.elements.count(), 0);

    MUserChoiceGraph graph;
    graph.below = 0;
    graph.settings.setWindow(-3, 5, -2, 9);
    addLine(graph.elements, "y = 2x - 1", 255);
    addLine(graph.elements, "(1, 1)");
    MUserChoiceGraph back;
    load(back, stored(graph));
    EXPECT_EQ(back.below, 0);
    EXPECT_EQ(back.settings.xMax, 5);
    ASSERT_EQ(back.elements.count(), 2);
    EXPECT_EQ(back.elements.at(0)->command, CString("y = 2x - 1"));
    // Comparing the bytes covers all that is stored, including the colours and the second line,
    // which are not checked one by one above.
    EXPECT_EQ(stored(back), stored(graph));
}

TEST(UserGraphs, QuestionGraphStoredForm)
{
    MUserQuestionGraph defaults;
    zvtest::Bytes expected;
    // The version, then partOfQuestion, always and below. After the settings come two lists,
    // question lines and then answer lines, each with its version and count.
    expected.i32(1).i32(1).i32(1).i32(1);
    defaultSettings(expected, 2880).i32(1).i32(0).i32(1).i32(0);
    EXPECT_EQ(zvtest::toHex(stored(defaults)), zvtest::toHex(expected));

    zvtest::Bytes work;
    // The flags 0, 0, 1 make a work shape that is not always shown. The differing flags, the line
    // colours and the separate commands would show up fields or lists read in the wrong order.
    work.i32(1).i32(0).i32(0).i32(1);
    defaultSettings(work, 2880).i32(1).i32(1);
    lineRecord(work, "circle(2, 1, 3)", 0xAA0000).i32(1).i32(1);
    lineRecord(work, "(2, 1)", 255);
    MUserQuestionGraph read;
    load(read, work);
    EXPECT_EQ(read.partOfQuestion, 0);
    EXPECT_EQ(read.always, 0);
    ASSERT_EQ(read.answerElements.count(), 1);
    EXPECT_EQ(read.answerElements.at(0)->color, 255);
    EXPECT_EQ(zvtest::toHex(stored(read)), zvtest::toHex(work));
}

TEST(UserGraphs, GraphRecordsRefuseNewerCutAndCorruptInputUnchanged)
{
    MUserQuestionGraph question;
    addLine(question.questionElements, "x^2");
    MUserChoiceGraph choice;
    addLine(choice.elements, "x^3");
    const QByteArray wholeQuestion = stored(question);
    const QByteArray wholeChoice = stored(choice);

    MUserQuestionGraph heldQuestion;
    // The held graphs differ from a default one, so a failed load that reset them would be noticed
    // as well as one that read part of a record.
    heldQuestion.below = 0;
    MUserChoiceGraph heldChoice;
    heldChoice.below = 0;
    const QByteArray questionBefore = stored(heldQuestion);
    const QByteArray choiceBefore = stored(heldChoice);

    zvtest::Bytes newerQuestion, newerChoice, newerSettings;
    // Skips the four bytes of the old version and puts 2 in their place; the rest of the record is
    // whole, so the version alone is the reason to refuse it.
    newerQuestion.i32(2).raw(wholeQuestion.mid(4));
    newerChoice.i32(2).raw(wholeChoice.mid(4));
    // Keeps the graph's version and flag valid and raises the settings' version, the third number,
    // so bytes from 12 on are reused. A newer nested record must be refused as the outer one is.
    newerSettings.i32(1).i32(1).i32(2).raw(wholeChoice.mid(12));
    EXPECT_THROW(load(heldQuestion, newerQuestion), MLoadingFutureVersionException);
    EXPECT_THROW(load(heldChoice, newerChoice), MLoadingFutureVersionException);
    EXPECT_THROW(load(heldChoice, newerSettings), MLoadingFutureVersionException);
    // Tries every proper prefix, from no bytes to one byte short. The whole record is left out,
    // since it would load.
    for (int cut = 0; cut < wholeQuestion.size(); ++cut)
        EXPECT_THROW(load(heldQuestion, wholeQuestion.left(cut)), MArchiveException) << cut;
    for (int cut = 0; cut < wholeChoice.size(); ++cut)
        EXPECT_THROW(load(heldChoice, wholeChoice.left(cut)), MArchiveException) << cut;
    // A line count beyond the bytes, after whole settings.
    zvtest::Bytes corrupt;
    corrupt.i32(1).i32(1);
    defaultSettings(corrupt, 1872).i32(1).i32(50000);
    EXPECT_THROW(load(heldChoice, corrupt), MArchiveException);
    // Checked once after all the refusals, which holds for each of them only if loading changes
    // the graph after a whole record has been read and not field by field.
    EXPECT_EQ(stored(heldQuestion), questionBefore);
    EXPECT_EQ(stored(heldChoice), choiceBefore);

    // Any byte spoiled: the record is refused, or it reads into values that store and read
    // back the same and build a plane with a width.
    for (int at = 0; at < wholeQuestion.size(); ++at) {
        // Either value in the top byte of a 32-bit number makes it negative; elsewhere they give
        // large counts, lengths or odd doubles.
        for (char spoiled : { '\xFF', '\x80' }) {
            QByteArray bytes = wholeQuestion;
            bytes[at] = spoiled;
            MUserQuestionGraph read;
            try {
                load(read, bytes);
            } catch (const MArchiveException&) {
                // A refusal is a good outcome here. An exception of another kind is not caught and
                // fails the test.
                continue;
            }
            MUserQuestionGraph again;
            // Compared with what the graph stores after reading, not with the spoiled bytes,
            // because reading may bring a value into range. A flag of 9, for example, is stored
            // again as 1.
            load(again, stored(read));
            EXPECT_EQ(stored(again), stored(read)) << at;
            std::unique_ptr<MGeometryGraph> plane(read.settings.makeGraph());
            EXPECT_GT(plane->xScale(), 0) << at;
        }
    }

    // Flags out of range are read as the nearest allowed.
    zvtest::Bytes odd;
    // The flags are -3, 9 and 2, read as 0, 1 and 1. The held graph had below at 0, so its 1 comes
    // from this record.
    odd.i32(1).i32(-3).i32(9).i32(2);
    defaultSettings(odd, 2880).i32(1).i32(0).i32(1).i32(0);
    load(heldQuestion, odd);
    EXPECT_EQ(heldQuestion.partOfQuestion, 0);
    EXPECT_EQ(heldQuestion.always, 1);
    EXPECT_EQ(heldQuestion.below, 1);
}

TEST(UserGraphs, CopiesAreDeepAndResetsKeepEveryLine)
{
    MUserQuestionGraph graph;
    graph.partOfQuestion = 0;
    graph.settings.setWindow(-2, 2, -2, 2);
    addLine(graph.questionElements, "x");
    addLine(graph.answerElements, "(1, 1)", 255);
    MUserQuestionGraph copy(graph);
    // Changes a line through the copy; if the copy shared its line objects with the original, the
    // original's command would change too.
    copy.questionElements.at(0)->command = "y = 3";
    EXPECT_EQ(graph.questionElements.at(0)->command, CString("x"));
    EXPECT_EQ(copy.settings.xMin, -2);
    MUserQuestionGraph assigned;
    assigned = graph;
    // Assigning a graph to itself must not empty its lists before copying from them.
    assigned = assigned;
    EXPECT_EQ(stored(assigned), stored(graph));

    MUserChoiceGraph choice;
    choice.settings.setPhysicalSize(4000, 3000);
    choice.settings.setWindow(-1, 1, -1, 1);
    choice.settings.setOptions(0, 0, 1, 0, 1);
    choice.settings.setAxisUnits(2, 3);
    choice.below = 0;
    for (int i = 0; i < 5; ++i)
        addLine(choice.elements, "y = x", 0x00FF00);
    choice.elements.at(3)->thickness = 2.5;
    MUserChoiceGraph choiceCopy;
    // Copied before the reset, so the thickness of 2.5 checked at the end shows that the reset did
    // not reach the copy's lines.
    choiceCopy = choice;
    // The reset keeps the number of lines and blanks each one, while size, window, options and
    // below go back to their defaults. The axis units are the exception: the 2 set above stays.
    choice.reset();
    ASSERT_EQ(choice.elements.count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(choice.elements.at(i)->command.IsEmpty());
        EXPECT_EQ(choice.elements.at(i)->color, 0xAA0000);
        EXPECT_EQ(choice.elements.at(i)->thickness, 1.0);
    }
    EXPECT_EQ(choice.settings.physicalWidth, 1872);
    EXPECT_EQ(choice.settings.xMin, -8);
    EXPECT_EQ(choice.settings.squareAspectRatio, 0);
    EXPECT_EQ(choice.settings.noFractionalGridlines, 0);
    EXPECT_EQ(choice.settings.xUnits, 2) << "the reset keeps the numbering";
    EXPECT_EQ(choice.below, 1);
    EXPECT_EQ(choiceCopy.elements.at(3)->thickness, 2.5);

    // With no lines to keep, a question graph's reset provides two blank ones in each list,
    // coloured 0xAA0000 for the question and 255 for the answer.
    MUserQuestionGraph empty;
    empty.partOfQuestion = 0;
    empty.reset();
    EXPECT_EQ(empty.partOfQuestion, 1);
    ASSERT_EQ(empty.questionElements.count(), 2);
    ASSERT_EQ(empty.answerElements.count(), 2);
    EXPECT_EQ(empty.questionElements.at(1)->color, 0xAA0000);
    EXPECT_EQ(empty.answerElements.at(1)->color, 255);
}

TEST(UserGraphs, ChoiceGraphStacksWithItsText)
{
    MUserChoiceGraph graph;
    addLine(graph.elements, "circle(-1, 4, 3)");
    // Left unclosed on purpose: it cannot be plotted, yet the figure is still made from the first
    // line, and the error stays with the line that caused it.
    addLine(graph.elements, "circle(-1");
    const MMathList text = mathText("[x]");
    for (int below : { 0, 1 }) {
        SCOPED_TRACE(below);
        graph.below = below;
        const MMathList combined = graph.combineWithText(text);
        const MVerticalList* stack = stackOf(combined);
        ASSERT_NE(stack, nullptr);
        ASSERT_EQ(stack->lineCount(), 2);
        const int figureLine = below ? 1 : 0;
        EXPECT_TRUE(lineIsFigure(*stack, figureLine));
        EXPECT_TRUE(stack->lineAt(1 - figureLine)->isEqual(text));
        const MShape* figure = stack->lineAt(figureLine)->singleShape();
        EXPECT_TRUE(hasAxes(*figure));
        // The drawn figure need not be exactly as wide as the size set, so the check allows 400
        // either way, which still rules out the question graph's 2880.
        EXPECT_NEAR(figure->size().cx, 1872, 400);
    }
    // Each line keeps the outcome of its plotting for the editors to show.
    EXPECT_TRUE(graph.elements.at(0)->errorText.IsEmpty());
    EXPECT_FALSE(graph.elements.at(1)->errorText.IsEmpty());
}

TEST(UserGraphs, QuestionGraphStackedWithTheQuestionText)
{
    MUserQuestionGraph graph;
    addLine(graph.questionElements, "y < -x/2 + 1");
    addLine(graph.answerElements, "(1, 1)", 255);
    const MMathList text = mathText("Which inequality is graphed?");
    for (int below : { 0, 1 }) {
        SCOPED_TRACE(below);
        graph.below = below;
        // A new question for each turn, since applying the graph replaces the question's text with
        // the stack.
        MExpQuestion q;
        q.setQuestion(text);
        graph.applyToQuestion(q);
        const MMathList shown = q.getQuestion();
        const MVerticalList* stack = stackOf(shown);
        ASSERT_NE(stack, nullptr);
        ASSERT_EQ(stack->lineCount(), 2);
        EXPECT_TRUE(lineIsFigure(*stack, below ? 1 : 0));
        EXPECT_TRUE(stack->lineAt(below ? 0 : 1)->isEqual(text));
        // As part of the question, the graph lives in the text alone, so neither of the question's
        // separate shapes is set.
        EXPECT_EQ(q.workShape(), nullptr);
        EXPECT_EQ(q.answerShape(), nullptr) << "the answer lines are for the work shape only";
        EXPECT_FALSE(q.hasOnlyPlainText()) << "a graph cannot be edited as text";
    }
}

TEST(UserGraphs, QuestionGraphAsWorkShapeWithTheAnswerOverIt)
{
    MUserQuestionGraph graph;
    graph.partOfQuestion = 0;
    graph.always = 0;
    addLine(graph.questionElements, "circle(2, 1, 3)");
    addLine(graph.answerElements, "(2, 1)", 255);
    addLine(graph.answerElements, "line(-1, 1, 5, 1)", 255);

    auto plain = std::make_unique<MExpQuestion>();
    plain->setQuestion(mathText("Mark the centre of the circle."));
    plain->setChoicesShown(2);
    plain->setChoice(0, mathText("[(2, 1)]"), true);
    plain->setChoice(1, mathText("[(1, 2)]"), false);
    // Works on a copy so that the plain question stays without a graph, as the measure for text
    // and heights below.
    MExpQuestion onlyFree(*plain);
    graph.applyToQuestion(onlyFree);
    EXPECT_TRUE(onlyFree.getQuestion().isEqual(plain->getQuestion())) << "the text is not changed";
    ASSERT_NE(onlyFree.workShape(), nullptr);
    ASSERT_NE(onlyFree.answerShape(), nullptr);
    EXPECT_EQ(onlyFree.alwaysShowWorkShape(), 0);
    EXPECT_FALSE(onlyFree.hasOnlyPlainText());
    EXPECT_TRUE(hasAxes(*onlyFree.workShape()));
    // The answer figure holds the answer lines alone, on the same window and size.
    EXPECT_FALSE(hasAxes(*onlyFree.answerShape()));
    // One element for the point and one for the line, with nothing added for the plane.
    EXPECT_EQ(onlyFree.answerShape()->elementCount(), 2u);
    auto* answerPlane = dynamic_cast<MGeometryGraph*>(onlyFree.answerShape());
    ASSERT_NE(answerPlane, nullptr);
    // The default width of 2880 over a window of 16 units, from -8 to 8, gives 180 to the unit.
    // The answer must have the scale of the work shape, or its marks would fall in the wrong
    // places when drawn over it.
    EXPECT_DOUBLE_EQ(answerPlane->xScale(), 2880.0 / 16);

    // Shown only in free response: multiple choice prints as the question without a graph.
    EXPECT_EQ(printed(onlyFree, MQuestion::MultipleChoice).cy, printed(*plain, MQuestion::MultipleChoice).cy);
    // The figure is 2880 high, so a gain of more than 2000 shows it was given room, without tying
    // the test to exact margins.
    EXPECT_GT(printed(onlyFree, MQuestion::FreeResponse).cy, printed(*plain, MQuestion::FreeResponse).cy + 2000);
    // The one change from the case above: the same graph must now take up room in multiple choice
    // too.
    graph.always = 1;
    MExpQuestion always(*plain);
    graph.applyToQuestion(always);
    EXPECT_GT(printed(always, MQuestion::MultipleChoice).cy, printed(*plain, MQuestion::MultipleChoice).cy + 2000);
}

TEST(UserGraphs, QuestionWithGraphsEverywhereIsDrawnStoredCopiedAndReadBack)
{
    MUserQuestionGraph questionGraph;
    questionGraph.partOfQuestion = 0;
    questionGraph.always = 1;
    addLine(questionGraph.questionElements, "y < -x/2 + 1");
    addLine(questionGraph.answerElements, "(1, 2)", 255);
    std::unique_ptr<MExpQuestion> q = questionWithGraphs(questionGraph, 1.3);

    // Drawn in both forms, with the answers shown: ink on the page, no fault.
    for (int format : { int(MQuestion::MultipleChoice), int(MQuestion::FreeResponse) }) {
        const QImage picture = questionPicture(*q, format, true);
        EXPECT_GT(picture.height(), 2880 / 15);
        EXPECT_NE(picture.pixel(picture.width() / 4, picture.height() / 3) | picture.pixel(30, 30), 0u);
    }

    // Copied: the copy reads and draws as the question does, its planes keeping what their
    // stored form leaves out. A copied shape names a part without a description of its own by
    // its class phrase (the plane's axes become "a line segment", as they are spoken anyway),
    // so its record is its own: stored and read back, or copied again, it writes that record.
    const QByteArray record = q->ToByteArray();
    MExpQuestion copy(*q);
    EXPECT_EQ(copy.accessibleText(), q->accessibleText());
    for (int format : { int(MQuestion::MultipleChoice), int(MQuestion::FreeResponse) })
        EXPECT_EQ(questionPicture(copy, format, true), questionPicture(*q, format, true)) << format;
    const QByteArray copyRecord = copy.ToByteArray();
    // From the first copy on the record must settle: copying again may not change it any further.
    EXPECT_EQ(MExpQuestion(copy).ToByteArray(), copyRecord);
    MExpQuestion copyReadBack;
    load(copyReadBack, stored(copy));
    EXPECT_EQ(copyReadBack.ToByteArray(), copyRecord);
    EXPECT_EQ(copyReadBack.accessibleText(), q->accessibleText());
    for (int format : { int(MQuestion::MultipleChoice), int(MQuestion::FreeResponse) })
        EXPECT_EQ(questionPicture(copyReadBack, format, true), questionPicture(copy, format, true)) << format;

    // Stored in an assignment and read back, the figures and choices come back whole.
    MDocument document;
    document.reset();
    auto* set = new MReadOnlyGenerator;
    CObList questions;
    // The question passes to the set here and q is null from now on. Later checks therefore use
    // the record and the copy made above.
    questions.AddTail(q.release());
    set->adoptQuestions(questions);
    document.questionSets.AddTail(set);
    // Done before the export, so that the bytes hold the numbering of the finished document.
    document.renumber();
    const QByteArray exported = document.exportBytes();
    MDocument back;
    back.reset();
    ASSERT_TRUE(back.loadFromBytes(exported));
    ASSERT_EQ(back.questionSetCount(), 1);
    MExpQuestion* read = back.questionSetAt(0)->questionAt(0);
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->workShape(), nullptr);
    // The class is checked by name because a figure read back as a plain shape would lose what
    // makes it a plane.
    EXPECT_STREQ(read->workShape()->GetRuntimeClass()->className(), "MGeometryGraph");
    ASSERT_NE(read->answerShape(), nullptr);
    EXPECT_EQ(read->alwaysShowWorkShape(), 1);
    for (int i = 0; i < 4; ++i) {
        const MVerticalList* stack = stackOf(read->choice(i));
        ASSERT_NE(stack, nullptr) << i;
        EXPECT_TRUE(lineIsFigure(*stack, i % 2 ? 1 : 0)) << i;
    }
    EXPECT_EQ(read->ToByteArray(), record);
    EXPECT_EQ(read->accessibleText(), copy.accessibleText());
    // Exporting what was read must give the same bytes, which also covers the set and the document
    // around the question.
    EXPECT_EQ(zvtest::toHex(back.exportBytes()), zvtest::toHex(exported));

    // The seeds: the assignment for the loader's fuzz program (its set is a read-only one,
    // which that program reads), the graph records for the graph records' program (the first
    // byte picks the record).
    writeSeed("ZV_FUZZ_SEED_DIR", QStringLiteral("user-graphs.zva"), exported);
    // The leading byte 1 marks a question graph's record; a choice's record below has 0.
    writeSeed("ZV_USER_GRAPH_SEED_DIR", QStringLiteral("question-work-shape"), "\x01" + stored(questionGraph));
    MUserQuestionGraph stacked;
    stacked.below = 0;
    stacked.settings.setAxisUnits(3, 2);
    addLine(stacked.questionElements, "shadebetween(e^-xx, 0, -3, 0)");
    writeSeed("ZV_USER_GRAPH_SEED_DIR", QStringLiteral("question-stacked"), "\x01" + stored(stacked));
    MUserChoiceGraph choice;
    addLine(choice.elements, "system(y < x+1, y >= -2x)");
    addLine(choice.elements, "arc(2, 2, 5, 180, 270)", 255);
    // The zero byte is built with a count, because a C string literal starting with a zero would
    // be added as an empty string and the record would lose its first byte.
    writeSeed("ZV_USER_GRAPH_SEED_DIR", QStringLiteral("choice"), QByteArray(1, '\0') + stored(choice));
}

TEST(UserGraphs, PictureSheetOfGraphsOnQuestionsAndChoices)
{
    struct Sample
    {
        double questionInches, choiceInches;
        int partOfQuestion, below, format;
    };
    // The rows cover the graph as part of the question, below and above the text, then as a work
    // shape in both formats. The always flag keeps its default of 1, so the third row's work shape
    // shows in multiple choice too.
    const Sample samples[] = {
        { 2.0, 1.3, 1, 1, MQuestion::MultipleChoice },
        { 1.5, 1.0, 1, 0, MQuestion::MultipleChoice },
        { 3.0, 2.0, 0, 1, MQuestion::MultipleChoice },
        { 2.5, 1.3, 0, 1, MQuestion::FreeResponse },
    };
    QList<QImage> pictures;
    for (const Sample& s : samples) {
        MUserQuestionGraph graph;
        graph.settings.setPhysicalSize(s.questionInches * 1440, s.questionInches * 1440);
        graph.partOfQuestion = s.partOfQuestion;
        graph.below = s.below;
        addLine(graph.questionElements, "x = (y+2)(y-1)(y-3)/2");
        addLine(graph.questionElements, "circle(1, 2, 3)", 0x00AA00);
        addLine(graph.answerElements, "(1, 2)", 255);
        std::unique_ptr<MExpQuestion> q = questionWithGraphs(graph, s.choiceInches);
        pictures << questionPicture(*q, s.format, true);
    }
    // The pictures are placed one under another: the sheet is as wide as the widest and as high as
    // all of them together, and narrower ones leave white at the right.
    int width = 0, height = 0;
    for (const QImage& p : pictures) {
        width = std::max(width, p.width());
        height += p.height();
    }
    QImage sheet(width, height, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int top = 0;
    for (const QImage& p : pictures) {
        painter.drawImage(0, top, p);
        top += p.height();
    }
    // Painting on the sheet has to be finished before the image is saved.
    painter.end();
    EXPECT_TRUE(zvtest::saveSheet(sheet, QStringLiteral("user-graphs-sheet.png")));
}
