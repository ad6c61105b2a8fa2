// Reading damaged or hostile archives: every refusal is an archive exception of the
// documented class, nothing leaks, nothing is deleted twice (the sanitizers watch).

#include "core/model/CArchive.h"
#include "core/model/CObList.h"
#include "core/model/CString.h"
#include "core/model/MByteString.h"
#include "core/model/MException.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QBuffer>
#include <functional>
#include <gtest/gtest.h>
#include <typeinfo>

using zvtest::Bytes;
using zvtest::toHex;

namespace {

// The body is a, b, d and the counted string s, in that order: 17 bytes when s is empty. leafBody
// builds the same layout by hand and must follow any change to Serialize.
class TestSafeLeaf : public CObject
{
    ZV_DECLARE_SERIAL(TestSafeLeaf)
public:
    int a = 0;
    int b = 0;
    double d = 0;
    CString s;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << a << b << d << s;
        else
            ar >> a >> b >> d >> s;
    }
};
// Schema 1 is also the default in record(); the "schema differs" case passes 2 to be refused.
ZV_IMPLEMENT_SERIAL(TestSafeLeaf, "CObject", 1)

// Owns its child.
class TestSafeChain : public CObject
{
    ZV_DECLARE_SERIAL(TestSafeChain)
public:
    // Deleting child runs this destructor again for the next link, so a chain is freed by
    // recursion, and the null child of the last link ends it.
    ~TestSafeChain() override { delete child; }
    int value = 0;
    // Must start as null: when a read throws before child is assigned, the destructor still
    // deletes this pointer.
    TestSafeChain* child = nullptr;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << value << child;
        } else {
            ar >> value;
            child = ar.ReadOwnedAs<TestSafeChain>();
        }
    }
};
ZV_IMPLEMENT_SERIAL(TestSafeChain, "CObject", 1)

// Owns the elements of its list.
class TestSafeBag : public CObject
{
    ZV_DECLARE_SERIAL(TestSafeBag)
public:
    // Each element leaves the list before it is deleted, so the list holds no dangling pointer
    // while the loop runs. Null elements are harmless to delete.
    ~TestSafeBag() override
    {
        while (!items.IsEmpty())
            delete items.RemoveHead();
    }
    CObList items;
    QByteArray blob;
    void Serialize(CArchive& ar) override
    {
        // One call covers both directions, so it stands ahead of the mode check. It reads the
        // elements as owned, and a second reference to one of them is refused.
        items.SerializeOwned(ar);
        if (ar.IsStoring())
            ar << blob;
        else
            ar >> blob;
    }
};
ZV_IMPLEMENT_SERIAL(TestSafeBag, "CObject", 1)

class TestSafeUnwritable : public CObject
{
    ZV_DECLARE_SERIAL(TestSafeUnwritable)
};
ZV_IMPLEMENT_SERIAL(TestSafeUnwritable, "CObject", 0xFFFF)

// A record whose factory is missing.
CRuntimeClass testSafeNoFactory("TestSafeNoFactory", "CObject", nullptr, 1);

// Builds the bytes that introduce a class: tag 0xFFFF, schema, name length, and the name without a
// terminator. "TestSafeLeaf" gives FF FF 01 00 0C 00 and 12 letters. The caller appends the body.
// In a new archive the class takes index 1 and its object index 2, and the hand-written tags below
// count on from there.
Bytes record(const char* name, unsigned schema = 1)
{
    return Bytes().u16(0xFFFF).u16(schema).u16(unsigned(std::strlen(name))).raw(name);
}

Bytes leafBody(int a)
{
    return Bytes().i32(a).i32(0).f64(0).u8(0);
}

