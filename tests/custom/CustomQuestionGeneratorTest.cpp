// The set of a teacher's own question: its stored record, the question it makes from the typed
// texts and graphs, the exchange with its editor, and the editing of a topic's plain-text
// question through it.

#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/model/MException.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "custom/CustomQuestionText.h"
#include "custom/MCustomQuestionEditorFields.h"
#include "custom/MCustomQuestionGenerator.h"
#include "document/MExpQuestion.h"
#include "document/MQueryOptions.h"
#include "document/assignment/MDocument.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"
#include "graphs/MUserGraphElement.h"
#include "graphs/MVerticalList.h"
#include "math/objects/MMathObject.h"
#include "tests/custom/ScriptedCustomEditor.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QDateTime>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace customquestiongeneratortest {

using zvtest::Bytes;

// Takes any generator by its base type, so the test can store a fresh or a filled set alike. The
// archive is closed before the bytes are handed back, so the returned array is the finished
// record.
QByteArray storedSet(MGenerator& set)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    set.Serialize(ar);
    ar.Close();
    return bytes;
}

// The bytes come by value because the archive needs an array it can point to, and callers pass
// temporaries such as a head joined to a tail. An exception from Serialize passes straight out,
// which the tests of cut and newer records rely on.
void loadSet(MGenerator& set, QByteArray bytes)
{
    CArchive ar(&bytes, CArchive::load);
    set.Serialize(ar);
    ar.Close();
}

// A template because the question's graph and the choices' graphs are different types. The tests
// build their expected records with it, so a change in a graph's own layout does not disturb the
// checks of the set's layout.
template <class Graph> QByteArray storedGraph(Graph& graph)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    graph.Serialize(ar);
    ar.Close();
    return bytes;
}

// The line is allocated here and handed to the list; the helper keeps no pointer to it.
void addLine(MUserGraphElementList& list, const char* command)
{
    auto* line = new MUserGraphElement;
    line->command = command;
    list.append(line);
}

// Only the first line is looked at. A graph without lines gives an empty string, so a test row can
// write "" to mean that no graph arrived.
CString commandOf(const MUserChoiceGraph& graph)
{
    return graph.elements.count() > 0 ? graph.elements.at(0)->command : CString();
}

// Runs the text through the same parser call at a given width. The width takes part in the result:
// a choice is parsed at the default, while a question made by a set is parsed at the document's
// column width, so comparisons of such questions must pass that width.
MMathList typed(const char* text, int width = MCustomQuestionGenerator::kChoiceWidth)
{
    MMathList list;
    list.setText(CString(text), width, nullptr);
    return list;
}

// Whether the list is the text as typed, parsed at the width.
bool isTyped(const MMathList& list, const char* text, int width = MCustomQuestionGenerator::kChoiceWidth)
{
    // Compares parsed lists rather than strings, so text that the parser turns into an equal list
    // counts as the same.
    return list.isEqual(typed(text, width));
}

// The stack a graph makes of a list: its only item's vertical list.
const MVerticalList* stackOf(const MMathList& list)
{
    // Null means the list is not a stack, either because it holds no item or several, or because
    // its one item is of another type. Tests use that null to show that no graph was added. The
    // result points into the list, so the list has to outlive it.
    if (list.count() != 1)
        return nullptr;
    const MMathObject* item = list.itemAt(0);
    return item && item->type() == MMathObject::VerticalList ? item->verticalList() : nullptr;
}

// A missing line counts as no figure, so asking for a line past the end gives false instead of a
// crash.
bool lineIsFigure(const MVerticalList& stack, int line)
{
    const MMathList* l = stack.lineAt(line);
    return l && l->singleShape() != nullptr;
}

using ScriptedEditor = zvtest::ScriptedCustomEditor;

// Installs a scripted editor for the test, with four choices shown by preference.
class CustomQuestionSet : public testing::Test
{
protected:
    // The preference is global and outlives a single test, so the old value is saved here and put
    // back in TearDown. The fixed seed makes the shuffling of choices repeat from run to run.
    void SetUp() override
    {
        m_savedChoices = theGlobalObject.preferences.NumChoices.load();
        theGlobalObject.preferences.NumChoices = 4;
        zvSrand(17);
    }
    void TearDown() override { theGlobalObject.preferences.NumChoices = m_savedChoices; }

    // Gives the tests their hold on editors that a set opens by itself: last is the latest one
    // opened, script is run on it, and result stands for how the user closed it.
    zvtest::ScopedCustomEditor editors;

private:
    int m_savedChoices = 4;
};

// --- Stored record -------------------------------------------------------------------------

