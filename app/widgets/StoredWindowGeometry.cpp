/*
 * Restores a window's saved geometry, then shrinks and moves its frame to lie within the available
 * area of a screen. Maximized and full-screen windows are left as restored.
 */
#include "app/widgets/StoredWindowGeometry.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QWidget>

namespace StoredWindowGeometry {

QRect fitInto(const QRect& frame, const QRect& available)
{
    // With the size bounded first, the moves below cannot undo each other. A frame 400 wide at
    // 1800, on an area ending at 1919, moves to 1520.
    QRect fitted(frame.topLeft(), frame.size().boundedTo(available.size()));
    if (fitted.right() > available.right())
        fitted.moveRight(available.right());
    if (fitted.bottom() > available.bottom())
        fitted.moveBottom(available.bottom());
    if (fitted.left() < available.left())
        fitted.moveLeft(available.left());
    if (fitted.top() < available.top())
        fitted.moveTop(available.top());
    return fitted;
}

bool restore(QWidget& window, const QByteArray& stored)
{
    if (!window.restoreGeometry(stored))
        return false;
    if (window.isMaximized() || window.isFullScreen())
        return true;
    // The window opens no smaller than its layout allows, whatever was stored.
    QRect frame = window.frameGeometry();
    // A window 300 wide with a minimum of 400 adds 100 to the frame.
    frame.setSize(frame.size() + window.size().expandedTo(window.minimumSizeHint()) - window.size());
    // The centre may lie on no screen, for instance after a monitor was removed; the window's own
    // screen serves then.
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = window.screen();
    if (!screen)
        return true;
    const QRect fitted = fitInto(frame, screen->availableGeometry());
    if (fitted == frame)
        return true;
    // The frame around the window (its title bar) keeps its size.
    if (fitted.size() != frame.size())
        window.resize(window.size() - (frame.size() - fitted.size()));
    window.move(fitted.topLeft());
    return true;
}

} // namespace StoredWindowGeometry
