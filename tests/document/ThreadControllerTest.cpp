#include "core/util/RandomHelpers.h"
#include "core/util/ThreadHandover.h"
#include "document/MExpQuestion.h"
#include "document/MRegenerateThreadController.h"
#include "tests/document/GeneratorTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QMutex>
#include <QtCore/QSemaphore>
#include <QtCore/QSet>
#include <QtCore/QThread>
#include <QtCore/QThreadPool>
#include <gtest/gtest.h>

using zvtest::RunLog;
using zvtest::SumGenerator;

namespace {

// Sets the pool's maximum for one test.
class PoolSize
{
public:
    explicit PoolSize(int n)
        : m_saved(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(n);
    }
    ~PoolSize() { QThreadPool::globalInstance()->setMaxThreadCount(m_saved); }

private:
    int m_saved;
};

QList<QList<qint32>> signatures(const MGenerator& g)
{
    QList<QList<qint32>> out;
    for (int i = 0; i < g.questionCount(); ++i) {
        const auto& s = g.questionAt(i)->signature();
        out.append(QList<qint32>(s.begin(), s.end()));
    }
    return out;
}

void expectDistinctAndValid(const MGenerator& g)
{
    const QList<QList<qint32>> all = signatures(g);
    EXPECT_EQ(QSet<QList<qint32>>(all.begin(), all.end()).size(), all.size());
    for (int i = 0; i < g.questionCount(); ++i)
        EXPECT_FALSE(g.questionAt(i)->isInvalid(false));
}

} // namespace

TEST(GeneratorThreads, WorkersAndClonesAreBoundedByThePoolAndTheCount)
{
    PoolSize pool(8);
    SumGenerator small, large;
    MRegenerateThreadController controller(true);
    controller.addJob(&small, 0);
    controller.addJob(&small, -2);
    EXPECT_EQ(controller.total(), 0);
    controller.addJob(&small, 2);
    controller.addJob(&large, 20);
    ASSERT_EQ(controller.jobs().size(), 2);
    EXPECT_EQ(controller.jobs().at(0)->cloneCount(), 2);
    EXPECT_EQ(controller.jobs().at(1)->cloneCount(), 8);

    RunLog log;
    zvtest::recordRun(controller, log);
    EXPECT_EQ(controller.start(), 22);
    EXPECT_EQ(controller.threadCount(), 8);
    ASSERT_TRUE(zvtest::waitForFinished(log, 1, 20000));
    EXPECT_EQ(log.finished.last(), std::make_pair(22, 22));
    EXPECT_EQ(small.questionCount(), 2);
    EXPECT_EQ(large.questionCount(), 20);
}

TEST(GeneratorThreads, ThreadedRunOnEightThreadsGivesDistinctValidQuestions)
{
    PoolSize pool(8);
    std::vector<std::unique_ptr<SumGenerator>> sets;
    MRegenerateThreadController controller(true);
    for (int i = 0; i < 4; ++i) {
        sets.push_back(std::make_unique<SumGenerator>());
        sets.back()->setStartNumber(1);
        controller.addJob(sets.back().get(), 30);
    }
    RunLog log;
    zvtest::recordRun(controller, log);
    controller.start();
    ASSERT_TRUE(zvtest::waitForFinished(log, 1, 30000));
    controller.finishSets();
    EXPECT_EQ(log.finished, (QList<std::pair<int, int>> { { 120, 120 } }));
    // Progress counts rise and every signal before finished is progress.
    for (int i = 1; i < log.progress.size(); ++i)
        EXPECT_LT(log.progress[i - 1].first, log.progress[i].first);
    for (const auto& set : sets) {
        ASSERT_EQ(set->questionCount(), 30);
        expectDistinctAndValid(*set);
        for (int i = 0; i < 30; ++i)
            EXPECT_EQ(set->questionAt(i)->number(), i + 1);
    }
}

TEST(GeneratorThreads, SameSeedsOnOneThreadGiveTheSameQuestions)
{
    auto run = [](bool threaded) {
        PoolSize pool(1);
        SumGenerator g;
        MRegenerateThreadController controller(true);
        zvSrand(2024);
        controller.addJob(&g, 12);
        RunLog log;
        zvtest::recordRun(controller, log);
        if (threaded) {
            controller.start();
            EXPECT_TRUE(zvtest::waitForFinished(log, 1, 20000));
        } else {
            EXPECT_EQ(controller.startSync(), 12);
        }
        return signatures(g);
    };
    for (const bool threaded : { true, false }) {
        const auto first = run(threaded);
        EXPECT_EQ(first.size(), 12);
        EXPECT_EQ(run(threaded), first) << threaded;
    }
}

