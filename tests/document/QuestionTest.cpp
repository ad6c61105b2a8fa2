#include "core/model/CArchive.h"
#include "core/model/MException.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "figures/MTriangle.h"
#include "graphs/MGraph.h"
#include "graphs/MLineGraph.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "tests/document/GeneratorTestSupport.h"
#include "tests/document/file/AssignmentTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <functional>
#include <utility>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace question_test {

using zvtest::Bytes;

namespace {

MMathList number(int n) { return MMathList(MMathObject(MExpression(n))); }
MMathList expression(const char* text) { return MMathList(MMathObject(MExpression(text))); }

QByteArray store(MExpQuestion& q)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    q.Serialize(ar);
    ar.Close();
    return bytes;
}

void load(MExpQuestion& q, QByteArray bytes)
{
    CArchive ar(&bytes, CArchive::load);
    q.Serialize(ar);
    ar.Close();
}

// A question with its five choices filled by the numbers given.
MExpQuestion filled(std::initializer_list<int> values)
{
    MExpQuestion q;
    int i = 0;
    for (int v : values) {
        EXPECT_TRUE(q.setChoice(i, number(v), i == 0));
        ++i;
    }
    return q;
}

// The keyed part of a question record as written for a question with default fields: its
// fixed fields, then the head of its keyed list and the six entries every question writes.
Bytes defaultQuestionRecord(int entries = 6)
{
    Bytes b;
    b.i32(4).i32(480).i32(0).i32(10).i32(4).raw("ABCDE").u8(0).i32(0).i32(0);
    for (int i = 0; i < 7; ++i)
        b.i32(0);
    b.i32(5).i32(1);
    b.i32(1).i32(entries);
    auto name = [&b](const char* n) { b.u8(static_cast<unsigned>(strlen(n))).raw(n); };
    b.i32(1).i32(12001), name("choiceIsNoneOfThese"), b.i32(-1);
    b.i32(1).i32(12008), name("lastModifiedDateTime"), b.u64(4294967295u);
    b.i32(1).i32(12001), name("allowChoiceIsNoneOfThese"), b.i32(1);
    b.i32(1).i32(12001), name("modificationStatus"), b.i32(1);
    b.i32(1).i32(12001), name("preferenceUnits"), b.i32(0);
    b.i32(1).i32(12001), name("preferenceVariablePreference"), b.i32(0);
    return b;
}

} // namespace

TEST(Question, SettersRefuseOutOfRangeValues)
{
    MExpQuestion q;
    EXPECT_EQ(q.setNumber(0), 0);
    EXPECT_EQ(q.setNumber(-3), 0);
    EXPECT_EQ(q.number(), 0);
    EXPECT_EQ(q.setNumber(7), 1);
    EXPECT_EQ(q.number(), 7);
    EXPECT_EQ(q.setAnswerFormat(11), 0);
    EXPECT_EQ(q.setAnswerFormat(7), 0);
    EXPECT_EQ(q.answerFormat(), 10);
    EXPECT_EQ(q.setChoiceCount(6), 0);
    EXPECT_EQ(q.setChoiceCount(1), 0);
    EXPECT_EQ(q.setChoicesShown(6), 0);
    EXPECT_EQ(q.choicesShown(), 4);
    EXPECT_EQ(q.setChoiceCount(3), 1);
    EXPECT_EQ(q.setChoicesShown(5), 3);
    q.addSpaceAfter(-10000);
    EXPECT_EQ(q.spaceAfter(), 0);
}

