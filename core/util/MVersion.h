#pragma once

#include <compare>

class CString;

// A program version of up to four dotted numbers.
struct MVersion
{
    int major = 0;
    int minor = 0;
    int build = 0;
    int revision = 0;

    // A dotted version of one to four non-negative numbers; anything else leaves the
    // record unchanged and answers false.
    bool parse(const char* text);
    // At least `parts` numbers ("%i", "%i.%02i", ...), so 3.7.0.0 with 2 gives "3.07".
    CString print(int parts) const;

    auto operator<=>(const MVersion&) const = default;
};