TEST_F(CustomQuestionSet, StoredRecordGoldenRoundTripNewerCutAndClamped)
{
    // Each field gets a value that can be told apart in the bytes: one filled choice between empty
    // ones, one choice flag that is on, and graph settings moved away from what a fresh graph has.
    MCustomQuestionGenerator set;
    MCustomQuestionFields& f = set.fields;
    f.multipleChoice = 1;
    f.questionText = "Is [4] between [-sqrt(9)] and [3^2]?";
    f.answerText = "Yes";
    f.choiceText = { CString("No"), CString(), CString("[x]"), CString() };
    f.pageWrap = 1;
    f.questionHasGraph = 1;
    f.questionGraph.partOfQuestion = 0;
    addLine(f.questionGraph.questionElements, "circle(0, 0, 2)");
    f.answerHasGraph = 0;
    f.choiceHasGraph = { 0, 0, 1, 0 };
    f.choiceGraph[2].below = 0;
    addLine(f.choiceGraph[2].elements, "y = x");

    // The graphs' own records, in their places, are the graphs' business.
    QByteArray tail = Bytes()
                          .i32(3)
                          .i32(1)
                          .i32(0)
                          .u8(36)
                          .raw("Is [4] between [-sqrt(9)] and [3^2]?")
                          .u8(3)
                          .raw("Yes")
                          .u8(2)
                          .raw("No")
                          .u8(0)
                          .u8(3)
                          .raw("[x]")
                          .u8(0)
                          .i32(1)
                          .i32(1);
    // After the wrap switch and the question's graph flag comes the question's graph itself, then
    // five flags, then five graphs. In both runs of five the answer goes first and the four
    // choices follow, so the single 1 below belongs to the third choice.
    tail += storedGraph(f.questionGraph);
    tail += Bytes().i32(0).i32(0).i32(0).i32(1).i32(0);
    tail += storedGraph(f.answerGraph);
    for (MUserChoiceGraph& graph : f.choiceGraph)
        tail += storedGraph(graph);

    const QByteArray record = storedSet(set);
    // Only the end of the record is compared, since the base class writes its own part first and
    // that part is not spelled out here.
    ASSERT_TRUE(record.endsWith(tail)) << zvtest::toHex(record.right(tail.size()));

    MCustomQuestionGenerator back;
    loadSet(back, record);
    // Storing the loaded set again must give the same bytes, which covers every stored field at
    // once; the checks after it name the likely culprit when it fails.
    EXPECT_EQ(storedSet(back), record);
    EXPECT_EQ(back.fields.questionText, f.questionText);
    EXPECT_EQ(back.fields.choiceText[2], CString("[x]"));
    EXPECT_EQ(back.fields.choiceHasGraph, f.choiceHasGraph);
    EXPECT_EQ(back.fields.questionGraph.partOfQuestion, 0);
    EXPECT_EQ(commandOf(back.fields.choiceGraph[2]), CString("y = x"));
    EXPECT_EQ(back.getDescription(), CString("Custom Question"));

    // What remains in front of the set's own fields is the base record, reused below to build
    // altered records.
    const QByteArray head = record.left(record.size() - tail.size());
    MCustomQuestionGenerator newer;
    // The first four bytes of the tail are the version. Skipping them and writing 4 gives a record
    // one version ahead with everything else intact, so the refusal can come only from the
    // version.
    EXPECT_THROW(loadSet(newer, head + Bytes().i32(4).raw(tail.mid(4))), MLoadingFutureVersionException);
    // The three cuts end the record at different depths: three bytes short of the end, right after
    // the version number, and after the version, the multiple-choice switch and the answer's
    // place.
    for (const qsizetype cut : { qsizetype(3), tail.size() - 4, tail.size() - 12 }) {
        MCustomQuestionGenerator broken;
        broken.fields.questionText = "kept";
        EXPECT_THROW(loadSet(broken, record.left(record.size() - cut)), MArchiveException) << cut;
        EXPECT_EQ(broken.fields.questionText, CString("kept")) << "a refused record changes nothing";
    }

    // Switches and flags no control can hold come back as 0 or 1.
    QByteArray odd = tail;
    // Offset 4 is just past the version, where the multiple-choice switch lies. The new bytes are
    // as many as the old ones, so all later fields keep their offsets.
    odd.replace(4, 4, QByteArray(Bytes().i32(7)));
    // Adds up what precedes the wrap switch: three numbers (12), the question with its length byte
    // (37), "Yes" (4), "No" (3), an empty text (1), "[x]" (4) and an empty text (1), 62 in all.
    // The eight bytes replaced there are the wrap switch and the question's graph flag.
    const int wrapAt = 4 + 4 + 4 + 37 + 4 + 3 + 1 + 4 + 1;
    odd.replace(wrapAt, 8, QByteArray(Bytes().i32(-2).i32(5)));
    MCustomQuestionGenerator clamped;
    loadSet(clamped, head + odd);
    // 7 and 5 come back as 1 and -2 comes back as 0, so values are brought to the nearer end of
    // the range rather than tested for being nonzero.
    EXPECT_EQ(clamped.fields.multipleChoice, 1);
    EXPECT_EQ(clamped.fields.pageWrap, 0);
    EXPECT_EQ(clamped.fields.questionHasGraph, 1);
}

// What a fresh set writes after the base record, field by field.
QByteArray freshTail()
{
    // Version 3, both leading numbers 0, six empty texts of one length byte each, then the wrap
    // switch and the question's graph flag, both off. This spells out the defaults of a fresh set
    // as well as the order of its fields.
    QByteArray tail = Bytes().i32(3).i32(0).i32(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).i32(0).i32(0);
    MUserQuestionGraph questionGraph;
    tail += storedGraph(questionGraph);
    tail += Bytes().i32(0).i32(0).i32(0).i32(0).i32(0);
    for (int i = 0; i < 5; ++i) {
        MUserChoiceGraph graph;
        tail += storedGraph(graph);
    }
    return tail;
}

