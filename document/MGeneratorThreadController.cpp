#include "document/MGeneratorThreadController.h"

#include "core/util/RandomHelpers.h"
#include "core/util/ThreadHandover.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/MQuestion.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QThreadPool>
#include <algorithm>
#include <array>
#include <climits>
#include <span>

// --- MGeneratorThread ----------------------------------------------------------------------

MGeneratorThread::MGeneratorThread(MGeneratorThreadController* c, int s, std::shared_ptr<QSemaphore> exitLatch)
    : seed(s)
    , controller(c)
    , m_exitLatch(std::move(exitLatch))
{
}

MGeneratorThread::~MGeneratorThread() = default;

namespace {
// A question made on a copy and checked as the set would check it, so that the set's lock
// is held only for the duplicate test; null when none was made or it is invalid.
MExpQuestion* makeCheckedQuestion(MGenerator& clone)
{
    MExpQuestion* question = clone.generateQuestion();
    if (question && clone.isRefusedAsInvalid(*question)) {
        delete question;
        return nullptr;
    }
    return question;
}

// Workers wait on their semaphores between passes and after the run until the controller
// goes, so they run in a pool of their own, sized like Qt's global pool. Parked in the global
// pool they would hold the threads that Qt itself hands work to and waits for (the raster
// engine paints in parts there): the progress dialog's first paint would never end. The
// application owns the pool, so its threads end with the application, before the program's
// static objects (the per-thread font store among them) are destroyed. Used on the GUI thread.
QThreadPool& generatorWorkerPool()
{
    static QPointer<QThreadPool> pool;
    if (!pool)
        pool = new QThreadPool(QCoreApplication::instance());
    return *pool;
}
} // namespace

void MGeneratorThread::run()
{
    zvTakeOver(this);
    // Every random draw of this worker comes from its own sequence.
    zvSrand(static_cast<unsigned>(seed));
    std::array<MExpQuestion*, MGeneratorThreadController::kMaxBatch> made {};
    QElapsedTimer timer;
    for (;;) {
        semaphore.acquire();
        if (stop.load())
            break;
        MGeneratorBatch batch = std::exchange(firstBatch, MGeneratorBatch {});
        if (!batch.clone)
            batch = controller->takeWork(this);
        // Each hand-over takes the next batch under the same lock: one lock round per batch.
        while (batch.clone || batch.completed) {
            if (batch.completed) {
                // Told to stop, the worker leaves the set to the closing step.
                if (stop.load())
                    break;
                controller->completeJob(*batch.completed);
                batch = controller->takeWork(this);
                continue;
            }
            MGeneratorThreadController::prepareClone(batch);
            timer.start();
            for (int i = 0; i < batch.count; ++i)
                made[size_t(i)] = stop.load() ? nullptr : makeCheckedQuestion(*batch.clone);
            batch = controller->deliverQuestions(this, batch, made.data(), timer.nsecsElapsed(), true);
        }
    }
    zvLeaveLatch(m_exitLatch);
}

// --- MGeneratorJob -------------------------------------------------------------------------

