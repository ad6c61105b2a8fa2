/*
 * Turns numbers, colours and divisors into text, and scans text for bracket groups, commas,
 * addresses, call names and UTF-8 sequences. A grouped number takes two steps: plainDecimalText
 * writes the digits, then addThousandsSeparators puts commas into that text. The bracket-group
 * search finds a "[" and lets squareBracketSpan measure the way to its partner. Letter and case
 * tests know ASCII only. No state is kept between calls.
 */
#include "core/util/TextUtils.h"

#include "core/model/CStringArray.h"

#include <QtCore/QtGlobal>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <charconv>
#include <cstdarg>
#include <cstring>
#include <vector>

namespace {

bool isLetter(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

char lowerAscii(char ch)
{
    return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// The caller must make sure that n bytes can be read from both; no terminator is looked for. Bytes
// outside the ASCII letters must match exactly.
bool equalNoCase(const char* a, const char* b, int n)
{
    for (int i = 0; i < n; ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    }
    return true;
}

bool isContinuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

// Offset from the "[" at index to its partner, counting nested square brackets only; 0 when unmatched.
int squareBracketSpan(const CString& text, int index)
{
    int depth = 0;
    for (int i = index; i < text.GetLength(); ++i) {
        const char ch = text.GetAt(i);
        if (ch == '[') {
            ++depth;
        } else if (ch == ']') {
            if (--depth == 0)
                return i - index;
        }
    }
    return 0;
}

} // namespace

CString plainDecimalText(double value, int significantDigits)
{
    // std::to_chars ignores the locale, so a German desktop still gets a decimal point. The
    // rounded digits come from the scientific form and the point is moved in the text, so a
    // large value shows the digits it was rounded to, not its binary expansion.
    char buffer[64];
    // More than 17 digits are never needed to tell two doubles apart, and the bound keeps the
    // result within the buffer. One digit stands before the point, hence digits - 1.
    const int digits = std::clamp(significantDigits, 1, 17);
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, digits - 1);
    std::string text(buffer, result.ptr);
    const std::size_t e = text.find('e');
    if (e == std::string::npos)
        return CString(text.c_str());
    const bool negative = text[0] == '-';
    std::string mantissa;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (text[i] != '.')
            mantissa += text[i];
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string out;
    // 1.2e-5 at 12 digits has the mantissa 120000000000: four zeros go after "0.", giving
    // 0.0000120000000000 before the trim.
    if (exponent < 0) {
        out = "0." + std::string(std::size_t(-exponent - 1), '0') + mantissa;
    } else if (std::size_t(exponent) + 1 >= mantissa.size()) {
        // 1.5e20 has 21 whole digits, 12 of them in the mantissa, so 9 zeros follow.
        out = mantissa + std::string(std::size_t(exponent) + 1 - mantissa.size(), '0');
    } else {
        out = mantissa.substr(0, std::size_t(exponent) + 1) + "." + mantissa.substr(std::size_t(exponent) + 1);
    }
    // Without the test for a point, the whole number 1500 asked for with 4 digits would shrink to
    // 15.
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0')
            out.pop_back();
        if (out.back() == '.')
            out.pop_back();
    }
    // Negative zero comes out as 0, without a sign.
    if (negative && out != "0")
        out.insert(out.begin(), '-');
    return CString(out.c_str());
}

CString formatNumberGrouped(double value)
{
    return addThousandsSeparators(plainDecimalText(value, 12));
}

CString addThousandsSeparators(CString text)
{
    while (text.GetLength() >= 2 && text.GetAt(0) == '0' && text.GetAt(1) != '.')
        text.Delete(0, 1);
    const int point = text.Find('.');
    const int p = point >= 0 ? point : text.GetLength();
    const int firstDigit = (text.GetLength() > 0 && text.GetAt(0) == '-') ? 1 : 0;
    // Working from the right keeps the smaller indexes valid: 1234567 gets a comma at 4, then at
    // 1. The bound keeps -123 from becoming -,123.
    for (int k = p - 3; k > firstDigit; k -= 3)
        text.Insert(k, ',');
    return text;
}

CString makePossessive(CString word)
{
    const int n = word.GetLength();
    if (n > 0 && word.GetAt(n - 1) == 's')
        word += '\'';
    else
        word += "'s";
    return word;
}

bool hasPrefix(const CString& text, const CString& prefix, bool exact)
{
    const int n = prefix.GetLength();
    // Must come first, as both comparisons read n bytes of text.
    if (text.GetLength() < n)
        return false;
    if (exact)
        return std::memcmp(text.data(), prefix.data(), static_cast<size_t>(n)) == 0;
    return equalNoCase(text.data(), prefix.data(), n);
}