TEST(Question, MultipleChoiceNeedsFilledChoices)
{
    MExpQuestion fresh;
    EXPECT_TRUE(fresh.hasUnfilledChoices());
    EXPECT_FALSE(fresh.isInvalid(false));
    EXPECT_EQ(fresh.trySetAnswerFormat(8), 0);
    EXPECT_EQ(fresh.trySetAnswerFormat(9), 1);
    EXPECT_FALSE(fresh.canSwitchToMultipleChoice());

    MExpQuestion q = filled({ 1, 2, 3, 4, 5 });
    EXPECT_FALSE(q.hasUnfilledChoices());
    EXPECT_EQ(q.trySetAnswerFormat(9), 1);
    EXPECT_TRUE(q.canSwitchToMultipleChoice());
    EXPECT_EQ(q.trySetAnswerFormat(8), 1);
}

TEST(Question, EqualChoiceValuesMakeTheQuestionInvalidUnlessLenient)
{
    // setChoice compares a choice with the earlier ones only, so one set last of all can
    // hold the value of an earlier one.
    MExpQuestion q;
    ASSERT_TRUE(q.setChoice(4, expression("2/2"), false));
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(q.setChoice(i, number(i + 1), i == 0));
    EXPECT_TRUE(q.isInvalid(false));
    EXPECT_FALSE(q.isInvalid(true));
    EXPECT_FALSE(filled({ 1, 2, 3, 4, 5 }).isInvalid(false));

    MExpQuestion text;
    const char* words[] = { "one", "one half", "two", "three", "four" };
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(text.setChoice(i, MMathList(MMathObject(words[i])), i == 0));
    EXPECT_FALSE(text.isInvalid(false));
}

TEST(Question, ChoiceEqualToAnEarlierOneIsRefused)
{
    MExpQuestion q;
    ASSERT_TRUE(q.setChoice(0, number(7), true));
    EXPECT_FALSE(q.setChoice(1, number(7), false));
    EXPECT_TRUE(q.choice(1).isEqual(number(0)));
    EXPECT_FALSE(q.setChoice(5, number(8), false));
    EXPECT_FALSE(q.setChoice(-1, number(8), false));
}

TEST(Question, AListHandedOverIsTakenOnlyWhenPlaced)
{
    MExpQuestion q;
    MMathList seven = number(7);
    ASSERT_TRUE(q.setChoice(0, std::move(seven), true));
    EXPECT_TRUE(q.choice(0).isEqual(number(7)));
    EXPECT_EQ(q.answerIndex(), 0);

    MMathList again = number(7);
    EXPECT_FALSE(q.setChoice(1, std::move(again), false));
    EXPECT_TRUE(again.isEqual(number(7))) << "a refused list stays with its owner";
    MMathList eight = number(8);
    EXPECT_FALSE(q.setChoice(5, std::move(eight), false));
    EXPECT_TRUE(eight.isEqual(number(8)));
    ASSERT_TRUE(q.setChoice(1, std::move(eight), false));
    EXPECT_TRUE(q.choice(1).isEqual(number(8)));
}

TEST(Question, ShowingFewerChoicesKeepsTheAnswerAmongThem)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        zvSrand(seed);
        MExpQuestion q = filled({ 10, 11, 12, 13, 14 });
        ASSERT_TRUE(q.setChoice(4, number(99), true)); // replaces 14; the answer is now place 4
        ASSERT_EQ(q.answerIndex(), 4);
        ASSERT_EQ(q.setChoicesShown(3), 3);
        EXPECT_LT(q.answerIndex(), 3);
        EXPECT_TRUE(q.choice(q.answerIndex()).isEqual(number(99)));
    }
}

TEST(Question, ShuffleMovesTheAnswerWhenScrambleIsSetAndNeverHangs)
{
    zvtest::SettingsGuard guard;
    theGlobalObject.preferences.Scramble = 1;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        zvSrand(seed);
        MExpQuestion q = filled({ 1, 2, 3, 4, 5 });
        const int before = q.answerIndex();
        q.placeNoneOfThese();
        q.shuffleChoices(false);
        EXPECT_NE(q.answerIndex(), before);
        EXPECT_TRUE(q.choice(q.answerIndex()).isEqual(number(1)));
    }
    // An answer outside the shown places cannot move; the shuffle still ends.
    MExpQuestion stuck = filled({ 1, 2, 3, 4, 5 });
    ASSERT_TRUE(stuck.setChoice(4, number(50), true));
    stuck.shuffleChoices(false);
    EXPECT_EQ(stuck.answerIndex(), 4);
}