// A document-like tree: leaves, an owned chain, a nested bag and a block of bytes.
std::unique_ptr<TestSafeBag> makeComposite()
{
    auto bag = std::make_unique<TestSafeBag>();
    auto* leaf = new TestSafeLeaf;
    leaf->a = 7;
    leaf->d = 2.5;
    leaf->s = "caf\xC3\xA9";
    bag->items.AddTail(leaf);
    auto* chain = new TestSafeChain;
    chain->value = 1;
    chain->child = new TestSafeChain;
    chain->child->value = 2;
    bag->items.AddTail(chain);
    auto* inner = new TestSafeBag;
    inner->items.AddTail(new TestSafeLeaf);
    inner->blob = "xyz";
    bag->items.AddTail(inner);
    // The cast gives the null a CObject pointer type. A null element still counts, which is why
    // expectSameComposite wants four elements.
    bag->items.AddTail(static_cast<CObject*>(nullptr));
    bag->blob = QByteArray(300, 'q');
    return bag;
}

// With a device the bytes go there and the returned array stays empty.
QByteArray storeObject(const CObject* object, QIODevice* device = nullptr)
{
    QByteArray bytes;
    std::unique_ptr<CArchive> ar = device ? std::make_unique<CArchive>(device, CArchive::store)
                                          : std::make_unique<CArchive>(&bytes, CArchive::store);
    ar->WriteObject(object);
    // The archive is destroyed only after the return value has been formed, so it is closed here
    // and bytes is complete when handed back.
    ar->Close();
    return bytes;
}

// A failed ASSERT leaves this helper but not the calling test. The casts yield null for an element
// of another class, and ASSERT_TRUE stops before such a pointer is used.
void expectSameComposite(const TestSafeBag& bag)
{
    ASSERT_EQ(bag.items.GetCount(), 4);
    auto* leaf = dynamic_cast<TestSafeLeaf*>(bag.items.GetAt(bag.items.FindIndex(0)));
    auto* chain = dynamic_cast<TestSafeChain*>(bag.items.GetAt(bag.items.FindIndex(1)));
    auto* inner = dynamic_cast<TestSafeBag*>(bag.items.GetAt(bag.items.FindIndex(2)));
    ASSERT_TRUE(leaf && chain && inner);
    EXPECT_EQ(leaf->a, 7);
    EXPECT_EQ(leaf->d, 2.5);
    EXPECT_TRUE(leaf->s == "caf\xC3\xA9");
    ASSERT_NE(chain->child, nullptr);
    EXPECT_EQ(chain->child->value, 2);
    EXPECT_EQ(chain->child->child, nullptr);
    EXPECT_EQ(inner->items.GetCount(), 1);
    EXPECT_EQ(inner->blob, QByteArray("xyz"));
    EXPECT_EQ(bag.items.GetAt(bag.items.FindIndex(3)), nullptr);
    EXPECT_EQ(bag.blob, QByteArray(300, 'q'));
}

TEST(ArchiveSafety, CompositeRoundTripIsTheSameInBothForms)
{
    const std::unique_ptr<TestSafeBag> bag = makeComposite();
    const QByteArray inBuffer = storeObject(bag.get());
    QByteArray onDevice;
    QBuffer writeDevice(&onDevice);
    writeDevice.open(QIODevice::WriteOnly);
    storeObject(bag.get(), &writeDevice);
    EXPECT_EQ(toHex(inBuffer), toHex(onDevice));

    QByteArray copy = inBuffer;
    CArchive fromBuffer(&copy, CArchive::load);
    std::unique_ptr<TestSafeBag> a(fromBuffer.ReadOwnedAs<TestSafeBag>());
    expectSameComposite(*a);

    QBuffer readDevice(&onDevice);
    readDevice.open(QIODevice::ReadOnly);
    CArchive fromDevice(&readDevice, CArchive::load);
    std::unique_ptr<TestSafeBag> b(fromDevice.ReadOwnedAs<TestSafeBag>());
    expectSameComposite(*b);
}

// Reads one owned bag from the bytes in either form; only archive exceptions may leave.
void readDamaged(const QByteArray& bytes, bool device)
{
    // The archive is given the addresses of copy or buffer, so both are declared first and outlive
    // it.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<CArchive> ar = device ? std::make_unique<CArchive>(&buffer, CArchive::load)
                                          : std::make_unique<CArchive>(&copy, CArchive::load);
    try {
        // Some damage still leaves a readable bag, for example a changed leaf value, and the
        // unique_ptr then frees it. An exception of another kind is not caught below and fails the
        // test.
        std::unique_ptr<TestSafeBag> result(ar->ReadOwnedAs<TestSafeBag>());
    } catch (const MArchiveException&) {
    }
}

