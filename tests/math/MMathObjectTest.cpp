/*
 * Checks equality, copying, the texts and the archived bytes of a text object. store() and load()
 * run the same Serialize over an in-memory archive, so the bytes are compared with a hand-built
 * sequence and then read back from it.
 */
#include "math/MMathObject.h"
#include "core/CArchive.h"
#include "core/CString.h"
#include "core/MException.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

QByteArray store(MMathObject& o)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    o.Serialize(ar);
    ar.Close();
    return bytes;
}

// Taking the bytes by value gives the archive an array of its own to point at, so callers can pass
// a temporary or a const array.
void load(QByteArray bytes, MMathObject& o)
{
    CArchive ar(&bytes, CArchive::load);
    o.Serialize(ar);
    ar.Close();
}

} // namespace

TEST(MMathObject, EqualityCopiesAndTexts)
{
    // Two default objects compare unequal, so the cleared object below is checked by its type and
    // size instead.
    EXPECT_FALSE(MMathObject() == MMathObject());
    EXPECT_TRUE(MMathObject("ab") == MMathObject(CString("ab")));
    EXPECT_FALSE(MMathObject("ab") == MMathObject("aB"));

    MMathObject a("x[1]");
    a.setTextSize(-300);
    EXPECT_EQ(a.textSize(), 300);
    MMathObject b;
    b = a;
    EXPECT_EQ(b, a);
    EXPECT_EQ(b.textSize(), 300);
    EXPECT_STREQ(b.toDescriptionText().data(), "x\\[1]");
    EXPECT_STREQ(b.toInputText().data(), "x[1]");
    EXPECT_STREQ(MMathObject().toInputText().data(), "ILLEGAL MMATHOBJECT (55.3)");
    b.clear();
    EXPECT_EQ(b.type(), MMathObject::Empty);
    EXPECT_EQ(b.textSize(), 0);
}

TEST(MMathObject, StoredForm)
{
    MMathObject text("hi");
    text.setTextSize(280);
    const QByteArray expected = zvtest::Bytes().i32(3).i32(508).u8(2).raw("hi").i32(280).i32(0).i32(400).i32(0).i32(0);
    EXPECT_EQ(zvtest::toHex(store(text)), zvtest::toHex(expected));

    MMathObject back;
    load(expected, back);
    EXPECT_EQ(back, text);
    EXPECT_EQ(back.textSize(), 280);

    // The oldest schema has no style fields: the defaults stand.
    MMathObject old;
    // A nonzero size beforehand shows that loading resets it to 0.
    old.setTextSize(500);
    load(zvtest::Bytes().i32(1).i32(508).u8(1).raw("a"), old);
    EXPECT_STREQ(old.text()->data(), "a");
    EXPECT_EQ(old.textSize(), 0);

    MMathObject future;
    // Schema 4 is one past the 3 that store() writes.
    EXPECT_THROW(load(zvtest::Bytes().i32(4).i32(8), future), MLoadingFutureVersionException);
}