TEST(Question, NoneOfTheseNeedsMoreThanTwoChoices)
{
    MExpQuestion q;
    q.setChoiceCount(2);
    q.placeNoneOfThese();
    EXPECT_EQ(q.noneOfThesePlace(), -1);
    q.setChoiceCount(5);
    q.setNoneOfTheseAllowed(false);
    q.placeNoneOfThese();
    EXPECT_EQ(q.noneOfThesePlace(), -1);
    q.setNoneOfTheseAllowed(true);
    q.placeNoneOfThese();
    EXPECT_GE(q.noneOfThesePlace(), 0);
    EXPECT_LT(q.noneOfThesePlace(), q.choicesShown());
}

TEST(Question, CopyDropsThePageAndAnOutdatedSize)
{
    MExpQuestion q = filled({ 1, 2, 3, 4, 5 });
    q.placement().position = MIntPoint(100, 200);
    q.placement().size = MIntSize(300, 400);
    q.placement().page = 3;
    MExpQuestion copy(q);
    EXPECT_EQ(copy.placement().page, 0);
    EXPECT_EQ(copy.placement().size, MIntSize());
    EXPECT_EQ(copy.placement().position, MIntPoint(100, 200));
    EXPECT_TRUE(copy.choice(4).isEqual(number(5)));
    q.setLayoutValid();
    EXPECT_EQ(MExpQuestion(q).placement().size, MIntSize(300, 400));
}

// A list a teacher cannot edit as text: a vertical list followed by a further item.
MMathList stackedThenText()
{
    MMathList list;
    list.append(MMathObject("a"));
    list.appendLine(MMathList(MMathObject("b")));
    list.append(MMathObject("c"));
    return list;
}

TEST(Question, InputTextsOfferOnlyWhatReadsBack)
{
    MExpQuestion q = filled({ 7, 8, 9 });
    q.setChoiceCount(3);
    q.setQuestion(expression("2+5"));
    EXPECT_EQ(q.questionInputText(), CString("[ 2 + 5 ]"));
    EXPECT_EQ(q.choiceInputText(0), CString("[ 7 ]"));
    EXPECT_EQ(q.choiceInputText(2), CString("[ 9 ]"));
    // Places past the count are empty, places outside the five are an internal error.
    EXPECT_EQ(q.choiceInputText(3), CString(""));
    EXPECT_EQ(q.choiceInputText(-1), CString("Internal error 75"));
    EXPECT_EQ(q.choiceInputText(5), CString("Internal error 75"));
    EXPECT_TRUE(q.hasOnlyPlainText());

    ASSERT_TRUE(q.setChoice(1, stackedThenText(), false));
    EXPECT_EQ(q.choiceInputText(1), CString("This choice can not be manually edited."));
    EXPECT_FALSE(q.hasOnlyPlainText());

    // A place past the count is still tested, before its emptiness is.
    MExpQuestion beyond = filled({ 7, 8 });
    beyond.setChoiceCount(2);
    ASSERT_TRUE(beyond.setChoice(4, stackedThenText(), false));
    EXPECT_EQ(beyond.choiceInputText(4), CString("This choice can not be manually edited."));
    EXPECT_FALSE(beyond.hasOnlyPlainText());

    MExpQuestion stacked;
    stacked.setQuestion(stackedThenText());
    EXPECT_EQ(stacked.questionInputText(), CString("This question can not be manually edited."));
    EXPECT_FALSE(stacked.hasOnlyPlainText());
}

