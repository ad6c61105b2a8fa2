/*
 * Pins down the byte-level behaviour of CString, along with CStringArray and utf8SequenceLength.
 * Three rules run through the tests: empty results may share one static buffer that must not
 * change, new text gets a block of exactly its length plus one, and a block is kept when the text
 * gets shorter. A lock set by GetBuffer adds a fourth, since it blocks some edits until
 * ReleaseBuffer or an assignment ends it. Many tests are tables whose rows hold an input, or a
 * callable that edits a fresh string, and the result wanted. Texts are compared through bytesOf,
 * so the stored length is checked together with the characters.
 */
#include "core/model/CString.h"
#include "core/model/CArchive.h"
#include "core/model/CStringArray.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QHash>
#include <QtCore/QString>

#include <climits>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Copies by the stored length and does not stop at a NUL, so a wrong length or a stray NUL inside
// shows up in the comparison.
std::string bytesOf(const CString& s)
{
    return std::string(s.data(), static_cast<size_t>(s.GetLength()));
}

// Length, terminator and exact capacity: what every freshly built string must satisfy.
void expectExact(const CString& s, const std::string& text)
{
    // For "hello" this means length 5, a NUL at index 5 and a capacity of 6: the capacity counts
    // the terminator.
    EXPECT_EQ(bytesOf(s), text);
    EXPECT_EQ(s.data()[s.GetLength()], '\0');
    EXPECT_EQ(s.capacity(), s.GetLength() + 1);
}

} // namespace

// The shared buffer serves many strings at once, so a single write through one of them would
// change the others. Each case therefore tries to write and then checks the buffer itself.
TEST(CString, EmptyFormsShareTheStaticBufferAndIgnoreWrites)
{
    const char text[] = "abc";
    const std::vector<std::pair<const char*, std::function<CString()>>> cases = {
        { "default", [] { return CString(); } },
        { "from \"\"", [] { return CString(""); } },
        { "from null", [] { return CString(static_cast<const char*>(nullptr)); } },
        { "n = 0", [&] { return CString(text, 0); } },
        { "n < 0", [&] { return CString(text, -3); } },
        { "NUL char", [] { return CString('\0'); } },
        { "empty QString", [] { return CString(QString()); } },
        { "Left(0)", [] { return CString("abc").Left(0); } },
        { "Right(-1)", [] { return CString("abc").Right(-1); } },
        { "Mid(5) of 3 bytes", [] { return CString("abc").Mid(5); } },
        { "Mid(1, 0)", [] { return CString("abc").Mid(1, 0); } },
    };
    // The temporary is gone after this line, but the pointer stays valid because it leads to the
    // static buffer.
    const char* shared = CString().data();
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        // s is initialised directly from the returned value. A copy would own a one-byte buffer
        // and fail usesSharedEmpty.
        CString s = make();
        EXPECT_EQ(s.GetLength(), 0);
        EXPECT_TRUE(s.IsEmpty());
        EXPECT_TRUE(s.usesSharedEmpty());
        EXPECT_EQ(s.data(), shared);
        // Index 0 is the terminator of an empty string, so the write must be dropped.
        s.SetAt(0, 'x');
        EXPECT_EQ(s.RemoveRight(1), 0);
        s.MakeUpper();
        EXPECT_EQ(s.GetAt(0), '\0');
        EXPECT_EQ(*shared, '\0');
    }
}

// The count passed to the constructor is an upper limit: "hello" with 3 gives "hel", while six
// bytes of "he\0llo" give "he" with a capacity of 3.
TEST(CString, ConstructionCopiesAndConcatenationAllocateExactly)
{
    expectExact(CString("hello"), "hello");
    expectExact(CString("hello", 3), "hel");
    expectExact(CString("he\0llo", 6), "he"); // stops early at the NUL
    expectExact(CString('x'), "x");
    expectExact(CString(QString::fromUtf8("\xC3\xA9t\xC3\xA9")), "\xC3\xA9t\xC3\xA9");

    // Copies and joins always own a buffer, one byte when empty.
    const CString empty;
    // Copying an empty string differs from making one: the copy gets its own block with a capacity
    // of 1, which holds the terminator.
    const CString copy(empty);
    EXPECT_FALSE(copy.usesSharedEmpty());
    expectExact(copy, "");
    expectExact(empty + empty, "");

    const CString ab("ab");
    expectExact(ab + CString("cd"), "abcd");
    expectExact(ab + "cd", "abcd");
    expectExact(ab + 'c', "abc");
    expectExact("xy" + ab, "xyab");
    expectExact('x' + ab, "xab");
    // A null pointer joins like an empty text.
    expectExact(ab + static_cast<const char*>(nullptr), "ab");
    expectExact(ab + '\0', "ab"); // joining a NUL adds nothing
    expectExact('\0' + ab, "ab");
}

