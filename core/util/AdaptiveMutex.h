#pragma once

#include <QtCore/QMutex>

// A mutex that spins for a short while before it sleeps, for locks held a few microseconds by
// threads that take them often. A thread that sleeps on a lock pays its wake-up once the lock
// comes free, tens to hundreds of microseconds on a virtual machine, and the scheduler may
// wake it onto the processor of the thread that freed the lock, which then waits in turn,
// for milliseconds until the load is balanced again. One that spins through the holder's few
// microseconds keeps its processor and wakes nobody. Works with QMutexLocker.
class AdaptiveMutex
{
public:
    AdaptiveMutex() = default;
    AdaptiveMutex(const AdaptiveMutex&) = delete;
    AdaptiveMutex& operator=(const AdaptiveMutex&) = delete;

    void lock() noexcept
    {
        if (!m_mutex.tryLock())
            lockContended();
    }
    void unlock() noexcept { m_mutex.unlock(); }
    bool tryLock() noexcept { return m_mutex.tryLock(); }

    // How long a taker spins on a held lock before it sleeps: several times the longest
    // regular hold, far below a wake-up.
    static constexpr long long kSpinNanos = 20000;

private:
    void lockContended() noexcept;

    QMutex m_mutex;
};
