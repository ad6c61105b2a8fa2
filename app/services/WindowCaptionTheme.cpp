/*
 * Shows or hides a window's caption text and icon through a replaceable function, which by default
 * makes the Windows calls and does nothing elsewhere. applyWindowCaptionTheme drops a zero window
 * before that function is reached.
 */
#include "app/services/WindowCaptionTheme.h"

#ifdef Q_OS_WIN
#include <uxtheme.h>
#include <windows.h>
#endif

namespace {

void applyNativeCaptionTheme(WId window, bool show)
{
#ifdef Q_OS_WIN
    const auto hwnd = reinterpret_cast<HWND>(window);
    WTA_OPTIONS options;
    // The mask names the attributes to change and the flags give their values, so showing keeps
    // both mask bits and clears both flags.
    options.dwMask = WTNCA_NODRAWCAPTION | WTNCA_NODRAWICON;
    options.dwFlags = show ? 0 : (WTNCA_NODRAWCAPTION | WTNCA_NODRAWICON);
    SetWindowThemeAttribute(hwnd, WTA_NONCLIENT, &options, sizeof(options));
    if (!show)
        return;
    // A class without this icon gives zero; nothing is sent then, as WM_SETICON with null would
    // remove the window's icon.
    if (const auto small = reinterpret_cast<HICON>(GetClassLongPtrW(hwnd, GCLP_HICONSM)))
        SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    if (const auto big = reinterpret_cast<HICON>(GetClassLongPtrW(hwnd, GCLP_HICON)))
        SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
#else
    // The window manager draws the caption; it follows the scheme by itself.
    Q_UNUSED(window);
    Q_UNUSED(show);
#endif
}

} // namespace

std::function<void(WId, bool)> WindowCaptionTheme::apply = applyNativeCaptionTheme;

void applyWindowCaptionTheme(WId window, bool show)
{
    if (window == 0)
        return;
    WindowCaptionTheme::apply(window, show);
}
