/*
 * Turns events and signals from a widget, its window and its screen into palette and ratio
 * notices. Show, parent and window-id events lead to followWindow, which hooks the window's screen
 * changes and hands its screen to followScreen. Screen changes and DPI signals lead to
 * checkDevicePixelRatio, which starts the timer behind announceRatio. Old connections are dropped
 * before new ones are made, so a former window or screen is no longer heard.
 */
#include "app/services/MSystemWatcher.h"

#include <QtCore/QEvent>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <cmath>

MSystemWatcher::MSystemWatcher(QWidget* watched, QObject* parent)
    : QObject(parent)
    , m_watched(watched)
{
    m_timer.setSingleShot(true);
    // Starting a pending single-shot timer again still leaves one timeout, so several checks in a
    // row end in one announcement.
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &MSystemWatcher::announceRatio);
    if (m_watched) {
        m_ratio = m_watched->devicePixelRatioF();
        m_watched->installEventFilter(this);
        followWindow();
    }
}

bool MSystemWatcher::ratiosDiffer(double a, double b)
{
    // The tolerance is relative to the smaller ratio: 1.25 against 1.5 gives 0.25e12 > 1.25, a
    // difference, while a gap of 1e-13 gives about 0.1, none.
    return std::abs(a - b) * 1e12 > std::min(std::abs(a), std::abs(b));
}

void MSystemWatcher::checkDevicePixelRatio()
{
    if (m_watched && ratiosDiffer(m_watched->devicePixelRatioF(), m_ratio))
        m_timer.start();
}

void MSystemWatcher::announceRatio()
{
    if (!m_watched)
        return;
    // Read afresh, since the ratio may have moved on after the check that started the timer.
    m_ratio = m_watched->devicePixelRatioF();
    emit devicePixelRatioChanged(m_ratio);
}

// The widget gets its native window late (when its top level is first shown) and may move
// to another top level, so the window is looked up again on those events.
void MSystemWatcher::followWindow()
{
    if (!m_watched)
        return;
    QWindow* window = m_watched->window() ? m_watched->window()->windowHandle() : nullptr;
    // Show events repeat; returning for an unchanged window keeps its connections from being
    // doubled.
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
    // The signal reports later moves only, so the current screen is hooked and compared now.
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
    if (m_watched && watched == m_watched) {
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
