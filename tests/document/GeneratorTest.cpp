/*
 * Takes question sets through making, accepting, reordering, replacing, storing, loading and
 * cloning, mostly with SumGenerator and with two stubs of it that spoil the wrong answers. A
 * question passes from generateQuestion() or questionWithSignature() to acceptQuestion(); the set
 * owns it once accepted, and a refused one stays with the caller. Tests that change the shared
 * preferences hold a SettingsGuard first, and the shuffle test seeds the shared random source so
 * that its draws can be replayed.
 */
#include "core/model/CArchive.h"
#include "core/model/MException.h"
#include "core/model/MSerializeHelper.h"
#include "core/util/RandomHelpers.h"
#include "core/util/ThreadHandover.h"
#include "document/GuiThread.h"
#include "document/MExpQuestion.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "tests/document/GeneratorTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QSet>
#include <QtCore/QThread>
#include <gtest/gtest.h>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace generator_test {

using zvtest::SettingsGuard;
using zvtest::SumGenerator;

namespace {

// Serialize() serves both directions: the mode of the archive makes it write here and read in
// load().
QByteArray store(MGenerator& g)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    g.Serialize(ar);
    ar.Close();
    return bytes;
}

// The bytes come by value because the archive wants a pointer to a modifiable array; callers can
// then pass temporaries such as a truncated record.
void load(MGenerator& g, QByteArray bytes)
{
    CArchive ar(&bytes, CArchive::load);
    g.Serialize(ar);
    ar.Close();
}

// Makes questions on the set itself until it holds count of them.
void fill(MGenerator& g, int count)
{
    // Draws may repeat a held question, so refusals are expected; the limit of 50 tries per wanted
    // question ends the loop when too few distinct ones exist.
    for (int guard = 0; g.questionCount() < count && guard < 50 * count; ++guard) {
        MExpQuestion* q = g.generateQuestion();
        if (!g.acceptQuestion(q))
            delete q;
    }
    // A failed ASSERT returns from this helper only, so the calling test still runs on with a
    // short set.
    ASSERT_EQ(g.questionCount(), count);
}

// Builds a question without any random draw. Its choices are a * 10 to a * 10 + 4, the first being
// the answer, so a = 3 gives 30 to 34 and no two values of a share a choice. Element 1 of the
// signature holds a, which lets tests recognise the question after a move. The caller owns the
// result until a set accepts it.
MExpQuestion* questionWithSignature(int a)
{
    auto* q = new MExpQuestion;
    for (int i = 0; i < 5; ++i)
        q->setChoice(i, MMathList(MMathObject(MExpression(a * 10 + i))), i == 0);
    q->setSignature(701, a, 0, 0, 0, 0, 0);
    return q;
}

} // namespace

TEST(GeneratorMaking, SetOfThirtyIsValidDistinctNumberedAndLettered)
{
    SettingsGuard guard;
    theGlobalObject.preferences.Letters = "ABCDEFGHJK";
    theGlobalObject.preferences.NoneOfThese = 2;
    zvSrand(11);
    SumGenerator g;
    g.setMultipleChoice(true);
    g.optionsToDialog();
    ASSERT_EQ(g.setStartNumber(1), 1);
    fill(g, 30);
    g.renumber();
    QSet<QList<qint32>> signatures;
    for (int i = 0; i < 30; ++i) {
        const MExpQuestion* q = g.questionAt(i);
        signatures.insert(QList<qint32>(q->signature().begin(), q->signature().end()));
        EXPECT_FALSE(q->isInvalid(false));
        EXPECT_EQ(q->answerFormat(), MQuestion::MultipleChoice);
        EXPECT_EQ(q->number(), i + 1);
        // The ten letters form two groups of five that take turns by position: ABCDE at 0, 2, 4
        // and FGHJK at 1, 3, 5.
        EXPECT_EQ(q->getLetters(), CString(i % 2 == 0 ? "ABCDE" : "FGHJK"));
        EXPECT_EQ(q->choicesShown(), 4);
        EXPECT_GE(q->noneOfThesePlace(), 0);
        // The place must fall among the four choices shown, so 0 to 3.
        EXPECT_LT(q->noneOfThesePlace(), 4);
        // The answer is the sum of the two drawn numbers.
        double value = 0;
        ASSERT_TRUE(q->choice(q->answerIndex()).singleExpression()->evaluate(value, 0, 0));
        // Signature elements 1 and 2 keep the two draws: for 3 and 8 the choice marked as the
        // answer must evaluate to 11.
        EXPECT_EQ(value, q->signature()[1] + q->signature()[2]);
    }
    // The set drops equal signatures, so a size of 30 proves that no two questions share one.
    EXPECT_EQ(signatures.size(), 30);
    EXPECT_EQ(g.getDescription(), CString("Adding Two Numbers"));
    EXPECT_EQ(g.effectiveDirections(), CString("Find each sum."));
    EXPECT_EQ(g.getAnswerFormat(), MQuestion::MultipleChoice);
}