TEST(GeneratorThreads, SynchronousRunReportsEachQuestion)
{
    SumGenerator g;
    MRegenerateThreadController controller(true);
    controller.addJob(&g, 5);
    RunLog log;
    zvtest::recordRun(controller, log);
    EXPECT_FALSE(controller.stepSync()); // before beginSync
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.progress.isEmpty());
    EXPECT_TRUE(log.finished.isEmpty());
    EXPECT_EQ(controller.startSync(), 5);
    QCoreApplication::processEvents();
    EXPECT_EQ(log.progress, (QList<std::pair<int, int>> { { 1, 5 }, { 2, 5 }, { 3, 5 }, { 4, 5 } }));
    EXPECT_EQ(log.finished, (QList<std::pair<int, int>> { { 5, 5 } }));
}

TEST(GeneratorThreads, EmptyRunsFinishAtOnce)
{
    for (const bool threaded : { true, false }) {
        MRegenerateThreadController controller(true);
        RunLog log;
        zvtest::recordRun(controller, log);
        EXPECT_EQ(threaded ? controller.start() : controller.startSync(), 0);
        ASSERT_TRUE(zvtest::waitForFinished(log, 1, 2000)) << threaded;
        EXPECT_EQ(log.finished, (QList<std::pair<int, int>> { { 0, 0 } }));
    }
}

TEST(GeneratorThreads, StalledJobIsGivenUpAndRetryRunsItWithMorePatience)
{
    PoolSize pool(4);
    SumGenerator never, fine;
    never.behaviour = SumGenerator::NeverSucceeds;
    MRegenerateThreadController controller(true);
    controller.addJob(&never, 6);
    controller.addJob(&fine, 10);
    RunLog log;
    zvtest::recordRun(controller, log);
    QElapsedTimer timer;
    timer.start();
    controller.start();
    ASSERT_TRUE(zvtest::waitForFinished(log, 1, 20000));
    EXPECT_GE(timer.elapsed(), 2000);
    EXPECT_EQ(log.finished.last(), std::make_pair(10, 16));
    EXPECT_EQ(fine.questionCount(), 10);
    EXPECT_EQ(never.questionCount(), 0);

    // Retry: the job runs again and stalls after the longer timeout.
    never.behaviour = SumGenerator::NeverSucceeds;
    timer.restart();
    controller.retry();
    EXPECT_EQ(controller.stallTimeout(), 3000);
    ASSERT_TRUE(zvtest::waitForFinished(log, 2, 20000));
    EXPECT_GE(timer.elapsed(), 3000);
    EXPECT_EQ(log.finished.last(), std::make_pair(10, 16));
}

TEST(GeneratorThreads, RetryUnstallsAJobThatCanSucceedAgain)
{
    PoolSize pool(2);
    SumGenerator g;
    MRegenerateThreadController controller(true);
    controller.addJob(&g, 6);
    // The clones fail until their behaviour is switched back.
    for (const auto& [clone, inUse] : controller.jobs().at(0)->clones)
        static_cast<SumGenerator*>(clone.get())->behaviour = SumGenerator::NeverSucceeds;
    RunLog log;
    zvtest::recordRun(controller, log);
    controller.startSync();
    ASSERT_TRUE(zvtest::waitForFinished(log, 1, 20000));
    EXPECT_EQ(log.finished.last(), std::make_pair(0, 6));
    for (const auto& [clone, inUse] : controller.jobs().at(0)->clones)
        static_cast<SumGenerator*>(clone.get())->behaviour = SumGenerator::Normal;
    controller.retrySync();
    ASSERT_TRUE(zvtest::waitForFinished(log, 2, 20000));
    EXPECT_EQ(log.finished.last(), std::make_pair(6, 6));
    EXPECT_EQ(g.questionCount(), 6);
}

TEST(GeneratorThreads, GeneratorThatRepeatsOneQuestionTerminates)
{
    PoolSize pool(4);
    SumGenerator g;
    g.low = g.high = 3; // only 3 + 3 exists
    MRegenerateThreadController controller(true);
    controller.addJob(&g, 10);
    RunLog log;
    zvtest::recordRun(controller, log);
    controller.start();
    ASSERT_TRUE(zvtest::waitForFinished(log, 1, 20000));
    EXPECT_EQ(log.finished.last(), std::make_pair(1, 10));
    EXPECT_EQ(g.questionCount(), 1);
}