// The base record of a fresh set, before the set's own fields.
QByteArray baseRecord()
{
    // Finds the base part by cutting the known fresh tail off a full record. The cut is by length
    // alone, so the check before it matters: if the layout or a default changes, it reports that
    // here instead of leaving later tests with a wrongly cut head.
    MCustomQuestionGenerator fresh;
    const QByteArray full = storedSet(fresh);
    const QByteArray tail = freshTail();
    EXPECT_TRUE(full.endsWith(tail));
    return full.left(full.size() - tail.size());
}

// Five stored places (text, flag, graph) and the index of the answer among them.
QByteArray placesRecord(const QByteArray& head, qint32 answerPlace)
{
    // Each place carries its own number in its text and graph, and the flags alternate 1, 0, 1, 0,
    // 1, so after loading one can see for every piece which place it came from and whether text,
    // flag and graph moved together.
    QByteArray tail = Bytes().i32(3).i32(0).i32(answerPlace).u8(1).raw("Q");
    for (const char* text : { "t0", "t1", "t2", "t3", "t4" })
        tail += Bytes().u8(2).raw(text);
    MUserQuestionGraph questionGraph;
    tail += Bytes().i32(0).i32(0);
    tail += storedGraph(questionGraph);
    tail += Bytes().i32(1).i32(0).i32(1).i32(0).i32(1);
    for (const char* command : { "g0", "g1", "g2", "g3", "g4" }) {
        MUserChoiceGraph graph;
        addLine(graph.elements, command);
        tail += storedGraph(graph);
    }
    return head + tail;
}

// In memory the answer is kept apart from four choices, while the record holds five equal places
// and an index. Loading has to lift the indexed place out and close the gap without changing the
// order of the rest.
TEST_F(CustomQuestionSet, TheStoredAnswerIndexPicksTheAnswerAmongFivePlaces)
{
    const QByteArray base = baseRecord();

    struct Case
    {
        qint32 answerPlace;
        const char* answer;
        qint32 answerFlag;
        const char* answerGraph;
        std::array<const char*, 4> choices;
        std::array<qint32, 4> flags;
        std::array<const char*, 4> graphs;
    };
    // In the row for place 3, t3 becomes the answer with its flag 0 and graph g3, and the choices
    // are t0, t1, t2, t4 with flags 1, 0, 1, 1: the first three stay put and the fifth place moves
    // down by one.
    const Case cases[] = {
        { 0, "t0", 1, "g0", { "t1", "t2", "t3", "t4" }, { 0, 1, 0, 1 }, { "g1", "g2", "g3", "g4" } },
        { 3, "t3", 0, "g3", { "t0", "t1", "t2", "t4" }, { 1, 0, 1, 1 }, { "g0", "g1", "g2", "g4" } },
        { 4, "t4", 1, "g4", { "t0", "t1", "t2", "t3" }, { 1, 0, 1, 0 }, { "g0", "g1", "g2", "g3" } },
        // Out of range: nothing moves, the fifth place is dropped and the answer stays.
        { 7, "before", 0, "", { "t0", "t1", "t2", "t3" }, { 1, 0, 1, 0 }, { "g0", "g1", "g2", "g3" } },
        { -1, "before", 0, "", { "t0", "t1", "t2", "t3" }, { 1, 0, 1, 0 }, { "g0", "g1", "g2", "g3" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answerPlace);
        MCustomQuestionGenerator set;
        // A value set before loading shows whether the answer was written at all; it must survive
        // only where the index is out of range.
        set.fields.answerText = "before";
        loadSet(set, placesRecord(base, c.answerPlace));
        EXPECT_EQ(set.fields.answerText, CString(c.answer));
        EXPECT_EQ(set.fields.answerHasGraph, c.answerFlag);
        EXPECT_EQ(commandOf(set.fields.answerGraph), CString(c.answerGraph));
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(set.fields.choiceText[i], CString(c.choices[i])) << i;
            EXPECT_EQ(set.fields.choiceHasGraph[i], c.flags[i]) << i;
            EXPECT_EQ(commandOf(set.fields.choiceGraph[i]), CString(c.graphs[i])) << i;
        }
        // Written again, the answer is the first of the five.
        const QByteArray again = storedSet(set);
        // The twelve bytes after the base record are the version, the multiple-choice switch and
        // the answer's place. The place is 0 whatever index was read, so storing puts the record
        // in one regular order.
        EXPECT_EQ(again.mid(base.size(), 12), QByteArray(Bytes().i32(3).i32(0).i32(0)));
    }
}