TEST(GeneratorMaking, NoneOfTheseFollowsTheRule)
{
    SettingsGuard guard;
    zvSrand(5);
    for (const int rule : { 0, 2 }) {
        theGlobalObject.preferences.NoneOfThese = rule;
        SumGenerator g;
        for (int i = 0; i < 10; ++i) {
            std::unique_ptr<MExpQuestion> q(g.generateQuestion());
            ASSERT_TRUE(q);
            // A negative place means the question has no such choice: expected for rule 0, while
            // rule 2 must give a place every time.
            EXPECT_EQ(q->noneOfThesePlace() >= 0, rule == 2);
            EXPECT_EQ(q->answerFormat(), MQuestion::FreeResponse);
        }
    }
}

TEST(GeneratorMaking, ChoicesShownFollowTheTopicCount)
{
    SettingsGuard guard;
    theGlobalObject.preferences.NumChoices = 4;
    SumGenerator g;
    std::unique_ptr<MExpQuestion> q(g.generateQuestion());
    ASSERT_TRUE(q);
    // Held and shown counts differ: all five choices are filled although only four are shown.
    EXPECT_EQ(q->choiceCount(), 5);
    EXPECT_EQ(q->choicesShown(), 4);
    EXPECT_FALSE(q->hasUnfilledChoices());
}

TEST(GeneratorMaking, GeneratorThatNeverSucceedsGivesNull)
{
    SumGenerator g;
    g.behaviour = SumGenerator::NeverSucceeds;
    // Giving up is reported as null, not by an exception or an endless loop.
    EXPECT_EQ(g.generateQuestion(), nullptr);
}

TEST(GeneratorAccepting, NumbersCountOnlyNumberedQuestions)
{
    SumGenerator g;
    ASSERT_EQ(g.setStartNumber(5), 1);
    MExpQuestion* a = questionWithSignature(1);
    MExpQuestion* unnumbered = questionWithSignature(2);
    unnumbered->setNumbered(false);
    MExpQuestion* b = questionWithSignature(3);
    MExpQuestion* c = questionWithSignature(4);
    for (MExpQuestion* q : { a, unnumbered, b, c })
        ASSERT_EQ(g.acceptQuestion(q), 1);
    EXPECT_EQ(a->number(), 5);
    // An unnumbered question stays at 0 and uses up no number, so b follows a directly with 6.
    EXPECT_EQ(unnumbered->number(), 0);
    EXPECT_EQ(b->number(), 6);
    EXPECT_EQ(c->number(), 7);

    // Same signature, different text: a duplicate all the same.
    std::unique_ptr<MExpQuestion> twin(questionWithSignature(3));
    twin->setQuestion(MMathList(MMathObject("other text")));
    // The refusal leaves ownership with twin, whose unique_ptr then frees it.
    EXPECT_EQ(g.acceptQuestion(twin.get()), 0);
    // A start number of 0 is refused and the numbers already given stay.
    EXPECT_EQ(g.setStartNumber(0), 0);
    EXPECT_EQ(a->number(), 5);
}

TEST(GeneratorAccepting, ShuffleRenumberAndLetters)
{
    SettingsGuard guard;
    theGlobalObject.preferences.Letters = "ABCDEVWXYZ";
    SumGenerator g;
    g.acceptQuestion(questionWithSignature(1));
    // A single question has no other order, so the shuffle reports 0.
    EXPECT_EQ(g.shuffleQuestions(), 0);
    for (int a = 2; a <= 8; ++a)
        g.acceptQuestion(questionWithSignature(a));
    // Each draw r takes the r-th question not yet moved and puts it last: the same seed
    // gives the same order.
    zvSrand(3);
    std::vector<int> expected;
    std::vector<int> unmoved { 1, 2, 3, 4, 5, 6, 7, 8 };
    while (!unmoved.empty()) {
        // The divisor shrinks with each question taken. A first draw of 10 with eight unmoved
        // gives r = 2, so question 3 comes first and the next draw is taken modulo 7.
        const int r = zvRand() % int(unmoved.size());
        expected.push_back(unmoved[size_t(r)]);
        unmoved.erase(unmoved.begin() + r);
    }
    // Seeded again so that shuffleQuestions() meets the same draws as the model above; anything
    // drawing in between would shift the order.
    zvSrand(3);
    g.setStartNumber(1);
    EXPECT_EQ(g.shuffleQuestions(), 1);
    for (int i = 0; i < g.questionCount(); ++i) {
        EXPECT_EQ(g.questionAt(i)->signature()[1], expected[size_t(i)]);
        EXPECT_EQ(g.questionAt(i)->number(), i + 1);
        // Letters go by the new position and do not travel with the question.
        EXPECT_EQ(g.questionAt(i)->getLetters(), CString(i % 2 == 0 ? "ABCDE" : "VWXYZ"));
    }
}

