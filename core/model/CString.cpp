/*
 * Implements a byte string kept as a pointer, a length and a capacity, its text ended by a zero
 * byte. Strings with capacity 0 share one static byte; the first write that needs room gives them
 * a heap block, which later writes reuse or enlarge. Many edits go through helpers such as cutAt,
 * appendBytes, insertBytes and replaceText, which keep length and terminator in step. GetBuffer
 * lends out the raw block and must be followed by ReleaseBuffer, which recounts the length.
 * Lengths and positions count bytes, and case folding covers ASCII only, so multi-byte UTF-8
 * sequences are never altered by it.
 */
#include "core/model/CString.h"

#include "core/model/CArchive.h"

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringDecoder>
#include <QtCore/QVarLengthArray>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>
#include <string_view>

// Figures hold strings in every element: keep the string at a pointer and two counts.
static_assert(sizeof(CString) == 16);

namespace {

// The one buffer every empty string points at until it needs room of its own. It is
// never written: every writer first checks the capacity, which is 0 only here.
char emptyBuffer[1] = { 0 };

// A length must leave room for the terminator inside an int capacity.
int checkedLength(qint64 n)
{
    // INT_MAX itself is refused because callers add one for the terminator: INT_MAX - 1 is the
    // longest length whose n + 1 still fits an int.
    if (n < 0 || n >= INT_MAX)
        throw std::length_error("CString: text too long");
    return static_cast<int>(n);
}

// The block is uninitialised. It must come from malloc, since growExact may pass it to realloc and
// the destructor passes it to free.
char* allocateBytes(int bytes)
{
    auto* p = static_cast<char*>(std::malloc(static_cast<size_t>(bytes)));
    if (!p)
        throw std::bad_alloc();
    return p;
}

int textLength(const char* text)
{
    return text ? checkedLength(static_cast<qint64>(std::strlen(text))) : 0;
}

// Folds A to Z whatever the locale; bytes from 0x80 up come back unchanged.
inline unsigned char foldAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// strchr also finds the set's own terminator, so without the test for 0 a zero byte would count as
// a member of every set.
inline bool inSet(const char* set, char c)
{
    return c != 0 && std::strchr(set, c) != nullptr;
}

// Tries each start in turn. An empty text matches at start, even when start equals length; a null
// text or a start outside 0..length gives -1.
int findNoCaseIn(const char* data, int length, const char* text, int start)
{
    if (!text || start < 0 || start > length)
        return -1;
    const int n = textLength(text);
    if (n > length - start)
        return -1;
    const auto* hay = reinterpret_cast<const unsigned char*>(data);
    const auto* needle = reinterpret_cast<const unsigned char*>(text);
    // The last start tried is length - n, which keeps hay[i + k] inside the text: with length 5
    // and n 2, i stops at 3 and the last byte read is 4.
    for (int i = start; i <= length - n; ++i) {
        int k = 0;
        while (k < n && foldAscii(hay[i + k]) == foldAscii(needle[k]))
            ++k;
        if (k == n)
            return i;
    }
    return -1;
}

// WHATWG Windows-1252 for 0x80-0x9F; the five bytes it leaves undefined map to themselves.
// clang-format off
constexpr char16_t windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178
};
// clang-format on

QString decodeWindows1252(const char* data, int length)
{
    // Each byte becomes one UTF-16 unit, so the size is known beforehand and the loop fills the
    // whole uninitialised string. Byte 0x80 takes table entry 0, U+20AC; 0xE9 lies outside the
    // table and becomes U+00E9.
    QString out(length, Qt::Uninitialized);
    QChar* dst = out.data();
    for (int i = 0; i < length; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        dst[i] = (b >= 0x80 && b <= 0x9F) ? QChar(windows1252High[b - 0x80]) : QChar(b);
    }
    return out;
}

