// The byte format of the archive, checked against bytes built by hand, and round trips
// through both the buffer and the device form.

#include "core/model/CArchive.h"
#include "core/model/CObList.h"
#include "core/model/CString.h"
#include "core/model/MException.h"
#include "core/util/MGlobalObject.h"
#include "core/drawing/MIntRect.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtGui/QTransform>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using zvtest::Bytes;
using zvtest::toHex;

namespace {

class TestFormatValue : public CObject
{
    ZV_DECLARE_SERIAL(TestFormatValue)
public:
    int number = 0;
    CString text;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << number << text;
        else
            ar >> number >> text;
    }
};
ZV_IMPLEMENT_SERIAL(TestFormatValue, "CObject", 1)

// Holds a reference it does not own, so that it can point at itself.
class TestFormatLink : public CObject
{
    ZV_DECLARE_SERIAL(TestFormatLink)
public:
    CObject* target = nullptr;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << target;
        else
            ar >> target;
    }
};
ZV_IMPLEMENT_SERIAL(TestFormatLink, "CObject", 1)

// Versionable: a stored schema other than the running one is accepted and reported.
class TestFormatVersioned : public CObject
{
    ZV_DECLARE_SERIAL(TestFormatVersioned)
public:
    int seenSchema = -2;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsLoading())
            seenSchema = ar.currentObjectSchema();
    }
};
ZV_IMPLEMENT_SERIAL(TestFormatVersioned, "CObject", int(0x80000003u))

using Writer = std::function<void(CArchive&)>;

QByteArray storeInBuffer(const Writer& write)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    write(ar);
    ar.Close();
    return bytes;
}

QByteArray storeOnDevice(const Writer& write)
{
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    CArchive ar(&device, CArchive::store);
    write(ar);
    ar.Close();
    return bytes;
}

// Both forms must give exactly the expected bytes.
void expectStored(const Writer& write, const QByteArray& expected)
{
    EXPECT_EQ(toHex(storeInBuffer(write)), toHex(expected)) << "buffer mode";
    EXPECT_EQ(toHex(storeOnDevice(write)), toHex(expected)) << "device mode";
}

// Runs the reader over the bytes in both forms; it must consume exactly `consumed` bytes.
void expectRead(const QByteArray& bytes, const Writer& read, qint64 consumed)
{
    {
        QByteArray copy = bytes;
        CArchive ar(&copy, CArchive::load);
        read(ar);
        EXPECT_EQ(ar.GetPosition(), consumed) << "buffer mode";
    }
    {
        QByteArray copy = bytes;
        QBuffer device(&copy);
        device.open(QIODevice::ReadOnly);
        CArchive ar(&device, CArchive::load);
        read(ar);
        EXPECT_EQ(ar.GetPosition(), consumed) << "device mode";
    }
}

void deleteList(CObList& list)
{
    QList<CObject*> distinct;
    for (ListPosition pos = list.GetHeadPosition(); pos;) {
        CObject* o = list.GetNext(pos);
        if (!distinct.contains(o))
            distinct.append(o);
    }
    qDeleteAll(distinct);
    list.RemoveAll();
}

TEST(ArchiveFormat, FixedWidthValuesAreLittleEndianWithoutPadding)
{
    const QTransform transform(1.5, 2, 0, -3, 4, 0, 10, 20, 1);
    const Bytes expected = Bytes()
                               .u8('x')
                               .u8(1)
                               .u16(0xFFFE)
                               .i32(-2)
                               .i32(0x12345678)
                               .u64(0x0102030405060708ull)
                               .f64(-0.25)
                               .i32(7)
                               .i32(-8)
                               .i32(1)
                               .i32(2)
                               .i32(3)
                               .i32(4)
                               .u8(1)
                               .f64(1.5)
                               .f64(2)
                               .f64(0)
                               .f64(-3)
                               .f64(4)
                               .f64(0)
                               .f64(10)
                               .f64(20)
                               .f64(1)
                               .i32(3)
                               .raw("abc")
                               .u64(2)
                               .raw("hi");
    const QByteArray block("abc");
    const QByteArray pointed("hi");
    expectStored(
        [&](CArchive& ar) {
            ar << 'x' << true << short(-2) << -2 << long(0x12345678) << 0x0102030405060708ll << -0.25 << MIntSize(7, -8)
               << MIntRect(1, 2, 3, 4) << transform << block << &pointed;
        },
        expected);

    expectRead(
        expected,
        [&](CArchive& ar) {
            char c = 0;
            bool b = false;
            short s = 0;
            int i = 0;
            long l = 0;
            long long ll = 0;
            double d = 0;
            MIntSize size;
            MIntRect rect;
            QTransform t;
            QByteArray readBlock;
            QByteArray* readPointed = nullptr;
            ar >> c >> b >> s >> i >> l >> ll >> d >> size >> rect >> t >> readBlock >> readPointed;
            EXPECT_EQ(c, 'x');
            EXPECT_TRUE(b);
            EXPECT_EQ(s, -2);
            EXPECT_EQ(i, -2);
            EXPECT_EQ(l, 0x12345678);
            EXPECT_EQ(ll, 0x0102030405060708ll);
            EXPECT_EQ(d, -0.25);
            EXPECT_EQ(size, MIntSize(7, -8));
            EXPECT_EQ(rect, MIntRect(1, 2, 3, 4));
            EXPECT_EQ(t, transform);
            EXPECT_EQ(readBlock, block);
            ASSERT_NE(readPointed, nullptr);
            EXPECT_EQ(*readPointed, pointed);
            delete readPointed;
        },
        expected.bytes().size());
}