// Options that allow four distinct sums, six asked for: once the set holds all four every
// further question is a repeat, and a run of them long against the four ends the job without
// waiting for the time without a new question (made too long here to end anything). Retry
// runs it again with a longer run allowed.
TEST(GeneratorThreads, RunOfRepeatsEndsASetTheOptionsCannotFill)
{
    PoolSize pool(4);
    for (const bool threaded : { true, false }) {
        SCOPED_TRACE(threaded ? "threaded" : "step by step");
        SumGenerator g;
        g.low = 1;
        g.high = 2;
        MRegenerateThreadController controller(true);
        controller.setStallTimeout(600000);
        controller.addJob(&g, 6);
        RunLog log;
        zvtest::recordRun(controller, log);
        threaded ? controller.start() : controller.startSync();
        ASSERT_TRUE(zvtest::waitForFinished(log, 1, 20000));
        EXPECT_EQ(log.finished.last(), std::make_pair(4, 6));
        const MGeneratorJob* job = controller.jobs().at(0);
        const int limit = controller.refusedRunLimit(4);
        // The run stops at the limit; workers hand back at most a batch each beyond it.
        EXPECT_GE(job->refusedRun, limit);
        EXPECT_LE(job->refusedRun, limit + (threaded ? 4 * MGeneratorThreadController::kMaxBatch : 0));

        threaded ? controller.retry() : controller.retrySync();
        ASSERT_TRUE(zvtest::waitForFinished(log, 2, 20000));
        EXPECT_EQ(log.finished.last(), std::make_pair(4, 6));
        EXPECT_GT(controller.refusedRunLimit(4), limit) << "more patience after a retry";
        EXPECT_GE(job->refusedRun, controller.refusedRunLimit(4));
    }
}

// Builds that make nothing, with the time without a new question made too long to end
// anything: a limit on such builds in a row ends the job as builds that made nothing, told
// apart from a set its options cannot fill, and the other set of the run still fills.
TEST(GeneratorThreads, RunOfFailedBuildsEndsTheJobWhenALimitIsSet)
{
    PoolSize pool(4);
    for (const bool threaded : { true, false }) {
        SCOPED_TRACE(threaded ? "threaded" : "step by step");
        SumGenerator never, fine;
        never.behaviour = SumGenerator::NeverSucceeds;
        MRegenerateThreadController controller(true);
        controller.setStallTimeout(600000);
        controller.setFailedRunLimit(40);
        controller.addJob(&never, 6);
        controller.addJob(&fine, 10);
        RunLog log;
        zvtest::recordRun(controller, log);
        threaded ? controller.start() : controller.startSync();
        ASSERT_TRUE(zvtest::waitForFinished(log, 1, 20000));
        EXPECT_EQ(log.finished.last(), std::make_pair(10, 16));
        const MGeneratorJob* job = controller.jobs().at(0);
        EXPECT_GE(job->failedRun, 40);
        EXPECT_LE(job->failedRun, 40 + (threaded ? 4 * MGeneratorThreadController::kMaxBatch : 0));
        EXPECT_EQ(job->shortCause, MGeneratorJob::ShortCause::NoBuild);
        EXPECT_EQ(fine.questionCount(), 10);
    }
}

// A set's working copies learn the questions it holds once it refuses repeats, so a topic that
// drops a held repeat early does so on the copies too, instead of building every repeat in full
// (wrong answers and figures) only for the set to refuse it; the repeats dropped still count as
// refusals, so the run ends as it would have.
TEST(GeneratorThreads, CopiesDropRepeatsOfHeldQuestionsEarly)
{
    PoolSize pool(4);
    for (const bool threaded : { true, false }) {
        SCOPED_TRACE(threaded ? "threaded" : "step by step");
        SumGenerator g;
        g.low = 1;
        g.high = 2;
        g.behaviour = SumGenerator::DropsHeldRepeats;
        MRegenerateThreadController controller(true);
        controller.setStallTimeout(600000);
        controller.addJob(&g, 6);
        RunLog log;
        zvtest::recordRun(controller, log);
        SumGenerator::fullBuilds = 0;
        threaded ? controller.start() : controller.startSync();
        ASSERT_TRUE(zvtest::waitForFinished(log, 1, 20000));
        EXPECT_EQ(log.finished.last(), std::make_pair(4, 6));
        const int limit = controller.refusedRunLimit(4);
        EXPECT_GE(controller.jobs().at(0)->refusedRun, limit);
        // Step by step, each copy learns of every accepted question after one refusal; on
        // threads, batches taken before that may still build in full, but far fewer than the
        // run of refusals that ends the job.
        if (threaded)
            EXPECT_LT(SumGenerator::fullBuilds.load(), limit);
        else
            EXPECT_LE(SumGenerator::fullBuilds.load(), 4 + 4);
    }
}