// Version 1 ends after the texts, and version 2 adds the wrap switch. Fields that a version lacks
// must get fixed values on loading, not keep what the set held before.
TEST_F(CustomQuestionSet, OlderRecordsWrapAcrossThePageAndAttachNoGraph)
{
    const QByteArray base = baseRecord();
    // Six texts in the order question, answer, four choices; the last three choices are empty.
    const QByteArray texts = Bytes().u8(1).raw("Q").u8(1).raw("A").u8(1).raw("B").u8(0).u8(0).u8(0);

    // All graph flags are switched on beforehand, except the answer's, so the zeros checked below
    // can only come from the load.
    MCustomQuestionGenerator first;
    first.fields.questionHasGraph = 1;
    first.fields.choiceHasGraph = { 1, 1, 1, 1 };
    addLine(first.fields.questionGraph.questionElements, "x");
    // With no wrap switch in a version 1 record, the set ends up wrapping across the page,
    // although a fresh set starts with the switch at 0.
    loadSet(first, base + Bytes().i32(1).i32(1).i32(0).raw(texts));
    EXPECT_EQ(first.fields.pageWrap, 1);
    EXPECT_EQ(first.fields.multipleChoice, 1);
    EXPECT_EQ(first.fields.answerText, CString("A"));
    EXPECT_EQ(first.fields.choiceText[0], CString("B"));
    EXPECT_EQ(first.fields.questionHasGraph, 0);
    EXPECT_EQ(first.fields.answerHasGraph, 0);
    EXPECT_EQ(first.fields.choiceHasGraph, (std::array<qint32, 4> { 0, 0, 0, 0 }));
    EXPECT_EQ(first.fields.questionGraph.questionElements.count(), 1) << "the graph itself is kept";

    MCustomQuestionGenerator second;
    loadSet(second, base + Bytes().i32(2).i32(0).i32(0).raw(texts).i32(0));
    EXPECT_EQ(second.fields.pageWrap, 0);
    MCustomQuestionGenerator cut;
    // The same version 2 record without its last number is refused, which shows that the wrap
    // switch is required from that version on and not filled in silently.
    EXPECT_THROW(loadSet(cut, base + Bytes().i32(2).i32(0).i32(0).raw(texts)), MArchiveException);
}

// --- The question made from the typed texts ------------------------------------------------

TEST_F(CustomQuestionSet, OnlyAQuestionTextMakesAFreeResponseQuestionWithABlankAnswer)
{
    // Multiple choice is asked for, but with no choice filled the question still comes out as free
    // response. The empty answer is laid out as a single space.
    MCustomQuestionGenerator set;
    set.fields.multipleChoice = 1;
    set.fields.questionText = "[4] is between [-sqrt(9)] and [3^2]";
    std::unique_ptr<MExpQuestion> q(set.makeQuestion());
    ASSERT_TRUE(q);
    EXPECT_EQ(q->answerFormat(), MQuestion::FreeResponse);
    EXPECT_TRUE(isTyped(q->choice(q->answerIndex()), " "));
    EXPECT_EQ(q->signature()[0], MCustomQuestionGenerator::kKindCode);
    // The wrap switch of a fresh set is 0, so the question is laid out at the column width and
    // must be parsed at that width to compare equal.
    const int halfPage = theGlobalObject.document().columnDrawingWidth();
    EXPECT_TRUE(isTyped(q->getQuestion(), "[4] is between [-sqrt(9)] and [3^2]", halfPage));
}

