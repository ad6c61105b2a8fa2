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
    // Parts that are not zero are never dropped: 3.7.0.1 prints "3.07.00.01" whatever
    // is asked; asking for more than four gives an error text.
    CString print(int parts) const;
    bool isNull() const { return major == 0 && minor == 0 && build == 0 && revision == 0; }
    // major * 10000 + minor * 100 + build; the revision takes no part (3.7.0.0 is 30700).
    int toNumber() const { return major * 10000 + minor * 100 + build; }

    auto operator<=>(const MVersion&) const = default;
};
