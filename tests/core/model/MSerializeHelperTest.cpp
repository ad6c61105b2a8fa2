/*
 * Checks the keyed list's byte format, its ownership rules and how it meets damaged input. Small
 * stored classes supply the objects, Bytes and entry() spell expected or broken input by hand, and
 * stored() and loadFrom() carry a list through an in-memory archive. Comparing with handwritten
 * bytes as well as reading back keeps store and load from drifting together unnoticed. Some tests
 * also check that the shared global log has lost its indent again.
 */
#include "core/model/MSerializeHelper.h"
#include "core/model/CArchive.h"
#include "core/model/CObList.h"
#include "core/model/MException.h"
#include "core/util/MGlobalObject.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A small stored class to travel inside OBJECT entries.
class TestKeyedItem : public CObject
{
    ZV_DECLARE_SERIAL(TestKeyedItem)
public:
    void Serialize(CArchive& ar) override
    {
        // Both branches must name the fields in the same order, because the stored form has no
        // field names. itemPayload() spells out this order too.
        if (ar.IsStoring())
            ar << value << text;
        else
            ar >> value >> text;
    }

    int value = 0;
    CString text;
};

// Keeps a child in an OBJECT entry of its keyed list, as stored classes nest their parts.
class TestKeyedHolder : public CObject
{
    ZV_DECLARE_SERIAL(TestKeyedHolder)
public:
    void Serialize(CArchive& ar) override
    {
        MSerializeHelper keyed;
        if (ar.IsStoring()) {
            // A null child writes no entry at all; on load getObject() then finds nothing and
            // returns null, which ends a chain of holders.
            if (child)
                keyed.addObject("child", child.get(), false, false);
            keyed.store(ar);
        } else {
            keyed.load(ar);
            // Passing true takes the object out of the entry. The local list is destroyed at the
            // end of this call, so the child must belong to this holder by then.
            child.reset(keyed.getObject("child", true));
        }
    }

    std::unique_ptr<CObject> child;
};

// Owns a child read straight from its own archive.
class TestListOwner : public CObject
{
    ZV_DECLARE_SERIAL(TestListOwner)
public:
    void Serialize(CArchive& ar) override
    {
        // The child is written as a plain object reference, not as a keyed entry, so it shares the
        // archive with whatever else is stored there. HeldListsMustOwnTheirElementsAlone needs
        // this to name one object both here and in the list.
        if (ar.IsStoring())
            ar << child.get();
        else
            child.reset(ar.ReadOwnedObject());
    }

    std::unique_ptr<CObject> child;
};

// Holds byte blocks of both stored forms, to travel inside OBJECT entries.
class TestBlockItem : public CObject
{
    ZV_DECLARE_SERIAL(TestBlockItem)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            // The cast to a const pointer selects the second stored form; passing the array itself
            // would write both blocks in the same form.
            ar << block << static_cast<const QByteArray*>(&counted) << text;
        } else {
            // Loading has to go through a pointer as well, to match how the block was stored. It
            // starts at the member so that the bytes arrive there.
            QByteArray* read = &counted;
            ar >> block >> read >> text;
        }
    }

    QByteArray block;
    QByteArray counted;
    CString text;
};

} // namespace

// The class name and the number 1 given here reappear in the handwritten records of itemPayload(),
// so a change to either must be made in both places.
ZV_IMPLEMENT_SERIAL(TestKeyedItem, "CObject", 1)
ZV_IMPLEMENT_SERIAL(TestKeyedHolder, "CObject", 1)
ZV_IMPLEMENT_SERIAL(TestListOwner, "CObject", 1)
ZV_IMPLEMENT_SERIAL(TestBlockItem, "CObject", 1)