TEST(ArchiveSafety, EveryPrefixAndEveryFlippedByteThrowsOrReadsCleanly)
{
    const QByteArray valid = storeObject(makeComposite().get());
    for (bool device : { false, true }) {
        for (qsizetype n = 0; n < valid.size(); ++n) {
            SCOPED_TRACE(testing::Message() << "prefix " << n << (device ? " device" : " buffer"));
            EXPECT_NO_FATAL_FAILURE(readDamaged(valid.left(n), device));
        }
    }
    // The masks flip all bits, the lowest, the highest, and all but the highest. On a class tag 01
    // 80, mask 0x01 on the first byte gives class index 0, and 0x80 on the second gives 01 00, a
    // reference to object index 1.
    for (unsigned char mask : { 0xFF, 0x01, 0x80, 0x7F }) {
        for (qsizetype i = 0; i < valid.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "byte " << i << " xor " << int(mask));
            QByteArray damaged = valid;
            damaged[i] = char(damaged[i] ^ mask);
            EXPECT_NO_FATAL_FAILURE(readDamaged(damaged, false));
        }
    }
}

using Action = std::function<void(CArchive&)>;

// One refused action: it runs on an archive over bytes in the given mode and must throw exactly
// the expected class. The type_info reference stays valid because those objects last until the
// program ends.
struct Refusal
{
    const char* name;
    QByteArray bytes;
    Action action;
    const std::type_info& expected;
    int mode = CArchive::load;
};

// Frees the object if the read succeeds after all, so a case that is not refused reports that
// alone and no leak besides.
void readOwned(CArchive& ar)
{
    delete ar.ReadOwnedObject();
}

// deepChain(3) is the record with value 0, then 01 80 with value 1, 01 80 with value 2, and 00 00
// for the null child. 01 80 opens a new object of class index 1, which the first record defined.
QByteArray deepChain(int depth)
{
    Bytes bytes = record("TestSafeChain").i32(0);
    for (int i = 1; i < depth; ++i)
        bytes.hex("01 80").i32(i);
    return bytes.hex("00 00");
}