MGeneratorJob::MGeneratorJob(MGenerator* g, int w, int poolMaximum)
    : generator(g)
    , wanted(w)
{
    for (MGenerator* clone : g->cloneForThreads(std::min(poolMaximum, w)))
        clones.emplace_back(clone, false);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

MGeneratorJob::~MGeneratorJob() = default;

MGenerator* MGeneratorJob::takeFreeClone()
{
    for (auto& [clone, inUse] : clones) {
        if (!inUse) {
            inUse = true;
            return clone.get();
        }
    }
    return nullptr;
}

int MGeneratorJob::batchSize(int workers, int runRemaining, qint64 batchNanos) const
{
    // The share is taken of the whole run's work, not of this job's: shares of the job alone
    // shrank geometrically as the workers split it, so every job ended in a long tail of
    // one-question batches, each a lock round of its own. Only the run's end needs small
    // batches, so that the workers finish together.
    const int share = (std::max(runRemaining, 1) + std::max(workers, 1) - 1) / std::max(workers, 1);
    const qint64 byTime = makeNanos > 0 ? batchNanos / makeNanos : 1;
    const int limit = std::max(1, std::min({ share, remaining(), MGeneratorThreadController::kMaxBatch }));
    return int(std::clamp<qint64>(byTime, 1, limit));
}

void MGeneratorJob::recordMakeTime(qint64 nanoseconds, int count)
{
    if (count <= 0 || nanoseconds <= 0)
        return;
    const qint64 each = std::max<qint64>(nanoseconds / count, 1);
    makeNanos = makeNanos == 0 ? each : (3 * makeNanos + each) / 4;
}

bool MGeneratorJob::takeClone(MGenerator* clone)
{
    for (auto& [candidate, inUse] : clones) {
        if (candidate.get() == clone) {
            if (inUse)
                return false;
            inUse = true;
            return true;
        }
    }
    return false;
}

int MGeneratorJob::clonesInUse() const
{
    return int(std::count_if(clones.begin(), clones.end(), [](const auto& clone) { return clone.second; }));
}

bool MGeneratorJob::releaseClone(MGenerator* clone)
{
    for (auto& [candidate, inUse] : clones) {
        if (candidate.get() == clone) {
            inUse = false;
            return true;
        }
    }
    return false;
}

// --- MGeneratorThreadController ------------------------------------------------------------

MGeneratorThreadController::MGeneratorThreadController(QObject* parent)
    : QObject(parent)
    , m_exitLatch(std::make_shared<QSemaphore>(0))
{
    // finished hands the sets the workers filled to the GUI thread through Qt's event queue,
    // which the thread sanitizer cannot see into. Connected first, this receiver marks the
    // taking over before any owner's slot reads the sets.
    connect(
        this, &MGeneratorThreadController::finished, this, [this] { zvTakeOver(this); }, Qt::QueuedConnection);
}

MGeneratorThreadController::~MGeneratorThreadController()
{
    stopWorkers();
    qDeleteAll(m_jobs);
    m_jobs.clear();
}

void MGeneratorThreadController::stopWorkers()
{
    int poolWorkers = 0;
    {
        QMutexLocker lock(&m_mutex);
        if (m_stopped)
            return;
        m_stopped = true;
        if (m_syncThread) {
            m_threads.removeOne(m_syncThread.get());
            m_taskState.remove(m_syncThread.get());
            m_syncThread.reset();
        }
        for (MGeneratorThread* worker : std::as_const(m_threads)) {
            worker->stop.store(true);
            worker->semaphore.release();
        }
        poolWorkers = m_poolWorkers;
    }
    // A worker still making a question delivers it first, which needs the mutex free.
    zvWaitForLeaving(*m_exitLatch, poolWorkers);
    m_threads.clear();
}

void MGeneratorThreadController::addJob(MGenerator* generator, int count)
{
    if (!generator || count <= 0)
        return;
    auto* job = new MGeneratorJob(generator, count, QThreadPool::globalInstance()->maxThreadCount());
    QMutexLocker lock(&m_mutex);
    Q_ASSERT(std::none_of(
        m_jobs.cbegin(), m_jobs.cend(), [generator](const MGeneratorJob* j) { return j->generator == generator; }));
    m_total += count;
    m_jobs.append(job);
}

int MGeneratorThreadController::total() const
{
    QMutexLocker lock(&m_mutex);
    return m_total;
}

int MGeneratorThreadController::done() const
{
    QMutexLocker lock(&m_mutex);
    return m_done;
}

int MGeneratorThreadController::threadCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_threadCount;
}

qint64 MGeneratorThreadController::stallTimeout() const
{
    QMutexLocker lock(&m_mutex);
    return m_stallTimeout;
}

void MGeneratorThreadController::setStallTimeout(qint64 milliseconds)
{
    QMutexLocker lock(&m_mutex);
    m_stallTimeout = milliseconds;
}

void MGeneratorThreadController::setFailedRunLimit(int builds)
{
    QMutexLocker lock(&m_mutex);
    m_failedRunLimit = std::max(builds, 0);
}

int MGeneratorThreadController::refusedRunLimit(int accepted) const
{
    QMutexLocker lock(&m_mutex);
    return refusedRunLimitLocked(accepted);
}

// The set's own limit of repeats in a row, lengthened by each retry the teacher asked for.
int MGeneratorThreadController::refusedRunLimitLocked(int accepted) const
{
    const qint64 base = MGenerator::repeatRunLimit(accepted);
    return int(std::min<qint64>(base * (2 + m_retries) / 2, INT_MAX));
}