TEST(ArchiveFormat, ReadingSignedValuesAndNonzeroBool)
{
    QByteArray bytes = Bytes().u8(0x80).u8(0x7F).u32(0xFFFFFFFF);
    CArchive ar(&bytes, CArchive::load);
    char c = 0;
    bool b = false;
    long l = 0;
    ar >> c >> b >> l;
    EXPECT_EQ(static_cast<qint8>(c), -128);
    EXPECT_TRUE(b);
    EXPECT_EQ(l, -1); // the stored 32 bits are sign-extended into the wider type
}

TEST(ArchiveFormat, ShortReadFillsZerosAndMovesOverRealBytes)
{
    QByteArray bytes = Bytes().hex("34 12");
    CArchive ar(&bytes, CArchive::load);
    int v = -1;
    ar >> v;
    EXPECT_EQ(v, 0x1234);
    EXPECT_EQ(ar.GetPosition(), 2);
    char raw[4] = { 1, 1, 1, 1 };
    EXPECT_EQ(ar.Read(raw, 4), 0);
    EXPECT_EQ(QByteArray(raw, 4), QByteArray(4, '\0'));
}

TEST(ArchiveFormat, StringLengthPrefixes)
{
    struct Case
    {
        int length;
        const char* prefix;
    };
    const Case cases[] = {
        { 0, "00" },
        { 1, "01" },
        { 254, "FE" },
        { 255, "FF FF 00" },
        { 0xFFFD, "FF FD FF" },
        { 0xFFFE, "FF FF FF FE FF 00 00" },
        { 0x10000, "FF FF FF 00 00 01 00" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const QByteArray body(c.length, 'a');
        const CString text(body.constData(), c.length);
        const QByteArray expected = Bytes().hex(c.prefix).raw(body);
        expectStored([&](CArchive& ar) { ar << text; }, expected);
        expectRead(
            expected,
            [&](CArchive& ar) {
                CString back("old");
                ar >> back;
                EXPECT_TRUE(back == text);
            },
            expected.size());
    }
}

TEST(ArchiveFormat, SpecialStringForms)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QByteArray text;
        qint64 consumed;
    };
    const Case cases[] = {
        { "FFFE marker is empty", Bytes().hex("FF FE FF 41"), "", 3 },
        { "negative 32-bit length is empty", Bytes().hex("FF FF FF FF FF FF FF 41"), "", 7 },
        { "Windows-1252 byte is repaired", Bytes().hex("01 E9"), "\xC3\xA9", 2 },
        { "UTF-8 stays", Bytes().hex("02 C3 A9"), "\xC3\xA9", 3 },
        { "truncated one-byte length keeps what arrived", Bytes().hex("05 41 42"), "AB", 3 },
        { "huge length keeps what arrived", Bytes().hex("FF FF FF FF FF FF 7F").raw("abc"), "abc", 10 },
        { "huge 16-bit length keeps what arrived", Bytes().hex("FF 00 01").raw("xyz"), "xyz", 6 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRead(
            c.bytes,
            [&](CArchive& ar) {
                CString s("old");
                ar >> s;
                EXPECT_EQ(QByteArray(s.data(), s.GetLength()), c.text);
            },
            c.consumed);
    }
}

