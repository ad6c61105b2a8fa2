/*
 * Wraps each event delivery in a try block, so that an escaping exception is logged, the event
 * reports false and faultHook is queued to run later from the event loop.
 */
#include "app/main/ZavoApplication.h"

#include <QtCore/QTimer>
#include <exception>

std::function<void()> ZavoApplication::faultHook;

ZavoApplication::ZavoApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool ZavoApplication::notify(QObject* receiver, QEvent* event)
{
    return deliverGuarded([&] { return QApplication::notify(receiver, event); });
}

bool ZavoApplication::deliverGuarded(const std::function<bool()>& deliver)
{
    try {
        return deliver();
    } catch (const std::exception& e) {
        QMessageLogger().critical("Unhandled exception in event handler: %s", e.what());
    } catch (...) {
        QMessageLogger().critical("Unhandled (unknown) exception in event handler");
    }
    // Told after the failed delivery has unwound, never from inside it.
    if (faultHook)
        QTimer::singleShot(0, [] {
            // Tested again because runProgram clears the hook when its event loop ends, which can
            // happen between the queueing and this call.
            if (faultHook)
                faultHook();
        });
    return false;
}
