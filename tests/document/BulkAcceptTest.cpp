#include "core/model/CString.h"
#include "document/MExpQuestion.h"
#include "document/MRegenerateThreadController.h"
#include "figures/MTriangle.h"
#include "tests/document/GeneratorTestSupport.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <QtCore/QThreadPool>
#include <gtest/gtest.h>

using zvtest::SumGenerator;

namespace {
// A question "n + n" made by a set that can make nothing else.
MExpQuestion* sumOfTwice(int n)
{
    SumGenerator maker;
    maker.low = maker.high = n;
    return maker.generateQuestion();
}

// Offers the question (ownership passes) as a run does (bulk) or as one added alone; whether
// the set took it.
int offerTo(SumGenerator& set, MExpQuestion* question, bool bulk)
{
    const int taken = bulk ? set.acceptValidQuestion(question) : set.acceptQuestion(question);
    if (!taken)
        delete question;
    return taken;
}
} // namespace

// While a run fills a set, duplicates are found in the signature hash; a change made by
// other means (here a deleted question) is noticed, so the hash never refuses a question
// that the set no longer holds and numbering stays consecutive.
TEST(BulkAccept, RefusesDuplicatesAndFollowsOtherChanges)
{
    SumGenerator set;
    set.setStartNumber(1);
    ASSERT_TRUE(set.acceptQuestion(sumOfTwice(1)));
    set.beginBulkAccept();
    MExpQuestion* again = sumOfTwice(1);
    EXPECT_FALSE(set.acceptValidQuestion(again)) << "held before the bulk accept began";
    delete again;
    for (int n = 2; n <= 4; ++n)
        ASSERT_TRUE(set.acceptValidQuestion(sumOfTwice(n)));
    again = sumOfTwice(3);
    EXPECT_FALSE(set.acceptValidQuestion(again));
    delete again;

    ASSERT_TRUE(set.deleteQuestion(set.questionAt(2))); // 3 + 3
    EXPECT_TRUE(set.acceptValidQuestion(sumOfTwice(3)));
    set.endBulkAccept();
    again = sumOfTwice(4);
    EXPECT_FALSE(set.acceptQuestion(again));
    delete again;
    ASSERT_EQ(set.questionCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(set.questionAt(i)->number(), i + 1);
}

// A repeat is also what a student reads as the same question: a set refuses a question that
// shows what one it holds shows, whatever signature its topic gave it. Both in a bulk accept
// and outside it.
TEST(BulkAccept, ARepeatIsAlsoWhatAStudentReadsAlike)
{
    for (const bool bulk : { false, true }) {
        SCOPED_TRACE(bulk ? "bulk" : "one by one");
        SumGenerator set;
        ASSERT_TRUE(set.acceptQuestion(sumOfTwice(5)));
        if (bulk)
            set.beginBulkAccept();
        const auto offer = [&](MExpQuestion* q) { return offerTo(set, q, bulk); };

        MExpQuestion* sameSight = new MExpQuestion(*set.questionAt(0));
        MQuestion::Signature other = sameSight->signature();
        other[6] += 1;
        sameSight->setSignature(other);
        EXPECT_FALSE(offer(sameSight)) << "the same text under another signature";

        EXPECT_TRUE(offer(sumOfTwice(6))) << "another question";

        MExpQuestion* sameText = new MExpQuestion(*set.questionAt(0));
        sameText->questionDirections = "Add.";
        MQuestion::Signature third = sameText->signature();
        third[6] += 2;
        sameText->setSignature(third);
        EXPECT_TRUE(offer(sameText)) << "the question's own directions are part of what it shows";
        if (bulk)
            set.endBulkAccept();
        EXPECT_EQ(set.questionCount(), 3);
    }
}

namespace {
// A triangle that counts how often it is drawn or described: what reading a figure costs.
class CountedTriangle : public MTriangle
{
public:
    CountedTriangle(double c, int& reads)
        : MTriangle(3.0, 4.0, c, 0, CString("t"))
        , m_reads(reads)
    {
    }
    MIntSize* drawAtTopLeft(MIntSize* size, MDrawContext* context, const MIntPoint* position, int measureOnly) override
    {
        ++m_reads;
        return MTriangle::drawAtTopLeft(size, context, position, measureOnly);
    }
    CString description(int showAnswers) const override
    {
        ++m_reads;
        return MTriangle::description(showAnswers);
    }

private:
    int& m_reads;
};
} // namespace

// Questions that read differently are told apart by their words: their figures are drawn and
// described only against a held question that says the same, and there they still count, so
// a figure of other sides makes another question and the same figure a repeat.
TEST(BulkAccept, FiguresAreReadOnlyWhereTheWordsAgree)
{
    for (const bool bulk : { false, true }) {
        SCOPED_TRACE(bulk ? "bulk" : "one by one");
        int reads = 0;
        const auto withFigure = [&reads](MExpQuestion* q, double side) {
            q->setWorkShape(new CountedTriangle(side, reads));
            return q;
        };
        SumGenerator set;
        ASSERT_TRUE(set.acceptQuestion(withFigure(sumOfTwice(5), 5.0)));
        if (bulk)
            set.beginBulkAccept();
        const auto offer = [&](MExpQuestion* q) { return offerTo(set, q, bulk); };
        const auto sameWords = [&](double side) {
            MExpQuestion* q = withFigure(sumOfTwice(5), side);
            MQuestion::Signature other = q->signature();
            other[6] += int(side);
            q->setSignature(other);
            return q;
        };

        EXPECT_TRUE(offer(withFigure(sumOfTwice(6), 5.0))) << "other words";
        EXPECT_TRUE(offer(withFigure(sumOfTwice(7), 6.0))) << "other words";
        EXPECT_EQ(reads, 0) << "figures read for questions whose words differ";

        EXPECT_FALSE(offer(sameWords(5.0))) << "the same words and figure";
        EXPECT_GT(reads, 0);
        EXPECT_TRUE(offer(sameWords(6.0))) << "the same words with a figure of other sides";
        if (bulk)
            set.endBulkAccept();
        EXPECT_EQ(set.questionCount(), 4);
    }
}

// Workers hold batches of questions; destroying the controller in the middle of a run
// stops them at once and loses nothing (the sanitizers watch for leaks and late access).
TEST(BulkAccept, DestroyingTheControllerMidRunStopsTheWorkers)
{
    const int saved = QThreadPool::globalInstance()->maxThreadCount();
    QThreadPool::globalInstance()->setMaxThreadCount(4);
    std::vector<std::unique_ptr<SumGenerator>> sets;
    QElapsedTimer timer;
    {
        auto controller = std::make_unique<MRegenerateThreadController>(true);
        for (int i = 0; i < 8; ++i) {
            sets.push_back(std::make_unique<SumGenerator>());
            controller->addJob(sets.back().get(), 400);
        }
        controller->start();
        while (controller->done() < 50)
            QThread::msleep(1);
        timer.start();
    }
    EXPECT_LT(timer.elapsed(), 2000);
    int made = 0;
    for (const auto& set : sets)
        made += set->questionCount();
    EXPECT_GE(made, 50);
    EXPECT_LT(made, 8 * 400);
    QThreadPool::globalInstance()->setMaxThreadCount(saved);
}
