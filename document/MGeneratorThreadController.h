#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QRunnable>
#include <QtCore/QSemaphore>
#include <atomic>
#include <memory>
#include <utility>
#include <vector>

class MExpQuestion;
class MGenerator;
struct MHeldSignatures;
class MGeneratorThreadController;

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

    int remaining() const { return stalled ? 0 : wanted - done - inFlight; }
    // The first copy not in use, now marked in use; null when all are in use.
    MGenerator* takeFreeClone();
    bool releaseClone(MGenerator* clone);
    int cloneCount() const { return static_cast<int>(clones.size()); }

    // How many questions a worker makes on one copy before handing them over: enough for
    // about a millisecond of work, never more than the job has left, and never more than the
    // worker's share of what the whole run has left.
    int batchSize(int workers, int runRemaining, qint64 batchNanos) const;
    // Folds the time a batch took into the job's running average per question.
    void recordMakeTime(qint64 nanoseconds, int count);

    MGenerator* const generator; // not owned: the real set
    const int wanted;
    int inFlight = 0;
    int done = 0;
    int failures = 0;
    // Questions the set refused (duplicates) since it last accepted one.
    int refusedRun = 0;
    int stalledShare = 0;
    bool stalled = false;
    qint64 lastSuccess = 0;
    // The copy whose question the set accepted last; null until one is accepted. Only a
    // copy that made a question has run the topic with this run's options.
    MGenerator* lastMaker = nullptr;
    // What the copies know of the set's questions, and how many it held then (-1: nothing
    // shared yet). Shared only once the set refuses repeats, so that a regeneration's first
    // copies never see the questions it replaces.
    std::shared_ptr<const MHeldSignatures> held;
    int heldCount = -1;
    // Running average time to make one question, 0 until a batch was timed.
    qint64 makeNanos = 0;
    std::vector<std::pair<std::unique_ptr<MGenerator>, bool>> clones; // owned, with in-use marks
};

// Makes the questions of many sets on the thread pool, or step by step on the GUI thread.
// A worker takes a batch of a job's questions under the single mutex, makes and checks them
// without it, and hands the whole batch back under it, taking its next batch in the same lock
// round; the real sets receive accepted questions one at a time there. Only the progress and finished signals travel to the GUI
// thread (receivers connect queued); on workers progress is sent at most every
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

    // Called on the GUI thread before the run; a count of 0 or less adds nothing.
    void addJob(MGenerator* generator, int count);
    // Called under the mutex on the thread that made the question, which has found it valid
    // by the set's rules (MGenerator::isRefusedAsInvalid); the question becomes the callee's,
    // which keeps it (true) or deletes it (false). Must not take the mutex.
    virtual bool acceptQuestion(MGenerator* generator, MExpQuestion* question) = 0;
    // On the GUI thread once the run is over and no retry follows: the concrete controller
    // completes what the run left (order, numbers, layout). Nothing by default.
    virtual void finishRun() {}

    static constexpr qint64 kProgressIntervalMs = 20;
    static constexpr int kMaxBatch = 32;
    // About this much work goes into one batch: long enough that taking and handing back cost
    // little against it, short enough that progress and stall detection stay prompt.
    static constexpr qint64 kBatchNanos = 1000000;
    static constexpr qint64 kFirstStallTimeout = 2000;
    // Refused questions in a row that stall a job: this many per accepted question, at least
    // the floor, before any retry.
    static constexpr int kRefusedRunPerAccepted = 50;
    static constexpr int kRefusedRunFloor = 200;

    int total() const;
    int done() const;
    int threadCount() const;
    qint64 stallTimeout() const;
    // Tests lengthen the time a job may go without a new question, so that the run of
    // refused questions alone ends it, however slowly questions come. Before the run.
    void setStallTimeout(qint64 milliseconds);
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
    // Ends every worker and waits until each has left its loop. A subclass calls it first in
    // its destructor, so no worker reaches its acceptQuestion while it is being destroyed.
    void stopWorkers();

private:
    friend class MGeneratorThread;

    // A copy reserved for count questions, or null (the worker is parked) without work.
    MGenerator* takeWork(MGeneratorThread* worker, int& count);
    MGenerator* takeWorkLocked(MGeneratorThread* worker, int batchLimit, int& count);
    // Hands back the questions made on a copy (null for a failed one) and the time they took.
    // With nextCount, a worker that goes on gets its next copy and count in the same lock
    // round (null: it parks or passes through its semaphore).
    MGenerator* deliverQuestions(MGeneratorThread* worker, MGenerator* clone, MExpQuestion* const* questions,
        int count, qint64 nanoseconds, int* nextCount);
    int runRemainingLocked() const;
    // One accepted or failed question of a job; true when it was accepted.
    bool settleQuestionLocked(MGeneratorJob* job, MGenerator* clone, MExpQuestion* question);
    void runSync();
    void releaseWorker(MGeneratorThread* worker);
    int refusedRunLimitLocked(int accepted) const;

    int m_total = 0;
    int m_done = 0;
    int m_stalledTotal = 0;
    int m_threadCount = 0;
    int m_running = 0;
    QList<MGeneratorThread*> m_threads; // pool workers are deleted by the pool
    mutable QMutex m_mutex;
    QList<MGeneratorJob*> m_jobs;       // owned
    QHash<QRunnable*, int> m_taskState;
    QElapsedTimer m_clock;
    qint64 m_stallTimeout = kFirstStallTimeout;
    int m_retries = 0;
    qint64 m_lastProgress = -kProgressIntervalMs; // clock reading of the last progress sent
    QHash<MGenerator*, MGeneratorJob*> m_cloneToJob;
    std::unique_ptr<MGeneratorThread> m_syncThread;
    std::shared_ptr<QSemaphore> m_exitLatch;
    int m_poolWorkers = 0;
    int m_batches = 0;
    qint64 m_batchNanos = kBatchNanos;
    bool m_stopped = false;
};
