#pragma once

#include <QtGui/qwindowdefs.h>
#include <functional>

// Hides or shows the caption text and icon of a native window; when showing them, hands the
// window its class icons again. A null window does nothing.
void applyWindowCaptionTheme(WId window, bool show);

// What applyWindowCaptionTheme does with a real window: on Windows the window theme and icon
// calls; elsewhere the window manager draws the caption and there is nothing to do. Tests
// replace it to see the calls.
struct WindowCaptionTheme
{
    static std::function<void(WId window, bool show)> apply;
};