TEST(GeneratorAccepting, MoveSwapDeleteAndReplace)
{
    SumGenerator g;
    g.setStartNumber(1);
    for (int a = 1; a <= 4; ++a)
        g.acceptQuestion(questionWithSignature(a));
    MExpQuestion* first = g.questionAt(0);
    MExpQuestion* third = g.questionAt(2);
    // The moved question lands at the place of the second argument: 1 2 3 4 becomes 2 3 1 4. The
    // swap below then gives 4 3 1 2, the replacement 4 9 1 2 and the deletion 9 1 2, numbered from
    // 1 again.
    ASSERT_EQ(g.moveQuestion(first, third), 1);
    EXPECT_EQ(g.questionAt(2), first);
    EXPECT_EQ(g.questionAt(0)->signature()[1], 2);
    ASSERT_EQ(g.swapQuestions(g.questionAt(0), g.questionAt(3)), 1);
    EXPECT_EQ(g.questionAt(0)->signature()[1], 4);

    std::unique_ptr<MExpQuestion> outsider(questionWithSignature(9));
    EXPECT_EQ(g.deleteQuestion(outsider.get()), 0);
    // A question the set does not hold comes back unchanged, and the set makes nothing in its
    // place.
    EXPECT_EQ(g.regenerateQuestion(outsider.get()), outsider.get());
    ASSERT_EQ(g.replaceQuestion(g.questionAt(1), outsider.get()), 1);
    // The set owns the outsider after the replacement, so the unique_ptr must let go or the
    // question would be freed twice.
    outsider.release();
    EXPECT_EQ(g.questionAt(1)->signature()[1], 9);
    ASSERT_EQ(g.deleteQuestion(g.questionAt(0)), 1);
    EXPECT_EQ(g.questionCount(), 3);
    EXPECT_EQ(g.questionAt(0)->number(), 1);
}

TEST(GeneratorAccepting, RegenerateRefusesTheQuestionItReplaces)
{
    // One possible question: every replacement equals the one in the set.
    SumGenerator g;
    g.low = g.high = 4;
    fill(g, 1);
    MExpQuestion* only = g.questionAt(0);
    // When no different question can be found, the old one stays in the set and is returned, so
    // callers compare pointers to detect this.
    EXPECT_EQ(g.regenerateQuestion(only), only);

    SumGenerator h;
    h.setStartNumber(3);
    fill(h, 2);
    MExpQuestion* old = h.questionAt(1);
    old->setSpaceAfter(777);
    // Read before the call, because old leaves the set during it.
    const int number = old->number();
    MExpQuestion* fresh = h.regenerateQuestion(old);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(h.questionAt(1), fresh);
    EXPECT_EQ(fresh->number(), number);
    EXPECT_EQ(fresh->spaceAfter(), 777);
}

TEST(GeneratorSet, AnswerFormatsAndDirections)
{
    SumGenerator g;
    EXPECT_EQ(g.getAnswerFormat(), 10);
    g.acceptQuestion(questionWithSignature(1));
    EXPECT_EQ(g.getAnswerFormat(), 11); // every question still 10
    EXPECT_EQ(g.setAnswerFormat(10), 2);
    EXPECT_FALSE(g.isMultipleChoice());
    EXPECT_EQ(g.setAnswerFormat(8), 1);
    EXPECT_TRUE(g.isMultipleChoice());
    EXPECT_EQ(g.answerType(), 1);
    EXPECT_EQ(g.getAnswerFormat(), 8);

    g.setGeneratedDirections("Find each sum.");
    g.setEditedDirections("Add.");
    EXPECT_TRUE(g.usesCustomDirections());
    EXPECT_EQ(g.effectiveDirections(), CString("Add."));
    // Editing the directions back to the generated wording ends the custom state and empties the
    // custom text.
    g.setEditedDirections("Find each sum.");
    EXPECT_FALSE(g.usesCustomDirections());
    EXPECT_TRUE(g.customDirections().IsEmpty());
}

