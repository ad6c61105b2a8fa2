// Typed graph command lines through the coordinate plane's command language. Whatever the
// line, plotting must end without a memory fault or undefined behaviour, and a line that is
// refused leaves its message; what the line draws belongs to the plane.
#include "core/model/CString.h"
#include "graphs/MGeometryGraph.h"
#include "fuzz/GuiFuzzApplication.h"


#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    zvfuzz::startGuiApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Typed text ends at the first zero byte. Longer lines than the language reads are
    // refused before any work, so they need no separate budget here.
    const std::string text(reinterpret_cast<const char*>(data), size);
    MGeometryGraph plane(-10, 10, -10, 10, 2880, 2880, CString("P"));
    CString error;
    MGeometryElement* drawn = plane.plotCommand(CString(text.c_str()), 0xAA0000, 1.0, CString("F"), error);
    if (drawn && !plane.elements.Find(drawn))
        std::abort();
    if (drawn && !error.IsEmpty())
        std::abort();
    return 0;
}
