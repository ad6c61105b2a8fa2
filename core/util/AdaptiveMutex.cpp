#include "core/util/AdaptiveMutex.h"

#include <chrono>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {
inline void relax()
{
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
}
} // namespace

void AdaptiveMutex::lockContended() noexcept
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point giveUp = Clock::now() + std::chrono::nanoseconds(kSpinNanos);
    // Tried every few pauses only, so that spinners do not keep pulling the lock's cache line
    // from its holder.
    for (int round = 1;; ++round) {
        relax();
        if (round % 8 != 0)
            continue;
        if (m_mutex.tryLock())
            return;
        if (Clock::now() >= giveUp)
            break;
    }
    m_mutex.lock();
}