namespace {

using zvtest::Bytes;

// Entry version, type code and name in the archive's short string form.
Bytes& entry(Bytes& b, qint32 type, const char* name)
{
    // For type 12001 and name "i" this appends 01 00 00 00, E1 2E 00 00, 01, 69: ten bytes, after
    // which the caller adds the value. The name's length must fit the single length byte.
    return b.i32(1).i32(type).u8(static_cast<unsigned>(std::strlen(name))).raw(name);
}

// Takes a temporary, so that a whole case can be built in one expression. Inside, b is a named
// lvalue, so the call picks the other overload and does not recurse.
Bytes entry(Bytes&& b, qint32 type, const char* name)
{
    entry(b, type, name);
    return std::move(b);
}

// The OBJECT payload of one TestKeyedItem: the leading 1, a new-class tag and record, the
// item's fields.
QByteArray itemPayload(int value, const char* text)
{
    // The 13 is the length of "TestKeyedItem". For value 7 and text "hi" the payload is 4 + 2 + 2
    // + 2 + 13 + 4 + 1 + 2 = 30 bytes.
    return Bytes()
        .i32(1)
        .u16(0xFFFF)
        .u16(1)
        .u16(13)
        .raw("TestKeyedItem")
        .i32(value)
        .u8(static_cast<unsigned>(std::strlen(text)))
        .raw(text);
}

QByteArray stored(const MSerializeHelper& list)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    // A refused store is reported as a non-fatal failure, so the caller still gets whatever bytes
    // were written.
    EXPECT_TRUE(list.store(ar));
    ar.Close();
    return bytes;
}

// Loads into `list`; gives the bytes the load left unread.
qint64 loadFrom(const QByteArray& bytes, MSerializeHelper& list, bool* result = nullptr)
{
    // The archive wants a pointer to a non-const array, so the const input is copied first. The
    // copy shares its data with the input until one of them is changed.
    QByteArray copy = bytes;
    CArchive ar(&copy, CArchive::load);
    const bool ok = list.load(ar);
    // Reached only if load() did not throw; after an exception the caller's flag keeps its old
    // value.
    if (result)
        *result = ok;
    // The position must be read while the archive is still open.
    const qint64 left = ar.BytesRemaining();
    ar.Close();
    return left;
}

std::string hex(const QByteArray& b)
{
    return zvtest::toHex(b);
}

} // namespace

TEST(MSerializeHelper, EmptyListIsEightBytes)
{
    MSerializeHelper list;
    const QByteArray bytes = stored(list);
    // A list version of 1 and an entry count of 0, each a 32-bit number with its low byte first.
    EXPECT_EQ(hex(bytes), "01 00 00 00 00 00 00 00");

    MSerializeHelper back;
    back.addInt("stale", 1);
    bool ok = false;
    EXPECT_EQ(loadFrom(bytes, back, &ok), 0);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(back.IsEmpty()) << "loading replaces what the list held";
}

TEST(MSerializeHelper, EveryTypeMatchesGoldenBytes)
{
    QDateTime when = QDateTime::fromSecsSinceEpoch(1700000000);
    QByteArray three("abc");
    TestKeyedItem item;
    item.value = 7;
    item.text = "hi";

    MSerializeHelper list;
    list.addInt("i", -2);
    list.addString("s", "text");
    // A double has no add method in use here, so the entry is built by hand. The test never
    // deletes it: the list is left to free it.
    list.AddTail(new MSerializableData("d", 0.5));
    list.addRect("r", MIntRect(1, 2, 3, 4));
    list.addSize("z", MIntSize(5, -6));
    list.addBufferCopy("b", three);
    list.addObject("o", &item, false, false);
    list.addDateTime("t", when);
    list.addDateTime("n", QDateTime());
    list.AddTail(new MSerializableData("ll", qint64(-3)));
    // A qint32 could stand for either 32-bit type, so the type is given. The entry must be stored
    // as 12010, not as the 12001 of addInt().
    list.AddTail(new MSerializableData("l", qint32(9), MSerializableData::Long));
    list.AddTail(new MSerializableData("p", MIntPoint(-1, 8)));
    list.addBool("f", true);
    list.addBufferCopy("e", QByteArray());

    Bytes g;
    // The count must match the fourteen entries added above, the null date and the empty buffer
    // included.
    g.i32(1).i32(14);
    entry(g, 12001, "i").i32(-2);
    entry(g, 12002, "s").u8(4).raw("text");
    entry(g, 12003, "d").f64(0.5);
    // The constructor values 1, 2, 3, 4 are stored in the order 2, 4, 1, 3. Size and point below
    // keep their constructor order.
    entry(g, 12004, "r").i32(2).i32(4).i32(1).i32(3);
    entry(g, 12005, "z").i32(5).i32(-6);
    entry(g, 12006, "b").u64(3).raw("abc");
    const QByteArray payload = itemPayload(7, "hi");
    // The 64-bit length counts the whole payload, its leading 1 included: 30 bytes for this item.
    entry(g, 12007, "o").u64(static_cast<quint64>(payload.size())).raw(payload);
    entry(g, 12008, "t").u64(1700000000);
    // A null date is 32 one bits followed by 32 zero bits. It is not a 64-bit -1, which would be
    // eight FF bytes.
    entry(g, 12008, "n").hex("FF FF FF FF 00 00 00 00");
    entry(g, 12009, "ll").u64(static_cast<quint64>(-3));
    entry(g, 12010, "l").i32(9);
    entry(g, 12011, "p").i32(-1).i32(8);
    entry(g, 12012, "f").u8(1);
    entry(g, 12006, "e").u64(0);
    EXPECT_EQ(hex(stored(list)), hex(g));
}

