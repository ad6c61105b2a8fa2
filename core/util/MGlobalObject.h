#pragma once

#include "core/util/MLogFile.h"
#include "core/drawing/MThreadFontStore.h"
#include <atomic>

// The state the whole program shares. Exactly one instance exists, a static object
// built before main; everything reaches its members directly. It grows member by
// member as the layers that own each piece arrive.
class MGlobalObject
{
public:
    MGlobalObject();
    ~MGlobalObject();
    MGlobalObject(const MGlobalObject&) = delete;
    MGlobalObject& operator=(const MGlobalObject&) = delete;

    // The current colour scheme is dark (decided from the application palette).
    bool isDarkScheme() const;
    // The "windows11" widget style does not exist on this platform.
    bool isWindows11Style() const { return false; }

    // While set, symbol glyphs are written as Unicode characters of the serif family
    // instead of Symbol-encoding codes. Worker threads read it while the GUI thread sets it.
    std::atomic<bool> unicodeSymbolOutput { false };

    // The preferences' line-thickness factor (1.0, or 1.4 and 2.0 for bolder lines). Every
    // element pen reads it, on worker threads too, while the preferences dialog sets it.
    std::atomic<double> lineThicknessFactor { 1.0 };

    // The diagnostic log; start-up gives it its file.
    MLogFile log;

    // Each thread's shared math font.
    MThreadFontStore fontStore;
};

extern MGlobalObject theGlobalObject;