// The run that stops a job is long against the number of distinct questions found, with a
// floor, so that a set that can still grow is not given up while it draws repeats.
TEST(GeneratorThreads, RefusedRunLimitGrowsWithTheQuestionsFound)
{
    MRegenerateThreadController controller(true);
    EXPECT_EQ(controller.refusedRunLimit(0), controller.refusedRunLimit(1));
    for (const int found : { 1, 10, 29, 100, 1000 })
        EXPECT_GE(controller.refusedRunLimit(found), 20 * found) << found;
    EXPECT_GT(controller.refusedRunLimit(1000), controller.refusedRunLimit(100));
}

// Asked for every sum its options allow, the set fills every time, although the last sum is
// found only after runs of repeats: the run of refusals does not end it early.
TEST(GeneratorThreads, SetAskedForAllItsOptionsAllowFills)
{
    zvSrand(7);
    for (int round = 0; round < 10; ++round) {
        SumGenerator g;
        g.low = 1;
        g.high = 6;
        MRegenerateThreadController controller(true);
        controller.setStallTimeout(600000);
        controller.addJob(&g, 36);
        EXPECT_EQ(controller.startSync(), 36);
        EXPECT_EQ(controller.done(), 36) << "round " << round;
    }
}

TEST(RegenerateThreads, NewQuestionsTakeTheOldSpacingAndFormat)
{
    SumGenerator g;
    g.setStartNumber(1);
    {
        MRegenerateThreadController first(false);
        first.addJob(&g, 10);
        first.startSync();
        first.finishSets();
    }
    ASSERT_EQ(g.questionCount(), 10);
    for (int i = 0; i < 10; ++i) {
        g.questionAt(i)->setSpaceAfter(100 + i);
        g.questionAt(i)->setAnswerFormat(i % 2 ? 8 : 9);
    }
    const QList<QList<qint32>> before = signatures(g);

    MRegenerateThreadController controller(true);
    controller.addJob(&g, 12);
    controller.startSync();
    controller.finishSets();
    ASSERT_EQ(g.questionCount(), 12);
    ASSERT_NE(controller.oldQuestions(&g), nullptr);
    EXPECT_EQ(controller.oldQuestions(&g)->GetCount(), 10);
    for (int i = 0; i < 12; ++i) {
        const MExpQuestion* q = g.questionAt(i);
        EXPECT_EQ(q->number(), i + 1);
        EXPECT_EQ(q->spaceAfter(), i < 10 ? 100 + i : g.spaceAfter());
        if (i < 10)
            EXPECT_EQ(q->answerFormat(), i % 2 ? 8 : 9);
        else
            EXPECT_EQ(q->answerFormat(), MQuestion::FreeResponse);
    }
    EXPECT_NE(signatures(g), before);
}

TEST(RegenerateThreads, SetThatReceivesNothingKeepsItsQuestions)
{
    SumGenerator g;
    {
        MRegenerateThreadController first(false);
        first.addJob(&g, 3);
        first.startSync();
        first.finishSets();
    }
    const QList<QList<qint32>> before = signatures(g);
    g.behaviour = SumGenerator::NeverSucceeds;
    MRegenerateThreadController controller(true);
    controller.addJob(&g, 3);
    RunLog log;
    zvtest::recordRun(controller, log);
    controller.startSync();
    ASSERT_TRUE(zvtest::waitForFinished(log, 1, 20000));
    controller.finishSets();
    EXPECT_EQ(controller.oldQuestions(&g), nullptr);
    EXPECT_EQ(signatures(g), before);
}

namespace {
// Records where and when the sets were finished during a run.
class FinishRecordingController : public MRegenerateThreadController
{
public:
    FinishRecordingController()
        : MRegenerateThreadController(true)
    {
    }
    ~FinishRecordingController() override { stopWorkers(); }

    QMutex mutex;
    QList<const MGenerator*> finishedSets; // under mutex, once each set is finished
    int onGuiThread = 0; // under mutex

protected:
    void finishJob(MGeneratorJob& job) override
    {
        // Slow finishing: a run that ended before its sets were finished would show it.
        QThread::msleep(20);
        MRegenerateThreadController::finishJob(job);
        QMutexLocker lock(&mutex);
        finishedSets.append(job.generator);
        onGuiThread += QThread::currentThread() == QCoreApplication::instance()->thread() ? 1 : 0;
    }
};
} // namespace

