/*
 * Finds coordinate groups such as "B(3, -2)" in text held as UTF-8 bytes, so that a line breaker
 * can keep them whole. The scan in namedPointSpans tries each position as an opening parenthesis,
 * lets coordinateGroupEnd check the group entry by entry, then steps back over blanks and asks
 * trailingPointNameStart for a name. Positions are byte indexes, so primes, subscripts and the
 * minus sign count as three.
 */
#include "core/util/NamedPointText.h"

#include "core/model/CString.h"
#include "core/util/TextPredicates.h"

#include <algorithm>

namespace {

// The cast matters where char is signed: a byte such as 0xE2 would then be negative and match none
// of the constants below.
unsigned char byteAt(const CString& text, int i)
{
    return static_cast<unsigned char>(text.data()[i]);
}

// The three bytes before end spell a prime (′ ″ ‴) or a subscript digit (₀ … ₉).
bool endsWithNameMark(const CString& text, int end)
{
    if (end < 3 || byteAt(text, end - 3) != 0xE2)
        return false;
    const unsigned char b = byteAt(text, end - 2);
    const unsigned char c = byteAt(text, end - 1);
    return (b == 0x80 && c >= 0xB2 && c <= 0xB4) || (b == 0x82 && c >= 0x80 && c <= 0x89);
}

// The bytes at i spell the minus sign U+2212.
bool isUnicodeMinusAt(const CString& text, int i, int end)
{
    return i + 2 < end && byteAt(text, i) == 0xE2 && byteAt(text, i + 1) == 0x88 && byteAt(text, i + 2) == 0x92;
}

bool isCoordinateByte(char ch)
{
    return isAsciiLetter(ch) || isAsciiDigit(ch) || ch == '.' || ch == '/';
}

// One entry of a coordinate group, blanks around it allowed: an optional sign, then letters,
// digits, points and slashes only ("-2", "x", "1/2", "−4.5").
bool isCoordinateEntry(const CString& text, int from, int to)
{
    while (from < to && text.data()[from] == ' ')
        ++from;
    while (to > from && text.data()[to - 1] == ' ')
        --to;
    if (from < to && (text.data()[from] == '-' || text.data()[from] == '+'))
        ++from;
    else if (isUnicodeMinusAt(text, from, to))
        from += 3;
    if (from >= to)
        return false;
    for (int i = from; i < to; ++i) {
        if (!isCoordinateByte(text.data()[i]))
            return false;
    }
    return true;
}

} // namespace

int trailingPointNameStart(const CString& text, int end)
{
    int i = std::min(end, text.GetLength());
    while (i > 0 && text.data()[i - 1] == ' ')
        --i;
    // Marks are peeled off from the right: "P1″" loses three bytes, then one, which leaves i just
    // after the "P".
    for (;;) {
        if (i > 0 && (isAsciiDigit(text.data()[i - 1]) || text.data()[i - 1] == '\''))
            --i;
        else if (endsWithNameMark(text, i))
            i -= 3;
        else
            break;
    }
    if (i == 0 || text.data()[i - 1] < 'A' || text.data()[i - 1] > 'Z')
        return -1;
    --i;
    // A capital inside a word ("AB", "xB", "éB") names no point.
    if (i > 0 && (isAsciiLetter(text.data()[i - 1]) || isAsciiDigit(text.data()[i - 1]) || byteAt(text, i - 1) >= 0x80))
        return -1;
    return i;
}

int coordinateGroupEnd(const CString& text, int open)
{
    const int n = text.GetLength();
    if (open < 0 || open >= n || text.data()[open] != '(')
        return -1;
    int entries = 0;
    int from = open + 1;
    for (int i = open + 1; i < n; ++i) {
        const char ch = text.data()[i];
        // Other bytes are judged later by isCoordinateEntry, which refuses a nested "(" and an
        // empty entry, so "(3, )" and "(f(x), 2)" both fail at the outer parenthesis.
        if (ch != ',' && ch != ')')
            continue;
        if (!isCoordinateEntry(text, from, i))
            return -1;
        ++entries;
        from = i + 1;
        // A single entry, as in "(3)", is an ordinary bracket and no point.
        if (ch == ')')
            return entries >= 2 ? i : -1;
    }
    return -1;
}

std::vector<std::pair<int, int>> namedPointSpans(const CString& text)
{
    std::vector<std::pair<int, int>> spans;
    for (int open = 0; open < text.GetLength(); ++open) {
        const int close = coordinateGroupEnd(text, open);
        if (close < 0)
            continue;
        int first = open;
        int before = open;
        while (before > 0 && text.data()[before - 1] == ' ')
            --before;
        if (before == 0)
            first = 0;
        else if (const int name = trailingPointNameStart(text, before); name >= 0)
            first = name;
        spans.emplace_back(first, close);
        // An accepted group holds no further "(", so the scan resumes behind it and the spans
        // cannot overlap.
        open = close;
    }
    return spans;
}
