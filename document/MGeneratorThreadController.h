#pragma once

#include "core/util/AdaptiveMutex.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QRunnable>
#include <QtCore/QSemaphore>
#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

class MExpQuestion;
class MGenerator;
struct MHeldSignatures;
class MGeneratorJob;
class MGeneratorThreadController;

// A run of questions one worker makes on one copy of a set's generator.
struct MGeneratorBatch
{
    MGenerator* clone = nullptr; // not owned: one of the job's copies, reserved for the worker
    MGeneratorJob* job = nullptr; // not owned
    int count = 0;
    // The copy learns the set's questions afresh before it makes any.
    bool refreshHeld = false;
    // A job the worker has just filled, for it to finish (finishJob) before it asks for work
    // again; no copy comes with it.
    MGeneratorJob* completed = nullptr; // not owned
};

// One worker of a run: each permit of its semaphore is one pass of its loop.
class MGeneratorThread : public QRunnable
{
public:
    MGeneratorThread(MGeneratorThreadController* controller, int seed, std::shared_ptr<QSemaphore> exitLatch);
    ~MGeneratorThread() override;
    void run() override;

    QSemaphore semaphore { 0 };
    const int seed;
    std::atomic<bool> stop { false };
    MGeneratorThreadController* const controller; // not owned
    // The job and copy of the worker's last batch, under the controller's mutex: the worker
    // stays with them while the job has work, so that its copy's memory stays its own and no
    // other worker waits for the set.
    MGeneratorJob* lastJob = nullptr; // not owned
    MGenerator* lastClone = nullptr; // not owned
    // The batch start gave the worker before its thread woke, taken on its first pass.
    MGeneratorBatch firstBatch;

private:
    // Released when run returns, so the controller can wait for its workers to leave.
    std::shared_ptr<QSemaphore> m_exitLatch;
};

// One question set's share of a run, with private copies of its generator to work on.
class MGeneratorJob
{
public:
    MGeneratorJob(MGenerator* generator, int wanted, int poolMaximum);
    ~MGeneratorJob();
    MGeneratorJob(const MGeneratorJob&) = delete;
    MGeneratorJob& operator=(const MGeneratorJob&) = delete;

    // What ended a job short of its questions, as the teacher is told it.
    enum class ShortCause
    {
        // The set refused every new question as one it holds: its options allow no more.
        Repeats,
        // The topic's builds gave up, within their caps, on a draw that meets the options or
        // on wrong choices that all differ.
        NoBuild,
        // The set asks each case about as often, and the case it holds fewest of gave nothing
        // new: other cases could still give questions.
        Balance
    };

    int remaining() const { return stalled ? 0 : wanted - done - inFlight; }
    // The first copy not in use, now marked in use; null when all are in use.
    MGenerator* takeFreeClone();
    // Marks that copy in use when it is free.
    bool takeClone(MGenerator* clone);
    bool releaseClone(MGenerator* clone);
    int cloneCount() const { return static_cast<int>(clones.size()); }
    int clonesInUse() const;

    // How many questions a worker makes on one copy before handing them over: enough for
    // about a millisecond of work, never more than the job has left, and never more than the
    // worker's share of what the whole run has left.
    int batchSize(int workers, int runRemaining, qint64 batchNanos) const;
    // Folds the time a batch took into the job's running average per question.
    void recordMakeTime(qint64 nanoseconds, int count);

