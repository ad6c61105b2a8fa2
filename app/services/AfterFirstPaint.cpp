#include "app/services/AfterFirstPaint.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

namespace {

// Long enough for any platform to expose a shown window, short enough that a window that is
// never exposed still opens its file and checks for updates.
constexpr int kFallbackMilliseconds = 2000;

} // namespace

AfterFirstPaint::AfterFirstPaint(QWidget* window)
    : QObject(window)
    , m_fallback(new QTimer(this))
{
    m_fallback->setSingleShot(true);
    connect(m_fallback, &QTimer::timeout, this, &AfterFirstPaint::fire);
    if (window->isVisible())
        m_fallback->start(kFallbackMilliseconds);
    window->installEventFilter(this);
}

void AfterFirstPaint::run(QWidget* window, std::function<void()> work)
{
    AfterFirstPaint* hook = nullptr;
    for (AfterFirstPaint* found : window->findChildren<AfterFirstPaint*>(QString(), Qt::FindDirectChildrenOnly))
        if (!found->m_fired)
            hook = found;
    if (!hook)
        hook = new AfterFirstPaint(window);
    hook->m_work.push_back(std::move(work));
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && !m_queued && !m_fallback->isActive())
        m_fallback->start(kFallbackMilliseconds);
    // Queued, so that the paint that is being delivered finishes first.
    if (event->type() == QEvent::Paint && !m_queued) {
        m_queued = true;
        QTimer::singleShot(0, this, &AfterFirstPaint::fire);
    }
    return QObject::eventFilter(watched, event);
}

void AfterFirstPaint::fire()
{
    if (m_fired)
        return;
    m_fired = true;
    m_fallback->stop();
    auto* window = static_cast<QWidget*>(parent());
    window->removeEventFilter(this);
    deleteLater();
    // A window closed before it ever painted is on its way out: nothing is started for it.
    if (!window->isVisible())
        return;
    // Work may add more work for the same window: that goes to a new hook.
    const std::vector<std::function<void()>> work = std::move(m_work);
    for (const std::function<void()>& step : work)
        step();
}