TEST(ArchiveFormat, ByteArrayLengthsAreBoundedByTheData)
{
    // A claimed 2 GB block with three bytes behind it keeps the three bytes.
    QByteArray bytes = Bytes().i32(0x7FFFFFFF).raw("abc");
    CArchive ar(&bytes, CArchive::load);
    QByteArray v("old");
    ar >> v;
    EXPECT_EQ(v, QByteArray("abc"));

    QByteArray negative = Bytes().i32(-5).raw("abc");
    CArchive ar2(&negative, CArchive::load);
    ar2 >> v;
    EXPECT_TRUE(v.isEmpty());
    EXPECT_EQ(ar2.GetPosition(), 4);
}

// Points the global log at a file of the test for as long as it lives.
class CapturedLog
{
public:
    CapturedLog()
        : m_path(zvtest::testTempDir() + QStringLiteral("/debug.log"))
    {
        theGlobalObject.log.setPath(CString(m_path));
    }
    ~CapturedLog() { theGlobalObject.log.setPath(CString()); }
    QByteArray text() const
    {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QString m_path;
};

TEST(ArchiveFormat, BytePointerForms)
{
    CapturedLog log;
    // 2^31 or more is treated as empty and the bytes behind are left unread.
    QByteArray implausible = Bytes().u64(quint64(1) << 31).raw("abc");
    CArchive ar(&implausible, CArchive::load);
    QByteArray* target = new QByteArray("old");
    ar >> target;
    EXPECT_TRUE(target->isEmpty());
    EXPECT_EQ(ar.GetPosition(), 8);
    delete target;

    // A null pointer gets a new array; an early end keeps what arrived.
    QByteArray shortData = Bytes().u64(10).raw("abc");
    CArchive ar2(&shortData, CArchive::load);
    QByteArray* created = nullptr;
    ar2 >> created;
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(*created, QByteArray("abc"));
    delete created;
    const QByteArray logged = log.text();
    EXPECT_TRUE(logged.contains("(W) Loading buffer - implausible length (2147483648 bytes, max 2147483647); "
                                "treating as empty"))
        << logged.toStdString();
    EXPECT_TRUE(logged.contains("(W) Loading buffer - archive ended early (wanted 10 bytes, got 3)"))
        << logged.toStdString();

    // Nothing at all is written for a null pointer; an empty array is its size alone.
    const QByteArray empty;
    expectStored([&](CArchive& a) { a << static_cast<const QByteArray*>(nullptr) << &empty; }, Bytes().u64(0));
}

TEST(ArchiveFormat, TransformOfNewerVersionIsRefused)
{
    QByteArray bytes = Bytes().u8(2).fill(72, 0);
    CArchive ar(&bytes, CArchive::load);
    QTransform t;
    EXPECT_THROW(ar >> t, MLoadingFutureVersionException);
}

TEST(ArchiveFormat, Counts)
{
    struct Case
    {
        unsigned count;
        const char* bytes;
    };
    const Case cases[] = {
        { 0, "00 00" },
        { 0xFFFE, "FE FF" },
        { 0xFFFF, "FF FF FF FF 00 00" },
        { 0x12345678, "FF FF 78 56 34 12" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const QByteArray expected = Bytes().hex(c.bytes);
        expectStored([&](CArchive& ar) { ar.WriteCount(c.count); }, expected);
        expectRead(
            expected, [&](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), c.count); }, expected.size());
    }
}

TEST(ArchiveFormat, CheckedCountRefusesMoreElementsThanTheBytesCanHold)
{
    QByteArray bytes = Bytes().u16(3).fill(6, 0);
    CArchive fits(&bytes, CArchive::load);
    EXPECT_EQ(fits.ReadCheckedCount(2), 3u);

    QByteArray tooMany = Bytes().u16(4).fill(6, 0);
    CArchive ar(&tooMany, CArchive::load);
    EXPECT_THROW(ar.ReadCheckedCount(2), MArchiveCorruptData);

    QByteArray overCap = Bytes().u16(0xFFFF).u32(0xFFFFFFFF);
    CArchive ar2(&overCap, CArchive::load);
    EXPECT_THROW(ar2.ReadCheckedCount(0), MArchiveCorruptData);

    // A count cut short is refused, never read as a smaller count (the missing bytes as 0).
    for (const QByteArray& cut : { Bytes().u8(3).bytes(), Bytes().u16(0xFFFF).u16(5).bytes(), QByteArray() }) {
        QByteArray data = cut;
        CArchive cutShort(&data, CArchive::load);
        EXPECT_THROW(cutShort.ReadCheckedCount(0), MArchiveCorruptData) << data.toHex().constData();
    }
}

