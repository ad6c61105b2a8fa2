/*
 * Checks point and vector arithmetic, tolerant equality, angles in degrees and the archive form of
 * both types. The store and load helpers pass an object through a CArchive over a byte array, so
 * one set of golden bytes tests writing and reading apart from each other. The last test goes
 * through the runtime class records instead, and clones a point held in a record object.
 */
#include "core/drawing/MPoint.h"
#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/model/MException.h"
#include "core/drawing/MIntRect.h"
#include "core/model/RuntimeClassRegistry.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QPointF>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The object is not const because the same Serialize call serves both directions. The archive is
// closed before the array is returned, so the result is taken once writing is over.
template <class T> QByteArray store(T& object)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    object.Serialize(ar);
    ar.Close();
    return bytes;
}

// The object starts as (7, 7), so a coordinate that Serialize left unset would show up as 7.
template <class T> T load(QByteArray bytes)
{
    CArchive ar(&bytes, CArchive::load);
    T object(7, 7);
    object.Serialize(ar);
    return object;
}

} // namespace

TEST(MPoint, ArithmeticAndConversions)
{
    MPoint p(1, 2);
    const MVector v(3, -4);
    EXPECT_EQ(p + v, MPoint(4, -2));
    EXPECT_EQ(MPoint(p, v), MPoint(4, -2));
    EXPECT_EQ(MPoint(5, 5) - p, MPoint(4, 3));
    p += v;
    // p is (4, -2) by now; taking away (6, -8) leaves (-2, 6).
    p -= v * 2;
    EXPECT_EQ(p, MPoint(-2, 6));
    p *= 0.5;
    EXPECT_EQ(p, MPoint(-1, 3));
    EXPECT_DOUBLE_EQ(MPoint(0, 0).distanceTo(MPoint(3, 4)), 5);

    const double xy[] = { 8, 9 };
    MPoint a(xy), b(1, 1);
    a.swap(b);
    EXPECT_EQ(a, MPoint(1, 1));
    EXPECT_EQ(b, MPoint(8, 9));
    b.swapXY();
    EXPECT_EQ(b, MPoint(9, 8));

    // Conversion cuts towards zero: rounding would give (-2, 3).
    EXPECT_EQ(MPoint(-1.7, 2.9).toPoint(), MIntPoint(-1, 2));
    // A plain C++ cast is undefined for a value beyond int and for NaN, so the test pins one
    // definite answer for both.
    EXPECT_EQ(MPoint(1e12, std::nan("")).toPoint(), MIntPoint(INT_MIN, INT_MIN));
    EXPECT_EQ(MPoint(0.5, -0.25).toPointF(), QPointF(0.5, -0.25));
}

TEST(MPoint, EqualityIsTolerant)
{
    EXPECT_EQ(MPoint(1e-14, 0), MPoint(0, 0));
    EXPECT_NE(MPoint(1e-12, 0), MPoint(0, 0));
    // Near 1e6 a gap of about 1e-10 still counts as equal, although 1e-12 is too much next to
    // zero: the tolerance grows with the size of the coordinates.
    EXPECT_EQ(MPoint(1e6, 1), MPoint(1e6 + 1e-10, 1));
}

TEST(MVector, UnitVectorsFromAngles)
{
    // Quarter turns must be exact, since cos(π / 2) in doubles is about 6e-17 and not 0. 450 and
    // -270 are 90 plus or minus a full turn.
    struct Case
    {
        double degrees, x, y;
    } exact[] = { { 90, 0, 1 }, { 450, 0, 1 }, { -270, 0, 1 }, { 270, 0, -1 }, { -90, 0, -1 } };
    for (const Case& c : exact) {
        const MVector v(c.degrees);
        EXPECT_EQ(v.x, c.x) << c.degrees;
        EXPECT_EQ(v.y, c.y) << c.degrees;
    }
    const MVector left(180);
    EXPECT_DOUBLE_EQ(left.x, -1);
    EXPECT_NEAR(left.y, 0, 1e-15);
    for (double a : { 30.0, 135.0, -150.0, 200.0, -45.0 }) {
        const MVector v(a);
        EXPECT_NEAR(v.length(), 1, 1e-15) << a;
        EXPECT_NEAR(MVector(a).angleTo(MVector(std::cos(a * M_PI / 180), std::sin(a * M_PI / 180))), 0, 1e-9) << a;
    }
}