// The signature starts with the kind code, and six numbers taken from the question text follow, so
// different texts tend to give different signatures.
TEST_F(CustomQuestionSet, SignatureNumbersAreBytesOfTheQuestionText)
{
    struct Case
    {
        const char* text;
        std::array<qint32, 6> numbers;
    };
    // Positions 5, 10, ..., 30, each modulo the length less one; signed bytes.
    const Case cases[] = {
        { "Hi", { 'H', 'H', 'H', 'H', 'H', 'H' } },
        { "abcdefgh", { 'f', 'd', 'b', 'g', 'e', 'c' } },
        { "\xC3\xA9", { -61, -61, -61, -61, -61, -61 } },
        { "Z", { 'Z', 0, 0, 0, 0, 0 } },
        { "", { 0, 0, 0, 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MCustomQuestionGenerator set;
        set.fields.questionText = c.text;
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        const MQuestion::Signature& s = q->signature();
        EXPECT_EQ(s[0], 50);
        EXPECT_EQ((std::array<qint32, 6> { s[1], s[2], s[3], s[4], s[5], s[6] }), c.numbers);
    }
}

// Format 8 is multiple choice and 9 is free response. Wrong choices are filtered first and the
// format follows from what is left, so a set asking for multiple choice can still give free
// response.
TEST_F(CustomQuestionSet, ChoiceCountFollowsTheFilledPartsAndTheShownPreference)
{
    struct Case
    {
        const char* answer;
        std::array<const char*, 4> choices;
        int numChoices;
        int format;
        int count;
        int shown;
    };
    // In the multiple-choice rows the count is the answer plus the distinct filled choices, and
    // the number shown is the smaller of that and the preference: five choices under a preference
    // of 4 show 4. In the last row the only choice equals the answer, so it drops out, none is
    // left and the question turns into free response.
    const Case cases[] = {
        { "5", { "4", "6", "7", "8" }, 4, 8, 5, 4 },
        { "5", { "4", "6", "7", "8" }, 5, 8, 5, 5 },
        { "5", { "", "6", "", "" }, 4, 8, 2, 2 },
        { "5", { "", "", "", "" }, 4, 9, 5, 4 },
        // A wrong choice equal to one before it is not offered, nor is a blank in its place.
        { "5", { "[4]", "[4]", "[4]", "" }, 4, 8, 2, 2 },
        { "5", { "5", "", "", "" }, 4, 9, 5, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.choices[0] << c.choices[1] << c.choices[2] << " " << c.numChoices);
        theGlobalObject.preferences.NumChoices = c.numChoices;
        MCustomQuestionGenerator set;
        set.fields.multipleChoice = 1;
        set.fields.questionText = "Which is [2 + 3]?";
        set.fields.answerText = c.answer;
        for (int i = 0; i < 4; ++i)
            set.fields.choiceText[i] = c.choices[i];
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        EXPECT_EQ(q->answerFormat(), c.format);
        EXPECT_EQ(q->choiceCount(), c.count);
        EXPECT_EQ(q->choicesShown(), c.shown);
        EXPECT_TRUE(isTyped(q->choice(q->answerIndex()), c.answer));
        // Applies to multiple choice only, because a free-response question reports five places
        // here though just the answer was typed. Each choice is compared with those before it,
        // which covers every pair once.
        for (int i = 0; i < q->choiceCount() && c.format == 8; ++i) {
            EXPECT_FALSE(q->choice(i).isEmpty()) << "no blank choice at " << i;
            for (int k = 0; k < i; ++k)
                EXPECT_FALSE(q->choice(i).isEqual(q->choice(k))) << k << " and " << i;
        }
    }
}

// Follows a graph to its three possible destinations: stacked with the question or a choice, made
// into the work shape, or left out because its flag is off.
TEST_F(CustomQuestionSet, GraphsAreBuiltAnewIntoTheQuestionAndItsChoices)
{
    MCustomQuestionGenerator set;
    MCustomQuestionFields& f = set.fields;
    f.multipleChoice = 1;
    f.questionText = "Which graph shows the line?";
    f.questionHasGraph = 1;
    addLine(f.questionGraph.questionElements, "y = x");
    f.answerText = "[y = x]";
    f.answerHasGraph = 1;
    addLine(f.answerGraph.elements, "y = x");
    // A choice with a graph and no text still counts as filled.
    f.choiceHasGraph = { 1, 0, 0, 0 };
    f.choiceGraph[0].below = 0;
    addLine(f.choiceGraph[0].elements, "y = -x");

    // A second question from the same set must come out the same, so making the first one must not
    // use up the set's graphs.
    for (int draw = 0; draw < 2; ++draw) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        EXPECT_EQ(q->answerFormat(), MQuestion::MultipleChoice);
        EXPECT_EQ(q->choiceCount(), 2);
        // Kept in a local because the stack pointer taken from it points into the list.
        const MMathList questionText = q->getQuestion();
        const MVerticalList* question = stackOf(questionText);
        ASSERT_TRUE(question);
        EXPECT_FALSE(lineIsFigure(*question, 0));
        EXPECT_TRUE(lineIsFigure(*question, 1)) << "the question text first, the graph below";
        const MVerticalList* answer = stackOf(q->choice(q->answerIndex()));
        ASSERT_TRUE(answer);
        EXPECT_TRUE(lineIsFigure(*answer, 1));
        // One minus the answer's index gives the other choice only because the count of 2 was
        // checked above; the two may come in either order.
        const MVerticalList* wrong = stackOf(q->choice(1 - q->answerIndex()));
        ASSERT_TRUE(wrong);
        EXPECT_TRUE(lineIsFigure(*wrong, 0)) << "the graph above its (empty) text";
    }

    // As the work shape, the answer drawn over it; the text stays text.
    f.questionGraph.partOfQuestion = 0;
    // Carried over to the question as alwaysShowWorkShape, checked as 0 below.
    f.questionGraph.always = 0;
    addLine(f.questionGraph.answerElements, "(1, 1)");
    std::unique_ptr<MExpQuestion> q(set.makeQuestion());
    ASSERT_TRUE(q);
    EXPECT_FALSE(stackOf(q->getQuestion()));
    EXPECT_TRUE(q->workShape());
    EXPECT_TRUE(q->answerShape());
    EXPECT_EQ(q->alwaysShowWorkShape(), 0);

    // A graph kept while its flag is off adds nothing.
    f.questionHasGraph = 0;
    // The graphs keep their lines; only the flags change. The first choice had a graph and no
    // text, so without its flag nothing fills it and the question falls back to free response.
    f.answerHasGraph = 0;
    f.choiceHasGraph = { 0, 0, 0, 0 };
    std::unique_ptr<MExpQuestion> plain(set.makeQuestion());
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->workShape());
    EXPECT_FALSE(stackOf(plain->choice(0)));
    EXPECT_EQ(plain->answerFormat(), MQuestion::FreeResponse) << "the choice without its graph is empty";
}

