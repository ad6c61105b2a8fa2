#include "core/util/ThreadHandover.h"

#include <QtCore/QRunnable>
#include <QtCore/QThreadPool>

namespace {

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
