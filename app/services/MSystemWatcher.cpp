#include "app/services/MSystemWatcher.h"

#include <QtCore/QEvent>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

MSystemWatcher::MSystemWatcher(QWidget* watched, QObject* parent)
    : QObject(parent)
    , m_watched(watched)
{
    if (m_watched) {
        m_ratio = m_watched->devicePixelRatioF();
        m_watched->installEventFilter(this);
        followWindow();
    }
}

void MSystemWatcher::checkDevicePixelRatio()
{
    if (!m_watched)
        return;
    const double ratio = m_watched->devicePixelRatioF();
    if (ratio == m_ratio)
        return;
    m_ratio = ratio;
    emit devicePixelRatioChanged(ratio);
}

// The widget gets its native window late (when its top level is first shown) and may move
// to another top level, so the window is looked up again on those events.
void MSystemWatcher::followWindow()
{
    QWindow* window = m_watched->window() ? m_watched->window()->windowHandle() : nullptr;
    if (window == m_window)
        return;
    disconnect(m_screenChanged);
    m_window = window;
    if (!window) {
        followScreen(nullptr);
        return;
    }
    m_screenChanged = connect(window, &QWindow::screenChanged, this, [this](QScreen* screen) {
        followScreen(screen);
        checkDevicePixelRatio();
    });
    followScreen(window->screen());
    checkDevicePixelRatio();
}

void MSystemWatcher::followScreen(QScreen* screen)
{
    disconnect(m_logicalDpi);
    disconnect(m_physicalDpi);
    if (!screen)
        return;
    m_logicalDpi = connect(screen, &QScreen::logicalDotsPerInchChanged, this, &MSystemWatcher::checkDevicePixelRatio);
    m_physicalDpi = connect(screen, &QScreen::physicalDotsPerInchChanged, this, &MSystemWatcher::checkDevicePixelRatio);
}

bool MSystemWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watched) {
        switch (event->type()) {
        case QEvent::PaletteChange:
            emit paletteChanged();
            break;
        case QEvent::Show:
        case QEvent::ParentChange:
        case QEvent::WinIdChange:
            followWindow();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