QString decodeUtf8(const char* data, int length)
{
    // Stateless, so that a sequence cut off at the end becomes U+FFFD instead of waiting in
    // the decoder for bytes that never come; an initial BOM is text like any other.
    thread_local QStringDecoder decoder(
        QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    decoder.resetState();
    return decoder.decode(QByteArrayView(data, length));
}

// Builds the sum with one allocation: Reserve counts the terminator, so GetBuffer(n) finds enough
// room and does not grow the block again. The lengths are added in 64 bits because two ints can
// pass INT_MAX before the check.
CString joined(const char* a, int na, const char* b, int nb)
{
    const int n = checkedLength(static_cast<qint64>(na) + nb);
    CString out;
    out.Reserve(n + 1);
    char* buf = out.GetBuffer(n);
    std::memcpy(buf, a, static_cast<size_t>(na));
    std::memcpy(buf + na, b, static_cast<size_t>(nb));
    buf[n] = 0;
    out.ReleaseBuffer(n);
    return out;
}

} // namespace

// Gives the byte count of the sequence at p, or 0 when it is malformed or cut off by remaining.
// Only the bit patterns are tested, not the decoded value, and lead bytes announcing 5 or 6 bytes
// are accepted. 0xC3 0xA9 gives 2; 0xC3 followed by 't' gives 0, as does a continuation byte in
// first place.
int utf8SequenceLength(const unsigned char* p, int remaining)
{
    if (!p || remaining <= 0)
        return 0;
    const unsigned char b = p[0];
    if (b < 0x80)
        return 1;
    int n;
    if ((b & 0xE0) == 0xC0)
        n = 2;
    else if ((b & 0xF0) == 0xE0)
        n = 3;
    else if ((b & 0xF8) == 0xF0)
        n = 4;
    else if ((b & 0xFC) == 0xF8)
        n = 5;
    else if ((b & 0xFE) == 0xFC)
        n = 6;
    else
        return 0;
    if (n > remaining)
        return 0;
    for (int i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
    }
    return n;
}

// ---- construction and assignment

CString::CString()
    : m_data(emptyBuffer)
{
}

// INT_MAX means no limit from the caller: the other constructor measures the text up to that many
// bytes, and checkedLength refuses a text that reaches it.
CString::CString(const char* text)
    : CString(text, text ? INT_MAX : 0)
{
}

CString::CString(const char* text, int n)
    : m_data(emptyBuffer)
{
    // n is an upper limit: a zero byte earlier in text ends the string there, and text needs no
    // terminator if it holds n bytes. Null, an empty text or n <= 0 keeps the shared buffer and
    // allocates nothing.
    if (!text || n <= 0)
        return;
    const int len = static_cast<int>(strnlen(text, static_cast<size_t>(n)));
    if (len == 0)
        return;
    checkedLength(len);
    m_data = allocateBytes(len + 1);
    m_capacity = len + 1;
    std::memcpy(m_data, text, static_cast<size_t>(len));
    m_data[len] = 0;
    m_length = len;
}

// Since a zero byte ends the text, a ch of 0 gives an empty string.
CString::CString(char ch)
    : CString(&ch, 1)
{
}

CString::CString(const QString& text)
    : m_data(emptyBuffer)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() > INT_MAX - 1)
        throw std::length_error("CString: text too long");
    // An embedded U+0000 ends the text, as it would for any C string.
    *this = CString(bytes.constData(), static_cast<int>(bytes.size()));
}

// Allocates just the bytes in use, not other's spare room, and does so even for an empty string,
// so a copy has a capacity of at least 1. A lock on other is not taken over.
CString::CString(const CString& other)
    : m_data(allocateBytes(other.m_length + 1))
    , m_length(other.m_length)
    , m_capacity(unsigned(other.m_length) + 1)
{
    std::memcpy(m_data, other.m_data, static_cast<size_t>(m_length) + 1);
}

// Takes over the block together with a pending lock, then points other at the shared buffer so
// that the block has one owner.
CString::CString(CString&& other) noexcept
    : m_data(other.m_data)
    , m_length(other.m_length)
    , m_capacity(other.m_capacity)
    , m_locked(other.m_locked)
{
    other.m_capacity = 0;
    other.m_length = 0;
    other.m_locked = false;
    other.m_data = emptyBuffer;
}

