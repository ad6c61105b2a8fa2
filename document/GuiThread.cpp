/*
 * Tells whether the caller is on the GUI thread and reports a breach through a replaceable,
 * mutex-guarded handler.
 */
#include "document/GuiThread.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMutex>
#include <QtCore/QThread>

namespace {

QMutex g_handlerMutex;

ThreadAffinityHandler& handler()
{
    static ThreadAffinityHandler h = [](const char* what) {
        qFatal("%s called outside the GUI thread", what);
    };
    return h;
}

} // namespace

bool isGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    // Without an application object, no thread counts as the GUI thread.
    return app && QThread::currentThread() == app->thread();
}

bool requireGuiThread(const char* what)
{
    if (isGuiThread())
        return true;
    ThreadAffinityHandler h;
    {
        // The handler is copied under the lock and called after its release, so it may itself
        // install another handler without deadlock.
        QMutexLocker lock(&g_handlerMutex);
        h = handler();
    }
    if (h)
        h(what);
    return false;
}

ThreadAffinityHandler setThreadAffinityHandler(ThreadAffinityHandler next)
{
    QMutexLocker lock(&g_handlerMutex);
    ThreadAffinityHandler previous = std::move(handler());
    handler() = std::move(next);
    return previous;
}
