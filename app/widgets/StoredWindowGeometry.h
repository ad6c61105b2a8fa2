#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QRect>

class QWidget;

// A window's stored size and place come from another run, perhaps on another screen or at
// another scale: restored as they are, a window stored on a large screen at 100 % opens
// larger than the screen at 200 %. These restore them fitted to the screen the window opens on.
namespace StoredWindowGeometry {

// The frame rectangle moved and, where it is larger, shrunk to lie inside the available area.
QRect fitInto(const QRect& frame, const QRect& available);

// restoreGeometry with the stored bytes, then the window's frame fitted to the available
// geometry of the screen it opens on (the one under its middle, else its own); a maximized
// or full-screen window is left to the screen. False when the bytes were not a geometry.
bool restore(QWidget& window, const QByteArray& stored);

} // namespace StoredWindowGeometry