TEST(MSerializeHelper, RoundTripKeepsEveryValue)
{
    // Whole seconds survive; milliseconds do not, and the result is local time.
    const QDateTime when = QDateTime(QDate(2024, 2, 29), QTime(13, 45, 12, 900));
    TestKeyedItem item;
    item.value = 42;
    item.text = "inner";

    MSerializeHelper list;
    list.addInt("i", INT_MIN);
    list.addBool("yes", true);
    // The last letter is two bytes in UTF-8, so the stored length has to count bytes, not letters.
    list.addString("s", "caf\xC3\xA9");
    list.addRect("r", MIntRect(1, 2, 3, 4));
    list.addSize("z", MIntSize(-5, 6));
    list.addDateTime("t", when);
    list.addDateTime("null", QDateTime());
    // The explicit length is needed: without it the array would end at the leading zero byte and
    // be empty.
    list.addBufferCopy("b", QByteArray("\0\1\2", 3));
    list.addBufferCopy("empty", QByteArray());
    list.addObject("o", &item, true, true);
    // 1 << 40 does not fit in 32 bits, so a value cut to its lower half would come back as 0.
    list.AddTail(new MSerializableData("ll", qint64(1) << 40));
    list.AddTail(new MSerializableData("p", MIntPoint(3, -4)));
    const QByteArray bytes = stored(list);

    MSerializeHelper back;
    EXPECT_EQ(loadFrom(bytes, back), 0);
    int i = 0;
    bool yes = false;
    CString s;
    MIntRect r;
    MIntSize z;
    // The outputs start with values that differ from the expected ones. A get that reported
    // success without writing would leave the current time or "x" behind and fail the checks
    // below.
    QDateTime t, null = QDateTime::currentDateTime();
    QByteArray b("x"), empty("x");
    EXPECT_TRUE(back.getInt("i", i));
    EXPECT_EQ(i, INT_MIN);
    EXPECT_TRUE(back.getBool("yes", yes));
    EXPECT_TRUE(yes);
    EXPECT_TRUE(back.getString("s", s));
    EXPECT_EQ(s, "caf\xC3\xA9");
    EXPECT_TRUE(back.getRect("r", r));
    EXPECT_EQ(r, MIntRect(1, 2, 3, 4));
    EXPECT_TRUE(back.getSize("z", z));
    EXPECT_EQ(z, MIntSize(-5, 6));
    EXPECT_TRUE(back.getDateTime("t", t));
    // 13:45:12.900 must come back as 13:45:12.000, cut down and not rounded up to the next second.
    EXPECT_EQ(t, when.addMSecs(-900));
    EXPECT_EQ(t.timeSpec(), Qt::LocalTime);
    EXPECT_TRUE(back.getDateTime("null", null));
    EXPECT_TRUE(null.isNull());
    EXPECT_TRUE(back.getBuffer("b", b, false));
    EXPECT_EQ(b, QByteArray("\0\1\2", 3));
    EXPECT_TRUE(back.getBuffer("empty", empty, true));
    EXPECT_TRUE(empty.isEmpty());

    std::unique_ptr<CObject> object(back.getObject("o", true));
    auto* copy = dynamic_cast<TestKeyedItem*>(object.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &item);
    EXPECT_EQ(copy->value, 42);
    EXPECT_EQ(copy->text, "inner");

    // The types without get operations still load with their values.
    bool sawLongLong = false, sawPoint = false;
    // GetNext() returns the element at pos and moves pos on, and pos tests false after the last
    // one. The two flags prove that the entries were met, since the checks inside the loop would
    // otherwise just not run.
    for (ListPosition pos = back.GetHeadPosition(); pos;) {
        auto* e = static_cast<MSerializableData*>(back.GetNext(pos));
        if (e->type() == MSerializableData::LongLong) {
            sawLongLong = true;
            EXPECT_EQ(e->longLongValue(), qint64(1) << 40);
        } else if (e->type() == MSerializableData::Point) {
            sawPoint = true;
            EXPECT_EQ(e->pointValue(), MIntPoint(3, -4));
        }
    }
    EXPECT_TRUE(sawLongLong && sawPoint);
}

