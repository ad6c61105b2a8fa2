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

    // Reads up to four dotted pieces leniently: runs of points are one separator, a
    // leading point means a zero major part, each piece is read like a C integer (blanks,
    // one sign, digits up to the first other byte, 0 without digits) and text after the
    // fourth piece is ignored. Only empty text fails, leaving the record unchanged.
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