TEST(Question, CopyChoiceCopiesAPlaceAndRefusesOutsideTheFive)
{
    const MExpQuestion q = filled({ 7, 8, 9, 10, 11 });
    for (int i = 0; i < 5; ++i) {
        MMathList out = expression("x");
        ASSERT_TRUE(q.copyChoice(i, out)) << i;
        EXPECT_TRUE(out.isEqual(number(7 + i))) << i;
        // A copy: changing it leaves the question's choice as it was.
        out.append(MMathObject("!"));
        EXPECT_TRUE(q.choice(i).isEqual(number(7 + i))) << i;
    }
    for (int i : { -1, 5, 1000 }) {
        MMathList kept = expression("x");
        EXPECT_FALSE(q.copyChoice(i, kept)) << i;
        EXPECT_TRUE(kept.isEqual(expression("x"))) << i;
    }
}

TEST(Question, GraphsAndWorkFiguresAreNotPlainText)
{
    const std::function<void(MExpQuestion&)> additions[] = {
        [](MExpQuestion& q) { q.questionGraph = std::make_unique<MGraph>(); },
        [](MExpQuestion& q) { q.numberLine = std::make_unique<MLineGraph>(); },
        [](MExpQuestion& q) { q.setWorkShape(new MShape(CString("work"))); },
    };
    for (const auto& add : additions) {
        MExpQuestion q = filled({ 1, 2 });
        q.setQuestion(expression("x+1"));
        ASSERT_TRUE(q.hasOnlyPlainText());
        add(q);
        EXPECT_FALSE(q.hasOnlyPlainText());
        // The texts themselves stay editable.
        EXPECT_EQ(q.questionInputText(), CString("[ x + 1 ]"));
    }
    // An answer graph alone is no obstacle.
    MExpQuestion answered = filled({ 1, 2 });
    answered.answerGraph = std::make_unique<MGraph>();
    EXPECT_TRUE(answered.hasOnlyPlainText());
}

TEST(QuestionRecord, DefaultQuestionMatchesGoldenBytes)
{
    MExpQuestion q;
    const QByteArray bytes = store(q);
    const QByteArray golden = defaultQuestionRecord();
    ASSERT_GT(bytes.size(), golden.size());
    EXPECT_EQ(zvtest::toHex(bytes.left(golden.size())), zvtest::toHex(golden));
    // The expression part follows with its own schema, and every figure flag is 0.
    EXPECT_EQ(zvtest::toHex(bytes.mid(golden.size(), 4)), "04 00 00 00");
}

TEST(QuestionRecord, RoundTripKeepsEveryField)
{
    MExpQuestion q = filled({ 3, 4, 5, 6, 7 });
    q.setNumber(12);
    q.setAnswerFormat(8);
    q.setSpaceAfter(900);
    q.setLetters("FGHJK");
    q.setSignature(701, 1, 2, 3, 4, 5, 6);
    q.placeNoneOfThese();
    q.setNumbered(false);
    q.setLeadText("Lead", true);
    q.setModificationTime(QDateTime::fromSecsSinceEpoch(1700000000));
    q.setQuestion(MMathList(MMathObject("What is 3?")));

    MExpQuestion back;
    load(back, store(q));
    EXPECT_EQ(back.number(), 12);
    EXPECT_EQ(back.answerFormat(), 8);
    EXPECT_EQ(back.spaceAfter(), 900);
    EXPECT_EQ(back.getLetters(), CString("FGHJK"));
    EXPECT_TRUE(back.hasSameSignature(q));
    EXPECT_EQ(back.noneOfThesePlace(), q.noneOfThesePlace());
    EXPECT_FALSE(back.isNumbered());
    EXPECT_EQ(back.leadText(), CString("Lead"));
    EXPECT_TRUE(back.showsLeadText());
    EXPECT_EQ(back.modificationStatus(), MQuestion::ChangedByTeacher);
    EXPECT_EQ(back.modificationTime().toSecsSinceEpoch(), 1700000000);
    EXPECT_TRUE(back.getQuestion().isEqual(q.getQuestion()));
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(back.choice(i).isEqual(q.choice(i))) << i;
    EXPECT_EQ(back.answerIndex(), q.answerIndex());
    EXPECT_EQ(store(back), store(q));
}