    MGenerator* const generator; // not owned: the real set
    // Held while the set takes questions (acceptQuestion) or is read for its copies (held):
    // workers on different sets never wait for each other there. Taken after the
    // controller's mutex, never before it.
    AdaptiveMutex setMutex;
    const int wanted;
    int inFlight = 0;
    int done = 0;
    int failures = 0;
    // Questions the set refused (duplicates) since it last accepted one.
    int refusedRun = 0;
    // Builds that made no question since the set last accepted one.
    int failedRun = 0;
    // Draws whose case the set's balance of cases chose, since a batch last gave a question.
    int balanceHeldRun = 0;
    // Why the job last stalled; read once the run is over.
    ShortCause shortCause = ShortCause::Repeats;
    int stalledShare = 0;
    bool stalled = false;
    // Filled, and handed to finishJob (or about to be): the closing step skips it.
    bool finished = false;
    qint64 lastSuccess = 0;
    // The copy whose question the set accepted last; null until one is accepted. Only a
    // copy that made a question has run the topic with this run's options.
    MGenerator* lastMaker = nullptr;
    // What the copies know of the set's questions, and how many it held then (-1: nothing
    // shared yet), under setMutex. Shared only once the set refuses repeats, so that a
    // regeneration's first copies never see the questions it replaces.
    std::shared_ptr<const MHeldSignatures> held;
    int heldCount = -1;
    // The signatures of the questions the set took in this run, oldest first, and how many of
    // them held includes, under setMutex: a copy learns the rest from here before each batch,
    // so that it counts what the set holds, not what it made itself (leastHeldCase).
    std::vector<std::array<qint32, 7>> taken;
    size_t takenInHeld = 0;
    // Running average time to make one question, 0 until a batch was timed.
    qint64 makeNanos = 0;
    std::vector<std::pair<std::unique_ptr<MGenerator>, bool>> clones; // owned, with in-use marks
};

// Makes the questions of many sets on the thread pool, or step by step on the GUI thread.
// A worker takes a batch of a job's questions under the controller's mutex, makes and checks
// them without it, offers them to the real set under that set's own lock, and settles the
// counts under the mutex again, taking its next batch in the same lock round. The mutex guards
// counts only, so that it is held briefly, and both kinds of lock spin before they sleep: a
// worker that sleeps on one pays a wake-up that costs more than the counting. Workers spread
// over the jobs and stay with their job. Only the progress and finished signals travel to the
// GUI thread (receivers connect queued); on workers progress is sent at most every
// kProgressIntervalMs, since each queued signal wakes the receiving thread.
// A job whose questions keep failing after stallTimeout ms since its last success is given
// up ("stalled"), and so is one whose set keeps refusing what its copies make: a run of
// refused questions long against the number the set accepted shows that its options allow
// no more distinct questions (stalls after refusedRunLimit of them). Retry gives stalled
// jobs another pass with more patience of both kinds.
class MGeneratorThreadController : public QObject
{
    Q_OBJECT

public:
    enum TaskState : int
    {
        TaskIdle = 13,
        TaskRunning = 17
    };

    explicit MGeneratorThreadController(QObject* parent = nullptr);
    ~MGeneratorThreadController() override;

    // Called on the GUI thread before the run; a count of 0 or less adds nothing. One job
    // per set: the job's lock is the set's.
    void addJob(MGenerator* generator, int count);
    // Called on the thread that made the question, which has found it valid by the set's
    // rules (MGenerator::isRefusedAsInvalid), under the set's lock: calls for one set come
    // one at a time, calls for different sets may come at once on different threads, so
    // whatever the callee shares between sets needs a lock of its own. The question becomes
    // the callee's, which keeps it (true) or deletes it (false). Must not take the
    // controller's mutex.
    virtual bool acceptQuestion(MGenerator* generator, MExpQuestion* question) = 0;
    // On the GUI thread once the run is over and no retry follows: the concrete controller
    // completes what the run left (order, numbers, layout). Nothing by default.
    virtual void finishRun() { }

    static constexpr qint64 kProgressIntervalMs = 20;
    static constexpr int kMaxBatch = 256;
    // About this much work goes into one batch: long enough that taking and handing back cost
    // little against it, short enough that progress and stall detection stay prompt.
    static constexpr qint64 kBatchNanos = 1000000;
    static constexpr qint64 kFirstStallTimeout = 2000;