CString::~CString()
{
    // Capacity 0 marks the shared static buffer, which must not reach free.
    if (m_capacity != 0)
        std::free(m_data);
}

CString& CString::operator=(const CString& other)
{
    // When both sides use the shared buffer they are already equal, and the copy below would write
    // to it. When only this side does, growExact gives it a block first.
    if (this == &other || (m_capacity == 0 && other.m_capacity == 0))
        return *this;
    m_locked = false;
    if (m_capacity < other.m_length + 1)
        growExact(other.m_length + 1);
    std::memcpy(m_data, other.m_data, static_cast<size_t>(other.m_length) + 1);
    m_length = other.m_length;
    return *this;
}

CString& CString::operator=(CString&& other) noexcept
{
    if (this == &other || (m_capacity == 0 && other.m_capacity == 0))
        return *this;
    m_locked = false;
    // The block is taken over only when it is larger than ours. With capacity 10 here and 6 in
    // other the bytes are copied instead and other keeps its text, so a moved-from string need not
    // be empty.
    if (other.m_capacity > m_capacity) {
        if (m_capacity != 0)
            std::free(m_data);
        m_data = other.m_data;
        m_capacity = other.m_capacity;
        m_length = other.m_length;
        other.m_data = emptyBuffer;
        other.m_capacity = 0;
        other.m_length = 0;
        other.m_locked = false;
    } else {
        // Our own buffer is at least as large, so the bytes fit without allocating.
        std::memcpy(m_data, other.m_data, static_cast<size_t>(other.m_length) + 1);
        m_length = other.m_length;
    }
    return *this;
}

void CString::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << *this;
    else
        ar >> *this;
}

// ---- storage

void CString::growExact(int bytes)
{
    // bytes includes the terminator, and the capacity becomes exactly that, with no spare room for
    // later appends. The length stays as it was.
    if (bytes <= m_capacity)
        return;
    if (m_capacity == 0) {
        m_data = allocateBytes(bytes);
        // The terminator makes the fresh block a valid empty string; insertBytes relies on it when
        // it moves the tail.
        m_data[0] = 0;
    } else {
        auto* p = static_cast<char*>(std::realloc(m_data, static_cast<size_t>(bytes)));
        // A failed realloc leaves the old block intact, so m_data changes only after this test and
        // the string survives the exception.
        if (!p)
            throw std::bad_alloc();
        m_data = p;
    }
    m_capacity = bytes;
}

bool CString::pointsIntoBuffer(const char* p) const
{
    // std::less gives a total order even for pointers into unrelated blocks.
    std::less<const char*> before;
    return m_capacity != 0 && p && !before(p, m_data) && before(p, m_data + m_capacity);
}

void CString::cutAt(int n)
{
    // With capacity 0 the string is already empty, and the write below would hit the shared
    // buffer. Otherwise n must lie in 0..m_length, which the callers see to.
    if (m_capacity == 0)
        return;
    m_length = n;
    m_data[n] = 0;
}

void CString::appendBytes(const char* text, int n)
{
    if (n <= 0)
        return;
    const int newLength = checkedLength(static_cast<qint64>(m_length) + n);
    // Growing may free the old block, so a text inside it needs the separate path. Appending "abc"
    // to itself in a 4-byte block needs 7 bytes and takes that path; with 7 already there, the
    // move below is enough.
    if (m_capacity < newLength + 1) {
        if (pointsIntoBuffer(text)) {
            // Appending part of ourselves: the old block must outlive the copy.
            char* buf = allocateBytes(newLength + 1);
            std::memcpy(buf, m_data, static_cast<size_t>(m_length));
            std::memcpy(buf + m_length, text, static_cast<size_t>(n));
            std::free(m_data);
            m_data = buf;
            m_capacity = newLength + 1;
            m_length = newLength;
            m_data[newLength] = 0;
            return;
        }
        growExact(newLength + 1);
    }
    std::memmove(m_data + m_length, text, static_cast<size_t>(n));
    m_length = newLength;
    m_data[newLength] = 0;
}

