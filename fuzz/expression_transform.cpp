// Typed math text through everything a caller does with it: the parser, every transform
// mode, and for each form the derivative, values at a few points, every printer and the text
// read back. Whatever the text, the round must end within the work its size allows and
// without a memory fault or undefined behaviour; an illegal result is a fine answer.
#include "tests/math/ExpressionRound.h"

#include <QtGui/QGuiApplication>

#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Long texts only repeat what short ones find, and each costs the whole round.
constexpr size_t kMaxTextLength = 160;

std::unique_ptr<QGuiApplication> g_app;

} // namespace

// The system's font libraries keep their caches to the end of the process, after the last
// Qt object that could free them is gone; those are no leaks of the program.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libfreetype.so\nleak:libQt6Gui.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The layout measures with the system's fonts, which need the GUI application (on the
    // offscreen platform in the test command).
    g_app = std::make_unique<QGuiApplication>(*argc, *argv);
    std::atexit([] { g_app.reset(); });
    std::setlocale(LC_NUMERIC, "C");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > kMaxTextLength)
        return 0;
    // The parser reads a C string: the text ends at the first zero byte, as typed text does.
    const std::string text(reinterpret_cast<const char*>(data), size);
    zvtest::expressionRound(text.c_str());
    return 0;
}