MGeneratorBatch MGeneratorThreadController::takeWork(MGeneratorThread* worker)
{
    QMutexLocker lock(&m_mutex);
    return takeWorkLocked(worker, kMaxBatch);
}

int MGeneratorThreadController::runRemainingLocked() const
{
    int left = 0;
    for (const MGeneratorJob* job : m_jobs)
        left += std::max(job->remaining(), 0);
    return left;
}

MGeneratorJob* MGeneratorThreadController::pickJobLocked(MGeneratorThread* worker, MGenerator*& clone)
{
    MGeneratorJob* last = worker->lastJob;
    if (last && last->remaining() > 0 && worker->lastClone && last->takeClone(worker->lastClone)) {
        clone = worker->lastClone;
        return last;
    }
    MGeneratorJob* best = nullptr;
    int bestInUse = INT_MAX;
    for (MGeneratorJob* job : std::as_const(m_jobs)) {
        // A job whose copies could not all be made has fewer than it has work for.
        if (job->remaining() <= 0)
            continue;
        const int inUse = job->clonesInUse();
        if (inUse < bestInUse && inUse < job->cloneCount()) {
            best = job;
            bestInUse = inUse;
        }
    }
    clone = best ? best->takeFreeClone() : nullptr;
    return best;
}

MGeneratorBatch MGeneratorThreadController::takeWorkLocked(MGeneratorThread* worker, int batchLimit)
{
    MGeneratorBatch batch;
    MGenerator* clone = nullptr;
    if (MGeneratorJob* job = pickJobLocked(worker, clone)) {
        batch.clone = clone;
        batch.job = job;
        batch.count = std::min(batchLimit, job->batchSize(m_threadCount, runRemainingLocked(), m_batchNanos));
        batch.refreshHeld = job->refusedRun > 0;
        ++m_batches;
        job->inFlight += batch.count;
        if (job->lastSuccess == 0)
            job->lastSuccess = m_clock.elapsed();
        worker->lastJob = job;
        worker->lastClone = clone;
        return batch;
    }
    m_taskState.insert(worker, TaskIdle);
    const int wasRunning = m_running--;
    if (wasRunning == 1) {
        zvHandOver(this);
        emit finished(m_done, m_total);
    }
    return batch;
}

void MGeneratorThreadController::completeJob(MGeneratorJob& job)
{
    QMutexLocker setLock(&job.setMutex);
    finishJob(job);
}

void MGeneratorThreadController::prepareClone(const MGeneratorBatch& batch)
{
    MGeneratorJob* job = batch.job;
    QMutexLocker setLock(&job->setMutex);
    if (batch.refreshHeld && job->heldCount != job->generator->questionCount()) {
        job->held = job->generator->heldSignatures();
        job->heldCount = job->generator->questionCount();
        job->takenInHeld = job->taken.size();
    }
    batch.clone->shareHeldSignatures(job->held, std::span(job->taken).subspan(job->takenInHeld));
}

void MGeneratorThreadController::releaseWorker(MGeneratorThread* worker)
{
    worker->semaphore.release();
}

bool MGeneratorThreadController::settleQuestionLocked(MGeneratorJob* job, MGenerator* clone, bool made, bool accepted)
{
    --job->inFlight;
    const bool success = made && accepted;
    if (success) {
        job->lastMaker = clone;
        job->refusedRun = 0;
        job->failedRun = 0;
        ++job->done;
        ++m_done;
        job->lastSuccess = m_clock.elapsed();
        if (job->stalled) {
            m_stalledTotal -= job->stalledShare;
            job->stalledShare = 0;
            job->stalled = false;
            int n = std::min(m_total - m_stalledTotal - m_done - m_running, m_threadCount - m_running);
            for (auto it = m_taskState.begin(); n > 0 && it != m_taskState.end(); ++it) {
                if (it.value() != TaskIdle || it.key() == m_syncThread.get())
                    continue;
                it.value() = TaskRunning;
                ++m_running;
                --n;
                releaseWorker(static_cast<MGeneratorThread*>(it.key()));
            }
        }
    } else {
        ++job->failures;
        if (made)
            ++job->refusedRun;
        else
            ++job->failedRun;
        if (job->stalled) {
            ++job->stalledShare;
            ++m_stalledTotal;
        } else if (m_clock.elapsed() - job->lastSuccess > m_stallTimeout
            || job->refusedRun >= refusedRunLimitLocked(job->done)
            || (m_failedRunLimit > 0 && job->failedRun >= m_failedRunLimit)) {
            // Ended by the time without a new question, the job is told by what filled that
            // time: draws the balance of cases held to one case, refusals of repeats, or
            // builds that made nothing.
            if (2 * job->balanceHeldRun > job->refusedRun + job->failedRun)
                job->shortCause = MGeneratorJob::ShortCause::Balance;
            else
                job->shortCause = job->refusedRun >= refusedRunLimitLocked(job->done) || job->refusedRun >= job->failedRun
                    ? MGeneratorJob::ShortCause::Repeats
                    : MGeneratorJob::ShortCause::NoBuild;
            job->stalled = true;
            job->stalledShare = job->wanted - job->done - job->inFlight;
            m_stalledTotal += job->stalledShare;
        }
    }
    return success;
}