// Growth adds no spare room: the capacities here go 3, 4 and 6 as the text becomes "ab", "abc" and
// "abcde".
TEST(CString, AppendGrowsExactlyAndBuffersNeverShrink)
{
    CString s;
    s += "ab";
    expectExact(s, "ab");
    s += 'c';
    expectExact(s, "abc");
    s += CString("de");
    expectExact(s, "abcde");
    // Neither a NUL character nor a null pointer adds anything, so the length and the capacity of
    // 6 both stay.
    s += '\0';
    s += static_cast<const char*>(nullptr);
    expectExact(s, "abcde");

    // The block of 6 is larger than the temporary's 2, so the byte is copied in and the old block
    // is kept.
    s = CString("x");
    EXPECT_EQ(bytesOf(s), "x");
    EXPECT_EQ(s.capacity(), 6);
    // Reserve takes a capacity, terminator included. A request below the present one does nothing;
    // a larger one is met exactly.
    s.Reserve(4);
    EXPECT_EQ(s.capacity(), 6);
    s.Reserve(20);
    EXPECT_EQ(s.capacity(), 20);
    EXPECT_EQ(bytesOf(s), "x");
}

TEST(CString, AppendingOrInsertingItselfReadsTheOldBytesSafely)
{
    // Each of these reads from the string's own block while it is reallocated.
    CString s("abcdef");
    s += s;
    EXPECT_EQ(bytesOf(s), "abcdefabcdef");
    // Offset 9 of the twelve bytes is the tail "def", so the result has 15 bytes.
    s += s.data() + 9;
    EXPECT_EQ(bytesOf(s), "abcdefabcdefdef");

    CString t("abcdef");
    // The inserted text is the string's own tail "bcdef", placed after "abc" and before "def". It
    // must be read as it was before the tail moved.
    t.Insert(3, t.data() + 1);
    EXPECT_EQ(bytesOf(t), "abcbcdefdef");

    CString r("a-b-c");
    // The search text is the tail "-b-c" of the string itself, so it matches once and "a+"
    // remains.
    EXPECT_EQ(r.Replace(r.data() + 1, "+"), 1);
    EXPECT_EQ(bytesOf(r), "a+");
    CString r2("xx-x");
    // The replacement "-x" also lies in the string. Three matches turn x, x, -, x into -x, -x, -,
    // -x.
    EXPECT_EQ(r2.Replace("x", r2.data() + 2), 3);
    EXPECT_EQ(bytesOf(r2), "-x-x--x");
}

// Which of two things a move assignment does depends on the capacities, so callers must not count
// on the source being empty afterwards.
TEST(CString, MoveTakesTheLargerBufferOrCopies)
{
    CString src("long enough text");
    const char* block = src.data();
    CString moved(std::move(src));
    // The same address proves that the block changed hands and was not copied.
    EXPECT_EQ(moved.data(), block);
    EXPECT_TRUE(src.usesSharedEmpty());

    // Source larger: the target frees its own block and takes the source's.
    CString small("ab");
    small = std::move(moved);
    EXPECT_EQ(small.data(), block);
    EXPECT_EQ(bytesOf(small), "long enough text");
    EXPECT_TRUE(moved.usesSharedEmpty());

    // Target larger: bytes are copied and the source stays as it was.
    CString big("a much longer text than the source");
    const char* bigBlock = big.data();
    CString source("xyz");
    // Here the target has room for 35 bytes and the source for 4, so the target keeps its block.
    big = std::move(source);
    EXPECT_EQ(big.data(), bigBlock);
    EXPECT_EQ(bytesOf(big), "xyz");
    EXPECT_EQ(bytesOf(source), "xyz");
}

TEST(CString, GetAtAndSetAt)
{
    const CString abc("abc");
    EXPECT_EQ(abc.GetAt(0), 'a');
    // Index 3 is the terminator and may be read, but SetAt at the same index is ignored:
    // overwriting it would leave the text without an end.
    EXPECT_EQ(abc.GetAt(3), '\0');
    EXPECT_EQ(abc.GetAt(-1), '\0');
    EXPECT_EQ(abc.GetAt(4), '\0');

    CString s("abc");
    s.SetAt(1, 'X');
    s.SetAt(3, 'Y');
    s.SetAt(-1, 'Y');
    EXPECT_EQ(bytesOf(s), "aXc");
    // Storing a NUL inside the text shortens it: the length drops to 2.
    s.SetAt(2, '\0');
    EXPECT_EQ(bytesOf(s), "aX");
    EXPECT_EQ(s.GetLength(), 2);
}