int CString::insertBytes(int pos, const char* text, int n)
{
    pos = std::clamp(pos, 0, m_length);
    // Opening the gap would shift or free a text that lies in our own block, so it is copied out
    // first. The copy lies elsewhere, so the recursion goes one level deep.
    if (pointsIntoBuffer(text)) {
        const CString copy(text, n);
        return insertBytes(pos, copy.m_data, copy.m_length);
    }
    const int newLength = checkedLength(static_cast<qint64>(m_length) + n);
    if (m_capacity < newLength + 1)
        growExact(newLength + 1);
    // The tail moves with its terminator before the gap is filled. Inserting "XY" at 1 in "abcd"
    // moves the 4 bytes of "bcd" and its zero to 3, giving "aXYbcd".
    std::memmove(m_data + pos + n, m_data + pos, static_cast<size_t>(m_length - pos) + 1);
    std::memcpy(m_data + pos, text, static_cast<size_t>(n));
    m_length = newLength;
    return m_length;
}

// Here n leaves out the terminator, unlike in Reserve and growExact. Returns null while an earlier
// loan is still open. The pointer stops being valid once the string grows into another block.
char* CString::GetBuffer(int n)
{
    if (m_locked)
        return nullptr;
    // An unallocated string gets at least 5 bytes, even for n of 0 or less, so the shared buffer
    // is never lent out for writing.
    if (m_capacity == 0 && n < 4)
        n = 4;
    if (m_capacity - 1 < n)
        growExact(checkedLength(n) + 1);
    m_locked = true;
    return m_data;
}

// Ends the loan and does nothing without one. With n >= 0 a terminator is put at n; a negative n
// trusts the zero the writer left. Either way the length runs to the first zero, which may come
// before n.
void CString::ReleaseBuffer(int n)
{
    if (!m_locked)
        return;
    m_locked = false;
    if (n >= 0)
        m_data[std::min(n, m_capacity - 1)] = 0;
    // The writer may have left no terminator at all: never count past the block.
    const size_t len = strnlen(m_data, static_cast<size_t>(m_capacity));
    // A 5-byte block filled without any zero gives len 5: its last byte is overwritten and the
    // length becomes 4.
    if (len == static_cast<size_t>(m_capacity))
        m_data[m_capacity - 1] = 0;
    m_length = static_cast<int>(std::min(len, static_cast<size_t>(m_capacity - 1)));
}

// n counts bytes including the terminator, so room for a text of 10 takes Reserve(11). It never
// shrinks the block.
void CString::Reserve(int n)
{
    if (m_capacity < n)
        growExact(n);
}

// ---- concatenation

CString& CString::operator+=(const CString& other)
{
    appendBytes(other.m_data, other.m_length);
    return *this;
}

CString& CString::operator+=(const char* text)
{
    appendBytes(text, textLength(text));
    return *this;
}

CString& CString::operator+=(char ch)
{
    // Appending a zero byte would raise the length past the end that the C functions see, so it is
    // ignored.
    if (ch != 0)
        appendBytes(&ch, 1);
    return *this;
}

CString operator+(const CString& a, const CString& b)
{
    return joined(a.data(), a.GetLength(), b.data(), b.GetLength());
}

CString operator+(const CString& a, const char* b)
{
    return joined(a.data(), a.GetLength(), b ? b : "", textLength(b));
}

CString operator+(const CString& a, char b)
{
    return joined(a.data(), a.GetLength(), &b, b != 0 ? 1 : 0);
}

CString operator+(const char* a, const CString& b)
{
    return joined(a ? a : "", textLength(a), b.data(), b.GetLength());
}

CString operator+(char a, const CString& b)
{
    return joined(&a, a != 0 ? 1 : 0, b.data(), b.GetLength());
}

// ---- comparison

bool CString::operator==(const CString& other) const
{
    return m_length == other.m_length && std::memcmp(m_data, other.m_data, static_cast<size_t>(m_length)) == 0;
}

bool CString::operator==(const char* text) const
{
    return std::strcmp(m_data, text ? text : "") == 0;
}

int CString::Compare(const char* text) const
{
    const int r = std::strcmp(m_data, text ? text : "");
    // strcmp promises only a sign, so the result is narrowed to -1, 0 or 1.
    return (r > 0) - (r < 0);
}