TEST(MSerializeHelper, GetFindsFirstEntryOfTheSameTypeAndExactName)
{
    MSerializeHelper list;
    list.addInt("x", 1);
    list.addInt("x", 2);
    list.addString("Name", "upper");

    int i = 0;
    EXPECT_TRUE(list.getInt("x", i));
    EXPECT_EQ(i, 1);

    // A failed get must leave its output alone, so b starts as true and has to stay true. The
    // string below is checked the same way with "kept".
    bool b = true;
    EXPECT_FALSE(list.getBool("x", b)) << "an INT does not answer for a BOOL";
    EXPECT_TRUE(b);

    CString s = "kept";
    EXPECT_FALSE(list.getString("name", s)) << "names are case-sensitive";
    EXPECT_FALSE(list.getString("missing", s));
    EXPECT_EQ(s, "kept");
    // The pointer forms report a wrong type and a missing name alike, by returning null.
    EXPECT_EQ(list.getObject("x", true), nullptr);
    EXPECT_EQ(list.takeBuffer("x", true), nullptr);
}

TEST(MSerializeHelper, TakingReleasesTheEntryAndCopyingLeavesItAlone)
{
    // Handed over without a copy, so comparing addresses later tells a taken buffer from a copied
    // one.
    auto* adopted = new QByteArray("payload");
    MSerializeHelper list;
    list.addBuffer("b", adopted, false);

    // With false the caller gets a separate buffer to delete, and the entry keeps its own for the
    // next call.
    std::unique_ptr<QByteArray> copy(list.takeBuffer("b", false));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), adopted);
    EXPECT_EQ(*copy, "payload");

    std::unique_ptr<QByteArray> taken(list.takeBuffer("b", true));
    EXPECT_EQ(taken.get(), adopted);
    // The entry keeps its place in the list but loses its type and name, which is why the second
    // take finds nothing.
    auto* released = static_cast<MSerializableData*>(list.GetAt(list.GetHeadPosition()));
    EXPECT_EQ(released->type(), MSerializableData::Released);
    EXPECT_TRUE(released->name().IsEmpty());
    EXPECT_EQ(list.takeBuffer("b", true), nullptr);

    // A released entry is stored as an empty value that readers skip.
    MSerializeHelper back;
    back.addInt("stale", 1);
    // The list stores one entry, yet nothing is left unread and no entry appears: the reader
    // consumes the released entry in full before dropping it.
    EXPECT_EQ(loadFrom(stored(list), back), 0);
    EXPECT_TRUE(back.IsEmpty());
}