// Math that does not parse is kept as the parser shows it, in the question and in every
// choice, so a stored set holding it regenerates; only a text past the length limit makes
// no question.
TEST_F(CustomQuestionSet, TextThatDoesNotParseIsShownAsParsedAndOnlyATooLongTextMakesNoQuestion)
{
    // One byte over the limit, the shortest text that must be refused; the end of the test tries
    // the limit itself.
    const CString tooLong = CString(std::string(CustomQuestionText::kMaxTypedBytes + 1, 'a').c_str());
    struct Case
    {
        int part; // 0 question, 1 answer, 2 a wrong choice
        CString text;
        bool makes;
    };
    const Case cases[] = {
        { 0, "What is [)(]?", true },
        { 0, "[=]", true },
        { 1, "[)(]", true },
        { 2, "[(((]", true },
        { 0, tooLong, false },
        { 2, tooLong, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.part << " " << c.text.Left(20).data());
        MCustomQuestionGenerator set;
        set.fields.multipleChoice = 1;
        set.fields.questionText = "What is [3 + 4]?";
        set.fields.answerText = "[7]";
        // Two wrong choices are filled, so replacing the second one leaves the question with a
        // usable first one.
        set.fields.choiceText = { CString("[6]"), CString("[8]"), CString(), CString() };
        (c.part == 0 ? set.fields.questionText : c.part == 1 ? set.fields.answerText : set.fields.choiceText[1]) = c.text;
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        if (!c.makes) {
            EXPECT_EQ(q, nullptr);
            EXPECT_EQ(set.generateQuestion(), nullptr) << "the set gives up at once";
            continue;
        }
        ASSERT_NE(q, nullptr);
        if (c.part == 0) {
            EXPECT_TRUE(isTyped(q->getQuestion(), c.text.data(), theGlobalObject.document().columnDrawingWidth()));
        } else {
            // The choices are shuffled, so the text is looked for in all places. Exactly one match
            // means it was neither dropped nor doubled.
            int found = 0;
            for (int i = 0; i < q->choiceCount(); ++i)
                found += isTyped(q->choice(i), c.text.data()) ? 1 : 0;
            EXPECT_EQ(found, 1);
        }
        // Through the set, as a stored set regenerates.
        std::unique_ptr<MExpQuestion> again(set.generateQuestion());
        ASSERT_NE(again, nullptr);
        // Once accepted, the question is let go from the pointer without being deleted, so the
        // test must not free it or use it again.
        EXPECT_EQ(set.acceptQuestion(again.get()), 1);
        again.release();
    }

    // The longest text allowed still makes its question.
    MCustomQuestionGenerator longest;
    longest.fields.questionText = CString(std::string(CustomQuestionText::kMaxTypedBytes, 'a').c_str());
    std::unique_ptr<MExpQuestion> q(longest.makeQuestion());
    EXPECT_TRUE(q);
}

// The same set is sampled with the editor open and closed. Only the editor's shown state differs
// between the two runs, so it alone decides whether the answer stays in the first place.
TEST_F(CustomQuestionSet, SamplesInTheOpenEditorKeepTheAnswerFirst)
{
    MCustomQuestionGenerator set;
    set.fields.multipleChoice = 1;
    set.fields.questionText = "Which is [2 + 3]?";
    set.fields.answerText = "[5]";
    set.fields.choiceText = { CString("[4]"), CString("[6]"), CString("[7]"), CString("[8]") };
    ScriptedEditor editor;
    editor.fields = set.fields;

    const auto answerPlaces = [&](bool shown) {
        editor.shown = shown;
        QSet<int> places;
        for (int i = 0; i < 30; ++i) {
            // Works on a copy of the set that takes its options from the editor, so the set itself
            // is not changed by the sampling. Each round makes and frees its own copy.
            const std::unique_ptr<MGenerator> copy(set.cloneForThreads(1).first());
            copy->takeOptionsFrom(&editor);
            std::unique_ptr<MExpQuestion> q(copy->makeQuestion());
            // A question that could not be made adds no place. If none could be made, the result
            // would be empty and both expectations below would fail.
            if (q)
                places.insert(q->answerIndex());
        }
        return places;
    };
    EXPECT_EQ(answerPlaces(true), QSet<int> { 0 });
    EXPECT_GT(answerPlaces(false).size(), 1) << "questions for the assignment are shuffled";
}

// The setter checks the wrong choices before it switches to multiple choice, and passes an
// accepted change on to the open editor, so the set and the editor do not drift apart.
TEST_F(CustomQuestionSet, AnswerFormatNeedsAWrongChoiceForMultipleChoice)
{
    MCustomQuestionGenerator set;
    set.fields.questionText = "Name a prime.";
    set.fields.answerText = "[7]";
    ASSERT_TRUE(set.optionsDialog());
    ASSERT_TRUE(editors.last);
    set.setAnswerFormat(MQuestion::MultipleChoice);
    EXPECT_EQ(set.fields.multipleChoice, 0) << "no wrong choice: stays free response";

    // Only the flag is set and the graph has no lines, so it is the flag that counts as filling
    // the choice.
    set.fields.choiceHasGraph[3] = 1;
    set.setAnswerFormat(MQuestion::MultipleChoice);
    EXPECT_EQ(set.fields.multipleChoice, 1) << "a graph alone fills a choice";
    EXPECT_EQ(editors.last->fields.multipleChoice, 1) << "the editor follows";
    // A format that is neither of the two offered leaves the switch as it was.
    set.setAnswerFormat(12);
    EXPECT_EQ(set.fields.multipleChoice, 1);
    set.setAnswerFormat(MQuestion::FreeResponse);
    EXPECT_EQ(set.fields.multipleChoice, 0);
    EXPECT_EQ(editors.last->fields.multipleChoice, 0);
}

// The digest has a fixed length and is equal for equal content. The difference is put in the last
// choice, so a digest that stopped short of the end of the texts would be noticed.
TEST_F(CustomQuestionSet, SettingsDigestFollowsTheTypedContent)
{
    MCustomQuestionGenerator a;
    MCustomQuestionGenerator b;
    a.fields.questionText = b.fields.questionText = "Same";
    EXPECT_EQ(a.getSettings().size(), 32);
    EXPECT_EQ(a.getSettings(), b.getSettings());
    b.fields.choiceText[3] = "other";
    EXPECT_NE(a.getSettings(), b.getSettings());
}