TEST(GeneratorRecord, RoundTripAndCopiesForThreads)
{
    SumGenerator g;
    g.low = 3;
    g.high = 9;
    g.setMultipleChoice(true);
    g.setStartNumber(4);
    g.setSpaceAfter(600);
    g.setEditedDirections("Add these.");
    fill(g, 5);
    g.setDescription("Sums");
    g.setAnswersRevealed(1);

    SumGenerator back;
    load(back, store(g));
    EXPECT_EQ(back.questionCount(), 5);
    EXPECT_EQ(back.startNumber(), 4);
    EXPECT_EQ(back.spaceAfter(), 600);
    EXPECT_EQ(back.effectiveDirections(), CString("Add these."));
    EXPECT_EQ(back.getDescription(), CString("Sums"));
    EXPECT_EQ(back.answersRevealed(), 1);
    EXPECT_EQ(back.low, 3);
    EXPECT_EQ(back.answerType(), 1);
    // Storing the loaded set again and comparing bytes also covers stored fields that the checks
    // above do not name.
    EXPECT_EQ(store(back), store(g));

    // Counts the dialogs made so far; the same count after the loop shows that cloning made none,
    // for the copies or for g.
    const int dialogs = zvtest::SumOptions::made;
    const QList<MGenerator*> copies = g.cloneForThreads(3);
    ASSERT_EQ(copies.size(), 3);
    for (MGenerator* c : copies) {
        auto* copy = dynamic_cast<SumGenerator*>(c);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->questionCount(), 0);
        EXPECT_EQ(copy->high, 9);
        EXPECT_EQ(copy->startNumber(), 4);
        EXPECT_EQ(copy->existingOptionsDialog(), nullptr);
        // The copies belong to the caller.
        delete c;
    }
    EXPECT_EQ(zvtest::SumOptions::made, dialogs);
    EXPECT_EQ(g.questionCount(), 5);
}

TEST(GeneratorRecord, GoldenHeaderFutureSchemaAndWrongClassesAreRefused)
{
    SumGenerator g;
    const QByteArray bytes = store(g);
    zvtest::Bytes head;
    head.i32(3).i32(1).i32(7);
    head.i32(1).i32(12001).u8(8).raw("startNum").i32(0);
    EXPECT_EQ(zvtest::toHex(bytes.left(head.bytes().size())), zvtest::toHex(head));

    QByteArray future = bytes;
    // The record opens with the 3 checked above; a 4 in its first byte makes it look newer than
    // this code can read. Changing the copy leaves bytes intact for the cuts below.
    future[0] = 4;
    SumGenerator back;
    EXPECT_THROW(load(back, future), MLoadingFutureVersionException);
    // The cuts fall inside the first four-byte number, after the fifth number just before the
    // length of the key, and 30 bytes short of the end.
    for (int cut : { 3, 20, static_cast<int>(bytes.size()) - 30 }) {
        SumGenerator part;
        EXPECT_THROW(load(part, bytes.left(cut)), MArchiveException) << cut;
    }

    // A question list that holds something other than questions, and a list entry that
    // is no list, make the record corrupt.
    auto storeWithList = [](CObject* list) {
        QByteArray out;
        CArchive ar(&out, CArchive::store);
        ar << qint32(3);
        MSerializeHelper keyed;
        keyed.addObject("questionList", list, false, false);
        keyed.store(ar);
        ar << qint32(1) << qint32(0) << qint32(1) << qint32(2) << qint32(0);
        ar.Close();
        return out;
    };
    CObList wrong;
    MMathList stray;
    wrong.AddTail(&stray);
    SumGenerator a;
    EXPECT_THROW(load(a, storeWithList(&wrong)), MArchiveException);
    MMathList notAList;
    SumGenerator b;
    EXPECT_THROW(load(b, storeWithList(&notAList)), MArchiveException);
    EXPECT_EQ(b.questionCount(), 0);
}