    int total() const;
    int done() const;
    int threadCount() const;
    qint64 stallTimeout() const;
    // Tests lengthen the time a job may go without a new question, so that the run of
    // refused questions alone ends it, however slowly questions come. Before the run.
    void setStallTimeout(qint64 milliseconds);
    // Tests end a job whose builds keep making nothing after that many in a row, as a run of
    // refused questions ends one, so that how a set ends does not hang on how busy the machine
    // is. 0, the default, leaves such a job to the stall timeout. Before the run.
    void setFailedRunLimit(int builds);
    // The run of refused questions in a row that stalls a job with that many accepted; it
    // grows with each retry in the proportion the stall timeout does (2, 3, 4 ... seconds).
    int refusedRunLimit(int accepted) const;
    const QList<MGeneratorJob*>& jobs() const { return m_jobs; }
    // Batches handed out so far in the run: each costs a worker one lock round.
    int batchCount() const;
    // The work that goes into one batch, kBatchNanos unless a test sets it. Before the run.
    void setBatchNanos(qint64 nanoseconds);

signals:
    void progress(int nCompleted, int nTotal);
    void finished(int nCompleted, int nTotal);

public slots:
    int start();
    void retry();
    int startSync();
    void retrySync();
    void beginSync();
    bool stepSync();

protected:
    // On the thread that settled a job's last wanted question, under the set's lock and
    // outside the mutex, before the run ends: no worker touches the set again in this run,
    // so the concrete controller may complete it there, leaving finishRun only the sets the
    // run did not fill (job.finished tells them apart). Nothing by default.
    virtual void finishJob(MGeneratorJob& job) { Q_UNUSED(job); }
    // Ends every worker and waits until each has left its loop. A subclass calls it first in
    // its destructor, so no worker reaches its acceptQuestion while it is being destroyed.
    void stopWorkers();

private:
    friend class MGeneratorThread;

    // A batch on a reserved copy, or one without a copy (the worker is parked) without work.
    MGeneratorBatch takeWork(MGeneratorThread* worker);
    MGeneratorBatch takeWorkLocked(MGeneratorThread* worker, int batchLimit);
    // The job the worker works on next: its last one while that has work, else the one
    // fewest workers are on (the first of those), so that each set's lock has one taker.
    MGeneratorJob* pickJobLocked(MGeneratorThread* worker, MGenerator*& clone);
    // Gives the batch's copy what the set holds, under the set's lock; before making.
    static void prepareClone(const MGeneratorBatch& batch);
    // finishJob under the set's lock.
    void completeJob(MGeneratorJob& job);
    // Hands back the questions made on the batch's copy (null for a failed one) and the time
    // they took. A worker that goes on (goOn) gets its next batch in the same lock round
    // (none: it parks or passes through its semaphore).
    MGeneratorBatch deliverQuestions(MGeneratorThread* worker, const MGeneratorBatch& batch,
        MExpQuestion* const* questions, qint64 nanoseconds, bool goOn);
    int runRemainingLocked() const;
    // One made (or failed) question of a job that the set took or refused; true when taken.
    bool settleQuestionLocked(MGeneratorJob* job, MGenerator* clone, bool made, bool accepted);
    void runSync();
    void releaseWorker(MGeneratorThread* worker);
    int refusedRunLimitLocked(int accepted) const;

    int m_total = 0;
    int m_done = 0;
    int m_stalledTotal = 0;
    int m_threadCount = 0;
    int m_running = 0;
    QList<MGeneratorThread*> m_threads; // pool workers are deleted by the pool
    mutable AdaptiveMutex m_mutex;
    QList<MGeneratorJob*> m_jobs; // owned
    QHash<QRunnable*, int> m_taskState;
    QElapsedTimer m_clock;
    qint64 m_stallTimeout = kFirstStallTimeout;
    int m_retries = 0;
    qint64 m_lastProgress = -kProgressIntervalMs; // clock reading of the last progress sent
    std::unique_ptr<MGeneratorThread> m_syncThread;
    std::shared_ptr<QSemaphore> m_exitLatch;
    int m_poolWorkers = 0;
    int m_batches = 0;
    qint64 m_batchNanos = kBatchNanos;
    int m_failedRunLimit = 0;
    bool m_stopped = false;
};