TEST(ArchiveSafety, RefusalsCarryTheirDocumentedClass)
{
    const QByteArray leaf = record("TestSafeLeaf").raw(leafBody(1));
    // Tags are little-endian. With the top bit set they name a class index, without it an object
    // index, and classes and objects are numbered together. FF 7F announces a 32-bit index, here
    // 0x40000000. In "owned list element repeated" the bag takes 1 and 2 and the leaf 3 and 4, so
    // 04 00 names the leaf again.
    const Refusal cases[] = {
        { "object tag where a class is required", Bytes().hex("02 00"), [](CArchive& ar) { ar.ReadClass(); },
            typeid(MArchiveUnexpectedTagType) },
        { "unregistered name", record("TestSafeMissing"), readOwned, typeid(MArchiveUnknownClass) },
        { "name of 64 bytes", Bytes().u16(0xFFFF).u16(1).u16(64).fill(64, 'A'), readOwned,
            typeid(MArchiveUnknownClass) },
        { "name cut short", Bytes().u16(0xFFFF).u16(1).u16(12).raw("TestSafe"), readOwned,
            typeid(MArchiveUnknownClass) },
        { "name with a NUL inside", Bytes().u16(0xFFFF).u16(1).u16(13).raw("TestSafeLeaf").u8(0), readOwned,
            typeid(MArchiveUnknownClass) },
        { "schema differs", record("TestSafeLeaf", 2), readOwned, typeid(MArchiveUnknownSchema) },
        { "class index 0", Bytes().hex("00 80"), readOwned, typeid(MArchiveInvalidIndex) },
        { "class index beyond", Bytes().hex("05 80"), readOwned, typeid(MArchiveInvalidIndex) },
        { "object index beyond", Bytes().hex("FF 7F 00 00 00 40"), readOwned, typeid(MArchiveInvalidIndex) },
        { "object index names a class", Bytes().raw(leaf).hex("01 00"),
            [](CArchive& ar) {
                // The leaf's class took index 1, so 01 00 points at a class where an object is
                // needed. first frees the leaf when the second read throws.
                std::unique_ptr<CObject> first(ar.ReadObject());
                ar.ReadObject();
            },
            typeid(MArchiveBadIndex) },
        { "class index names an object", Bytes().raw(leaf).hex("02 80"),
            [](CArchive& ar) {
                std::unique_ptr<CObject> first(ar.ReadObject());
                ar.ReadObject();
            },
            typeid(MArchiveBadIndex) },
        { "class without factory", record("TestSafeNoFactory"), readOwned, typeid(MArchiveCreateObjectFailed) },
        { "the root record", record("CObject", 0xFFFF), readOwned, typeid(MArchiveCreateObjectFailed) },
        { "reading from a storing archive", QByteArray(), readOwned, typeid(MArchiveWrongMode), CArchive::store },
        { "writing to a loading archive", QByteArray(), [](CArchive& ar) { ar.WriteObject(nullptr); },
            typeid(MArchiveWrongMode) },
        { "writing a null class", QByteArray(), [](CArchive& ar) { ar.WriteClass(nullptr); }, typeid(MArchiveNullClass),
            CArchive::store },
        { "writing an unwritable class", QByteArray(),
            [](CArchive& ar) {
                TestSafeUnwritable o;
                ar.WriteObject(&o);
            },
            typeid(MArchiveInvalidSchema), CArchive::store },
        // Safety refusals that none of the documented classes describe.
        { "owned object repeated", Bytes().raw(leaf).hex("02 00"),
            [](CArchive& ar) {
                // 02 00 names the leaf that first already owns; handing it out again would give it
                // two owners and a double delete.
                std::unique_ptr<CObject> first(ar.ReadOwnedObject());
                ar.ReadOwnedObject();
            },
            typeid(MArchiveCorruptData) },
        { "owned list element repeated",
            record("TestSafeBag").u16(2).raw(record("TestSafeLeaf")).raw(leafBody(1)).hex("04 00"), readOwned,
            typeid(MArchiveCorruptData) },
        { "owned child is its own parent", record("TestSafeChain").i32(0).hex("02 00"), readOwned,
            typeid(MArchiveCorruptData) },
        { "nesting too deep", deepChain(600), readOwned, typeid(MArchiveCorruptData) },
        { "owned object of another class", leaf, [](CArchive& ar) { ar.ReadOwnedAs<TestSafeChain>(); },
            typeid(MArchiveCorruptData) },
        { "shared object of another class", leaf, [](CArchive& ar) { ar.ReadObjectAs<TestSafeChain>(); },
            typeid(MArchiveCorruptData) },
        { "owned child of another class", record("TestSafeChain").i32(0).raw(record("TestSafeLeaf")).raw(leafBody(1)),
            readOwned, typeid(MArchiveCorruptData) },
        { "list count beyond the data", record("TestSafeBag").u16(0x1000).fill(8, 0), readOwned,
            typeid(MArchiveCorruptData) },
        { "list count of 2^32 - 1", record("TestSafeBag").u16(0xFFFF).u32(0xFFFFFFFF), readOwned,
            typeid(MArchiveCorruptData) },
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = c.bytes;
        CArchive ar(&bytes, c.mode);
        try {
            c.action(ar);
            ADD_FAILURE() << "not refused";
        } catch (const MArchiveException& e) {
            // typeid on the reference gives the class actually thrown, so one derived from the
            // expected class does not pass either. Comparing names makes a failure print both.
            EXPECT_EQ(std::string(typeid(e).name()), std::string(c.expected.name()));
        }
    }
}

TEST(ArchiveSafety, NestingBelowTheCapLoads)
{
    // Together with the refused depth of 600 in the table this brackets the nesting limit: a new
    // cap must let 400 links through and stop 600.
    QByteArray bytes = deepChain(400);
    CArchive ar(&bytes, CArchive::load);
    std::unique_ptr<TestSafeChain> chain(ar.ReadOwnedAs<TestSafeChain>());
    int depth = 0;
    for (const TestSafeChain* c = chain.get(); c; c = c->child)
        ++depth;
    EXPECT_EQ(depth, 400);
}

