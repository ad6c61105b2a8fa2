// Typed math text through the whole round a caller makes: every transform mode, and for each
// form its derivative, values at points, every printer, the layout and the input text read
// back. Whatever the text, each step must end within its rewrite budget or in time bounded by
// the tree's size, without a memory fault or undefined behaviour; an illegal result is a fine
// answer.
#include "fuzz/GuiFuzzApplication.h"
#include "tests/math/ExpressionRound.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Long texts only repeat what short ones find, and each costs every mode.
constexpr size_t kMaxTextLength = 160;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    zvfuzz::startGuiApplication(argc, argv);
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
