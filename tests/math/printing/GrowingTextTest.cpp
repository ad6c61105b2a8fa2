#include "math/printing/GrowingText.h"

#include <gtest/gtest.h>

#include <string>

// A long text written piece by piece reallocates a number of times that grows with the
// logarithm of its length, where plain appends reallocate at every piece.
TEST(GrowingText, ReallocatesLogarithmicallyAndKeepsTheBytes)
{
    CString out("start:");
    GrowingText growing(out);
    std::string want = "start:";
    int reallocations = 0;
    int capacity = out.capacity();
    for (int i = 0; i < 20000; ++i) {
        const char* piece = i % 3 == 0 ? " + " : i % 3 == 1 ? "xx" : "";
        growing += piece;
        growing += CString("(y)");
        growing += i % 2 ? 'a' : '\0';
        want += piece;
        want += "(y)";
        if (i % 2)
            want += 'a';
        if (out.capacity() != capacity) {
            ++reallocations;
            capacity = out.capacity();
        }
    }
    growing += static_cast<const char*>(nullptr);
    EXPECT_EQ(std::string(out.data(), size_t(out.GetLength())), want);
    EXPECT_EQ(out.data()[out.GetLength()], '\0');
    EXPECT_LE(reallocations, 24);
    EXPECT_LT(out.capacity(), 2 * (out.GetLength() + 1) + 16);
}
