#pragma once

// The application of a fuzz program that lays out math text or builds figures. Some notations
// are measured by their ink, and a plane keeps its axis titles clear of its numbers by theirs,
// drawn with the system's fonts, which need the GUI application (on the offscreen platform in
// the test command), as the program always has one. Included by one source file per program.
#include <QtGui/QGuiApplication>

#include <clocale>
#include <cstdlib>
#include <memory>

// The system's font libraries keep their caches to the end of the process, after the last
// Qt object that could free them is gone; those are no leaks of the program.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libfreetype.so\nleak:libQt6Gui.so\n";
}

namespace zvfuzz {

// From LLVMFuzzerInitialize: before the program's other statics are used, as a test's
// application is made at the start of its main, and gone before they are destroyed.
inline void startGuiApplication(int* argc, char*** argv)
{
    static std::unique_ptr<QGuiApplication> app;
    app = std::make_unique<QGuiApplication>(*argc, *argv);
    std::atexit([] { app.reset(); });
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace zvfuzz