TEST(GeneratorOptions, DialogIsMadeOnTheGuiThreadOnly)
{
    SumGenerator g;
    QStringList faults;
    const ThreadAffinityHandler previous
        = setThreadAffinityHandler([&faults](const char* what) { faults.append(QString::fromUtf8(what)); });
    // Starts as a non-null dummy that is never dereferenced, so a null afterwards proves that the
    // worker's call returned it; the flag below starts as true for the same reason.
    MQueryOptions* onWorker = reinterpret_cast<MQueryOptions*>(1);
    bool workerSawGuiThread = true;
    QThread* worker = QThread::create([&] {
        workerSawGuiThread = isGuiThread();
        onWorker = g.optionsDialog();
        // Pairs with zvTakeOver() on the same address, called after wait() and before this thread
        // reads the faults.
        zvHandOver(&faults);
    });
    worker->start();
    worker->wait();
    zvTakeOver(&faults);
    delete worker;
    // Put back before the checks, since a failing ASSERT would leave the test with a handler that
    // refers to the local list.
    setThreadAffinityHandler(previous);

    EXPECT_FALSE(workerSawGuiThread);
    EXPECT_EQ(onWorker, nullptr);
    EXPECT_EQ(g.existingOptionsDialog(), nullptr);
    EXPECT_EQ(faults, QStringList { "MGenerator::optionsDialog" });

    MQueryOptions* dialog = g.optionsDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(g.optionsDialog(), dialog);
    g.setMultipleChoice(true);
    g.optionsToDialog();
    EXPECT_EQ(dialog->answerType, 1);
}

namespace {
// Wrong answers that always equal the answer, or none at all.
class StubbornWrongAnswers : public SumGenerator
{
public:
    explicit StubbornWrongAnswers(int mode) { m_wrongAnswerMode = mode; }
    // Returns the answer itself, so the question turns down each attempt as a repeat.
    MMathList makeWrongAnswer() override { return m_answerContent; }
    void buildQuestion(bool answerOnly) override
    {
        SumGenerator::buildQuestion(answerOnly);
        // Drops the candidates left by the base class, so makeWrongAnswer() is the only source of
        // wrong answers.
        clearCandidates();
    }
};

// Wrong answers that the topic turns down as repeats, from their values, on every call
// `refusedEvery` divides (every call for 1); the others are distinct numbers.
class RepeatRefusingWrongAnswers : public SumGenerator
{
public:
    explicit RepeatRefusingWrongAnswers(int refusedEvery)
        : m_refusedEvery(refusedEvery)
    {
    }
    MMathList makeWrongAnswer() override
    {
        ++calls;
        if (calls % m_refusedEvery == 0) {
            // Tells the maker that the empty list returned next is a refusal, not an answer to
            // place.
            refuseRepeatedWrongAnswer();
            return {};
        }
        return MMathList(MMathObject(MExpression(1000 + calls)));
    }
    void buildQuestion(bool answerOnly) override
    {
        SumGenerator::buildQuestion(answerOnly);
        clearCandidates();
    }
    int calls = 0;

private:
    int m_refusedEvery;
};
} // namespace

TEST(GeneratorMaking, WrongAnswerRefusedAsRepeatCountsAsAnAttemptAndIsNeverPlaced)
{
    // Every other answer refused: each place still gets a number, never the empty list.
    RepeatRefusingWrongAnswers half(2);
    std::unique_ptr<MExpQuestion> q(half.makeQuestion());
    ASSERT_TRUE(q);
    EXPECT_FALSE(q->hasUnfilledChoices());
    for (int i = 0; i < q->choiceCount(); ++i) {
        MMathList choice;
        ASSERT_TRUE(q->getChoice(i, choice));
        EXPECT_FALSE(choice.isEmpty()) << i;
    }
    // The last place is filled by an odd call.
    EXPECT_EQ(half.calls, 2 * (q->choiceCount() - 1) - 1);

    // Every answer refused: each place spends its attempts as if the question had refused the
    // lists, and the set gives up after its repetitions.
    RepeatRefusingWrongAnswers all(1);
    EXPECT_EQ(all.makeQuestion(), nullptr);
    // The product shows that each repetition ends at its first wrong answer, once the attempts for
    // that place are spent.
    EXPECT_EQ(all.calls, MRestartGenerator::kMaxRepetitions * MRestartGenerator::kWrongAnswerAttempts);
}

TEST(GeneratorMaking, WrongAnswerModesAndTheirLimits)
{
    StubbornWrongAnswers refused(MRestartGenerator::WrongAnswersFromBuilder);
    EXPECT_EQ(refused.makeQuestion(), nullptr);

    StubbornWrongAnswers none(MRestartGenerator::NoWrongAnswers);
    std::unique_ptr<MExpQuestion> q(none.makeQuestion());
    ASSERT_TRUE(q);
    // In this mode the question is delivered with its wrong choices empty, and so it must refuse
    // format 8, multiple choice.
    EXPECT_TRUE(q->hasUnfilledChoices());
    EXPECT_EQ(q->trySetAnswerFormat(8), 0);
}

} // namespace generator_test