// The duplicate check of the wrong answers leaves each earlier choice holding its expanded
// form; a file written after it must open, and the reopened choices must still catch a
// duplicate written another way.
TEST(QuestionRecord, ComparedChoicesStoreTheirFormAndReadBack)
{
    MExpQuestion q;
    const char* choices[] = { "2(x+1)", "abs(-3)", "-3/4", "x_1", "sqrt(2)" };
    for (int i = 0; i < 5; ++i) {
        // An illegal expression equals nothing, so it would pass the duplicate check unseen.
        ASSERT_TRUE(MExpression(choices[i]).isValid()) << choices[i];
        ASSERT_TRUE(q.setChoice(i, expression(choices[i]), i == 0)) << choices[i];
    }
    EXPECT_FALSE(q.setChoice(1, expression("2x+2"), false));
    ASSERT_NE(q.choice(0).itemAt(0)->comparisonForm(), nullptr);

    const QByteArray bytes = store(q);
    MExpQuestion back;
    ASSERT_NO_THROW(load(back, bytes));
    ASSERT_NE(back.choice(0).itemAt(0)->comparisonForm(), nullptr);
    EXPECT_TRUE(MExpression::isIdentical(
        *back.choice(0).itemAt(0)->comparisonForm(), *q.choice(0).itemAt(0)->comparisonForm()));
    EXPECT_EQ(store(back), bytes);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(back.choice(i).itemAt(0)->type(), MMathObject::Expression) << i;
    EXPECT_TRUE(back.choice(0).isEqual(expression("2x+2")));
    EXPECT_FALSE(back.choice(0).isEqual(expression("2x+1")));
    EXPECT_FALSE(back.setChoice(1, expression("2+2x"), false));
    EXPECT_FALSE(back.setChoice(2, expression("abs(3)"), false));
    EXPECT_TRUE(back.setChoice(1, expression("-4"), false));
}

TEST(QuestionRecord, OldSchemaTakesTheDefaultsOfLaterFields)
{
    MExpQuestion q;
    const QByteArray tail = store(q).mid(defaultQuestionRecord().bytes().size());
    Bytes schema1;
    schema1.i32(1).i32(480).i32(3).i32(9).i32(4).raw("ABCDE").u8(0).i32(0).i32(0);
    for (int i = 0; i < 7; ++i)
        schema1.i32(i);
    schema1.raw(tail);
    MExpQuestion back;
    load(back, schema1);
    EXPECT_EQ(back.number(), 3);
    EXPECT_EQ(back.choiceCount(), 5);
    EXPECT_TRUE(back.isNumbered());
    EXPECT_EQ(back.noneOfThesePlace(), -1);
    EXPECT_EQ(back.modificationStatus(), MQuestion::NoHistory);
}

TEST(QuestionRecord, StatusOneWithATimeLoadsAsChangedByTeacher)
{
    for (const bool withTime : { true, false }) {
        MExpQuestion q;
        if (withTime)
            q.setModificationTime(QDateTime::fromSecsSinceEpoch(1600000000));
        QByteArray bytes = store(q);
        // Status is the fourth keyed entry; write 1 over whatever the question held.
        const QByteArray key("modificationStatus");
        const int at = bytes.indexOf(key) + key.size();
        bytes[at] = 1;
        MExpQuestion back;
        load(back, bytes);
        EXPECT_EQ(back.modificationStatus(), withTime ? MQuestion::ChangedByTeacher : MQuestion::MadeByGenerator);
    }
}

