#pragma once

// ThreadSanitizer follows synchronisation only in code it has instrumented. Qt's own library
// is not instrumented, so a hand-over through QThreadPool::start or a QSemaphore looks like a
// race to it. These mark the two ends of such a hand-over on one address: everything the
// handing thread wrote before zvHandOver is seen by the thread that calls zvTakeOver after
// the hand-over. Outside a ThreadSanitizer build (ZV_TSAN) they are nothing.
#include <functional>
#include <memory>

class QSemaphore;
class QThreadPool;

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
inline void zvHandOver(void* address) { __tsan_release(address); }
inline void zvTakeOver(void* address) { __tsan_acquire(address); }
#else
inline void zvHandOver(void*) {}
inline void zvTakeOver(void*) {}
#endif

// Runs the work on the pool with the hand-over marked, so that what the work captured is
// seen as handed over. Use it for every function given to a pool: QThreadPool::start copies
// the function inside Qt, where the sanitizer sees no synchronisation.
void zvStartHandedOver(QThreadPool& pool, std::function<void()> work, int priority = 0);
// QThreadPool::waitForDone with the way back marked: everything the work started through
// zvStartHandedOver did is seen by the caller afterwards, as the pool's own wait guarantees.
void zvWaitForHandedOver(QThreadPool& pool);

// The exit latch of pool workers whose owner waits for them in its destructor. A worker's last
// step releases the latch it shares with its owner. The call holds its own reference: once
// the latch is released, the owner and the worker itself may be gone.
void zvLeaveLatch(std::shared_ptr<QSemaphore> latch);
// The owner's side: waits until that many workers have left, and sees all they did.
void zvWaitForLeaving(QSemaphore& latch, int workers);
