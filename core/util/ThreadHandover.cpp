#include "core/util/ThreadHandover.h"

#include <QtCore/QRunnable>
#include <QtCore/QSemaphore>
#include <QtCore/QThreadPool>

namespace {

// Where every handed-over work marks its end, for zvWaitForHandedOver.
char g_workEnded = 0;

class HandedOverWork : public QRunnable
{
public:
    explicit HandedOverWork(std::function<void()> work)
        : m_work(std::move(work))
    {
    }
    void run() override
    {
        zvTakeOver(this);
        m_work();
        // Destroying what the work captured is part of the work, seen by whoever waits for it.
        m_work = nullptr;
        zvHandOver(&g_workEnded);
    }

private:
    std::function<void()> m_work;
};

} // namespace

void zvStartHandedOver(QThreadPool& pool, std::function<void()> work, int priority)
{
    auto* task = new HandedOverWork(std::move(work));
    zvHandOver(task);
    pool.start(task, priority);
}

void zvWaitForHandedOver(QThreadPool& pool)
{
    pool.waitForDone();
    zvTakeOver(&g_workEnded);
}

void zvLeaveLatch(std::shared_ptr<QSemaphore> latch)
{
    zvHandOver(latch.get());
    latch->release();
}

void zvWaitForLeaving(QSemaphore& latch, int workers)
{
    latch.acquire(workers);
    zvTakeOver(&latch);
}