// --- The editor's copy ---------------------------------------------------------------------

TEST_F(CustomQuestionSet, EditorCopiesAreDeepAndGoBothWays)
{
    MCustomQuestionGenerator set;
    set.fields.questionText = "Q";
    set.fields.lastModified = QDateTime(QDate(2026, 3, 4), QTime(5, 6));
    addLine(set.fields.answerGraph.elements, "x");
    ASSERT_TRUE(set.optionsDialog());
    ScriptedEditor& editor = *editors.last;
    EXPECT_EQ(editor.fields.questionText, CString("Q")) << "a new editor starts from the set";
    EXPECT_EQ(editor.locked, 0);

    // Changes the line inside the editor's graph rather than replacing the graph. Had the copy
    // shared its lines with the set, the set's command would change too.
    editor.fields.answerGraph.elements.at(0)->command = "y";
    editor.fields.questionText = "Edited";
    EXPECT_EQ(commandOf(set.fields.answerGraph), CString("x")) << "the editor holds its own graphs";
    // Sending the set to the editor overwrites all unsaved edits there, both the text and the line
    // inside the graph.
    set.optionsToDialog();
    EXPECT_EQ(editor.fields.questionText, CString("Q"));
    EXPECT_EQ(commandOf(editor.fields.answerGraph), CString("x"));
    EXPECT_EQ(editor.fields.lastModified, set.fields.lastModified);

    editor.fields.questionText = "Edited";
    // The editor may hold a value outside the switch's range; on the way back it is limited to 0
    // or 1, as when a record is loaded, so 3 arrives as 1.
    editor.fields.pageWrap = 3;
    // A null time must replace the valid one in the set, so taking the options over does not skip
    // empty values.
    editor.fields.lastModified = QDateTime();
    set.optionsFromDialog();
    EXPECT_EQ(set.fields.questionText, CString("Edited"));
    EXPECT_EQ(set.fields.pageWrap, 1);
    EXPECT_TRUE(set.fields.lastModified.isNull());

    // Reading a record fills the editor too.
    MCustomQuestionGenerator source;
    source.fields.answerText = "Read";
    // The editor opened earlier is still attached to this set, so loading has to refresh it, or
    // its old content could be taken back over the loaded record.
    loadSet(set, storedSet(source));
    EXPECT_EQ(editor.fields.answerText, CString("Read"));
}

// --- A topic's question edited as a custom question ----------------------------------------

// A topic's multiple-choice question of plain math text, its answer in the third place.
std::unique_ptr<MExpQuestion> topicQuestion()
{
    // The last argument of setChoice marks the answer. All texts, the question's included, are
    // parsed at the choice width, so tests compare them at the default width until an edit lays
    // the question out anew.
    auto q = std::make_unique<MExpQuestion>();
    q->setQuestion(typed("What is [12 / 4]?"));
    q->setChoice(0, typed("[2]"), false);
    q->setChoice(1, typed("[4]"), false);
    q->setChoice(2, typed("[3]"), true);
    q->setChoice(3, typed("[6]"), false);
    q->setChoiceCount(4);
    q->setChoicesShown(4);
    q->setAnswerFormat(MQuestion::MultipleChoice);
    q->setModificationTime(QDateTime(QDate(2026, 1, 2), QTime(3, 4)));
    return q;
}

// The conversion turns laid-out math back into typed text. The test parses that text again instead
// of comparing strings, since the text may be spelled differently and still mean the same.
TEST_F(CustomQuestionSet, ATopicQuestionTurnsIntoALockedCustomSet)
{
    const std::unique_ptr<MExpQuestion> q = topicQuestion();
    ASSERT_TRUE(q->isCustomEditable());
    const std::unique_ptr<MCustomQuestionGenerator> set(q->toCustomQuestionGenerator());
    ASSERT_TRUE(set);
    // Each text reads back to what the question shows: the answer, then the other places in
    // ascending order, the one beyond the choice count empty.
    const MCustomQuestionFields& f = set->fields;
    EXPECT_TRUE(isTyped(q->getQuestion(), f.questionText.data())) << f.questionText.data();
    EXPECT_TRUE(isTyped(typed("[3]"), f.answerText.data())) << f.answerText.data();
    EXPECT_TRUE(isTyped(typed("[2]"), f.choiceText[0].data()));
    EXPECT_TRUE(isTyped(typed("[4]"), f.choiceText[1].data()));
    EXPECT_TRUE(isTyped(typed("[6]"), f.choiceText[2].data()));
    EXPECT_TRUE(f.choiceText[3].IsEmpty());
    EXPECT_EQ(f.multipleChoice, 1);
    EXPECT_EQ(f.lastModified, q->modificationTime());
    EXPECT_TRUE(set->editorLocked());
    ASSERT_TRUE(set->optionsDialog());
    EXPECT_EQ(editors.last->locked, 1);

    // Figures on the page make a question no text can stand for.
    const std::unique_ptr<MExpQuestion> withFigure = topicQuestion();
    // A work shape alone is enough to rule the conversion out: the check says no, no set is made,
    // and editing stops before an editor opens.
    withFigure->setWorkShape(new MShape(CString()));
    EXPECT_FALSE(withFigure->isCustomEditable());
    EXPECT_EQ(withFigure->toCustomQuestionGenerator(), nullptr);
    // Cleared because the first part of the test opened an editor; a non-null value afterwards
    // would then mean a new one.
    editors.last = nullptr;
    EXPECT_FALSE(withFigure->editAsCustomQuestion());
    EXPECT_EQ(editors.last, nullptr) << "no editor is opened";
}