MGeneratorBatch MGeneratorThreadController::deliverQuestions(MGeneratorThread* worker, const MGeneratorBatch& batch,
    MExpQuestion* const* questions, qint64 nanoseconds, bool goOn)
{
    MGeneratorJob* job = batch.job;
    MGenerator* clone = batch.clone;
    const int count = batch.count;
    std::array<bool, kMaxBatch> accepted {};
    {
        QMutexLocker setLock(&job->setMutex);
        for (int i = 0; i < count; ++i) {
            if (!questions[i])
                continue;
            // Read first: a refused question is deleted.
            const MQuestion::Signature signature = questions[i]->signature();
            accepted[size_t(i)] = acceptQuestion(job->generator, questions[i]);
            if (accepted[size_t(i)])
                job->taken.push_back(signature);
        }
    }
    // The copy is still this worker's until it is released below.
    const int repeatsDropped = clone->takeRepeatsDropped();
    const int balanceHeld = clone->takeBalanceHeldDraws();

    QMutexLocker lock(&m_mutex);
    // Builds the copy dropped as repeats of the set's questions count as refusals, as the
    // questions would have been.
    job->refusedRun += repeatsDropped;
    const bool batchAccepted = std::any_of(accepted.begin(), accepted.begin() + count, [](bool a) { return a; });
    job->balanceHeldRun = batchAccepted ? 0 : job->balanceHeldRun + balanceHeld;
    job->releaseClone(clone);
    job->recordMakeTime(nanoseconds, count);
    bool anyAccepted = false;
    for (int i = 0; i < count; ++i)
        anyAccepted = settleQuestionLocked(job, clone, questions[i] != nullptr, accepted[size_t(i)]) || anyAccepted;
    MGeneratorJob* completed = nullptr;
    if (job->done >= job->wanted && !job->finished) {
        job->finished = true;
        completed = job;
    }

    // A worker that goes on takes its next batch here, or passes through its semaphore once
    // more (the step-by-step worker, and a worker told to stop). One that filled its job
    // finishes the set first and asks again: it stays running until then, so the run cannot
    // end while a set is being finished.
    bool takeNext = false;
    if (!completed) {
        if (m_total - m_stalledTotal - m_done - m_running < 0) {
            m_taskState.insert(worker, TaskIdle);
            --m_running;
        } else if (goOn && !worker->stop.load()) {
            takeNext = true;
        } else {
            releaseWorker(worker);
        }
    }

    if (m_running == 0) {
        zvHandOver(this);
        emit finished(m_done, m_total);
        return {};
    }
    // The last question is reported by finished.
    if (anyAccepted && m_done < m_total) {
        // The step-by-step run reports every question; pool workers report at a steady pace.
        const qint64 now = m_clock.elapsed();
        if (worker == m_syncThread.get() || now - m_lastProgress >= kProgressIntervalMs) {
            m_lastProgress = now;
            emit progress(m_done, m_total);
        }
    }
    if (completed) {
        MGeneratorBatch finishing;
        finishing.completed = completed;
        return finishing;
    }
    return takeNext ? takeWorkLocked(worker, kMaxBatch) : MGeneratorBatch {};
}

void MGeneratorThreadController::setBatchNanos(qint64 nanoseconds)
{
    QMutexLocker lock(&m_mutex);
    m_batchNanos = std::max<qint64>(nanoseconds, 1);
}