// Each set the run fills is finished on the worker that filled it, and the run ends only after
// that, so the GUI thread's closing step is left the sets the run left short alone.
TEST(RegenerateThreads, FilledSetsAreFinishedOnTheirWorkersBeforeTheRunEnds)
{
    PoolSize pool(4);
    std::vector<std::unique_ptr<SumGenerator>> sets;
    SumGenerator shortSet;
    FinishRecordingController controller;
    controller.setStallTimeout(600000);
    for (int i = 0; i < 4; ++i) {
        sets.push_back(std::make_unique<SumGenerator>());
        sets.back()->setStartNumber(1);
        sets.back()->setSpaceAfter(300 + i);
        controller.addJob(sets.back().get(), 40);
    }
    // Four distinct sums, six asked for: the run leaves this set short.
    shortSet.low = 1;
    shortSet.high = 2;
    shortSet.setSpaceAfter(299);
    controller.addJob(&shortSet, 6);
    RunLog log;
    zvtest::recordRun(controller, log);
    controller.start();
    ASSERT_TRUE(zvtest::waitForFinished(log, 1, 30000));
    {
        QMutexLocker lock(&controller.mutex);
        EXPECT_EQ(controller.finishedSets.size(), 4);
        EXPECT_EQ(QSet<const MGenerator*>(controller.finishedSets.begin(), controller.finishedSets.end()).size(), 4);
        EXPECT_EQ(controller.onGuiThread, 0);
    }
    EXPECT_EQ(log.finished.last(), std::make_pair(164, 166));
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(controller.jobs().at(i)->finished);
        ASSERT_EQ(sets[size_t(i)]->questionCount(), 40);
        for (int k = 0; k < 40; ++k) {
            EXPECT_EQ(sets[size_t(i)]->questionAt(k)->spaceAfter(), 300 + i);
            EXPECT_EQ(sets[size_t(i)]->questionAt(k)->number(), k + 1);
        }
    }
    ASSERT_EQ(shortSet.questionCount(), 4);
    EXPECT_FALSE(controller.jobs().at(4)->finished);
    QList<QList<QList<qint32>>> filledOrder;
    for (const auto& set : sets)
        filledOrder.append(signatures(*set));
    controller.finishSets();
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(shortSet.questionAt(k)->spaceAfter(), 299);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(signatures(*sets[size_t(i)]), filledOrder.at(i)) << "finishSets shuffles the filled sets again";
}

// Parked workers must not hold the threads of Qt's global pool: Qt hands parts of its own
// work there (the raster engine paints in parts) and waits for them on the GUI thread.
TEST(GeneratorThreads, ParkedWorkersLeaveTheGlobalPoolFree)
{
    PoolSize pool(2);
    SumGenerator g;
    MRegenerateThreadController controller(true);
    controller.addJob(&g, 4);
    RunLog log;
    zvtest::recordRun(controller, log);
    controller.start();
    ASSERT_TRUE(zvtest::waitForFinished(log, 1, 20000));
    auto ran = std::make_shared<QSemaphore>(); // outlives the test when the task is late
    zvStartHandedOver(*QThreadPool::globalInstance(), [ran] { ran->release(); });
    EXPECT_TRUE(ran->tryAcquire(1, 10000));
}

// Each batch is a lock round for its worker. Shares of one job alone shrank as the workers
// split it, so every job ended in a tail of one-question batches (some 60 here); shares of the
// whole run keep batches full until the run itself nears its end.
TEST(GeneratorThreads, BatchesStayFullUntilTheRunNearsItsEnd)
{
    PoolSize pool(4);
    std::vector<std::unique_ptr<SumGenerator>> sets;
    MRegenerateThreadController controller(true);
    for (int i = 0; i < 4; ++i) {
        sets.push_back(std::make_unique<SumGenerator>());
        controller.addJob(sets.back().get(), 96);
    }
    // Every question counts as cheap, so only the shares limit a batch.
    controller.setBatchNanos(qint64(1) << 50);
    RunLog log;
    zvtest::recordRun(controller, log);
    controller.start();
    ASSERT_TRUE(zvtest::waitForFinished(log, 1, 30000));
    EXPECT_EQ(log.finished.last(), std::make_pair(384, 384));
    for (const auto& set : sets)
        EXPECT_EQ(set->questionCount(), 96);
    EXPECT_LE(controller.batchCount(), 40);
    EXPECT_GE(controller.batchCount(), 384 / MGeneratorThreadController::kMaxBatch);
}
