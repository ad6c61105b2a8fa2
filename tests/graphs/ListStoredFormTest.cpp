#include "core/model/CString.h"
#include "core/model/MException.h"
#include "core/drawing/MPoint.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MMathList.h"
#include "graphs/MVerticalList.h"
#include "math/objects/MMathObject.h"
#include "tests/graphs/GraphsTestSupport.h"

#include <gtest/gtest.h>

using graphtest::classRecord;
using graphtest::load;
using graphtest::stored;
using graphtest::textItem;

namespace {

MMathList twoTexts()
{
    MMathList list;
    list.append(MMathObject("a"));
    list.append(MMathObject("b c"));
    return list;
}

zvtest::Bytes twoTextsBytes(qint32 schema = 1)
{
    zvtest::Bytes b;
    b.i32(schema).u16(2);
    classRecord(b, "MMathObject");
    textItem(b, "a");
    // The second holder names the class by its index.
    b.u16(0x8001);
    textItem(b, "b c");
    return b;
}

} // namespace

TEST(MathListStoredForm, GoldenBytesAndRoundTrip)
{
    MMathList list = twoTexts();
    EXPECT_EQ(zvtest::toHex(stored(list)), zvtest::toHex(twoTextsBytes()));

    MMathList loaded;
    loaded.append(MMathObject("left over"));
    load(loaded, twoTextsBytes());
    ASSERT_EQ(loaded.count(), 2);
    EXPECT_TRUE(loaded.isEqual(list));
    EXPECT_FALSE(loaded.layoutValid());
}

// Bytes that are no UTF-8 are taken as Windows-1252 text when a list takes them in, as
// loading takes them: the list then stores and reloads byte for byte what it holds, whichever
// way the text entered.
TEST(MathListStoredForm, TextThatIsNoUtf8ReloadsAsHeld)
{
    const CString latin("a\xEAsue");
    MMathList assigned;
    assigned = latin;
    MMathList appended;
    appended.append(MMathObject(latin));
    MMathList parsed;
    MMathObject typed;
    typed.parse(latin);
    parsed.append(typed);
    MMathList marked;
    marked.setText(latin, 8640, nullptr);
    for (MMathList* list : { &assigned, &appended, &parsed, &marked }) {
        const QByteArray bytes = stored(*list);
        MMathList back;
        load(back, bytes);
        EXPECT_TRUE(back.isEqual(*list));
        EXPECT_EQ(stored(back), bytes);
        CString held = list->toInputText();
        EXPECT_FALSE(held.RepairEncoding()) << held.data();
    }
    EXPECT_EQ(assigned.toInputText(), CString("a\xC3\xAAsue"));
}

TEST(MathListStoredForm, EmbeddedFieldHasNoClassRecord)
{
    MMathList list = twoTexts();
    QByteArray bytes;
    {
        CArchive ar(&bytes, CArchive::store);
        MMathList::serializeTo(ar, list);
        ar.Close();
    }
    EXPECT_EQ(bytes, twoTextsBytes().bytes());
    MMathList back;
    CArchive ar(&bytes, CArchive::load);
    MMathList::serializeTo(ar, back);
    EXPECT_TRUE(back.isEqual(list));
}

TEST(MathListStoredForm, RefusesBadInput)
{
    // A future schema is refused before anything changes.
    MMathList kept = twoTexts();
    EXPECT_THROW(load(kept, twoTextsBytes(2)), MLoadingFutureVersionException);
    EXPECT_TRUE(kept.isEqual(twoTexts()));

    // Cut after the count, inside the class record, and where the second item should start
    // (the archive reads missing trailing bytes of a field as zero, so cuts inside the last
    // item's fixed fields are not detectable here).
    const QByteArray good = twoTextsBytes();
    const int secondItem = int(good.indexOf(QByteArray::fromHex("0180")));
    for (int cut : { 6, 12, secondItem }) {
        MMathList list = twoTexts();
        list.append(MMathObject("third"));
        EXPECT_THROW(load(list, good.left(cut)), MArchiveException) << "cut at " << cut;
        // A failed load leaves the list as it was.
        EXPECT_EQ(list.count(), 3);
    }

    // A count far beyond what the bytes can hold.
    zvtest::Bytes huge;
    huge.i32(1).u16(0xFFFF).u32(0x7FFFFFFF);
    MMathList list;
    EXPECT_THROW(load(list, huge), MArchiveCorruptData);

    // An item that is no math object, and a null item.
    zvtest::Bytes wrongClass;
    wrongClass.i32(1).u16(1);
    classRecord(wrongClass, "MPoint").i32(1).f64(1).f64(2);
    EXPECT_THROW(load(list, wrongClass), MArchiveException);
    zvtest::Bytes nullItem;
    nullItem.i32(1).u16(1).u16(0);
    EXPECT_THROW(load(list, nullItem), MArchiveCorruptData);
}