int MGeneratorThreadController::batchCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_batches;
}

int MGeneratorThreadController::start()
{
    QList<MGeneratorThread*> starting;
    int total = 0;
    {
        QMutexLocker lock(&m_mutex);
        m_threadCount = std::min(QThreadPool::globalInstance()->maxThreadCount(), m_total);
        m_clock.start();
        if (m_total == 0) {
            // Nothing to make: the owner still hears the end of the run, after start returns.
            QMetaObject::invokeMethod(
                this, [this] { emit finished(0, 0); }, Qt::QueuedConnection);
            return 0;
        }
        // Each worker's first batch is taken here, before any thread wakes, and the threads
        // start outside the mutex: eight workers waking at once would otherwise queue on it,
        // and each one that finds it taken sleeps and pays its wake-up again.
        for (int i = 0; i < m_threadCount; ++i) {
            auto* worker = new MGeneratorThread(this, zvRand(), m_exitLatch);
            m_threads.append(worker);
            m_taskState.insert(worker, TaskRunning);
            ++m_running;
            ++m_poolWorkers;
            starting.append(worker);
        }
        // All are counted running first, so that the run ends only when the last of them
        // finds no work.
        for (MGeneratorThread* worker : std::as_const(starting)) {
            worker->firstBatch = takeWorkLocked(worker, kMaxBatch);
            // A worker left without work was parked by takeWorkLocked: it waits for a permit.
            if (worker->firstBatch.clone)
                worker->semaphore.release();
            zvHandOver(worker);
        }
        total = m_total;
    }
    QThreadPool& pool = generatorWorkerPool();
    // Every worker of the run needs a thread at once, also while another controller's
    // workers still hold theirs.
    pool.setMaxThreadCount(std::max(pool.maxThreadCount(), pool.activeThreadCount() + int(starting.size())));
    for (MGeneratorThread* worker : std::as_const(starting))
        pool.start(worker, 1);
    return total;
}

void MGeneratorThreadController::retry()
{
    QMutexLocker lock(&m_mutex);
    m_stallTimeout += 1000;
    ++m_retries;
    for (MGeneratorJob* job : std::as_const(m_jobs)) {
        if (!job->stalled)
            continue;
        job->lastSuccess = 0;
        job->refusedRun = 0;
        job->failedRun = 0;
        job->balanceHeldRun = 0;
        job->stalledShare = 0;
        job->stalled = false;
    }
    m_stalledTotal = 0;
    int n = std::min(m_threadCount, m_total - m_done - m_running);
    for (int i = 0; i < m_threads.size() && n > 0; ++i, --n) {
        MGeneratorThread* worker = m_threads.at(i);
        m_taskState.insert(worker, TaskRunning);
        ++m_running;
        releaseWorker(worker);
    }
}

void MGeneratorThreadController::beginSync()
{
    {
        QMutexLocker lock(&m_mutex);
        m_threadCount = 1;
        m_running = 1;
        m_clock.start();
    }
    auto worker = std::make_unique<MGeneratorThread>(this, zvRand(), m_exitLatch);
    worker->setAutoDelete(false);
    QMutexLocker lock(&m_mutex);
    m_threads.append(worker.get());
    m_taskState.insert(worker.get(), TaskRunning);
    m_syncThread = std::move(worker);
}

bool MGeneratorThreadController::stepSync()
{
    MGeneratorBatch batch;
    {
        QMutexLocker lock(&m_mutex);
        if (m_running == 0 || !m_syncThread)
            return false;
        batch = takeWorkLocked(m_syncThread.get(), 1);
    }
    if (!batch.clone)
        return false;
    prepareClone(batch);
    QElapsedTimer timer;
    timer.start();
    MExpQuestion* question = makeCheckedQuestion(*batch.clone);
    const MGeneratorBatch after = deliverQuestions(m_syncThread.get(), batch, &question, timer.nsecsElapsed(), false);
    if (after.completed)
        completeJob(*after.completed);
    return true;
}

void MGeneratorThreadController::runSync()
{
    while (stepSync())
        QCoreApplication::processEvents();
}

int MGeneratorThreadController::startSync()
{
    beginSync();
    runSync();
    return total();
}

void MGeneratorThreadController::retrySync()
{
    retry();
    runSync();
}