// While the buffer is out, the caller's pointer must stay valid, so a second GetBuffer yields null
// and Format does nothing. ReleaseBuffer then works out the length from what was written.
TEST(CString, GetBufferLocksAndReleaseBufferRecounts)
{
    CString s;
    char* buf = s.GetBuffer(1);
    ASSERT_NE(buf, nullptr);
    EXPECT_EQ(s.capacity(), 5); // an empty string gets room for at least four bytes
    EXPECT_TRUE(s.isLocked());
    EXPECT_EQ(s.GetBuffer(1), nullptr);

    s.Format("%d", 42); // ignored while the buffer is out
    // Four characters and the terminator fill the capacity of 5 exactly.
    std::strcpy(buf, "wxyz");
    s.ReleaseBuffer();
    EXPECT_FALSE(s.isLocked());
    EXPECT_EQ(bytesOf(s), "wxyz");

    // An explicit length cuts; one past the block is clamped to the last byte.
    buf = s.GetBuffer(10);
    EXPECT_EQ(s.capacity(), 11);
    std::memcpy(buf, "0123456789", 10);
    s.ReleaseBuffer(3);
    EXPECT_EQ(bytesOf(s), "012");
    // A request of 0 hands out the block as it is, with its capacity of 11.
    buf = s.GetBuffer(0);
    std::memset(buf, 'q', 11); // no terminator anywhere
    // The count must stop inside the block: the eleventh byte becomes the terminator and ten
    // characters remain.
    s.ReleaseBuffer();
    EXPECT_EQ(bytesOf(s), std::string(10, 'q'));
    s.GetBuffer(0);
    // 1000 is cut to 10, the last index of the block of 11.
    s.ReleaseBuffer(1000);
    EXPECT_EQ(s.GetLength(), 10);
    s.ReleaseBuffer(2); // not locked: ignored
    EXPECT_EQ(s.GetLength(), 10);

    // Assignment unlocks.
    s.GetBuffer(0);
    s = CString("new");
    EXPECT_FALSE(s.isLocked());
    EXPECT_NE(s.GetBuffer(0), nullptr);
}

TEST(CString, LockedFormatLeavesTheText)
{
    // Unlike the locked string in the test before, this one holds text, so a Format that cleared
    // the string before checking the lock would be noticed.
    CString s("keep");
    s.GetBuffer(0);
    s.Format("%s", "other");
    EXPECT_EQ(bytesOf(s), "keep");
}

TEST(CString, LengthsBeyondTheIntRangeAreRefused)
{
    CString s("abc");
    // INT_MAX characters and a terminator do not fit an int. The refusal must come before the lock
    // is set, or the string would stay locked with no pointer handed out.
    EXPECT_THROW(s.GetBuffer(INT_MAX), std::length_error);
    EXPECT_FALSE(s.isLocked());
    EXPECT_EQ(bytesOf(s), "abc");

    // 1000 replacements of 3,000,000 bytes would need about 3e9 bytes.
    CString many(std::string(1000, 'a').c_str());
    const std::string huge(3000000, 'z');
    // The final size is about 3,000,000,000 against an int limit of 2,147,483,647. It must be
    // found too large before a byte changes, since the text has to survive.
    EXPECT_THROW(many.Replace("a", huge.c_str()), std::length_error);
    EXPECT_EQ(bytesOf(many), std::string(1000, 'a'));

    // Counts measured from a start near INT_MIN must not wrap.
    EXPECT_EQ(bytesOf(CString("abc").Mid(INT_MIN)), "abc");
    EXPECT_EQ(bytesOf(CString("abc").Mid(INT_MIN, INT_MAX)), "abc");
    // 1 + INT_MAX would overflow, so the count has to be compared with the bytes left, here 2.
    EXPECT_EQ(bytesOf(CString("abc").Mid(1, INT_MAX)), "bc");
}

TEST(CString, Comparisons)
{
    const CString abc("abc");
    EXPECT_TRUE(abc == "abc");
    EXPECT_TRUE("abc" == abc);
    EXPECT_TRUE(abc != "abd");
    EXPECT_TRUE("abd" != abc);
    EXPECT_FALSE(abc != CString("abc"));
    // A null pointer compares equal to an empty string here, whereas CompareNoCase with null
    // yields -1.
    EXPECT_TRUE(CString() == static_cast<const char*>(nullptr));

    // Compare yields exactly -1, 0 or 1, but CompareNoCase yields the difference of the first
    // unequal bytes after lower-casing. For "[" against "A" that is 91 - 97 = -6; without the
    // folding it would be 26. When one text ends first, its terminator counts as 0, so "abc"
    // against "ab" gives 'c'.
    struct Case
    {
        const char* a;
        const char* b;
        int compare; // sign
        int compareNoCase; // exact value
    };
    const Case cases[] = {
        { "abc", "abc", 0, 0 }, { "abc", "ABC", 1, 0 }, { "abc", "abd", -1, 'c' - 'd' }, { "abc", "ab", 1, 'c' },
        { "", "a", -1, -'a' }, { "a\xE9", "A\x41", 1, 0xE9 - 'a' }, // bytes compare unsigned
        { "[", "A", 1, '[' - 'a' }, // folding happens before the difference
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(CString(c.a).Compare(c.b), c.compare);
        EXPECT_EQ(CString(c.a).CompareNoCase(c.b), c.compareNoCase);
    }
    EXPECT_EQ(abc.CompareNoCase(nullptr), -1);
    EXPECT_EQ(abc.CompareNoCase(abc.data()), 0);
}

