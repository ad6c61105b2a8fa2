#include "core/util/MVersion.h"

#include "core/model/CString.h"
#include <climits>
#include <string>

namespace {

// A piece read the way the C library reads a decimal integer: leading blanks, one sign,
// then digits up to the first other byte; no digits give 0. A number beyond the int range
// stops at the range's end instead of wrapping.
int versionPartValue(const char* begin, const char* end)
{
    const char* p = begin;
    while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r')))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    long long value = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

bool MVersion::parse(const char* text)
{
    if (!text || !*text)
        return false;
    // A leading point stands for a zero major part: ".5" is 0.5.
    const std::string cut = *text == '.' ? std::string("0") + text : std::string(text);
    const char* const begin = cut.data();
    const char* const end = begin + cut.size();
    int values[4] = { 0, 0, 0, 0 };
    const char* at = begin;
    // Runs of points count as one separator; text after the fourth piece is ignored.
    for (int i = 0; i < 4; ++i) {
        while (at < end && *at == '.')
            ++at;
        const char* pieceEnd = at;
        while (pieceEnd < end && *pieceEnd != '.')
            ++pieceEnd;
        values[i] = versionPartValue(at, pieceEnd);
        if (pieceEnd + 1 >= end)
            break;
        at = pieceEnd + 1;
    }
    major = values[0];
    minor = values[1];
    build = values[2];
    revision = values[3];
    return true;
}

CString MVersion::print(int parts) const
{
    CString text;
    const int needed = revision != 0 ? 4 : build != 0 ? 3 : minor != 0 ? 2 : 1;
    const int count = needed > parts ? needed : parts;
    if (count > 4) {
        text.Format("Error MVersion::print(%i) (%i, %i, %i, %i)", parts, major, minor, build, revision);
        return text;
    }
    parts = count;
    if (parts <= 1)
        text.Format("%i", major);
    else if (parts == 2)
        text.Format("%i.%02i", major, minor);
    else if (parts == 3)
        text.Format("%i.%02i.%02i", major, minor, build);
    else
        text.Format("%i.%02i.%02i.%02i", major, minor, build, revision);
    return text;
}