TEST(ArchiveSafety, ObjectsDeletedByARefusalCannotBeReferencedLater)
{
    // A bag whose second element is refused: the bag and its first element are deleted
    // on the way out, and later references to either are refused instead of handing out
    // a dangling pointer.
    const QByteArray badBag = record("TestSafeBag").u16(2).raw(record("TestSafeLeaf")).raw(leafBody(1)).hex("05 80");
    for (const char* laterTag : { "02 00", "04 00" }) {
        SCOPED_TRACE(laterTag);
        QByteArray bytes = badBag + Bytes().hex(laterTag).bytes();
        CArchive ar(&bytes, CArchive::load);
        EXPECT_THROW(ar.ReadOwnedObject(), MArchiveInvalidIndex);
        // The same archive, with the indices it has assigned, goes on from the tag behind the
        // refused bag.
        ar.Seek(badBag.size());
        // The class is MArchiveCorruptData and not MArchiveInvalidIndex: the index was assigned,
        // but its object is gone.
        EXPECT_THROW(ar.ReadObject(), MArchiveCorruptData);
    }
}

TEST(ArchiveSafety, PlainListRefusedPartWayDeletesTheElementsItCreated)
{
    // A plain list does not own its elements; when its second element is refused, the first,
    // created by the same read and held by nothing else, must not leak. A reference to an
    // object read before the list is left alone.
    const QByteArray leaf = record("TestSafeLeaf").raw(leafBody(7));
    // The leaf before the list has indices 1 and 2, the list 3 and 4. Its first element, 02 00,
    // refers to that leaf, the second creates a leaf at index 5, and the third, 09 80, names a
    // class index not yet assigned.
    const QByteArray badList = record("CObList", 0).u16(3).hex("02 00").hex("01 80").raw(leafBody(2)).hex("09 80");
    QByteArray bytes = leaf + badList;
    CArchive ar(&bytes, CArchive::load);
    std::unique_ptr<CObject> first(ar.ReadOwnedObject());
    ASSERT_NE(dynamic_cast<TestSafeLeaf*>(first.get()), nullptr);
    EXPECT_THROW(ar.ReadOwnedObject(), MArchiveException);
    // Had the refusal deleted the leaf read earlier, this would read freed memory.
    EXPECT_EQ(static_cast<TestSafeLeaf*>(first.get())->a, 7);
}

// A list holding a new leaf and a list that holds another, read after `base` entries:
// the list's class and the list, the leaf's class and the leaf, then the inner list and leaf.
Bytes nestedList(unsigned base)
{
    // base must be the number of indices in use before the list. With base 2 the list takes 3 and
    // 4 and the leaf 5 and 6, so the inner list opens with 0x8003 and its leaf with 0x8005.
    return record("CObList", 0)
        .u16(2)
        .raw(record("TestSafeLeaf"))
        .raw(leafBody(1))
        .u16(0x8000 | (base + 1))
        .u16(1)
        .u16(0x8000 | (base + 3))
        .raw(leafBody(2));
}

