#pragma once

#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QRunnable>
#include <QtCore/QSemaphore>
#include <memory>

class MExpQuestion;
class MGenerator;
class MNimbraQuestion;
class MNimbraQuestionSet;

// One question to turn into its record for the online classroom.
struct MExportToNimbraJob
{
    MNimbraQuestionSet* questionSet = nullptr; // not owned: receives the result
    MExpQuestion* question = nullptr;          // not owned: the document's question
    bool fromCustomSet = false;
    MNimbraQuestion* result = nullptr; // passes to questionSet when results are distributed
};

// Turns every question of a posting into its record (and so draws its pictures), on the
// global thread pool or step by step on the calling thread. Workers meet the controller
// only in nextJob, under the one mutex; the conversions run outside it. When the last
// worker finds the queue empty, every set receives its records in question-number order.
class MExportToNimbraThreadController : public QObject
{
    Q_OBJECT
public:
    MExportToNimbraThreadController();
    // Waits until every started worker has left: the last one is still in nextJob when its
    // finished signal reaches the owner, who may destroy the controller at once. Workers
    // still converting stop after their current question.
    ~MExportToNimbraThreadController() override;

    // On the GUI thread before the run: one job per question of the set, in set order.
    void addQuestionSet(MGenerator* set, MNimbraQuestionSet* record);
    // Hands in a finished job (or null) and takes the next one; null when none is left.
    MExportToNimbraJob* nextJob(MExportToNimbraJob* finished);
    bool isFinished() const;
    // How many pool workers the threaded run started.
    int startedWorkers() const;

signals:
    void progress(int done, int total);
    void finished(int done, int total);

public slots:
    void start();
    void startSync();

private:
    friend class MExportToNimbraThread;
    // Converts jobs until none is left; step by step the GUI repaints after each one.
    void work(bool processEvents);
    void distributeResultsLocked();

    mutable QMutex mutex;
    QList<MExportToNimbraJob*> pendingJobs; // owned
    QList<MExportToNimbraJob*> doneJobs;    // owned
    bool finishedFlag = false;
    // Set by the destructor: workers hand back what they hold and take nothing more.
    bool abandoned = false;
    int workers = 0;
    int heldJobs = 0; // taken by a worker, not yet handed back
    int m_startedWorkers = 0;
    // Released by each pool worker as it leaves run.
    std::shared_ptr<QSemaphore> m_exitLatch = std::make_shared<QSemaphore>(0);
};

// A pool worker of the controller; the pool deletes it when run returns.
class MExportToNimbraThread : public QRunnable
{
public:
    MExportToNimbraThread(MExportToNimbraThreadController* controller, std::shared_ptr<QSemaphore> exitLatch);
    void run() override;

private:
    MExportToNimbraThreadController* m_controller; // not owned: waits for the worker to leave
    std::shared_ptr<QSemaphore> m_exitLatch;
};