TEST(MVector, LengthAngleAndRotation)
{
    EXPECT_EQ(MVector().unit().x, 0);
    EXPECT_EQ(MVector().unit().y, 0);
    const MVector v(3, 4);
    EXPECT_DOUBLE_EQ(v.length(), 5);
    EXPECT_DOUBLE_EQ(v.unit().x, 0.6);
    // Dividing by zero leaves the vector as it was.
    const MVector same = v / 0;
    EXPECT_EQ(same.x, 3);
    EXPECT_EQ(same.y, 4);
    EXPECT_DOUBLE_EQ((v / 2).y, 2);
    EXPECT_DOUBLE_EQ((-v).x, -3);
    EXPECT_DOUBLE_EQ((v + MVector(1, 1)).y, 5);
    EXPECT_DOUBLE_EQ(MVector(MPoint(1, 1), MPoint(4, 5)).length(), 5);

    EXPECT_DOUBLE_EQ(MVector(-1, 0).angle(), 180);
    EXPECT_DOUBLE_EQ(MVector(0, -1).angle(), -90);
    EXPECT_DOUBLE_EQ(MVector(1, 0).angleTo(MVector(0, -1)), 90);
    EXPECT_DOUBLE_EQ(MVector(1, 0).angleTo(MVector(-1, 0)), 180);
    EXPECT_DOUBLE_EQ(MVector(1, 1).angleTo(MVector(1, -1)), 90);
    // The two angles are about 179.4 and -179.4, so their plain difference is near 359; the result
    // has to be folded back to 180 or less.
    EXPECT_LE(MVector(-1, 0.01).angleTo(MVector(-1, -0.01)), 180);

    const MVector r = MVector(2, 0).rotated(90);
    EXPECT_NEAR(r.x, 0, 1e-12);
    EXPECT_NEAR(r.y, 2, 1e-12);
}

TEST(MPoint, ArchiveFormMatchesGoldenBytes)
{
    MPoint p(1.5, -2);
    const QByteArray golden = zvtest::Bytes().i32(1).f64(1.5).f64(-2);
    EXPECT_EQ(zvtest::toHex(store(p)), zvtest::toHex(golden));
    const MPoint loaded = load<MPoint>(golden);
    EXPECT_EQ(loaded.x, 1.5);
    EXPECT_EQ(loaded.y, -2);

    MVector v(0.25, 1e300);
    // 1e300 does not fit a float, so narrowing on the way would show.
    const QByteArray vectorGolden = zvtest::Bytes().i32(1).f64(0.25).f64(1e300);
    EXPECT_EQ(zvtest::toHex(store(v)), zvtest::toHex(vectorGolden));
    const MVector back = load<MVector>(vectorGolden);
    EXPECT_EQ(back.x, 0.25);
    EXPECT_EQ(back.y, 1e300);
}

TEST(MPoint, FutureSchemaIsRefusedBeforeReadingCoordinates)
{
    const QByteArray future = zvtest::Bytes().i32(2).f64(1).f64(2);
    EXPECT_THROW(load<MPoint>(future), MLoadingFutureVersionException);
    EXPECT_THROW(load<MVector>(future), MLoadingFutureVersionException);
    // No coordinates follow the schema number here, so this exception type shows that the schema
    // is judged before anything more is read.
    EXPECT_THROW(load<MPoint>(zvtest::Bytes().i32(INT_MAX)), MLoadingFutureVersionException);
}

TEST(MPoint, ClassRecordsAndCopiesThroughTheArchive)
{
    for (const char* name : { "MPoint", "MVector" }) {
        const CRuntimeClass* record = findRuntimeClass(name);
        ASSERT_NE(record, nullptr) << name;
        EXPECT_EQ(record->schema(), 1);
        EXPECT_STREQ(record->GetBaseClassName().data(), "CObject");
        // The caller owns what CreateObject returns.
        std::unique_ptr<CObject> made(record->CreateObject());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetRuntimeClass(), record);
    }
    const MPointRecord p(MPoint(3.25, -7.5));
    std::unique_ptr<CObject> copy(cloneObject(&p));
    auto* q = dynamic_cast<MPointRecord*>(copy.get());
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->point.x, 3.25);
    EXPECT_EQ(q->point.y, -7.5);
}
