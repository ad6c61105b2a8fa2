// The stored form of each conic, built by hand from the format: base schema 2, the six
// coefficients A, D, C, E, F and the sixth, then the kind's schema 1; loaded by class name.

#include "core/model/CArchive.h"
#include "core/model/MException.h"
#include "graphs/conics/MConicCircle.h"
#include "graphs/conics/MEllipse.h"
#include "graphs/conics/MHyperbola.h"
#include "graphs/conics/MParabola.h"
#include "tests/graphs/GraphsTestSupport.h"
#include "tests/graphs/conics/ConicTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using conictest::value;

namespace {

// An integer leaf of the expression record: node header, then the term (number, empty
// variable list, state).
zvtest::Bytes& integerLeaf(zvtest::Bytes& b, int v)
{
    b.i32(50).i32(3).i32(101).i32(201).i32(302).i32(402).i32(90).i32(MExpression::Leaf).i32(851);
    // Only v changes from leaf to leaf; every other field is fixed, so the six leaves of a record
    // differ in their number alone.
    return b.i32(1003).i32(2).i32(0).i32(v).i32(-100).i32(2).i32(0).i32(40);
}

// A, D, C, E, F (and the sixth from base schema 2), with the record of the class in front.
QByteArray conicRecord(const char* className, qint32 baseSchema, std::initializer_list<int> coefficients,
    qint32 classSchema)
{
    zvtest::Bytes b;
    graphtest::classRecord(b, className);
    b.i32(baseSchema);
    // The leaf count comes from the list and not from baseSchema, so the caller keeps the two in
    // step: six numbers for base schema 2, five for base schema 1.
    for (int v : coefficients)
        integerLeaf(b, v);
    b.i32(classSchema);
    return b.bytes();
}

QByteArray written(const CObject& object)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    ar.WriteObject(&object);
    ar.Close();
    return bytes;
}

// Takes the bytes by value because the archive needs an array it can point at. An exception from
// the archive passes through to the caller, which the refusal tests rely on.
std::unique_ptr<MConicSection> readConic(QByteArray bytes)
{
    CArchive ar(&bytes, CArchive::load);
    std::unique_ptr<CObject> object(ar.ReadOwnedObject());
    ar.Close();
    auto* conic = dynamic_cast<MConicSection*>(object.get());
    // Ownership moves only once the cast has succeeded. An object of another class stays with the
    // first pointer, is deleted there, and the caller gets null.
    if (conic)
        object.release();
    return std::unique_ptr<MConicSection>(conic);
}

// The numbers follow the stored order A, D, C, E, F, whereas conictest::Coefficients goes A, C, D,
// E, F. Swapping the two turns a circle into another curve.
struct Kind
{
    const char* name;
    MConicSection* (*make)();
    // A x², D x, C y², E y, F of a valid curve of the kind.
    int a, d, c, e, f;
};

// Worked out, the circle is (x - 2)² + (y + 3)² = 25, the parabola y = (x - 2)² - 1, the hyperbola
// x²/4 - y²/9 = 1 and the ellipse x²/9 + y²/4 = 1.
const Kind kKinds[] = {
    { "MConicCircle", [] { return static_cast<MConicSection*>(new MConicCircle); }, 1, -4, 1, 6, -12 },
    { "MParabola", [] { return static_cast<MConicSection*>(new MParabola); }, 1, -4, 0, -1, 3 },
    { "MHyperbola", [] { return static_cast<MConicSection*>(new MHyperbola); }, 9, 0, -4, 0, -36 },
    { "MEllipse", [] { return static_cast<MConicSection*>(new MEllipse); }, 4, 0, 9, 0, -36 },
};

} // namespace

TEST(ConicStoredForm, GoldenBytesRoundTripAndClassRecords)
{
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        std::unique_ptr<MConicSection> conic(k.make());
        EXPECT_EQ(conic->GetRuntimeClass()->GetClassName(), CString(k.name));
        EXPECT_EQ(conic->GetRuntimeClass()->GetBaseClassName(), CString("MConicSection"));
        EXPECT_EQ(conic->GetRuntimeClass()->schema(), 1);
        // A newly made conic is expected to store six zero coefficients, so this checks the writer
        // alone before any loading takes part.
        EXPECT_EQ(zvtest::toHex(written(*conic)), zvtest::toHex(conicRecord(k.name, 2, { 0, 0, 0, 0, 0, 0 }, 1)));

        const QByteArray golden = conicRecord(k.name, 2, { k.a, k.d, k.c, k.e, k.f, 0 }, 1);
        std::unique_ptr<MConicSection> loaded = readConic(golden);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->GetRuntimeClass()->GetClassName(), CString(k.name));
        EXPECT_TRUE(loaded->isValid());
        EXPECT_EQ(value(loaded->A), k.a);
        EXPECT_EQ(value(loaded->D), k.d);
        EXPECT_EQ(value(loaded->C), k.c);
        EXPECT_EQ(value(loaded->E), k.e);
        EXPECT_EQ(value(loaded->F), k.f);
        EXPECT_EQ(zvtest::toHex(written(*loaded)), zvtest::toHex(golden));

        // Base schema 1 has no sixth coefficient; it loads as 0.
        std::unique_ptr<MConicSection> old = readConic(conicRecord(k.name, 1, { k.a, k.d, k.c, k.e, k.f }, 1));
        ASSERT_NE(old, nullptr);
        EXPECT_EQ(value(old->F), k.f);
        EXPECT_EQ(value(old->sixth), 0);
    }
}

