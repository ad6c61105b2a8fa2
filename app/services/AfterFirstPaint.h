#pragma once

#include <QtCore/QObject>
#include <functional>
#include <vector>

class QTimer;
class QWidget;

// Start-up work that a teacher need not wait for runs once the window's first picture is
// on screen: queued behind the paint cycle that delivered the window's first paint, in the
// order it was asked for. Should no paint follow the window's showing (a window the
// platform never exposes), the work runs after a short wait all the same. The hook is a
// child of the window, so work for a window that is gone, or closed before it painted,
// never runs.
class AfterFirstPaint : public QObject
{
    Q_OBJECT
public:
    // Adds work to the window's hook, creating the hook on first use.
    static void run(QWidget* window, std::function<void()> work);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit AfterFirstPaint(QWidget* window);
    void fire();

    std::vector<std::function<void()>> m_work;
    QTimer* m_fallback; // child of this hook
    bool m_queued = false;
    bool m_fired = false;
};