Bytes valueRecordBytes()
{
    return Bytes().u16(0xFFFF).u16(1).u16(15).raw("TestFormatValue");
}

TEST(ArchiveFormat, TwoObjectsOfOneNewClass)
{
    TestFormatValue first;
    first.number = 5;
    first.text = "a";
    TestFormatValue second;
    second.number = -1;
    // Class index 1, first object 2; the second object names class 1 with bit 15.
    const QByteArray expected = valueRecordBytes().i32(5).hex("01 61").hex("01 80").i32(-1).hex("00");
    expectStored([&](CArchive& ar) { ar << &first << &second; }, expected);

    QByteArray bytes = expected;
    CArchive ar(&bytes, CArchive::load);
    std::unique_ptr<CObject> a(ar.ReadObject());
    std::unique_ptr<CObject> b(ar.ReadObject());
    auto* va = dynamic_cast<TestFormatValue*>(a.get());
    auto* vb = dynamic_cast<TestFormatValue*>(b.get());
    ASSERT_TRUE(va && vb);
    EXPECT_EQ(va->number, 5);
    EXPECT_TRUE(va->text == "a");
    EXPECT_EQ(vb->number, -1);
    EXPECT_EQ(ar.BytesRemaining(), 0);
}

TEST(ArchiveFormat, NullAndRepeatedObjects)
{
    TestFormatValue value;
    const QByteArray expected = Bytes().hex("00 00").raw(valueRecordBytes()).i32(0).hex("00").hex("02 00");
    expectStored(
        [&](CArchive& ar) {
            ar << static_cast<const CObject*>(nullptr);
            ar << &value << &value;
        },
        expected);

    QByteArray bytes = expected;
    CArchive ar(&bytes, CArchive::load);
    EXPECT_EQ(ar.ReadObject(), nullptr);
    std::unique_ptr<CObject> a(ar.ReadObject());
    EXPECT_EQ(ar.ReadObject(), a.get());
}

// An object written as unshared takes the index WriteObject would give it: the bytes are
// the same, and a later reference to a shared object still names that object.
TEST(ArchiveFormat, UnsharedObjectsTakeTheirIndexWithoutBeingRemembered)
{
    TestFormatValue first;
    first.number = 1;
    TestFormatValue second;
    second.number = 2;
    TestFormatValue shared;
    shared.number = 3;
    // Class 1, the unshared objects 2 and 3, the shared one 4 and then a reference to it.
    const QByteArray expected
        = valueRecordBytes().i32(1).hex("00").hex("01 80").i32(2).hex("00").hex("01 80").i32(3).hex("00").hex("04 00");
    expectStored(
        [&](CArchive& ar) {
            ar.WriteUnsharedObject(&first);
            ar.WriteUnsharedObject(&second);
            ar << &shared << &shared;
        },
        expected);
    expectStored([&](CArchive& ar) { ar << &first << &second << &shared << &shared; }, expected);

    QByteArray bytes = expected;
    CArchive ar(&bytes, CArchive::load);
    std::unique_ptr<CObject> a(ar.ReadObject());
    std::unique_ptr<CObject> b(ar.ReadObject());
    std::unique_ptr<CObject> c(ar.ReadObject());
    EXPECT_EQ(ar.ReadObject(), c.get());
    auto* vc = dynamic_cast<TestFormatValue*>(c.get());
    ASSERT_NE(vc, nullptr);
    EXPECT_EQ(vc->number, 3);
}

TEST(ArchiveFormat, SelfReference)
{
    TestFormatLink link;
    link.target = &link;
    const QByteArray expected = Bytes().u16(0xFFFF).u16(1).u16(14).raw("TestFormatLink").hex("02 00");
    expectStored([&](CArchive& ar) { ar << &link; }, expected);

    QByteArray bytes = expected;
    CArchive ar(&bytes, CArchive::load);
    std::unique_ptr<CObject> loaded(ar.ReadObject());
    auto* back = dynamic_cast<TestFormatLink*>(loaded.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->target, back);
}

