/*
 * Tests, searches, edits and formats short texts one byte at a time, with letters and digits
 * judged as ASCII whatever the locale. The bracket tests share one depth-counting walk, while the
 * expression check and the list splitter keep their own counts. The letter and digit tests also
 * feed the table of allowed expression bytes. The functions keep no changing state between calls,
 * so they can be called in any order; the buffer editors work in place on memory the caller owns.
 */
#include "core/util/TextPredicates.h"

#include "core/model/CStringArray.h"

#include <QtCore/QRect>
#include <QtCore/QSysInfo>
#include <array>
#include <cstring>
#include <string_view>

namespace {

// Depth is tested before each byte is read, so anything after the opener's partner fails: "(a)(b)"
// reaches depth 0 at the first ")" and is refused at the second "(". A lone "(" ends at depth 1
// and fails too.
bool wholly(const char* text, char open, char close)
{
    if (!text || text[0] != open)
        return false;
    int depth = 1;
    for (const char* p = text + 1; *p; ++p) {
        if (depth <= 0)
            return false;
        if (*p == open)
            ++depth;
        else if (*p == close)
            --depth;
    }
    return depth == 0;
}

char upperAscii(char ch)
{
    return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
}

} // namespace

bool isAsciiLetter(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

bool isAsciiDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// An empty text counts as all letters, since no byte fails the test.
bool CString::IsAllLetters() const
{
    for (int i = 0; i < m_length; ++i) {
        if (!isAsciiLetter(m_data[i]))
            return false;
    }
    return true;
}

bool hasRepeatedCharacter(CString text)
{
    bool seen[256] = {};
    for (int i = 0; i < text.GetLength(); ++i) {
        // Through unsigned char, a byte above 127 cannot become a negative index where char is
        // signed.
        const auto b = static_cast<unsigned char>(text.GetAt(i));
        if (seen[b])
            return true;
        seen[b] = true;
    }
    return false;
}

bool isWhollyParenthesized(const char* text)
{
    return wholly(text, '(', ')');
}

bool isWhollyBracketed(const char* text)
{
    return wholly(text, '[', ']');
}

bool isWhollyBraced(const char* text)
{
    return wholly(text, '{', '}');
}

bool isEnclosedInParentheses(const char* text)
{
    if (!text || text[0] != '(')
        return false;
    int sum = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == '(')
            ++sum;
        else if (*p == ')')
            --sum;
        // The first return to zero marks the opener's partner, so the answer depends only on
        // whether the text ends there.
        if (sum == 0)
            return p[1] == '\0';
    }
    return true;
}

// A null or empty text is valid.
bool isValidExpressionText(const char* text)
{
    if (!text || !*text)
        return true;
    // Every text the parser reads is checked here first, so the allowed bytes are a table and
    // the brackets are counted in the same walk.
    static const auto kAllowed = [] {
        std::array<bool, 256> allowed {};
        for (const char c : std::string_view(" \"()*+,-./<=>[]^_"))
            allowed[static_cast<unsigned char>(c)] = true;
        for (int c = 0; c < 256; ++c)
            allowed[size_t(c)] = allowed[size_t(c)] || isAsciiLetter(char(c)) || isAsciiDigit(char(c));
        return allowed;
    }();
    int parens = 0;
    int squares = 0;
    for (const char* p = text; *p; ++p) {
        const char c = *p;
        if (!kAllowed[static_cast<unsigned char>(c)])
            return false;
        // A count below zero means a closer came before its opener, so ")(" is refused although
        // its totals balance.
        if (c == '(')
            ++parens;
        else if (c == ')' && --parens < 0)
            return false;
        else if (c == '[')
            ++squares;
        else if (c == ']' && --squares < 0)
            return false;
    }
    return parens == 0 && squares == 0;
}

// Both texts are taken by value, so upper-casing them here leaves the caller's untouched.
bool startsWith(CString text, CString prefix, bool caseSensitive)
{
    if (!caseSensitive) {
        text.MakeUpper();
        prefix.MakeUpper();
    }
    return text.StartsWith(prefix.data());
}

int findText(CString text, CString part, int start, bool caseSensitive)
{
    if (!caseSensitive) {
        text.MakeUpper();
        part.MakeUpper();
    }
    return text.Find(part.data(), start);
}

// A word starts at the beginning or after a blank or hyphen: "well-known fact" becomes "Well-Known
// Fact". Other letters keep their case.
void CString::CapitalizeWords()
{
    for (int i = 0; i < m_length; ++i) {
        if (i == 0 || m_data[i - 1] == ' ' || m_data[i - 1] == '-')
            m_data[i] = upperAscii(m_data[i]);
    }
}

// A list with no comma, or with its only comma at the very start, is left as it is.
void addFinalConjunction(CString& list, CString word)
{
    const int last = list.ReverseFind(',');
    if (last <= 0)
        return;
    list.Insert(last + 1, (" " + word).data());
    // If the comma the word followed is also the first one, the list has two items and drops it:
    // "a, and b" becomes "a and b".
    if (list.Find(',') == last)
        list.Delete(last, 1);
}