TEST(QuestionRecord, CutFutureAndOutOfRangeRecordsAreRefused)
{
    MExpQuestion q = filled({ 1, 2, 3, 4, 5 });
    const QByteArray bytes = store(q);
    const int size = static_cast<int>(bytes.size());
    for (int cut : { 2, 10, 30, 60, 100, size / 2, size - 1 }) {
        MExpQuestion back;
        EXPECT_THROW(load(back, bytes.left(cut)), MArchiveException) << cut;
    }
    struct Patch
    {
        int offset;
        qint32 value;
    };
    // Offsets in the fixed part: format 12, shown 16, letters 20, count 62.
    const Patch patches[] = { { 0, 5 }, { 12, 12 }, { 16, 9 }, { 16, 1 }, { 62, 7 }, { 62, 0 } };
    for (const Patch& p : patches) {
        QByteArray bad = bytes;
        memcpy(bad.data() + p.offset, &p.value, 4);
        MExpQuestion back;
        EXPECT_THROW(load(back, bad), MArchiveException) << p.offset << " " << p.value;
    }
    QByteArray badLetters = bytes;
    badLetters[22] = '\0';
    MExpQuestion back;
    EXPECT_THROW(load(back, badLetters), MArchiveException);
    // The answer index sits right after the six lists of the expression part.
    QByteArray badAnswer = bytes;
    QByteArray emptyList;
    {
        CArchive ar(&emptyList, CArchive::store);
        MMathList().Serialize(ar);
        ar.Close();
    }
    const int answerAt = bytes.size() - 4 /*flag still*/ - emptyList.size() - 6 * 4 /*presence*/ - 4;
    qint32 answer = 0;
    memcpy(&answer, bytes.constData() + answerAt, 4);
    ASSERT_EQ(answer, q.answerIndex());
    const qint32 outOfRange = 9;
    memcpy(badAnswer.data() + answerAt, &outOfRange, 4);
    EXPECT_THROW(load(back, badAnswer), MArchiveException);
}

// What figure operations say of what they draw ("A blank number line ...") is no part of an
// element's record, so the question keeps it in a seventh keyed entry: each described element
// by its place in a walk over the question's lists, then its figures, labels' content
// included. A reopened question reads as it did; older records, without the entry, still load.
TEST(QuestionRecord, FigureDescriptionsTravelWithTheQuestion)
{
    const auto described = [](const char* name, const char* text) {
        auto* shape = new MShape(CString(name));
        shape->descriptionText = text;
        return shape;
    };
    MExpQuestion q;
    MMathList list;
    list.appendShape(described("listed", "A listed figure.")); // place 0
    q.setQuestion(list);
    auto* work = new MShape(CString("work")); // 1, not described
    work->addElement(described("part", "A blank number line from 0 to 5.")); // 2
    MMathList inner;
    inner.appendShape(described("inner", "inner")); // 4, inside the label at 3
    work->addElement(new MLabel(inner, MPoint(0, 0), 68, CString("label")));
    q.setWorkShape(work);

    Bytes datum;
    datum.i32(1).u16(3).i32(0);
    zvtest::shortString(datum, "A listed figure.").i32(2);
    zvtest::shortString(datum, "A blank number line from 0 to 5.").i32(4);
    zvtest::shortString(datum, "inner");
    Bytes golden = defaultQuestionRecord(7);
    zvtest::keyedEntry(golden, 12006, "figureDescriptions").u64(datum.bytes().size()).raw(datum);
    const QByteArray bytes = store(q);
    ASSERT_GT(bytes.size(), golden.bytes().size());
    EXPECT_EQ(zvtest::toHex(bytes.left(golden.bytes().size())), zvtest::toHex(golden));

    MExpQuestion back;
    load(back, bytes);
    EXPECT_EQ(back.getQuestion().itemAt(0)->shape()->descriptionText, CString("A listed figure."));
    EXPECT_EQ(back.workShape()->descriptionText, CString());
    EXPECT_EQ(back.accessibleText(), q.accessibleText());
    EXPECT_EQ(store(back), bytes);

    // The same record with another entry, or without one as older files have it.
    const QByteArray content = bytes.mid(golden.bytes().size());
    const auto recordWith = [&](const Bytes& entry) {
        Bytes record = defaultQuestionRecord(7);
        zvtest::keyedEntry(record, 12006, "figureDescriptions").u64(entry.bytes().size()).raw(entry);
        return record.raw(content);
    };
    MExpQuestion old;
    load(old, defaultQuestionRecord().raw(content));
    EXPECT_EQ(old.getQuestion().itemAt(0)->shape()->descriptionText, CString());
    EXPECT_THROW(load(old, recordWith(Bytes().i32(2).u16(0))), MLoadingFutureVersionException);
    const auto entries = [](std::initializer_list<qint32> places, int count) {
        Bytes b;
        b.i32(1).u16(count);
        for (qint32 place : places)
            zvtest::shortString(b.i32(place), "x");
        return b;
    };
    struct Bad
    {
        const char* what;
        Bytes entry;
    };
    const Bad bad[] = {
        { "a place past the last element", entries({ 5 }, 1) },
        { "a place before the first", entries({ -1 }, 1) },
        { "places that do not rise", entries({ 2, 2 }, 2) },
        { "more entries counted than written", entries({ 0, 2 }, 3) },
        { "a byte after the entries", entries({ 0 }, 1).u8(0) },
    };
    for (const Bad& b : bad) {
        MExpQuestion refused;
        EXPECT_THROW(load(refused, recordWith(b.entry)), MArchiveCorruptData) << b.what;
    }
}