// An OBJECT holding a list of items: the list and its items come back as new objects,
// owned by the entry until taken.
TEST(MSerializeHelper, ObjectListComesBackAsNewOwnedObjects)
{
    TestKeyedItem a, b;
    a.value = 1;
    b.value = 2;
    // A CObList does not delete its elements, so it can hold these local items.
    CObList items;
    items.AddTail(&a);
    items.AddTail(&b);
    MSerializeHelper list;
    list.addObject("items", &items, false, false);
    const QByteArray bytes = stored(list);

    MSerializeHelper back;
    loadFrom(bytes, back);

    // The copy has to come first: taking the object releases the entry, and nothing would be left
    // to copy.
    std::unique_ptr<CObject> copy(back.getObject("items", false));
    auto* copyList = dynamic_cast<CObList*>(copy.get());
    ASSERT_NE(copyList, nullptr);
    ASSERT_EQ(copyList->GetCount(), 2);

    std::unique_ptr<CObject> taken(back.getObject("items", true));
    auto* takenList = dynamic_cast<CObList*>(taken.get());
    ASSERT_NE(takenList, nullptr);
    ASSERT_EQ(takenList->GetCount(), 2);
    EXPECT_EQ(back.getObject("items", true), nullptr) << "the entry was released";

    ListPosition pc = copyList->GetHeadPosition();
    ListPosition pt = takenList->GetHeadPosition();
    // Order must survive as well as content: value 1 comes first in both lists, then value 2. The
    // pointer checks show that the two loaded lists share no items with each other, nor the taken
    // list with the originals.
    for (int expected : { 1, 2 }) {
        auto* c = static_cast<TestKeyedItem*>(copyList->GetNext(pc));
        auto* t = static_cast<TestKeyedItem*>(takenList->GetNext(pt));
        EXPECT_NE(c, t) << "the copy is independent";
        EXPECT_NE(t, expected == 1 ? &a : &b);
        EXPECT_EQ(c->value, expected);
        EXPECT_EQ(t->value, expected);
    }
    // The unique_ptrs free only the two lists. Their items now belong to the test and must be
    // deleted while the lists still exist.
    for (CObList* l : { copyList, takenList })
        while (!l->IsEmpty())
            delete l->RemoveHead();
}

// Stored lists that hold entries of a later program version, or of a later entry format,
// still load the entries this version knows.
TEST(MSerializeHelper, SkipsUnknownTypesAndOtherEntryVersions)
{
    Bytes g;
    // The count covers dropped entries too. Of these five, the unknown type, the lone version 2
    // and the type 0 entry vanish, leaving "a" and "flag".
    g.i32(1).i32(5);
    // A type the reader does not know can be skipped because a 64-bit byte count follows its name:
    // here 5, then five bytes.
    entry(g, 12099, "future").u64(5).raw("12345");
    entry(g, 12001, "a").i32(10);
    g.i32(2); // an entry of another version: dropped after its version
    entry(g, 0, "gone").u64(0);
    entry(g, 12012, "flag").u8(0x80);

    MSerializeHelper list;
    bool ok = false;
    EXPECT_EQ(loadFrom(g, list, &ok), 0);
    EXPECT_TRUE(ok);
    EXPECT_EQ(list.GetCount(), 2);
    int a = 0;
    bool flag = false;
    EXPECT_TRUE(list.getInt("a", a));
    EXPECT_EQ(a, 10);
    EXPECT_TRUE(list.getBool("flag", flag)) << "any nonzero byte is true";
    EXPECT_TRUE(flag);
}