void deleteCharAt(char* buffer, int index)
{
    if (!buffer || index < 0)
        return;
    const size_t length = std::strlen(buffer);
    if (static_cast<size_t>(index) >= length)
        return;
    // The count takes in the terminating NUL, so the shortened text stays terminated.
    std::memmove(buffer + index, buffer + index + 1, length - static_cast<size_t>(index));
}

void insertCharAt(char* buffer, char ch, int index)
{
    if (!buffer || index < 0)
        return;
    const size_t length = std::strlen(buffer);
    if (static_cast<size_t>(index) > length)
        return;
    // The tail moves up with its NUL, hence the extra 1; with index equal to the length only the
    // NUL moves and ch is appended.
    std::memmove(buffer + index + 1, buffer + index, length - static_cast<size_t>(index) + 1);
    buffer[index] = ch;
}

// Items keep the blanks around them: "f(a, g(b, c))" gives "a" and " g(b, c)", the inner comma
// being skipped at parenthesis depth 1. A text without "(" gives no items and no error.
void splitTopLevelList(CString text, CStringArray& items, CString& error)
{
    error = CString();
    items.RemoveAll();
    text.Trim(' ');
    const int open = text.Find('(');
    if (open < 0)
        return;
    const int endOfItems = text.GetLength() - 1; // the closing parenthesis
    auto fail = [&] {
        error = "Two commas with nothing between them";
        items.RemoveAll();
    };
    int itemStart = open + 1;
    bool inQuotes = false;
    int squareDepth = 0;
    int parenDepth = 0;
    for (int i = itemStart; i < endOfItems; ++i) {
        const char ch = text.GetAt(i);
        if (ch == '"')
            inQuotes = !inQuotes;
        else if (ch == '[')
            ++squareDepth;
        else if (ch == ']')
            --squareDepth;
        else if (ch == '(')
            ++parenDepth;
        else if (ch == ')')
            --parenDepth;
        else if (ch == ',' && !inQuotes && squareDepth == 0 && parenDepth == 0) {
            if (i == itemStart)
                return fail();
            items.Add(text.Mid(itemStart, i - itemStart));
            itemStart = i + 1;
            squareDepth = 0;
            parenDepth = 0;
        }
    }
    // Reached with nothing after the last comma, and also for "f()", which therefore reports the
    // error.
    if (endOfItems <= itemStart)
        return fail();
    items.Add(text.Mid(itemStart, endOfItems - itemStart));
}

quint32 simpleStringHash(const CString& text)
{
    quint32 h = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        // Going through qint8 sign-extends the byte whether or not char is signed, so the hash is
        // the same on each platform; "ab" gives 3 * 0 + 97 = 97, then 97 + 98 = 195.
        const auto b = static_cast<quint32>(static_cast<qint32>(static_cast<qint8>(text.GetAt(i))));
        h = (i % 2 == 0) ? 3u * h + b : h + b;
    }
    return h;
}

CString trigFunctionName(int kind)
{
    static const char* const kNames[] = { "sin", "cos", "tan", "csc", "sec", "cot" };
    if (kind < 0 || kind > 5)
        return CString("Error 5722");
    return CString(kNames[kind]);
}

CString operatingSystemDescription()
{
    return CString(
        QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelVersion() + QStringLiteral(")"));
}

// The top comes before the left: a rectangle at x 10, y 20, 30 wide and 40 high reads "(20, 10)
// and 30 x 40".
CString rectDebugText(const QRect& rect)
{
    return CString(
        QStringLiteral("(%1, %2) and %3 x %4").arg(rect.top()).arg(rect.left()).arg(rect.width()).arg(rect.height()));
}

// Names follow the order of the table, not of the bits, and bits without an entry are left out.
CString styleStrategyText(int flags)
{
    static const struct
    {
        int flag;
        const char* fragment;
    } kFragments[] = {
        { 0x1, "| PreferDefault" },
        { 0x2, "| PreferBitmap" },
        { 0x4, "| PreferDevice" },
        { 0x8, "| PreferOutline" },
        { 0x10, "| ForceOutline" },
        { 0x100, "| NoAntialias" },
        { 0x800, "| NoSubpixelAntialias" },
        { 0x80, "| PreferAntialias" },
        { 0x8000, "| NoFontMerging" },
        { 0x1000, "| PreferNoShaping" },
        { 0x20, "| PreferMatch" },
        { 0x40, "| PreferQuality" },
    };
    CString text;
    for (const auto& p : kFragments) {
        if (flags & p.flag)
            text += p.fragment;
    }
    // Each fragment brings its own "| ", so the first one's is cut off: 0x3 gives "PreferDefault|
    // PreferBitmap".
    if (!text.IsEmpty())
        text.Delete(0, 2);
    return text;
}