// Repeats are refused by the signature of what a question shows: questions that differ only
// in one figure, wherever it stands (work figure, choice figure, a figure in the question or
// in the answer, or only the words it is described by), never share one, and the same
// question made again has the same one.
TEST(Question, SeenCodeTellsApartQuestionsDifferingOnlyInAFigure)
{
    const auto triangle = [](double c) { return new MTriangle(3.0, 4.0, c, 0, CString("t")); };
    const auto withFigure = [](MShape* shape) {
        MMathList list = expression("x+1");
        list.appendShape(shape);
        return list;
    };
    const std::function<void(MExpQuestion&)> variants[] = {
        [](MExpQuestion&) {},
        [&](MExpQuestion& q) { q.setWorkShape(triangle(5.0)); },
        [&](MExpQuestion& q) { q.setWorkShape(triangle(6.0)); },
        [&](MExpQuestion& q) {
            MShape* described = triangle(5.0);
            described->descriptionText = "A right triangle.";
            q.setWorkShape(described);
        },
        [&](MExpQuestion& q) { q.multipleChoiceShape.reset(triangle(5.0)); },
        [&](MExpQuestion& q) { q.setQuestion(withFigure(triangle(5.0))); },
        [&](MExpQuestion& q) { q.setQuestion(withFigure(triangle(6.0))); },
        [&](MExpQuestion& q) {
            MShape* described = triangle(5.0);
            described->descriptionText = "A right triangle.";
            q.setQuestion(withFigure(described));
        },
        [&](MExpQuestion& q) { EXPECT_TRUE(q.setChoice(1, withFigure(triangle(5.0)), true)); },
        [&](MExpQuestion& q) { EXPECT_TRUE(q.setChoice(1, withFigure(triangle(6.0)), true)); },
    };
    const auto made = [](const std::function<void(MExpQuestion&)>& vary) {
        MExpQuestion q = filled({ 1 });
        q.setQuestion(expression("x+1"));
        vary(q);
        return q.seenCode();
    };
    std::vector<quint64> codes;
    for (const auto& vary : variants) {
        const quint64 code = made(vary);
        EXPECT_EQ(made(vary), code) << "variant " << codes.size() << " made again";
        for (size_t k = 0; k < codes.size(); ++k)
            EXPECT_NE(codes[k], code) << "variants " << k << " and " << codes.size();
        codes.push_back(code);
    }
}