TEST(MSerializeHelper, OtherListVersionConsumesOnlyItsVersion)
{
    const QByteArray bytes = Bytes().i32(2).i32(1).i32(99);
    MSerializeHelper list;
    bool ok = true;
    // Twelve bytes go in and only the 4-byte version is read, so 8 remain. An unknown list version
    // makes load() return false; it does not throw.
    EXPECT_EQ(loadFrom(bytes, list, &ok), 8);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(MSerializeHelper, RefusesTheWrongArchiveDirection)
{
    MSerializeHelper list;
    list.addInt("x", 1);
    QByteArray bytes = stored(list);
    {
        CArchive loading(&bytes, CArchive::load);
        // The direction has to be checked before the archive or the list is touched: the position
        // stays at 0 here, and below nothing is written and the entry survives.
        EXPECT_FALSE(list.store(loading));
        EXPECT_EQ(loading.GetPosition(), 0);
        loading.Close();
    }
    QByteArray out;
    CArchive storing(&out, CArchive::store);
    EXPECT_FALSE(list.load(storing));
    storing.Close();
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(list.GetCount(), 1) << "nothing was deleted";
}

// Counts and byte counts come from the file: none may drive an allocation or a loop past
// the bytes that are there.
TEST(MSerializeHelper, RefusesCountsBeyondTheBytesThatRemain)
{
    struct Case
    {
        const char* what;
        QByteArray bytes;
    };
    // Starts each case with a valid list version, so that the refusal comes from the count or from
    // what follows it.
    auto list = [](qint32 count) { return Bytes().i32(1).i32(count); };
    // An entry takes at least its 4-byte version, so a count of 3 needs 12 bytes where only 8
    // follow. A count of 100 needs 400 where the two good entries give 28. The buffer count
    // 0x100000000 would turn into 0 if cut to 32 bits. In the last case the length 13 is right (4
    // + 2 + 2 + 2 + 3), so it is the class name "Nil" that fails.
    const Case cases[] = {
        { "entry count far past the data", list(0x7FFFFFFF) },
        { "negative entry count", list(-1) },
        { "entry count of more 4-byte entries than remain", Bytes(list(3)).i32(2).i32(2) },
        { "entry count past two good entries", entry(entry(Bytes(list(100)), 12001, "a").i32(1), 12001, "b").i32(2) },
        { "unknown type skipping past the end", entry(Bytes(list(1)), 12099, "u").u64(1000).raw("abc") },
        { "unknown type with a negative count", entry(Bytes(list(1)), 12099, "u").u64(quint64(-8)) },
        { "buffer past the end", entry(Bytes(list(1)), 12006, "b").u64(0x100000000ULL).raw("abc") },
        { "buffer with a negative count", entry(Bytes(list(1)), 12006, "b").u64(quint64(-1)) },
        { "object past the end", entry(Bytes(list(1)), 12007, "o").u64(0xFFFFFFFFFFULL).raw("abc") },
        { "object with a negative count", entry(Bytes(list(1)), 12007, "o").u64(quint64(-4)) },
        { "object of an unknown class",
            entry(Bytes(list(1)), 12007, "o").u64(13).i32(1).u16(0xFFFF).u16(1).u16(3).raw("Nil") },
    };
    for (const Case& c : cases) {
        MSerializeHelper helper;
        EXPECT_THROW(loadFrom(c.bytes, helper), MArchiveException) << c.what;
        // The two good entries of the count-100 case must not turn up here either: the count is
        // refused before the first entry is kept.
        EXPECT_TRUE(helper.IsEmpty()) << c.what << ": refused before reading on";
    }
}

// Every cut of a valid stored list either throws an archive exception or loads; nothing
// crashes or reads past the end.
TEST(MSerializeHelper, TruncatedListsFailCleanly)
{
    TestKeyedItem item;
    item.value = 5;
    MSerializeHelper list;
    list.addInt("i", 1);
    list.addString("s", "abc");
    list.addBufferCopy("b", QByteArray("xyz"));
    list.addObject("o", &item, true, true);
    list.addDateTime("t", QDateTime::fromSecsSinceEpoch(5));
    const QByteArray bytes = stored(list);

    // Tries each length from 0 up to one byte short of the whole. The catch takes archive
    // exceptions alone, so another exception type would fail the test.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        MSerializeHelper back;
        try {
            loadFrom(bytes.left(n), back);
        } catch (const MArchiveException&) {
        }
    }
    MSerializeHelper whole;
    EXPECT_EQ(loadFrom(bytes, whole), 0);
    EXPECT_EQ(whole.GetCount(), 5);
}

// The entry deletes a held list's elements, so every element must be the entry's alone:
// a list that names one element twice, or names an element that another element owns,
// is refused rather than freed twice (the sanitizers see any double free or leak).
TEST(MSerializeHelper, HeldListsMustOwnTheirElementsAlone)
{
    // The list and the keyed list are local and hold borrowed pointers; the elements stay with the
    // test.
    auto storedList = [](std::initializer_list<CObject*> elements) {
        CObList list;
        for (CObject* e : elements)
            list.AddTail(e);
        MSerializeHelper keyed;
        keyed.addObject("o", &list, false, false);
        return stored(keyed);
    };
    TestKeyedItem a, b;
    a.value = 1;
    b.value = 2;
    // The raw pointer is kept so that the same object can be named twice: through its owner and as
    // a list element.
    auto* owned = new TestKeyedItem;
    TestListOwner owner;
    owner.child.reset(owned);

    MSerializeHelper good;
    EXPECT_EQ(loadFrom(storedList({ &a, &b }), good), 0);
    // Looks at the list inside its entry without taking it, so the entry still owns the list and
    // its elements and frees them at the end.
    auto* held = dynamic_cast<CObList*>(static_cast<MSerializableData*>(good.GetAt(good.GetHeadPosition()))->objectValue());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->GetCount(), 2);

    // In the first case both loaded elements would be one object, deleted twice. In the second,
    // deleting the owner would free its child and deleting the list's other element would free it
    // again.
    const struct
    {
        const char* what;
        QByteArray bytes;
    } refused[] = {
        { "one element twice", storedList({ &a, &a }) },
        { "an element owned by another element", storedList({ &owner, owned }) },
    };
    for (const auto& c : refused) {
        MSerializeHelper back;
        EXPECT_THROW(loadFrom(c.bytes, back), MArchiveCorruptData) << c.what;
    }
}