TEST(CString, HashServesAsQHashKey)
{
    // Both keys hold the same bytes in different blocks. QHash needs equal keys to have equal
    // hashes, so the hash must depend on the text and not on its address.
    EXPECT_EQ(qHash(CString("key"), 7), qHash(CString("k") + "ey", 7));
    QHash<CString, int> map;
    map.insert(CString("one"), 1);
    map.insert(CString("two"), 2);
    EXPECT_EQ(map.value(CString("two")), 2);
    EXPECT_FALSE(map.contains(CString("Two")));
}

TEST(CString, Searching)
{
    // Start positions from 0 to the length, 6, are valid for an empty search text, which is found
    // right where the search begins. A negative start or one past the length finds nothing.
    const CString s("abcabc");
    struct Case
    {
        const char* what;
        int got;
        int want;
    };
    const Case cases[] = {
        { "Find c", s.Find('c'), 2 },
        { "Find c from 3", s.Find('c', 3), 5 },
        { "Find c from -1", s.Find('c', -1), -1 },
        { "Find c from length", s.Find('c', 6), -1 },
        { "Find NUL", s.Find('\0'), -1 },
        { "Find bc from 2", s.Find("bc", 2), 4 },
        { "Find empty from 3", s.Find("", 3), 3 },
        { "Find empty from length", s.Find("", 6), 6 },
        { "Find from past length", s.Find("", 7), -1 },
        { "Find from -1", s.Find("a", -1), -1 },
        { "Find null", s.Find(nullptr), -1 },
        { "Find longer than rest", s.Find("bca", 4), -1 },
        { "FindNoCase B", CString("abc").FindNoCase("B", 0), 1 },
        { "FindNoCase CA", s.FindNoCase("CA"), 2 },
        { "FindNoCase from 4", s.FindNoCase("A", 4), -1 },
        { "FindNoCase null", s.FindNoCase(nullptr), -1 },
        { "FindOneOf", s.FindOneOf("xc"), 2 },
        { "FindOneOf none", s.FindOneOf("xyz"), -1 },
        { "FindOneOf empty set", s.FindOneOf(""), -1 },
        { "ReverseFind", s.ReverseFind('a'), 3 },
        { "ReverseFind none", s.ReverseFind('z'), -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;

    EXPECT_TRUE(s.StartsWith(""));
    EXPECT_TRUE(s.StartsWith("abca"));
    // Null and empty differ here: an empty text matches at either end, a null pointer does not
    // match.
    EXPECT_FALSE(s.StartsWith(nullptr));
    EXPECT_FALSE(s.StartsWith("abcabcd"));
    EXPECT_TRUE(s.EndsWith(""));
    EXPECT_TRUE(s.EndsWith("cabc"));
    EXPECT_FALSE(s.EndsWith(nullptr));
    EXPECT_FALSE(s.EndsWith("xabcabc"));
}

TEST(CString, Substrings)
{
    const CString s("abcde");
    struct Case
    {
        const char* what;
        CString got;
        const char* want;
    };
    // Mid moves a negative start to 0 and then applies the full count, so Mid(-2, 2) gives "ab"
    // and not an empty string.
    const Case cases[] = {
        { "Left 2", s.Left(2), "ab" },
        { "Left past end", s.Left(9), "abcde" },
        { "Left negative", s.Left(-1), "" },
        { "Right 2", s.Right(2), "de" },
        { "Right past end", s.Right(9), "abcde" },
        { "Mid 1,2", s.Mid(1, 2), "bc" },
        { "Mid -2,2", s.Mid(-2, 2), "ab" },
        { "Mid 3,9", s.Mid(3, 9), "de" },
        { "Mid 2,-1", s.Mid(2, -1), "" },
        { "Mid 5", s.Mid(5), "" },
        { "Mid 2", s.Mid(2), "cde" },
        { "Mid -2", s.Mid(-2), "abcde" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(bytesOf(c.got), c.want);
        // Empty results use the shared buffer, so the exact capacity is asked of the others.
        if (!c.got.IsEmpty()) {
            EXPECT_EQ(c.got.capacity(), c.got.GetLength() + 1);
        }
    }
}

TEST(CString, EditingInPlace)
{
    struct Case
    {
        const char* what;
        const char* start;
        std::function<int(CString&)> edit;
        // The meaning depends on the call: Insert and Delete return the new length, while Remove,
        // RemoveRight and Replace return how many characters were affected.
        int result;
        const char* want;
    };
    // Positions out of range are moved to the nearest end: Insert at 99 appends, and Delete(-3, 1)
    // removes the first character. A NUL written into the text ends it there, so replacing n in
    // "banana" stops after one replacement with "ba".
    const std::vector<Case> cases = {
        { "Insert char middle", "abc", [](CString& s) { return s.Insert(1, 'X'); }, 4, "aXbc" },
        { "Insert char clamped", "abc", [](CString& s) { return s.Insert(99, 'X'); }, 4, "abcX" },
        { "Insert char negative", "abc", [](CString& s) { return s.Insert(-5, 'X'); }, 4, "Xabc" },
        { "Insert NUL cuts", "abc", [](CString& s) { return s.Insert(1, '\0'); }, 1, "a" },
        { "Insert text", "abc", [](CString& s) { return s.Insert(2, "XY"); }, 5, "abXYc" },
        { "Insert empty text", "abc", [](CString& s) { return s.Insert(1, ""); }, 3, "abc" },
        { "Insert null text", "abc", [](CString& s) { return s.Insert(1, nullptr); }, 3, "abc" },
        { "Insert into empty", "", [](CString& s) { return s.Insert(3, "ab"); }, 2, "ab" },
        { "Delete", "abcdef", [](CString& s) { return s.Delete(1, 2); }, 4, "adef" },
        { "Delete past end", "abcdef", [](CString& s) { return s.Delete(4, 10); }, 4, "abcd" },
        { "Delete negative pos", "abcdef", [](CString& s) { return s.Delete(-3, 1); }, 5, "bcdef" },
        { "Delete n = 0", "abcdef", [](CString& s) { return s.Delete(1, 0); }, 6, "abcdef" },
        { "Delete at length", "abcdef", [](CString& s) { return s.Delete(6, 1); }, 6, "abcdef" },
        { "Remove", "banana", [](CString& s) { return s.Remove('a'); }, 3, "bnn" },
        { "Remove none", "banana", [](CString& s) { return s.Remove('x'); }, 0, "banana" },
        { "RemoveRight", "banana", [](CString& s) { return s.RemoveRight(2); }, 2, "bana" },
        { "RemoveRight all", "banana", [](CString& s) { return s.RemoveRight(99); }, 6, "" },
        { "RemoveRight negative", "banana", [](CString& s) { return s.RemoveRight(-1); }, 0, "banana" },
        { "Replace char", "banana", [](CString& s) { return s.Replace('a', 'o'); }, 3, "bonono" },
        { "Replace char by NUL", "banana", [](CString& s) { return s.Replace('n', '\0'); }, 1, "ba" },
        { "Replace NUL", "banana", [](CString& s) { return s.Replace('\0', 'x'); }, 0, "banana" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CString s(c.start);
        EXPECT_EQ(c.edit(s), c.result);
        EXPECT_EQ(bytesOf(s), c.want);
        EXPECT_EQ(s.data()[s.GetLength()], '\0');
    }
}

TEST(CString, ReplaceText)
{
    struct Case
    {
        const char* start;
        const char* oldText;
        const char* newText;
        bool noCase;
        int count;
        const char* want;
    };
    // The search goes on behind the text just put in. "abb" with "ab" replaced by "a" becomes
    // "ab", and the new "ab" is not matched again; likewise "ab!" may contain the text it
    // replaces. A null replacement deletes, and a null or empty search text changes nothing.
    const Case cases[] = {
        { "abb", "ab", "a", false, 1, "ab" },
        { "aaa", "a", "aa", false, 3, "aaaaaa" },
        { "aaaa", "aa", "b", false, 2, "bb" }, // no overlapping matches
        { "aaa", "aa", "x", false, 1, "xa" },
        { "abcabc", "bc", "", false, 2, "aa" },
        { "abcabc", "bc", nullptr, false, 2, "aa" },
        { "abcabc", "", "x", false, 0, "abcabc" },
        { "abcabc", nullptr, "x", false, 0, "abcabc" },
        { "abcabc", "zz", "x", false, 0, "abcabc" },
        { "x.y.z", ".", "::", false, 2, "x::y::z" },
        { "aXbxc", "x", "-", false, 1, "aXb-c" },
        { "aXbxc", "x", "-", true, 2, "a-b-c" },
        { "AbAB", "ab", "ab!", true, 2, "ab!ab!" },
    };
    for (const Case& c : cases) {
        // Adding a null pointer to a std::string is undefined, so the null case is given a name.
        SCOPED_TRACE(std::string(c.start) + " / " + (c.oldText ? c.oldText : "null"));
        CString s(c.start);
        const int got = c.noCase ? s.ReplaceNoCase(c.oldText, c.newText) : s.Replace(c.oldText, c.newText);
        EXPECT_EQ(got, c.count);
        EXPECT_EQ(bytesOf(s), c.want);
        EXPECT_EQ(s.data()[s.GetLength()], '\0');
    }

    // Growth takes one exact reservation; shrinking keeps the block.
    CString grow("a-b-c");
    // Two replacements add two bytes each: 5 + 4 = 9 characters, and a capacity of 10.
    grow.Replace("-", "<->");
    expectExact(grow, "a<->b<->c");
    CString shrink("a<->b<->c");
    shrink.Replace("<->", "-");
    EXPECT_EQ(bytesOf(shrink), "a-b-c");
    EXPECT_EQ(shrink.capacity(), 10);
}

TEST(CString, CaseAndTrim)
{
    CString mixed("aZ\xC3\xA9-9q");
    // Conversion works in place, hence the copies of mixed. Only ASCII letters change; the bytes
    // of the accented letter stay, or the UTF-8 would break.
    EXPECT_EQ(bytesOf(CString(mixed).MakeUpper()), "AZ\xC3\xA9-9Q");
    EXPECT_EQ(bytesOf(CString(mixed).MakeLower()), "az\xC3\xA9-9q");

    struct Case
    {
        const char* what;
        // The lambdas spell out their CString& result, since a deduced one would drop the
        // reference and return a copy. The address check below depends on it.
        std::function<CString&(CString&)> trim;
        const char* start;
        const char* want;
    };
    const std::vector<Case> cases = {
        { "Trim char", [](CString& s) -> CString& { return s.Trim('x'); }, "xxaxbxx", "axb" },
        { "TrimLeft char", [](CString& s) -> CString& { return s.TrimLeft('x'); }, "xxaxx", "axx" },
        { "TrimRight char", [](CString& s) -> CString& { return s.TrimRight('x'); }, "xxaxx", "xxa" },
        { "Trim NUL", [](CString& s) -> CString& { return s.Trim('\0'); }, "xax", "xax" },
        { "Trim all", [](CString& s) -> CString& { return s.Trim('x'); }, "xxx", "" },
        { "Trim set", [](CString& s) -> CString& { return s.Trim(" \t"); }, " \t a b\t ", "a b" },
        { "TrimLeft set", [](CString& s) -> CString& { return s.TrimLeft(".,"); }, ",.a.", "a." },
        { "TrimRight set", [](CString& s) -> CString& { return s.TrimRight(".,"); }, ",.a.,", ",.a" },
        { "Trim empty set", [](CString& s) -> CString& { return s.Trim(""); }, " a ", " a " },
        { "Trim null set", [](CString& s) -> CString& { return s.Trim(static_cast<const char*>(nullptr)); }, " a ",
            " a " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CString s(c.start);
        EXPECT_EQ(&c.trim(s), &s);
        EXPECT_EQ(bytesOf(s), c.want);
        EXPECT_EQ(s.data()[s.GetLength()], '\0');
    }
}

TEST(CString, Tokenize)
{
    struct Case
    {
        const char* text;
        const char* delimiters;
        int startPos;
        std::vector<std::string> tokens;
    };
    // Delimiters ahead of a token are skipped, so "a,,b" has no empty token. In "a," nothing is
    // left behind the delimiter and "a" is the last token, but in "a,," a further delimiter
    // follows, which gives one more token, an empty one.
    const Case cases[] = {
        { "a,,b", ",", 0, { "a", "b" } },
        { "a,", ",", 0, { "a" } },
        { "a,,", ",", 0, { "a", "" } },
        { ",a b;c", ", ;", 0, { "a", "b", "c" } },
        { "abc", ",", 0, { "abc" } },
        { "", ",", 0, { "" } },
        { "a,b", ",", 2, { "b" } },
        { "a,b", ",", 4, { "" } }, // past the end: empty at once
        { "a,b", ",", -1, { "" } },
        { "a,b", nullptr, 0, { "a,b" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(c.startPos));
        const CString s(c.text);
        int pos = c.startPos;
        std::vector<std::string> got;
        // Runs at least once, because an empty text and an invalid start still return one empty
        // token. The limit of 10 ends the loop if pos does not reach -1.
        do {
            got.push_back(bytesOf(s.Tokenize(c.delimiters, pos)));
        } while (pos >= 0 && got.size() < 10);
        EXPECT_EQ(got, c.tokens);
        EXPECT_EQ(pos, -1);
    }
}

TEST(CString, Format)
{
    struct Case
    {
        // A callable per row, since the number and types of the arguments differ from one format
        // to the next.
        std::function<void(CString&)> format;
        std::string want;
    };
    const std::vector<Case> cases = {
        { [](CString& s) { s.Format("%s=%i", "x", -12); }, "x=-12" },
        { [](CString& s) { s.Format("%g|%.3f", 0.5, 2.0); }, "0.5|2.000" },
        { [](CString& s) { s.Format("%lli %llu", -9000000000LL, 18000000000000000000ULL); },
            "-9000000000 18000000000000000000" },
        { [](CString& s) { s.Format("%s", ""); }, "" },
        { [](CString& s) { s.Format("%300s|", "r"); }, std::string(299, ' ') + "r|" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want.substr(0, 40));
        CString s;
        c.format(s);
        EXPECT_EQ(bytesOf(s), c.want);
        EXPECT_EQ(s.data()[s.GetLength()], '\0');
    }

    // Growth is exact; a shorter result keeps the block.
    CString s("abc");
    // Ten characters need a capacity of 11; the single digit written next leaves it at 11.
    s.Format("%s", "0123456789");
    expectExact(s, "0123456789");
    s.Format("%d", 7);
    EXPECT_EQ(bytesOf(s), "7");
    EXPECT_EQ(s.capacity(), 11);
}

TEST(CString, FormatMayReadItsOwnText)
{
    // The arguments point into the buffer being replaced, short and long.
    CString s("abc");
    // The result needs 8 bytes and the block has 4, so the arguments must be read in full before
    // the old block is released.
    s.Format("%s-%s", s.data(), s.data());
    EXPECT_EQ(bytesOf(s), "abc-abc");
    const std::string long300(300, 'q');
    CString t(long300.c_str());
    t.Format("<%s>", t.data());
    EXPECT_EQ(bytesOf(t), "<" + long300 + ">");
    CString u(long300.c_str());
    // With room for 1000 bytes no new block is needed, so this covers the other path, where
    // writing the result straight into the block would overwrite the argument being read. data()
    // is called after Reserve and so points into the new block.
    u.Reserve(1000);
    u.Format("%s!", u.data());
    EXPECT_EQ(bytesOf(u), long300 + "!");
}

TEST(CString, FormatTooLongForIntLeavesTheStringEmpty)
{
    // INT_MAX bytes leave no room for the terminator in an int capacity.
    CString s("previous");
    // The star takes the width from the arguments. Unlike GetBuffer with the same length, Format
    // throws nothing, and unlike a locked string, this one loses its old text.
    s.Format("%*s", INT_MAX, "");
    EXPECT_EQ(s.GetLength(), 0);
    EXPECT_EQ(s.data()[0], '\0');
}

TEST(CString, QStringConversions)
{
    EXPECT_EQ(CString("\xC3\xA9t\xE2\x82\xAC").ToQString(), QString::fromUtf8("\xC3\xA9t\xE2\x82\xAC"));
    // The two characters are U+FEFF and x.
    EXPECT_EQ(CString("\xEF\xBB\xBFx").ToQString().size(), 2); // a leading BOM is kept
    // The literal is split because a hex escape takes in as many hex digits as follow, and b is
    // one.
    EXPECT_EQ(CString("a\xFF"
                      "b")
                  .ToQString(),
        QString("a") + QChar(0xFFFD) + "b");
    // A sequence cut off at the end is malformed too, even on a decoder used before.
    EXPECT_EQ(CString("ab\xC3").ToQString(), QString("ab") + QChar(0xFFFD));
    EXPECT_EQ(CString("ab\xC3").ToQString("UTF-8"), QString("ab") + QChar(0xFFFD));
    EXPECT_EQ(CString("\xC3\xA9").ToQString("utf-8"), QString(QChar(0xE9)));
    // A null encoding name decodes as UTF-8, the same as no argument.
    EXPECT_EQ(CString("\xC3\xA9").ToQString(nullptr), QString(QChar(0xE9)));

    struct Case
    {
        unsigned char byte;
        char16_t unicode;
    };
    // Bytes from 0xA0 up keep their value as code point, while 0x80 becomes U+20AC and 0x92
    // U+2019. The bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D stand for no character in Windows-1252 and
    // pass through with their own value.
    const Case table[] = {
        { 0x41, 0x0041 },
        { 0x80, 0x20AC },
        { 0x81, 0x0081 },
        { 0x8A, 0x0160 },
        { 0x8D, 0x008D },
        { 0x8F, 0x008F },
        { 0x90, 0x0090 },
        { 0x92, 0x2019 },
        { 0x9D, 0x009D },
        { 0x9F, 0x0178 },
        { 0xA0, 0x00A0 },
        { 0xE9, 0x00E9 },
        { 0xFF, 0x00FF },
    };
    for (const Case& c : table) {
        const char text[2] = { static_cast<char>(c.byte), 0 };
        const QString q = CString(text).ToQString("Windows-1252");
        // Guards the at(0) below against an empty result.
        ASSERT_EQ(q.size(), 1);
        EXPECT_EQ(q.at(0).unicode(), c.unicode) << "byte " << int(c.byte);
    }

    // A U+0000 ends the bytes as it would end any C text.
    EXPECT_EQ(bytesOf(CString(QString("ab") + QChar(0) + "cd")), "ab");
}

TEST(CString, DecodersBelongToTheirThread)
{
    const CString text("\xC3\xA9l\xC3\xA8ve \xE2\x82\xAC");
    const QString want = QString::fromUtf8(text.data());
    std::vector<std::thread> threads;
    // One counter per thread, so the threads write to separate elements and need no lock. They are
    // read after the joins.
    std::vector<int> mismatches(4, 0);
    for (int t = 0; t < 4; ++t) {
        // t is captured by value, since the loop changes it while the thread runs.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i)
                mismatches[t] += (text.ToQString() != want);
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

TEST(CString, RepairEncoding)
{
    struct Case
    {
        const char* in;
        bool repaired;
        const char* out;
    };
    // One byte that does not fit UTF-8 makes the whole text count as Windows-1252, and each byte
    // is then converted by itself. In "caf\xE9 \x93ok\x94" the 0x93 becomes U+201C, stored as E2
    // 80 9C.
    const Case cases[] = {
        { "plain", false, "plain" },
        { "", false, "" },
        { "\xC3\xA9", false, "\xC3\xA9" },
        { "\xF0\x9F\x98\x80", false, "\xF0\x9F\x98\x80" },
        { "\xC0\x80", false, "\xC0\x80" }, // overlong forms are not checked
        { "\xE9", true, "\xC3\xA9" },
        { "\x80", true, "\xE2\x82\xAC" },
        { "caf\xE9 \x93ok\x94", true, "caf\xC3\xA9 \xE2\x80\x9Cok\xE2\x80\x9D" },
        { "\xC3\xA9\xE9", true, "\xC3\x83\xC2\xA9\xC3\xA9" }, // one bad byte: the whole text is 1252
        { "ab\xC3", true, "ab\xC3\x83" }, // cut off at the end
        { "\x81", true, "\xC2\x81" },
        // Longer texts are scanned a word at a time: the first high byte at, before and after
        // a word's edge, and texts that are ASCII or UTF-8 throughout.
        { "0123456789abcdef\xE9", true, "0123456789abcdef\xC3\xA9" },
        { "0123456789abcde\xE9xyz", true, "0123456789abcde\xC3\xA9xyz" },
        { "01234567\xC3\xA9", false, "01234567\xC3\xA9" },
        { "0123456789abcdefgh", false, "0123456789abcdefgh" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        CString s(c.in);
        // The result says whether the text was changed, so valid UTF-8 and plain ASCII give false
        // and keep their bytes.
        EXPECT_EQ(s.RepairEncoding(), c.repaired);
        EXPECT_EQ(bytesOf(s), c.out);
        if (c.repaired)
            expectExact(s, c.out);
    }
}

TEST(CString, Utf8SequenceLength)
{
    struct Case
    {
        std::vector<unsigned char> bytes;
        // Passed on apart from the vector's size, so a row can announce fewer bytes than the lead
        // byte asks for: C3 A9 with 1 remaining gives 0.
        int remaining;
        int length;
    };
    // The lead byte sets the length, and the bytes after it must be continuation bytes. The five-
    // and six-byte forms led by 0xF8 and 0xFC are accepted, while 0xFE and 0xFF cannot lead.
    const Case cases[] = {
        { { 0x41 }, 1, 1 },
        { { 0x41 }, 0, 0 },
        { { 0x80 }, 1, 0 }, // continuation byte cannot lead
        { { 0xC3, 0xA9 }, 2, 2 },
        { { 0xC3, 0xA9 }, 1, 0 }, // cut off
        { { 0xC3, 0x41 }, 2, 0 },
        { { 0xE2, 0x82, 0xAC }, 3, 3 },
        { { 0xE2, 0x82, 0x41 }, 3, 0 },
        { { 0xF0, 0x9F, 0x98, 0x80 }, 4, 4 },
        { { 0xF0, 0x9F, 0x98, 0x80 }, 3, 0 },
        { { 0xF8, 0x88, 0x80, 0x80, 0x80 }, 5, 5 },
        { { 0xFC, 0x84, 0x80, 0x80, 0x80, 0x80 }, 6, 6 },
        { { 0xFE, 0x80 }, 2, 0 },
        { { 0xFF, 0x80 }, 2, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        EXPECT_EQ(utf8SequenceLength(c.bytes.data(), c.remaining), c.length);
    }
}

TEST(CStringArray, AddAndRemoveAllLeaveSharedCopiesAlone)
{
    CStringArray a;
    EXPECT_EQ(a.Add(CString("x")), 0);
    EXPECT_EQ(a.Add(CString("y")), 1);
    // The argument refers into the array that is growing, so its text must be taken before the
    // storage moves.
    EXPECT_EQ(a.Add(a[0]), 2); // an element of the array itself
    ASSERT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a.GetAt(2), "x");

    a.list.reserve(16);
    const CStringArray copy = a;
    // Must empty a but leave the three elements of copy and keep a's reserved capacity.
    a.RemoveAll();
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(a.list.capacity(), copy.list.capacity());
    ASSERT_EQ(copy.GetSize(), 3);
    EXPECT_EQ(copy[1], "y");
    EXPECT_EQ(copy.GetRuntimeClass(), &CObject::classCObject);
}

TEST(CString, SerializeUsesTheArchiveStringForm)
{
    QByteArray bytes;
    {
        // The block ends the archive before bytes is looked at.
        CArchive ar(&bytes, CArchive::store);
        CString("abc").Serialize(ar);
        CString().Serialize(ar);
        ar.Close();
    }
    // A short string is one length byte and its characters, so "abc" is 03 61 62 63 and the empty
    // string a single 00.
    EXPECT_EQ(bytes, QByteArray(zvtest::Bytes().u8(3).raw("abc").u8(0)));

    // Loading repairs text that is not UTF-8.
    QByteArray stored = zvtest::Bytes().u8(2).hex("E9 41");
    CArchive ar(&stored, CArchive::load);
    CString s("previous");
    s.Serialize(ar);
    // The wanted text is written in two pieces because A is a hex digit and would be drawn into
    // the escape before it.
    EXPECT_EQ(bytesOf(s),
        "\xC3\xA9"
        "A");
}