CString capitalizeFirst(const CString& text)
{
    CString result(text);
    if (result.GetLength() > 0) {
        const char ch = result.GetAt(0);
        if (ch >= 'a' && ch <= 'z')
            result.SetAt(0, static_cast<char>(ch - 'a' + 'A'));
    }
    return result;
}

int utf8SequenceLength(const unsigned char* data, int start, int end)
{
    const int n = end - start;
    // Nothing to read: no byte of the range is touched.
    if (n <= 0 || !data)
        return 0;
    const unsigned char b = data[start];
    if (b < 0x80)
        return 0;
    if (n == 1 || b < 0xC0)
        return -1;
    int length = 0;
    // The leading one bits give the length, five- and six-byte forms included; 0xFE and 0xFF fit
    // none and leave 0.
    if ((b & 0xE0) == 0xC0)
        length = 2;
    else if ((b & 0xF0) == 0xE0)
        length = 3;
    else if ((b & 0xF8) == 0xF0)
        length = 4;
    else if ((b & 0xFC) == 0xF8)
        length = 5;
    else if ((b & 0xFE) == 0xFC)
        length = 6;
    // Checked before the continuation bytes are read: E2 82 AC gives 3, but -1 when end lies after
    // 82.
    if (length == 0 || n < length)
        return -1;
    for (int i = 1; i < length; ++i) {
        if (!isContinuation(data[start + i]))
            return -1;
    }
    return length;
}

CString formatString(const char* format, ...)
{
    CString result;
    va_list args;
    va_start(args, format);
    result.FormatV(format, args);
    va_end(args);
    return result;
}

void extractEmailAddresses(CString text, CStringArray& list)
{
    list.RemoveAll();
    auto localByte = [](char ch) { return isLetter(ch) || isDigit(ch) || ch == '-' || ch == '.' || ch == '_'; };
    auto domainByte = [](char ch) { return isLetter(ch) || isDigit(ch) || ch == '-' || ch == '.'; };
    // Each round removes at least the at sign, so the loop ends.
    for (int e = text.Find('@'); e >= 0; e = text.Find('@')) {
        int s = e;
        while (s > 0 && localByte(text.GetAt(s - 1)))
            --s;
        int i = e + 1;
        while (i < text.GetLength() && domainByte(text.GetAt(i)))
            ++i;
        bool valid = false;
        CString local;
        CString domain;
        if (s < e && i > e + 1) {
            local = text.Mid(s, e - s);
            local.TrimLeft('.');
            domain = text.Mid(e + 1, i - e - 1);
            domain.TrimRight('.');
            valid = !local.IsEmpty() && local.Find("..") < 0 && !local.EndsWith(".") && domain.GetLength() > 2
                && domain.Find("..") < 0 && domain.Find('.', 1) > 0;
        }
        if (valid) {
            list.Add(local + "@" + domain);
            // The whole run goes, cut-off dots included, so this at sign is not met again.
            text.Delete(s, i - s);
        } else {
            text.Delete(e, 1);
        }
    }
}

// Only the bracket kind at index is counted: "([)]" from 0 gives 2. A partner lies at 1 or later,
// so 0 can mean none.
int findMatchingBracket(const char* text, int index)
{
    if (!text || index < 0)
        return 0;
    const int length = static_cast<int>(std::strlen(text));
    if (index >= length)
        return 0;
    const char open = text[index];
    const char close = open == '(' ? ')' : open == '[' ? ']' : open == '{' ? '}' : '\0';
    if (close == '\0')
        return 0;
    int depth = 1;
    for (int i = index + 1; i < length; ++i) {
        if (text[i] == open)
            ++depth;
        else if (text[i] == close && --depth == 0)
            return i;
    }
    return 0;
}

bool findBracketGroup(CString text, CString keyword, int& start, int& end, int from)
{
    // An index below last leaves at least two bytes after the keyword, room for "[]", so the
    // comparison stays inside text.
    const int last = text.GetLength() - keyword.GetLength() - 1;
    if (from < 0)
        from = 0;
    if (from >= last)
        return false;
    // Counted from the index from, not from the beginning of text, so from should stand outside
    // any group.
    int depth = 0;
    for (int i = from; i < last; ++i) {
        const char ch = text.GetAt(i);
        if (ch == '[')
            ++depth;
        else if (ch == ']')
            --depth;
        // A "[" has already raised depth, so nothing matches at it: with an empty keyword, "[a]
        // [b]" from 0 matches at 2 and yields 4 and 6.
        if (depth == 0 && (keyword.IsEmpty() || equalNoCase(text.data() + i, keyword.data(), keyword.GetLength()))) {
            // Other text may stand between keyword and "[". If no closed group follows, the search
            // ends here, and start and end keep their values.
            const int a = text.Find('[', i + 1);
            if (a <= 0)
                return false;
            const int b = a + squareBracketSpan(text, a);
            if (a >= b)
                return false;
            start = a;
            end = b;
            return true;
        }
    }
    return false;
}

