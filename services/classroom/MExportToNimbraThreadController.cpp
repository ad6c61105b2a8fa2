#include "services/classroom/MExportToNimbraThreadController.h"

#include "core/util/ThreadHandover.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/online/MNimbraQuestion.h"
#include "document/online/MNimbraQuestionSet.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QThreadPool>
#include <algorithm>

MExportToNimbraThreadController::MExportToNimbraThreadController()
{
    // finished hands the distributed records to the GUI thread through Qt's event queue,
    // which the thread sanitizer cannot see into. Connected first, this receiver marks the
    // taking over before any other receiver reads the records.
    connect(
        this, &MExportToNimbraThreadController::finished, this, [this] { zvTakeOver(this); },
        Qt::QueuedConnection);
}

MExportToNimbraThreadController::~MExportToNimbraThreadController()
{
    int started = 0;
    {
        QMutexLocker lock(&mutex);
        abandoned = true;
        started = m_startedWorkers;
    }
    zvWaitForLeaving(*m_exitLatch, started);
    // The results belong to the set records once distributed; a run that never finished
    // leaves them here.
    for (MExportToNimbraJob* job : std::as_const(doneJobs)) {
        if (!finishedFlag)
            delete job->result;
        delete job;
    }
    qDeleteAll(pendingJobs);
}

void MExportToNimbraThreadController::addQuestionSet(MGenerator* set, MNimbraQuestionSet* record)
{
    const bool custom = set->isCustomQuestionSet();
    const int count = set->questionCount();
    QMutexLocker lock(&mutex);
    for (int i = 0; i < count; ++i)
        pendingJobs.append(new MExportToNimbraJob { record, set->questionAt(i), custom, nullptr });
}

MExportToNimbraJob* MExportToNimbraThreadController::nextJob(MExportToNimbraJob* finished)
{
    QMutexLocker lock(&mutex);
    if (finished) {
        doneJobs.append(finished);
        --heldJobs;
    }
    if (abandoned)
        return nullptr;
    MExportToNimbraJob* answer = nullptr;
    int remaining = 0;
    if (!pendingJobs.isEmpty()) {
        answer = pendingJobs.takeFirst();
        ++heldJobs;
        remaining = static_cast<int>(pendingJobs.size());
    } else {
        --workers;
    }
    // Counting the jobs in workers' hands rather than the workers keeps the total at the
    // number of questions also while started workers have not yet taken their first job.
    const int total = remaining + static_cast<int>(doneJobs.size()) + heldJobs;
    if (workers <= 0) {
        distributeResultsLocked();
        finishedFlag = true;
        zvHandOver(this);
        emit this->finished(total, total);
    } else {
        emit progress(static_cast<int>(doneJobs.size()), total);
    }
    return answer;
}

bool MExportToNimbraThreadController::isFinished() const
{
    QMutexLocker lock(&mutex);
    return finishedFlag;
}

int MExportToNimbraThreadController::startedWorkers() const
{
    QMutexLocker lock(&mutex);
    return m_startedWorkers;
}

void MExportToNimbraThreadController::start()
{
    QMutexLocker lock(&mutex);
    const int count = std::min(static_cast<int>(pendingJobs.size()), QThreadPool::globalInstance()->maxThreadCount());
    if (count <= 0) {
        // No worker would ever report the end, and the dialog waiting for it would stay up.
        lock.unlock();
        startSync();
        return;
    }
    m_startedWorkers = count;
    // The mutex stays held until every worker is started, so no worker's first nextJob
    // can see a partial worker count.
    for (int i = 0; i < count; ++i) {
        auto* worker = new MExportToNimbraThread(this, m_exitLatch);
        zvHandOver(worker);
        QThreadPool::globalInstance()->start(worker, 1);
        ++workers;
    }
}

void MExportToNimbraThreadController::startSync()
{
    {
        QMutexLocker lock(&mutex);
        workers = 1;
    }
    work(true);
}

void MExportToNimbraThreadController::work(bool processEvents)
{
    MExportToNimbraJob* job = nextJob(nullptr);
    while (job) {
        job->result = job->question->exportToNimbra();
        if (job->fromCustomSet)
            job->result->setModifiedByUser(true);
        if (processEvents)
            QCoreApplication::processEvents();
        job = nextJob(job);
    }
}

void MExportToNimbraThreadController::distributeResultsLocked()
{
    QHash<MNimbraQuestionSet*, QList<MExportToNimbraJob*>> groups;
    for (MExportToNimbraJob* job : std::as_const(doneJobs))
        groups[job->questionSet].append(job);
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        QList<MExportToNimbraJob*>& group = it.value();
        std::stable_sort(group.begin(), group.end(), [](const MExportToNimbraJob* a, const MExportToNimbraJob* b) {
            return a->question->number() < b->question->number();
        });
        for (MExportToNimbraJob* job : std::as_const(group))
            it.key()->questions.append(job->result);
    }
}

MExportToNimbraThread::MExportToNimbraThread(
    MExportToNimbraThreadController* controller, std::shared_ptr<QSemaphore> exitLatch)
    : m_controller(controller)
    , m_exitLatch(std::move(exitLatch))
{
    setAutoDelete(true);
}

void MExportToNimbraThread::run()
{
    zvTakeOver(this);
    m_controller->work(false);
    zvLeaveLatch(m_exitLatch);
}