TEST(ArchiveSafety, ListsReadInsideRefusedObjectsGoWithTheElementsTheyCreated)
{
    // A list read as an object holds its elements as shared references, so when the list is
    // refused (inside an owned list, or where another class is expected), the elements its
    // read created go with it, down through the list inside. A leaf read before the list and
    // named inside it stays with its holder. The leak checker watches.
    const Bytes leafFirst = record("TestSafeLeaf").raw(leafBody(7));
    struct Case
    {
        const char* name;
        QByteArray bytes;
        Action action;
    } cases[] = {
        { "list inside an owned list", record("TestSafeBag").u16(1).raw(nestedList(2)), readOwned },
        { "list where another owned class is expected", nestedList(0),
            [](CArchive& ar) { ar.ReadOwnedAs<TestSafeChain>(); } },
        { "list where another shared class is expected", nestedList(0),
            [](CArchive& ar) { ar.ReadObjectAs<TestSafeChain>(); } },
        { "plain list refused after a list element",
            record("CObList", 0).u16(2).hex("01 80").u16(1).raw(record("TestSafeLeaf")).raw(leafBody(1)).hex("09 80"),
            readOwned },
        { "leaf read before the list",
            Bytes(leafFirst).raw(record("CObList", 0)).u16(2).hex("01 80").raw(leafBody(1)).hex("02 00"),
            [](CArchive& ar) {
                std::unique_ptr<CObject> first(ar.ReadObject());
                EXPECT_THROW(ar.ReadOwnedAs<TestSafeChain>(), MArchiveException);
                EXPECT_EQ(static_cast<TestSafeLeaf*>(first.get())->a, 7);
                // The loop below expects each action to throw. The refusal was consumed by the
                // check above, so the action raises an exception itself once the leaf has been
                // verified.
                MArchiveCorruptData().raise();
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = c.bytes;
        CArchive ar(&bytes, CArchive::load);
        EXPECT_THROW(c.action(ar), MArchiveException);
    }
}

TEST(ArchiveSafety, SharedReferenceToAnOwnedObjectIsAllowed)
{
    // 02 00 is the leaf just read. A shared read returns the same pointer and leaves ownership
    // with owned; it is a second owned read that is refused.
    QByteArray bytes = record("TestSafeLeaf").raw(leafBody(3)).hex("02 00");
    CArchive ar(&bytes, CArchive::load);
    std::unique_ptr<CObject> owned(ar.ReadOwnedObject());
    EXPECT_EQ(ar.ReadObjectAs<TestSafeLeaf>(), owned.get());
}

TEST(ArchiveSafety, CloneKeepsSharingAndCopiesDeeply)
{
    TestSafeLeaf a;
    a.s = "x";
    TestSafeLeaf b;
    CObList list;
    list.AddTail(&a);
    list.AddTail(&b);
    list.AddTail(&a);
    std::unique_ptr<CObList> copy(static_cast<CObList*>(cloneObject(&list)));
    ASSERT_EQ(copy->GetCount(), 3);
    CObject* first = copy->GetAt(copy->FindIndex(0));
    CObject* second = copy->GetAt(copy->FindIndex(1));
    // a was listed twice, so the copy must hold one new leaf at both places, not two equal ones.
    EXPECT_EQ(first, copy->GetAt(copy->FindIndex(2)));
    EXPECT_NE(first, &a);
    EXPECT_TRUE(static_cast<TestSafeLeaf*>(first)->s == "x");
    // The copied list owns nothing, so its two distinct leaves are deleted here. The third element
    // is first again and must not be deleted twice.
    delete first;
    delete second;
    EXPECT_EQ(cloneObject(nullptr), nullptr);

    const std::unique_ptr<TestSafeBag> bag = makeComposite();
    std::unique_ptr<CObject> bagCopy(cloneObject(bag.get()));
    expectSameComposite(*dynamic_cast<TestSafeBag*>(bagCopy.get()));
}

TEST(ArchiveSafety, ByteArrayCopiesAndByteStrings)
{
    EXPECT_EQ(cloneByteArray(nullptr), nullptr);
    const QByteArray source("abc");
    std::unique_ptr<QByteArray> copy(cloneByteArray(&source));
    EXPECT_EQ(*copy, source);
    EXPECT_NE(copy.get(), &source);

    // Null and empty stay distinct: a null byte string becomes a null QByteArray, an empty one an
    // array that is empty but not null.
    EXPECT_TRUE(byteStringToQByteArray(MByteString()).isNull());
    const MByteString empty { std::string(), false };
    EXPECT_FALSE(byteStringToQByteArray(empty).isNull());
    const MByteString text { std::string(1000, 'z'), false };
    EXPECT_EQ(byteStringToQByteArray(text), QByteArray(1000, 'z'));

    const MByteString packed = compressByteString(text, 9);
    EXPECT_FALSE(packed.isNull);
    EXPECT_LT(packed.bytes.size(), text.bytes.size());
    // qUncompress expects the unpacked size as four big-endian bytes ahead of the zlib data, so
    // compressByteString must supply that prefix.
    EXPECT_EQ(qUncompress(byteStringToQByteArray(packed)), QByteArray(1000, 'z'));
}

} // namespace