namespace {

zvtest::Bytes verticalBytes(qint32 schema)
{
    zvtest::Bytes b;
    b.i32(schema).u16(2);
    classRecord(b, "MMathList").i32(1).u16(1);
    classRecord(b, "MMathObject");
    textItem(b, "top");
    // Second line: MMathList is class index 1, the first line object 2, MMathObject 3.
    b.u16(0x8001).i32(1).u16(1).u16(0x8003);
    textItem(b, "bottom");
    if (schema >= 2)
        b.i32(4).i32(255);
    if (schema >= 3)
        b.i32(50);
    return b;
}

} // namespace

TEST(VerticalListStoredForm, GoldenBytesOldSchemasAndBadInput)
{
    MVerticalList loaded;
    load(loaded, verticalBytes(3));
    ASSERT_EQ(loaded.lineCount(), 2);
    EXPECT_EQ(loaded.delimiterKind(), 4);
    EXPECT_EQ(loaded.delimiterColor(), 255);
    EXPECT_EQ(loaded.lineGap(), 50);
    // Storing writes the same bytes back; the gap is four bytes.
    EXPECT_EQ(zvtest::toHex(stored(loaded)), zvtest::toHex(verticalBytes(3)));

    struct Case
    {
        qint32 schema;
        qint32 kind, color, gap;
    };
    for (const Case& c : { Case { 1, 0, 0, 0 }, Case { 2, 4, 255, 0 } }) {
        MVerticalList old;
        load(old, verticalBytes(c.schema));
        EXPECT_EQ(old.lineCount(), 2);
        EXPECT_EQ(old.delimiterKind(), c.kind) << c.schema;
        EXPECT_EQ(old.delimiterColor(), c.color) << c.schema;
        EXPECT_EQ(old.lineGap(), c.gap) << c.schema;
    }

    MVerticalList list;
    EXPECT_THROW(load(list, verticalBytes(4)), MLoadingFutureVersionException);
    const QByteArray good = verticalBytes(3);
    const int secondLine = int(good.indexOf(QByteArray::fromHex("018001000000")));
    for (int cut : { 6, 14, secondLine })
        EXPECT_THROW(load(list, good.left(cut)), MArchiveException) << "cut at " << cut;
    zvtest::Bytes notALine;
    notALine.i32(3).u16(1);
    classRecord(notALine, "MMathObject");
    textItem(notALine, "x");
    EXPECT_THROW(load(list, notALine), MArchiveException);
}

TEST(VerticalList, EqualityIgnoresColourAndGap)
{
    MVerticalList a;
    load(a, verticalBytes(3));
    MVerticalList b;
    load(b, verticalBytes(1));
    b.setDelimiterKind(4);
    EXPECT_TRUE(a.isEqual(b));
    b.setDelimiterKind(5);
    EXPECT_FALSE(a.isEqual(b));
    MVerticalList copy(a);
    EXPECT_TRUE(copy.isEqual(a));
    EXPECT_EQ(copy.lineGap(), 50);
    EXPECT_EQ(copy.toDescriptionText(), CString("top\r\nbottom"));
}

// A list may hold a figure of a derived kind (a plane handed over whole): it stores the shape
// that a reader rebuilds, the same bytes as the list's copy, and reads back.
TEST(MathListStoredForm, AHeldPlaneStoresItsShapePart)
{
    MMathList held;
    held.appendShape(new MGeometryGraph(-5, 5, -5, 5, 2880, 2880, CString("Plane")));
    held.append(MMathObject("after"));
    MMathList copy(held);
    const QByteArray bytes = stored(held);
    EXPECT_EQ(zvtest::toHex(bytes), zvtest::toHex(stored(copy)));

    MMathList loaded;
    load(loaded, bytes);
    ASSERT_EQ(loaded.count(), 2);
    EXPECT_TRUE(loaded.isEqual(copy));
}