// Editing goes through a temporary custom set: the question is converted, the editor runs, one
// question is made from the result, and its content is taken into the existing question.
TEST_F(CustomQuestionSet, EditingATopicQuestionTakesTheAcceptedQuestion)
{
    const std::unique_ptr<MExpQuestion> q = topicQuestion();
    int runs = 0;
    // Stands in for the user's work in the editor. It asks for one question, changes the text and
    // fills the fourth choice, which conversion had left empty, so the answer and four wrong
    // choices make the count of 5 below.
    editors.script = [&runs](ScriptedEditor& editor) {
        ++runs;
        editor.quantity = 1;
        editor.fields.questionText = "What is [15 / 5]?";
        editor.fields.choiceText[3] = "[5]";
    };
    ASSERT_TRUE(q->editAsCustomQuestion());
    EXPECT_EQ(runs, 1) << "the editor of the set, gone with it";
    // The replaced text was laid out by the custom set, so it is now compared at the column width,
    // no longer at the choice width.
    const int halfPage = theGlobalObject.document().columnDrawingWidth();
    EXPECT_TRUE(isTyped(q->getQuestion(), "What is [15 / 5]?", halfPage));
    EXPECT_EQ(q->answerFormat(), MQuestion::MultipleChoice);
    EXPECT_EQ(q->choiceCount(), 5);
    EXPECT_EQ(q->choicesShown(), 4);
    EXPECT_TRUE(isTyped(q->choice(q->answerIndex()), "[3]"));
    // The wrong choices are shuffled, so each is searched for among all places except the answer's
    // and must turn up exactly once.
    for (const char* choice : { "[2]", "[4]", "[5]", "[6]" }) {
        int found = 0;
        for (int i = 0; i < q->choiceCount(); ++i)
            found += i != q->answerIndex() && isTyped(q->choice(i), choice) ? 1 : 0;
        EXPECT_EQ(found, 1) << choice;
    }

    // Cancelled, accepted with a text too long to lay out (the run gives up), or without an
    // editor, nothing changes.
    const MMathList before = q->getQuestion();
    editors.script = [](ScriptedEditor& editor) {
        editor.quantity = 1;
        editor.fields.questionText = CString(std::string(CustomQuestionText::kMaxTypedBytes + 1, 'a').c_str());
    };
    EXPECT_FALSE(q->editAsCustomQuestion());
    // The zero result stands for a cancelled editor.
    editors.result = 0;
    EXPECT_FALSE(q->editAsCustomQuestion());
    editors.result = 1;
    // The factory is static and shared by all sets; without it no editor can be made, and the edit
    // has to return false instead of using a null editor.
    MCustomQuestionGenerator::makeEditor = nullptr;
    EXPECT_FALSE(q->editAsCustomQuestion());
    EXPECT_TRUE(q->getQuestion().isEqual(before));
}

TEST_F(CustomQuestionSet, TheEditorSeesTheQuestionLockedAndFewerChoicesLeaveNoOldChoice)
{
    const std::unique_ptr<MExpQuestion> q = topicQuestion();
    // Filled inside the script, since the editor is gone by the time the checks run. The -1 for
    // the lock differs from both real values, so it would show that the script never ran.
    MCustomQuestionFields seen;
    qint32 lockedWhenRun = -1;
    editors.script = [&](ScriptedEditor& editor) {
        seen = editor.fields;
        lockedWhenRun = editor.locked;
        editor.quantity = 1;
        // Turns the question into free response and empties all wrong choices, so fewer places are
        // filled than before the edit.
        editor.fields.multipleChoice = 0;
        editor.fields.choiceText = { CString(), CString(), CString(), CString() };
    };
    ASSERT_TRUE(q->editAsCustomQuestion());
    EXPECT_EQ(lockedWhenRun, 1);
    EXPECT_TRUE(isTyped(typed("[3]"), seen.answerText.data()));
    EXPECT_EQ(seen.lastModified, QDateTime(QDate(2026, 1, 2), QTime(3, 4)));
    EXPECT_EQ(q->answerFormat(), MQuestion::FreeResponse);
    EXPECT_TRUE(isTyped(q->choice(q->answerIndex()), "[3]"));
    // The other places are unfilled, as a new question's are.
    const MExpQuestion fresh;
    // Compares with a newly built question, so no assumption is made about what an unfilled place
    // holds. An old choice left behind here could be offered again on a switch to multiple choice.
    for (int i = 0; i < MExpQuestion::kChoicePlaces; ++i) {
        if (i != q->answerIndex())
            EXPECT_TRUE(q->choice(i).isEqual(fresh.choice(i))) << i;
    }
    EXPECT_FALSE(q->canSwitchToMultipleChoice()) << "the removed choices do not come back";
}

} // namespace customquestiongeneratortest