TEST(MSerializeHelper, LogsVersionWarningsIndented)
{
    const QString path = zvtest::testTempDir() + QStringLiteral("/keyed.log");
    theGlobalObject.log.setPath(CString(path));
    MSerializeHelper list;
    // The first load stops at list version 3. The second has a valid list version and a count of
    // 1, then an entry of version 7, so each load logs one warning.
    loadFrom(Bytes().i32(3), list);
    loadFrom(Bytes().i32(1).i32(1).i32(7), list);
    // The log is shared by the whole process, so its path is reset before the file is read and
    // before other tests run.
    theGlobalObject.log.setPath(CString());
    EXPECT_TRUE(theGlobalObject.log.prefix().IsEmpty()) << "the indent is undone";

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    // Guards the two index accesses below. A closing line break adds an empty last piece, so the
    // number of pieces is not checked exactly.
    ASSERT_GE(lines.size(), 2);
    // The spaces after (W) are the indent. Only the end of the line is compared, which leaves
    // whatever comes before the level mark open.
    EXPECT_TRUE(lines[0].endsWith("(W)    MSerializeHelper::load: Can't load data because version is 3"))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith("(W)    loadSerializableDatum: Can't load datum because version (7) is not 1"))
        << lines[1].toStdString();
}

// Every OBJECT payload is read by a fresh archive, so nesting payloads in payloads would
// escape the archive's own depth limit: deep chains are refused instead of overflowing the
// stack, and the limit leaves room for real nesting.
TEST(MSerializeHelper, DeeplyNestedObjectPayloadsAreRefused)
{
    // Builds depth holders in all: the loop starts at 1 because top already counts. The innermost
    // has no child, so chain(8) gives eight payloads, one inside the other.
    auto chain = [](int depth) {
        auto top = std::make_unique<TestKeyedHolder>();
        TestKeyedHolder* at = top.get();
        for (int i = 1; i < depth; ++i) {
            auto next = std::make_unique<TestKeyedHolder>();
            // The address is saved before the move, since next is null afterwards.
            TestKeyedHolder* raw = next.get();
            at->child = std::move(next);
            at = raw;
        }
        MSerializeHelper list;
        list.addObject("top", top.get(), false, false);
        return stored(list);
    };
    auto depthOf = [](const CObject* o) {
        int n = 0;
        // The unchecked cast holds because these chains consist of TestKeyedHolder objects alone.
        for (; o; o = static_cast<const TestKeyedHolder*>(o)->child.get())
            ++n;
        return n;
    };

    MSerializeHelper deep;
    // Storing 40 levels works; it is loading that refuses them. The test only places the limit
    // somewhere from 8 up to 39 levels.
    EXPECT_THROW(loadFrom(chain(40), deep), MArchiveCorruptData);

    MSerializeHelper shallow;
    EXPECT_EQ(loadFrom(chain(8), shallow), 0);
    std::unique_ptr<CObject> top(shallow.getObject("top", true));
    EXPECT_EQ(depthOf(top.get()), 8) << "the limit is undone after a refusal";
}