bool findAnyBracketGroup(CString text, int& start, int& end, int from)
{
    return findBracketGroup(text, CString(), start, end, from);
}

// The character at from is not examined: pass -1 to begin, then the last result to go on.
// "f(a,b),c" gives 6 from -1, as the comma at 3 is inside parentheses.
int CString::NextTopLevelComma(int from) const
{
    bool inQuotes = false;
    int squareDepth = 0;
    int parenDepth = 0;
    for (int i = std::max(from + 1, 0); i < m_length; ++i) {
        switch (m_data[i]) {
        case '"':
            inQuotes = !inQuotes;
            break;
        case '[':
            ++squareDepth;
            break;
        case ']':
            --squareDepth;
            break;
        case '(':
            ++parenDepth;
            break;
        case ')':
            --parenDepth;
            break;
        case ',':
            if (!inQuotes && squareDepth == 0 && parenDepth == 0)
                return i;
            break;
        default:
            break;
        }
    }
    return -1;
}

// Here the character at from is examined, so a caller must step past a break to go on. Without a
// break the text length marks the end of the last word.
int CString::NextWordBreak(int from) const
{
    for (int i = std::max(from, 0); i < m_length; ++i) {
        if (m_data[i] == ' ' || m_data[i] == '\n')
            return i;
    }
    return m_length;
}

// Success leaves message as it was, so the outcome must be read from the returned name.
CString validateFunctionCall(CString call, CString& message)
{
    call.Trim(' ');
    const int p = call.Find('(');
    if (p < 0) {
        message = "No open paren";
        return CString();
    }
    if (p == 0) {
        message = "No function name";
        return CString();
    }
    const int last = call.GetLength() - 1;
    if (call.GetAt(last) != ')') {
        message = "Function call must end with ')'";
        return CString();
    }
    int depth = 0;
    for (int i = p; i < last; ++i) {
        const char ch = call.GetAt(i);
        if (ch == '(')
            ++depth;
        else if (ch == ')')
            --depth;
        // The first paren must stay open up to the last character: "f(x)+g(y)" is back at depth 0
        // at index 3 and is refused.
        if (depth == 0) {
            message = "Last character does not close function call";
            return CString();
        }
    }
    if (!isLetter(call.GetAt(0))) {
        message = "First character in function name must be a letter";
        return CString();
    }
    const CString name = call.Left(p);
    for (int i = 0; i < p; ++i) {
        const char ch = name.GetAt(i);
        if (!isLetter(ch) && !isDigit(ch) && ch != '_') {
            message.Format("Function name '%s' cannot contain the character '%c'", name.data(), ch);
            return CString();
        }
    }
    return name;
}

CString divisorsText(int n)
{
    // Widened before the sign changes, as the smallest int has no positive counterpart in int.
    const qint64 m = n < 0 ? -qint64(n) : qint64(n);
    CString text("1");
    // 1 has no divisor besides itself; listing it twice would be wrong.
    if (m == 1)
        return text;
    // Divisors pair up around the square root, so large n costs no long loop.
    std::vector<qint64> small;
    std::vector<qint64> large;
    for (qint64 d = 2; d * d <= m; ++d) {
        if (m % d == 0) {
            small.push_back(d);
            // A square root is its own partner and is listed once, as 6 for 36.
            if (d != m / d && m / d <= m / 2)
                large.push_back(m / d);
        }
    }
    // large was filled in falling order, so it is appended backwards: for 12, small 2, 3 and large
    // 6, 4 join as 2, 3, 4, 6.
    small.insert(small.end(), large.rbegin(), large.rend());
    small.push_back(m);
    for (qint64 d : small)
        text += formatString(", %lld", static_cast<long long>(d));
    return text;
}

CString colorToCssText(int colour)
{
    const unsigned c = static_cast<unsigned>(colour);
    const unsigned r = c & 0xFF;
    const unsigned g = (c >> 8) & 0xFF;
    const unsigned b = (c >> 16) & 0xFF;
    if (r == 255 && g == 0 && b == 0)
        return CString("red");
    // 17 is 0x11, so each part has two equal hex digits and one stands for both: 0x3366FF, with
    // red in the lowest byte, gives "#F63".
    if (r % 17 == 0 && g % 17 == 0 && b % 17 == 0)
        return formatString("#%X%X%X", r / 17, g / 17, b / 17);
    return formatString("#%02X%02X%02X", r, g, b);
}