TEST(ArchiveFormat, SharedReferencesInAList)
{
    TestFormatValue a;
    TestFormatValue b;
    a.number = 1;
    b.number = 2;
    CObList list;
    list.AddTail(&a);
    list.AddTail(&b);
    list.AddTail(&a);
    list.AddTail(static_cast<CObject*>(nullptr));
    const QByteArray expected = Bytes()
                                    .u16(0xFFFF)
                                    .u16(0)
                                    .u16(7)
                                    .raw("CObList")
                                    .u16(4)
                                    .raw(valueRecordBytes())
                                    .i32(1)
                                    .u8(0)
                                    .hex("03 80")
                                    .i32(2)
                                    .u8(0)
                                    .hex("04 00 00 00");
    expectStored([&](CArchive& ar) { ar << &list; }, expected);

    QByteArray bytes = expected;
    CArchive ar(&bytes, CArchive::load);
    std::unique_ptr<CObList> back(ar.ReadOwnedAs<CObList>());
    ASSERT_EQ(back->GetCount(), 4);
    EXPECT_EQ(back->GetAt(back->FindIndex(0)), back->GetAt(back->FindIndex(2)));
    EXPECT_NE(back->GetAt(back->FindIndex(0)), back->GetAt(back->FindIndex(1)));
    EXPECT_EQ(back->GetAt(back->FindIndex(3)), nullptr);
    back->RemoveTail();
    deleteList(*back);

    CObList empty;
    expectStored([&](CArchive& a2) { empty.Serialize(a2); }, Bytes().hex("00 00"));
}

TEST(ArchiveFormat, IndexEscapeAbove7FFE)
{
    // 0x7FFD values take indices 2..0x7FFE, so the next object is 0x7FFF: the first with
    // the 32-bit escape. A second class then gets index 0x8000 and its second object
    // names the class through the escape with bit 31.
    std::vector<TestFormatValue> values(0x7FFD);
    TestFormatValue last;
    TestFormatLink link1;
    TestFormatLink link2;
    const QByteArray bytes = storeInBuffer([&](CArchive& ar) {
        for (const TestFormatValue& v : values)
            ar << &v;
        ar << &values.back() << &last << &last << &link1 << &link2;
    });
    const QByteArray tail = Bytes()
                                .hex("FE 7F") // values.back(): index 0x7FFE, plain
                                .hex("01 80") // last: class 1, new object 0x7FFF
                                .i32(0)
                                .u8(0)
                                .hex("FF 7F FF 7F 00 00") // last again: escaped 0x7FFF
                                .u16(0xFFFF)
                                .u16(1)
                                .u16(14)
                                .raw("TestFormatLink") // class 0x8000, link1 0x8001
                                .hex("00 00")
                                .hex("FF 7F 00 80 00 80") // link2: class 0x8000 escaped
                                .hex("00 00");
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(toHex(bytes.right(tail.size())), toHex(tail));

    QByteArray copy = bytes;
    CArchive ar(&copy, CArchive::load);
    std::vector<std::unique_ptr<CObject>> loaded;
    for (int i = 0; i < 0x7FFD; ++i)
        loaded.emplace_back(ar.ReadObject());
    EXPECT_EQ(ar.ReadObject(), loaded.back().get());
    std::unique_ptr<CObject> lastBack(ar.ReadObject());
    EXPECT_EQ(ar.ReadObject(), lastBack.get());
    std::unique_ptr<CObject> l1(ar.ReadObject());
    std::unique_ptr<CObject> l2(ar.ReadObject());
    EXPECT_NE(dynamic_cast<TestFormatLink*>(l2.get()), nullptr);
    EXPECT_EQ(ar.BytesRemaining(), 0);
}

TEST(ArchiveFormat, SmallIndexThroughTheEscapeIsAccepted)
{
    QByteArray bytes = valueRecordBytes().i32(3).u8(0).hex("FF 7F 01 00 00 80").i32(4).u8(0).hex("FF 7F 02 00 00 00");
    CArchive ar(&bytes, CArchive::load);
    std::unique_ptr<CObject> a(ar.ReadObject());
    std::unique_ptr<CObject> b(ar.ReadObject());
    EXPECT_EQ(static_cast<TestFormatValue*>(b.get())->number, 4);
    EXPECT_EQ(ar.ReadObject(), a.get());
}