// A figure counts by what it draws. Two triangles that differ only in their names, which
// their records keep and no page shows, print pixel for pixel alike: the questions are one to
// a student. A triangle of other sides is another.
TEST(Question, FiguresThatDrawAlikeShareTheSeenCode)
{
    const auto withFigure = [](MShape* figure) {
        MMathList list;
        list.appendShape(figure);
        MExpQuestion q = filled({ 1 });
        q.setQuestion(list);
        return q.seenCode();
    };
    EXPECT_EQ(withFigure(new MTriangle(3.0, 4.0, 5.0, 0, CString("first"))),
        withFigure(new MTriangle(3.0, 4.0, 5.0, 0, CString("second"))));
    EXPECT_NE(withFigure(new MTriangle(3.0, 4.0, 5.0, 0, CString("first"))),
        withFigure(new MTriangle(3.0, 4.0, 6.0, 0, CString("first"))));
}

// A question's figures may be derived shapes. They are stored with their class and copied as
// themselves, so a triangle comes back as the triangle it was, with every byte of its record;
// plain shapes keep the form older files hold.
TEST(QuestionRecord, DerivedFiguresKeepTheirClassThroughStoreAndCopy)
{
    MExpQuestion q = filled({ 3, 4, 5, 6, 7 });
    q.setWorkShape(new MTriangle(3.0, 4.0, 5.0, 0, CString("work")));
    q.setAlwaysShowWorkShape(1);
    q.setAnswerShape(new MShape(CString("answer")));
    q.multipleChoiceShape = std::make_unique<MTriangle>(2.0, 60.0, 2.0, CString("choices"));
    q.setStillShowAnswerWithWorkShape(1);

    const auto sameFigures = [&q](const MExpQuestion& other, const char* route) {
        SCOPED_TRACE(route);
        ASSERT_NE(other.workShape(), nullptr);
        EXPECT_STREQ(other.workShape()->GetRuntimeClass()->className(), "MTriangle");
        EXPECT_EQ(other.workShape()->ToByteArray(), q.workShape()->ToByteArray());
        EXPECT_STREQ(other.answerShape()->GetRuntimeClass()->className(), "MShape");
        ASSERT_NE(other.multipleChoiceShape, nullptr);
        EXPECT_EQ(other.multipleChoiceShape->ToByteArray(), q.multipleChoiceShape->ToByteArray());
        EXPECT_EQ(other.alwaysShowWorkShape(), 1);
        EXPECT_EQ(other.stillShowAnswerWithWorkShape(), 1);
    };
    MExpQuestion back;
    load(back, store(q));
    sameFigures(back, "stored");
    EXPECT_EQ(store(back), store(q));
    const MExpQuestion copy(q);
    sameFigures(copy, "copied");
    MExpQuestion viaSetter;
    viaSetter.setWorkShapeCopy(*q.workShape());
    EXPECT_STREQ(viaSetter.workShape()->GetRuntimeClass()->className(), "MTriangle");

    // A plain figure keeps the embedded form: flag 1 and the shape's own record.
    MExpQuestion plain;
    plain.setAnswerShape(new MShape(CString("answer")));
    const QByteArray plainBytes = store(plain);
    const QByteArray shapeRecord = MShape(CString("answer")).ToByteArray();
    const qsizetype answerAt = plainBytes.indexOf(Bytes().i32(0).i32(1).raw(shapeRecord).bytes());
    ASSERT_NE(answerAt, -1);

    // Any other flag before a figure is refused.
    QByteArray bad = plainBytes;
    const qint32 unknown = 3;
    memcpy(bad.data() + answerAt + 4, &unknown, 4);
    MExpQuestion refused;
    EXPECT_THROW(load(refused, bad), MArchiveException);
}

} // namespace question_test