// Unlike in Compare, null is not an empty text: every string sorts before it. The result is the
// difference of the first unequal folded bytes, not just a sign: "a" against "C" gives 97 - 99 =
// -2.
int CString::CompareNoCase(const char* text) const
{
    if (text == m_data)
        return 0;
    if (!text)
        return -1;
    const auto* a = reinterpret_cast<const unsigned char*>(m_data);
    const auto* b = reinterpret_cast<const unsigned char*>(text);
    for (;; ++a, ++b) {
        const int ca = foldAscii(*a);
        const int cb = foldAscii(*b);
        // A shorter text stops the loop because its terminator differs from the other's byte, and
        // equal texts stop at their shared 0, so neither is read past its end.
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}

// Hashes the same bytes that operator== compares, so equal strings hash alike whatever their
// capacities.
size_t qHash(const CString& s, size_t seed) noexcept
{
    return qHash(QByteArrayView(s.data(), s.GetLength()), seed);
}

// ---- access

char CString::GetAt(int i) const
{
    return (i >= 0 && i <= m_length) ? m_data[i] : 0;
}

void CString::SetAt(int i, char ch)
{
    // The terminator's position, which GetAt may read, is refused here: overwriting it would leave
    // the text without an end.
    if (i < 0 || i >= m_length)
        return;
    if (ch == 0)
        cutAt(i);
    else
        m_data[i] = ch;
}

// ---- searching

int CString::Find(char ch, int start) const
{
    if (start < 0 || start >= m_length)
        return -1;
    const void* p = std::memchr(m_data + start, ch, static_cast<size_t>(m_length - start));
    return p ? static_cast<int>(static_cast<const char*>(p) - m_data) : -1;
}

int CString::Find(const char* text, int start) const
{
    // start may equal the length, because an empty text is found even at the very end; the search
    // for a char refuses that start.
    if (!text || start < 0 || start > m_length)
        return -1;
    const std::string_view hay(m_data, static_cast<size_t>(m_length));
    const size_t at = hay.find(std::string_view(text), static_cast<size_t>(start));
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

int CString::FindNoCase(const char* text, int start) const
{
    return findNoCaseIn(m_data, m_length, text, start);
}

int CString::FindOneOf(const char* set) const
{
    if (!set || !*set)
        return -1;
    // strcspn gives the full length when no byte of set occurs, which the next line turns into -1.
    const size_t at = std::strcspn(m_data, set);
    return at < static_cast<size_t>(m_length) ? static_cast<int>(at) : -1;
}

int CString::ReverseFind(char ch) const
{
    for (int i = m_length - 1; i >= 0; --i) {
        if (m_data[i] == ch)
            return i;
    }
    return -1;
}

// An empty text is a prefix of every string, a null one of none; EndsWith follows the same rule.
bool CString::StartsWith(const char* text) const
{
    if (!text)
        return false;
    const size_t n = std::strlen(text);
    return n <= static_cast<size_t>(m_length) && std::memcmp(m_data, text, n) == 0;
}

bool CString::EndsWith(const char* text) const
{
    if (!text)
        return false;
    const size_t n = std::strlen(text);
    return n <= static_cast<size_t>(m_length) && std::memcmp(m_data + m_length - n, text, n) == 0;
}

// ---- substrings

CString CString::Left(int n) const
{
    return CString(m_data, std::clamp(n, 0, m_length));
}

CString CString::Right(int n) const
{
    n = std::clamp(n, 0, m_length);
    return CString(m_data + m_length - n, n);
}

CString CString::Mid(int start, int n) const
{
    // A negative start moves to 0 without shortening n: Mid(-2, 3) on "abcdef" gives "abc".
    start = std::max(start, 0);
    if (start >= m_length || n <= 0)
        return CString();
    return CString(m_data + start, std::min(n, m_length - start));
}

CString CString::Mid(int start) const
{
    // Widened, so a start near INT_MIN cannot overflow the count.
    const qint64 n = static_cast<qint64>(m_length) - start;
    return Mid(start, static_cast<int>(std::min<qint64>(n, INT_MAX)));
}

// ---- editing

int CString::Insert(int pos, char ch)
{
    pos = std::clamp(pos, 0, m_length);
    // Inserting a zero byte ends the text at pos, and the pos returned is then the new length.
    if (ch == 0) {
        cutAt(pos);
        return pos;
    }
    return insertBytes(pos, &ch, 1);
}

int CString::Insert(int pos, const char* text)
{
    if (!text || !*text)
        return m_length;
    return insertBytes(pos, text, textLength(text));
}

int CString::Delete(int pos, int n)
{
    pos = std::max(pos, 0);
    if (pos >= m_length || n < 1)
        return m_length;
    n = std::min(n, m_length - pos);
    // The tail moves with its terminator, so none has to be written. Delete(1, 2) on "abcdef"
    // moves "def" and its zero to 1, giving "adef".
    std::memmove(m_data + pos, m_data + pos + n, static_cast<size_t>(m_length - pos - n) + 1);
    m_length -= n;
    return m_length;
}

int CString::Remove(char ch)
{
    if (ch == 0 || m_length == 0)
        return 0;
    // Compacts in place: out never gets ahead of in, so no byte is overwritten before it is read.
    char* out = m_data;
    for (const char* in = m_data; in != m_data + m_length; ++in) {
        if (*in != ch)
            *out++ = *in;
    }
    const int removed = static_cast<int>(m_data + m_length - out);
    if (removed)
        cutAt(m_length - removed);
    return removed;
}

int CString::RemoveRight(int n)
{
    if (n <= 0 || m_capacity == 0)
        return 0;
    n = std::min(n, m_length);
    cutAt(m_length - n);
    return n;
}

int CString::Replace(char oldCh, char newCh)
{
    if (oldCh == 0)
        return 0;
    int count = 0;
    for (int i = 0; i < m_length; ++i) {
        if (m_data[i] != oldCh)
            continue;
        ++count;
        // Replacing with 0 cuts the text at the first match; nothing is left to scan and the count
        // is 1.
        if (newCh == 0) {
            cutAt(i);
            break;
        }
        m_data[i] = newCh;
    }
    return count;
}

// Shared by Replace and ReplaceNoCase, which differ only in the finder. It collects the matches
// first, sizes the block once, then moves each stretch of text once in the direction that
// overwrites no unread bytes. Returns the number of replacements.
template <class Finder> int CString::replaceText(const char* oldText, const char* newText, Finder find)
{
    if (!oldText || !*oldText)
        return 0;
    if (!newText)
        newText = "";
    // Texts that point into our own bytes would change under our feet.
    if (pointsIntoBuffer(oldText) || pointsIntoBuffer(newText)) {
        const CString oldCopy(oldText), newCopy(newText);
        return replaceText(oldCopy.m_data, newCopy.m_data, find);
    }
    const int oldLength = textLength(oldText);
    const int newLength = textLength(newText);

    // Matches never overlap and replaced text is never searched again, so the matches in
    // the original text are exactly the places to replace.
    QVarLengthArray<int, 32> at;
    for (int i = find(oldText, 0); i >= 0; i = find(oldText, i + oldLength))
        at.append(i);
    const int count = static_cast<int>(at.size());
    if (count == 0)
        return 0;

    // In 64 bits, because count * delta can leave the int range before checkedLength sees the sum.
    // Matches are kept as indices, so they stay valid when Reserve moves the block.
    const qint64 delta = static_cast<qint64>(newLength) - oldLength;
    const int finalLength = checkedLength(m_length + count * delta);
    Reserve(finalLength + 1);

    if (delta <= 0) {
        // Shrinking: one pass from the left; the write position never passes the read position.
        int read = 0, write = 0;
        // Replacing "XX" with "-" in "aXXbXX" has matches at 1 and 4 and a final length of 4. Each
        // round moves the gap before a match, "a" then "b", and writes "-" after it, giving
        // "a-b-".
        for (int k = 0; k < count; ++k) {
            const int gap = at[k] - read;
            std::memmove(m_data + write, m_data + read, static_cast<size_t>(gap));
            write += gap;
            std::memcpy(m_data + write, newText, static_cast<size_t>(newLength));
            write += newLength;
            read = at[k] + oldLength;
        }
        std::memmove(m_data + write, m_data + read, static_cast<size_t>(m_length - read));
    } else {
        // Growing: one pass from the right into the reserved room.
        int read = m_length, write = finalLength;
        // Replacing "." with "::" in "a.b" starts with read 3 and write 4: "b" moves to 3 and "::"
        // goes to 1. Text before the first match is already in place, so the loop leaves it alone.
        for (int k = count - 1; k >= 0; --k) {
            const int tail = read - (at[k] + oldLength);
            write -= tail;
            std::memmove(m_data + write, m_data + at[k] + oldLength, static_cast<size_t>(tail));
            write -= newLength;
            std::memcpy(m_data + write, newText, static_cast<size_t>(newLength));
            read = at[k];
        }
    }
    m_length = finalLength;
    m_data[finalLength] = 0;
    return count;
}

int CString::Replace(const char* oldText, const char* newText)
{
    return replaceText(oldText, newText, [this](const char* t, int from) { return Find(t, from); });
}

int CString::ReplaceNoCase(const char* oldText, const char* newText)
{
    return replaceText(oldText, newText, [this](const char* t, int from) { return FindNoCase(t, from); });
}

CString& CString::MakeLower()
{
    for (int i = 0; i < m_length; ++i) {
        if (m_data[i] >= 'A' && m_data[i] <= 'Z')
            m_data[i] = static_cast<char>(m_data[i] + ('a' - 'A'));
    }
    return *this;
}

CString& CString::MakeUpper()
{
    for (int i = 0; i < m_length; ++i) {
        if (m_data[i] >= 'a' && m_data[i] <= 'z')
            m_data[i] = static_cast<char>(m_data[i] - ('a' - 'A'));
    }
    return *this;
}

CString& CString::Trim(char ch)
{
    // The right end goes first because that is a mere cut; the left trim then has fewer bytes to
    // move.
    return TrimRight(ch).TrimLeft(ch);
}

CString& CString::TrimLeft(char ch)
{
    // A ch of 0 makes this an empty set, which trims nothing.
    const char set[2] = { ch, 0 };
    return TrimLeft(set);
}

CString& CString::TrimRight(char ch)
{
    const char set[2] = { ch, 0 };
    return TrimRight(set);
}

CString& CString::Trim(const char* set)
{
    return TrimRight(set).TrimLeft(set);
}

CString& CString::TrimLeft(const char* set)
{
    if (!set || !*set || m_length == 0)
        return *this;
    // The whole run is counted first, so the rest of the text moves only once.
    int i = 0;
    while (i < m_length && inSet(set, m_data[i]))
        ++i;
    if (i > 0)
        Delete(0, i);
    return *this;
}

CString& CString::TrimRight(const char* set)
{
    if (!set || !*set || m_length == 0)
        return *this;
    int n = m_length;
    while (n > 0 && inSet(set, m_data[n - 1]))
        --n;
    if (n < m_length)
        cutAt(n);
    return *this;
}

// Returns the next token and moves pos past the delimiter behind it; pos becomes -1 once the end
// is reached. On "a,,b" with "," the calls give "a" with pos 2, then "b" with pos -1. Runs of
// delimiters yield no empty tokens between them, but delimiters left at the end can yield an empty
// last one.
CString CString::Tokenize(const char* delimiters, int& pos) const
{
    if (pos < 0 || pos > m_length) {
        pos = -1;
        return CString();
    }
    // Null delimiters act as an empty set, so the rest of the text is one token.
    const char* set = delimiters ? delimiters : "";
    while (pos < m_length && inSet(set, m_data[pos]))
        ++pos;
    const int start = pos;
    while (pos < m_length && !inSet(set, m_data[pos]))
        ++pos;
    CString token(m_data + start, pos - start);
    if (pos < m_length)
        ++pos;
    if (pos >= m_length)
        pos = -1;
    return token;
}

// ---- formatting

void CString::Format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    FormatV(fmt, args);
    va_end(args);
}

void CString::FormatV(const char* fmt, va_list args)
{
    // While GetBuffer's loan is open the call does nothing and the old text stays.
    if (m_locked)
        return;
    if (!fmt)
        fmt = "";
    // The arguments may point into our own bytes, so nothing is written to the buffer
    // until the formatter is done with them. Most results fit the stack, where the
    // measuring pass already leaves the text.
    char small[256];
    // A va_list can be walked only once, so each formatting pass gets its own copy of args.
    va_list measure;
    va_copy(measure, args);
    const int n = std::vsnprintf(small, sizeof small, fmt, measure);
    va_end(measure);
    // n is the full length of the result, even when small could not hold it. A failed or oversized
    // format leaves the string empty.
    if (n < 0 || n >= INT_MAX) {
        cutAt(0);
        return;
    }
    // 255 bytes and their terminator just fill small; a result of 256 takes the heap path.
    if (n < static_cast<int>(sizeof small)) {
        if (m_capacity < n + 1)
            growExact(n + 1);
        std::memcpy(m_data, small, static_cast<size_t>(n) + 1);
        m_length = n;
        return;
    }
    char* buf = allocateBytes(n + 1);
    va_list second;
    va_copy(second, args);
    const int written = std::vsnprintf(buf, static_cast<size_t>(n) + 1, fmt, second);
    va_end(second);
    if (written != n) {
        std::free(buf);
        cutAt(0);
        return;
    }
    // When our block is too small, buf becomes the string's block without another copy. The old
    // one can be freed now, as the formatter no longer reads from it.
    if (m_capacity < n + 1) {
        if (m_capacity != 0)
            std::free(m_data);
        m_data = buf;
        m_capacity = n + 1;
    } else {
        std::memcpy(m_data, buf, static_cast<size_t>(n) + 1);
        std::free(buf);
    }
    m_length = n;
}

// ---- conversions

QString CString::ToQString() const
{
    return decodeUtf8(m_data, m_length);
}

// Windows-1252 is matched without regard to case; any other name, or null, means UTF-8.
QString CString::ToQString(const char* encoding) const
{
    if (encoding && qstricmp(encoding, "Windows-1252") == 0)
        return decodeWindows1252(m_data, m_length);
    return decodeUtf8(m_data, m_length);
}

// Leaves text that passes the UTF-8 check alone and otherwise rewrites it as UTF-8, taking its
// bytes for Windows-1252. Returns true only when the text was rewritten.
bool CString::RepairEncoding()
{
    const auto* p = reinterpret_cast<const unsigned char*>(m_data);
    int i = 0;
    // Every string read from a file passes here, and nearly all are ASCII: eight bytes are
    // checked at a time up to the word holding the first byte with its high bit set.
    for (; i + 8 <= m_length; i += 8) {
        quint64 word;
        // memcpy because p + i need not be aligned for a 64-bit read.
        std::memcpy(&word, p + i, sizeof word);
        if (word & 0x8080808080808080ull)
            break;
    }
    // Finds the exact byte inside that word, or checks the last bytes, up to seven, that fill no
    // word.
    while (i < m_length && p[i] < 0x80)
        ++i;
    if (i == m_length)
        return false;
    while (i < m_length) {
        const int step = utf8SequenceLength(p + i, m_length - i);
        if (step == 0)
            break;
        i += step;
    }
    if (i == m_length)
        return false;
    // One bad sequence makes the whole text be read as Windows-1252. For the bytes "caf" and 0xE9,
    // the last one announces 3 bytes with 1 remaining, so it becomes 0xC3 0xA9 and the length goes
    // from 4 to 5.
    const QByteArray utf8 = decodeWindows1252(m_data, m_length).toUtf8();
    const int n = checkedLength(utf8.size());
    if (m_capacity < n + 1)
        growExact(n + 1);
    // QByteArray keeps a zero after its data, so n + 1 bytes bring the terminator along.
    std::memcpy(m_data, utf8.constData(), static_cast<size_t>(n) + 1);
    m_length = n;
    return true;
}