TEST(ArchiveFormat, ClassRecordsAndSchemas)
{
    const QByteArray record = Bytes().u16(3).u16(19).raw("TestFormatVersioned");
    expectStored([](CArchive& ar) { ar.WriteClass(&TestFormatVersioned::classTestFormatVersioned); },
        Bytes().u16(0xFFFF).raw(record));

    // A versionable class accepts another stored schema and reports it while reading.
    QByteArray bytes = Bytes().u16(0xFFFF).u16(2).u16(19).raw("TestFormatVersioned").hex("01 80");
    CArchive ar(&bytes, CArchive::load);
    std::unique_ptr<CObject> a(ar.ReadObject());
    std::unique_ptr<CObject> b(ar.ReadObject());
    EXPECT_EQ(static_cast<TestFormatVersioned*>(a.get())->seenSchema, 2);
    EXPECT_EQ(static_cast<TestFormatVersioned*>(b.get())->seenSchema, 2);
    EXPECT_EQ(ar.currentObjectSchema(), -1);

    QByteArray classOnly = Bytes().u16(0xFFFF).u16(1).u16(15).raw("TestFormatValue").hex("01 80");
    CArchive ar2(&classOnly, CArchive::load);
    int schema = -1;
    int tag = -1;
    EXPECT_EQ(ar2.ReadClass(&schema, &tag), &TestFormatValue::classTestFormatValue);
    EXPECT_EQ(schema, 1);
    EXPECT_EQ(ar2.ReadClass(&schema, &tag), &TestFormatValue::classTestFormatValue);
    EXPECT_EQ(tag, int(0x80000001u));
}

TEST(ArchiveFormat, BufferAndDeviceFormsAgreeOnPositionsAndSizes)
{
    QByteArray bytes = Bytes().raw("abcdef");
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    QByteArray copy = bytes;
    CArchive onDevice(&device, CArchive::load);
    CArchive inBuffer(&copy, CArchive::load);
    for (CArchive* ar : { &onDevice, &inBuffer }) {
        EXPECT_TRUE(ar->IsBuffered());
        char peeked[3] = {};
        EXPECT_EQ(ar->Peek(peeked, 3), 3);
        EXPECT_EQ(QByteArray(peeked, 3), QByteArray("abc"));
        EXPECT_EQ(ar->GetPosition(), 0);
        ar->Seek(4);
        EXPECT_EQ(ar->BytesRemaining(), 2);
        char rest[4] = {};
        EXPECT_EQ(ar->Read(rest, 4), 2);
        EXPECT_EQ(ar->BytesRemaining(), 0);
        ar->Close();
        EXPECT_EQ(ar->BytesRemaining(), 0);
    }

    const QString path = zvtest::testTempDir() + QStringLiteral("/a.bin");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    CArchive onFile(&file, CArchive::store);
    EXPECT_FALSE(onFile.IsBuffered());
    EXPECT_EQ(onFile.fileName(), path);
    EXPECT_TRUE(inBuffer.fileName().isEmpty());
}

// A device that cannot tell how much is left, like a pipe.
class SequentialBuffer : public QIODevice
{
public:
    explicit SequentialBuffer(const QByteArray* data)
        : m_data(*data)
    {
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* out, qint64 max) override
    {
        const qint64 n = qMin(max, m_data.size() - m_offset);
        std::memcpy(out, m_data.constData() + m_offset, size_t(n));
        m_offset += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_offset = 0;
};

TEST(ArchiveFormat, DeviceThatCannotTellItsSizeReadsWhatArrives)
{
    // Blocks larger than one read step still arrive whole; a claimed 2 GB string with
    // three bytes behind it keeps the three bytes.
    const QByteArray big(200000, 'b');
    QByteArray bytes = Bytes().i32(int(big.size())).raw(big).hex("FF FF FF FF FF FF 7F").raw("abc");
    SequentialBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    CArchive ar(&device, CArchive::load);
    QByteArray block;
    CString text;
    ar >> block >> text;
    EXPECT_EQ(block, big);
    EXPECT_TRUE(text == "abc");

    // Without a known size only the cap bounds a count.
    QByteArray counts = Bytes().u16(0x7000).u16(0xFFFF).u32(0xFFFFFFFF);
    SequentialBuffer countDevice(&counts);
    countDevice.open(QIODevice::ReadOnly);
    CArchive ar2(&countDevice, CArchive::load);
    EXPECT_EQ(ar2.ReadCheckedCount(2), 0x7000u);
    EXPECT_THROW(ar2.ReadCheckedCount(2), MArchiveCorruptData);
}

} // namespace