TEST(MSerializeHelper, NestedPayloadsWrittenInPlaceMatchTheDeviceArchive)
{
    // Buffer archives write a nested payload in place and patch its length afterwards;
    // device archives build it apart. Both must give the same bytes at every depth.
    TestKeyedHolder top;
    // Built from the inside out, because each move hands the finished part to its parent: top,
    // then middle, then item.
    auto middle = std::make_unique<TestKeyedHolder>();
    auto item = std::make_unique<TestKeyedItem>();
    item->value = 31;
    item->text = "deep";
    middle->child = std::move(item);
    top.child = std::move(middle);
    MSerializeHelper list;
    // The entries on both sides matter: "before" puts the payload at an offset within the list,
    // and "after" can be read only if the payload's length is right.
    list.addInt("before", 5);
    list.addObject("top", &top, false, false);
    list.addInt("after", 6);

    QBuffer device;
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    // The buffer is passed as a device here, while stored() passes a byte array; that choice
    // decides how the archive writes nested payloads.
    CArchive ar(&device, CArchive::store);
    ASSERT_TRUE(list.store(ar));
    ar.Close();
    const QByteArray inPlace = stored(list);
    EXPECT_EQ(hex(inPlace), hex(device.data()));

    MSerializeHelper back;
    EXPECT_EQ(loadFrom(inPlace, back), 0);
    int after = -1;
    EXPECT_TRUE(back.getInt("after", after));
    EXPECT_EQ(after, 6) << "the patched length ends the payload exactly";
    std::unique_ptr<CObject> read(back.getObject("top", true));
    auto* holder = dynamic_cast<TestKeyedHolder*>(read.get());
    ASSERT_NE(holder, nullptr);
    auto* inner = dynamic_cast<TestKeyedHolder*>(holder->child.get());
    ASSERT_NE(inner, nullptr);
    auto* leaf = dynamic_cast<TestKeyedItem*>(inner->child.get());
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->value, 31);
    EXPECT_EQ(leaf->text, CString("deep"));
}

// A list written entry by entry from the caller's values gives the bytes of the list built and
// stored, on a buffer and on a device, and leaves no log indent behind.
TEST(MSerializeHelper, KeyedListWriterGivesTheStoredListsBytes)
{
    const QDateTime when = QDateTime::fromSecsSinceEpoch(1700000000);
    MSerializeHelper built;
    built.addInt("first", -7);
    built.addDateTime("when", when);
    built.addDateTime("never", QDateTime());
    built.addInt("", 2147483647);

    const auto writeDirect = [&when](CArchive& ar) {
        // The count is given up front and must equal the number of add calls that follow. The
        // writer is destroyed when the lambda returns, before the caller closes the archive.
        MKeyedListWriter keyed(ar, 4);
        keyed.addInt("first", -7);
        keyed.addDateTime("when", when);
        keyed.addDateTime("never", QDateTime());
        keyed.addInt("", 2147483647);
    };

    QByteArray direct;
    {
        CArchive ar(&direct, CArchive::store);
        writeDirect(ar);
        ar.Close();
    }
    const QByteArray reference = stored(built);
    EXPECT_EQ(hex(direct), hex(reference));
    EXPECT_TRUE(theGlobalObject.log.prefix().IsEmpty()) << "the indent is undone";

    QByteArray onDevice;
    {
        QBuffer device(&onDevice);
        ASSERT_TRUE(device.open(QIODevice::WriteOnly));
        CArchive ar(&device, CArchive::store);
        writeDirect(ar);
        ar.Close();
    }
    EXPECT_EQ(hex(onDevice), hex(reference));

    MSerializeHelper read;
    EXPECT_EQ(loadFrom(direct, read), 0);
    int value = 0;
    QDateTime readWhen;
    EXPECT_TRUE(read.getInt("first", value));
    EXPECT_EQ(value, -7);
    EXPECT_TRUE(read.getDateTime("when", readWhen));
    EXPECT_EQ(readWhen, when);
}

// An OBJECT payload is read where it lies in the enclosing bytes: nothing read from it may
// still refer to them once they are gone (the sanitizer build catches a dangling block).
TEST(MSerializeHelper, ValuesReadFromAPayloadOutliveTheBytesTheyCameFrom)
{
    TestBlockItem item;
    item.block = QByteArray("first block");
    // 300 bytes are too many for a single length byte, so a longer form of the count is exercised.
    item.counted = QByteArray(300, 'c');
    item.text = "a text";
    MSerializeHelper list;
    list.addObject("item", &item, false, false);
    const QByteArray bytes = stored(list);

    MSerializeHelper read;
    {
        // Copying the array object would only share its data. Building it from pointer and size
        // makes separate bytes that are freed at the closing brace.
        const QByteArray only(bytes.constData(), bytes.size()); // the sole owner of its bytes
        EXPECT_EQ(loadFrom(only, read), 0);
    }
    // The object is taken and compared only after those bytes are gone, so a block that still
    // pointed into them would be caught here.
    std::unique_ptr<CObject> object(read.getObject("item", true));
    auto* loaded = dynamic_cast<TestBlockItem*>(object.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->block, item.block);
    EXPECT_EQ(loaded->counted, item.counted);
    EXPECT_EQ(loaded->text, item.text);
}