TEST(ConicStoredForm, FutureSchemasAndCutRecordsAreRefused)
{
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        // Each schema is raised on its own while the other stays current, so both version checks
        // have to work independently.
        EXPECT_THROW(readConic(conicRecord(k.name, 3, { 1, 0, 1, 0, -1, 0 }, 1)), MLoadingFutureVersionException);
        EXPECT_THROW(readConic(conicRecord(k.name, 2, { 1, 0, 1, 0, -1, 0 }, 2)), MLoadingFutureVersionException);
        const QByteArray golden = conicRecord(k.name, 2, { k.a, k.d, k.c, k.e, k.f, 0 }, 1);
        // Cutting starts at 6 plus the name's length, 18 for MConicCircle, and ends one byte short
        // of the full record, which would load.
        const int header = 6 + int(qstrlen(k.name));
        for (int n = header; n < golden.size(); ++n)
            EXPECT_THROW(readConic(golden.left(n)), MArchiveException) << "cut at " << n;
    }
    // A record cut inside the coefficients leaves the conic as it was.
    MConicCircle circle;
    conictest::setCoefficients(circle, { "1", "1", "0", "0", "-4" });
    const QByteArray own = graphtest::stored(circle);
    EXPECT_THROW(graphtest::load(circle, own.left(own.size() / 2)), MArchiveException);
    EXPECT_EQ(value(circle.F), -4);
    EXPECT_EQ(value(circle.radius()), 2);
}

TEST(ConicStoredForm, LoadingClearsDerivedValues)
{
    MConicCircle circle;
    conictest::setCoefficients(circle, { "1", "1", "0", "0", "-4" });
    // Asking for the radius and centre before loading makes the circle work them out from the old
    // coefficients; otherwise a value kept across the load would go unnoticed.
    ASSERT_EQ(value(circle.radius()), 2);
    ASSERT_EQ(value(circle.centre().x), 0);
    // readConic makes a new object, so its contents are stored again and loaded into the existing
    // circle. The centre moves from x = 0 to 2 and the radius from 2 to 5.
    graphtest::load(circle, graphtest::stored(*readConic(conicRecord("MConicCircle", 2, { 1, -4, 1, 6, -12, 0 }, 1))));
    EXPECT_EQ(value(circle.radius()), 5);
    EXPECT_EQ(value(circle.centre().x), 2);

    MHyperbola hyperbola;
    conictest::setCoefficients(hyperbola, { "9", "-4", "0", "0", "-36" });
    ASSERT_EQ(value(hyperbola.xSemiAxis()), 2);
    // The record means y² - x²/4 = 1. The squared x semi-axis is 4 before and after, so the
    // orientation and the y semi-axis, formerly 3, are what show the change.
    graphtest::load(hyperbola, graphtest::stored(*readConic(conicRecord("MHyperbola", 2, { -1, 0, 4, 0, -4, 0 }, 1))));
    EXPECT_FALSE(hyperbola.isHorizontal());
    EXPECT_EQ(value(hyperbola.xSemiAxisSquared()), 4);
    EXPECT_EQ(value(hyperbola.ySemiAxis()), 1);

    MEllipse ellipse;
    conictest::setCoefficients(ellipse, { "4", "9", "0", "0", "-36" });
    ASSERT_EQ(value(ellipse.xSemiAxis()), 3);
    // Completing the squares gives (x - 1)² + 4(y + 2)² = 4, hence the x semi-axis 2 and the
    // centre (1, -2).
    graphtest::load(ellipse, graphtest::stored(*readConic(conicRecord("MEllipse", 2, { 1, -2, 4, 16, 13, 0 }, 1))));
    EXPECT_EQ(value(ellipse.xSemiAxis()), 2);
    EXPECT_EQ(value(ellipse.centre().y), -2);
}
