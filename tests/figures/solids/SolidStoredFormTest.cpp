// Stored forms of the solids against bytes built by hand from the format, with round trips of
// built drawings, newer schemas at every level refused and every cut record refused.

#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/model/MException.h"
#include "figures/solids/M3DGraph.h"
#include "figures/solids/MPrismEx.h"
#include "figures/solids/MPyramidEx.h"
#include "figures/solids/MRoundSolids.h"
#include "tests/figures/FigureTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using zvtest::Bytes;

// Expected bytes with the offsets of the schema words the solid classes write themselves.
struct Golden
{
    Bytes b;
    // Byte offsets into b, counted from its start. Whoever puts bytes in front of an existing form
    // must shift them.
    std::vector<int> schemas;

    // Notes the offset before writing, so it points at the first byte of the word. The round-trip
    // test raises the schema at exactly these places.
    Golden& schema()
    {
        schemas.push_back(int(b.bytes().size()));
        b.i32(1);
        return *this;
    }
    // The words here go straight into b without a noted offset, so the newer-schema check does not
    // touch them.
    Golden& emptyShape(const char* name)
    {
        b.raw(figtest::elementPart(name)).i32(2).u16(0).i32(1);
        return *this;
    }
    // A polygon repeats the whole form of an unnamed empty shape before its own two words. They
    // are not noted as schema words either.
    Golden& emptyPolygon()
    {
        emptyShape("");
        b.i32(1).i32(0);
        return *this;
    }
    Golden& doubles(std::initializer_list<double> values)
    {
        for (double v : values)
            b.f64(v);
        return *this;
    }
};

// The three doubles are height, tilt and turn, in that order, followed by the empty base polygon.
// The name is the one a default object stores: empty for the plain prism, "Ex" for the classes
// with a net.
Golden prismForm(const char* name, double h, double t, double u)
{
    Golden g;
    g.emptyShape(name).schema().doubles({ h, t, u }).emptyPolygon();
    return g;
}

// Like the prism's form but without a turn, so only 16 bytes stand between the schema word and the
// base.
Golden pyramidForm(const char* name, double h, double t)
{
    Golden g;
    g.emptyShape(name).schema().doubles({ h, t }).emptyPolygon();
    return g;
}

// One object and the bytes it must store. The caller of make owns the object it returns.
struct StoredCase
{
    const char* what;
    std::function<CObject*()> make;
    std::function<Golden()> expected;
};

// Creates the object without measures, so only the fields a case sets differ from the defaults and
// no drawing is built. The cast is unchecked and the caller owns the result.
template <class T> T* fresh()
{
    return static_cast<T*>(T::CreateObject());
}

// The table is built once, on the first call, and the reference stays valid afterwards. Objects
// and expected bytes are made anew whenever a case's functions are called.
const std::vector<StoredCase>& storedCases()
{
    static const std::vector<StoredCase> all = {
        { "prism",
            [] {
                auto* p = fresh<MPrism>();
                p->height = 900;
                p->tilt = 40;
                return p;
            },
            [] { return prismForm("", 900, 40, 0); } },
        { "rectangular prism",
            [] {
                auto* p = fresh<MRectangularPrism>();
                p->turn = -30;
                return p;
            },
            [] {
                Golden g;
                // A rectangular prism writes its own schema word first and the prism's form after
                // it. The word takes 4 bytes, so the inner offsets move by 4; unshifted, the test
                // would alter the wrong bytes.
                g.schema();
                Golden inner = prismForm("", 0, 0, -30);
                for (int at : inner.schemas)
                    g.schemas.push_back(at + 4);
                g.b.raw(inner.b);
                return g;
            } },
        { "pyramid",
            [] {
                auto* p = fresh<MPyramid>();
                p->height = 1500;
                p->tilt = 35;
                return p;
            },
            [] { return pyramidForm("", 1500, 35); } },
        { "rectangular pyramid", [] { return fresh<MRectangularPyramid>(); },
            [] {
                Golden g;
                // The same nesting as for the rectangular prism: own schema word at offset 0, then
                // the pyramid with its offsets moved by 4.
                g.schema();
                Golden inner = pyramidForm("", 0, 0);
                for (int at : inner.schemas)
                    g.schemas.push_back(at + 4);
                g.b.raw(inner.b);
                return g;
            } },
        { "polygon prism with net",
            [] {
                auto* p = fresh<MPolygonPrismEx>();
                p->sideCount = 5;
                p->sideLength = 1000;
                p->prismHeight = 1500;
                return p;
            },
            [] {
                // Here the base class comes first and the derived part follows in the same Golden,
                // so the noted offsets need no shift. The count is a 32-bit integer, the two
                // measures are doubles.
                Golden g = prismForm("Ex", 0, 0, 0);
                g.schema().b.i32(5).f64(1000).f64(1500);
                return g;
            } },
        { "triangular prism with net",
            [] {
                auto* p = fresh<MTriangularPrismEx>();
                // Distinct values, so that two fields stored in the wrong order would show up in
                // the bytes.
                p->sideA = 3;
                p->sideB = 4;
                p->sideC = 5;
                p->prismLength = 6;
                return p;
            },
            [] {
                Golden g = prismForm("Ex", 0, 0, 0);
                g.schema().doubles({ 3, 4, 5, 6 });
                return g;
            } },
        { "rectangular prism with net",
            [] {
                auto* p = fresh<MRectangularPrismEx>();
                p->baseLength = 7;
                p->baseWidth = 8;
                p->prismHeight = 9;
                return p;
            },
            [] {
                Golden g = prismForm("Ex", 0, 0, 0);
                g.schema().doubles({ 7, 8, 9 });
                return g;
            } },
        { "polygon pyramid with net",
            [] {
                auto* p = fresh<MPolygonPyramidEx>();
                p->sideCount = 6;
                p->sideLength = 10;
                p->pyramidHeight = 11;
                p->mirrored = 1;
                return p;
            },
            [] {
                Golden g = pyramidForm("Ex", 0, 0);
                // The mirrored flag is stored last, as a 32-bit integer. Setting it to 1 above
                // tells it apart from a default of zero.
                g.schema().b.i32(6).f64(10).f64(11).i32(1);
                return g;
            } },
        { "rectangular pyramid with net",
            [] {
                auto* p = fresh<MRectangularPyramidEx>();
                p->baseLength = 12;
                p->baseWidth = 13;
                p->pyramidHeight = 14;
                return p;
            },
            [] {
                Golden g = pyramidForm("Ex", 0, 0);
                // The flag was not set for this case, so a zero is expected after the measures.
                // After .b the chain continues on the raw bytes, where no schema offsets are
                // noted.
                g.schema().doubles({ 12, 13, 14 }).b.i32(0);
                return g;
            } },
        { "triangular pyramid with net",
            [] {
                auto* p = fresh<MTriangularPyramidEx>();
                p->sideA = 15;
                p->sideB = 16;
                p->sideC = 17;
                p->pyramidHeight = 18;
                return p;
            },
            [] {
                Golden g = pyramidForm("Ex", 0, 0);
                // Unlike the other two pyramids with nets, this form ends with the doubles and has
                // no flag.
                g.schema().doubles({ 15, 16, 17, 18 });
                return g;
            } },
        { "cylinder",
            [] {
                auto* c = fresh<MCylinder>();
                c->height = 1;
                c->radius = 2;
                c->tilt = 3;
                return c;
            },
            [] {
                Golden g;
                // Round solids have no base polygon: the shape is followed directly by one schema
                // word and height, radius and tilt.
                g.emptyShape("").schema().doubles({ 1, 2, 3 });
                return g;
            } },
        { "cone",
            [] {
                auto* c = fresh<MCone>();
                c->height = 4;
                c->radius = 5;
                c->tilt = 6;
                return c;
            },
            [] {
                Golden g;
                g.emptyShape("").schema().doubles({ 4, 5, 6 });
                return g;
            } },
        { "sphere",
            [] {
                auto* s = fresh<MSphere>();
                s->radius = 7;
                s->tilt = 8;
                return s;
            },
            [] {
                Golden g;
                g.emptyShape("").schema().doubles({ 7, 8 });
                return g;
            } },
        { "three-dimensional graph",
            [] {
                auto* d = fresh<M3DGraph>();
                d->value = 2.5;
                d->number = -3;
                // The second vector is left alone and must be stored as (0, 0), still in its place
                // between the other two.
                d->first = MVector(1, 2);
                d->third = MVector(5, 6);
                return d;
            },
            [] {
                Golden g;
                g.emptyShape("").schema().b.f64(2.5).i32(-3);
                // Each vector carries its own schema word, so this form has four noted offsets.
                // The first element names std::pair because bare braces alone would give the range
                // no type to deduce.
                for (auto [x, y] : { std::pair { 1.0, 2.0 }, { 0.0, 0.0 }, { 5.0, 6.0 } })
                    g.schema().doubles({ x, y });
                return g;
            } },
    };
    return all;
}

} // namespace

TEST(SolidStoredForm, GoldenBytesRoundTripsAndRefusals)
{
    for (const StoredCase& c : storedCases()) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CObject> original(c.make());
        const Golden expected = c.expected();
        const QByteArray bytes = figtest::stored(*original);
        // Compared as hex so that a mismatch can be read. A failure here does not stop the test,
        // and the offsets used below may then point at other bytes, so look at this failure first.
        EXPECT_EQ(zvtest::toHex(bytes), zvtest::toHex(expected.b));

        std::unique_ptr<CObject> loaded(original->GetRuntimeClass()->CreateObject());
        figtest::load(*loaded, bytes);
        // Storing the loaded object again must give the same bytes, which shows that no stored
        // value was lost or changed on the way in.
        EXPECT_EQ(figtest::stored(*loaded), bytes);

        for (int at : expected.schemas) {
            SCOPED_TRACE(at);
            QByteArray future = bytes;
            // Raises the schema from 1 to 2: in little-endian order 01 00 00 00 becomes 02 00 00
            // 00. The rest of the record stays valid, so only the schema can cause the refusal.
            future[at] = 2;
            std::unique_ptr<CObject> target(original->GetRuntimeClass()->CreateObject());
            EXPECT_THROW(figtest::load(*target, future), MLoadingFutureVersionException);
        }
        // Tries every length from nothing up to one byte short of the whole. A new target is made
        // for each cut, so nothing a failed load left behind can affect the next.
        for (int cut = 0; cut < bytes.size(); ++cut) {
            std::unique_ptr<CObject> target(original->GetRuntimeClass()->CreateObject());
            EXPECT_THROW(figtest::load(*target, bytes.left(cut)), MArchiveException) << "cut at " << cut;
        }
    }
}

TEST(SolidStoredForm, BuiltSolidsComeBackWithTheirDrawingAndMeasures)
{
    // Solids with real drawings, built by their constructors. No seed is set, since the bytes are
    // compared with those of the same object and any view will do.
    const std::vector<std::function<CObject*()>> built = {
        [] { return new MPolygonPrismEx(5, 1000, 1500, CString("P")); },
        [] { return new MTriangularPrismEx(3000, 4000, 5000, 2000, CString("T")); },
        [] { return new MRectangularPrismEx(1200, 800, 600, CString("R")); },
        [] { return new MPolygonPyramidEx(5, 1000, 1500, CString("Q")); },
        [] { return new MRectangularPyramidEx(1200, 800, 1000, CString("S")); },
        [] { return new MTriangularPyramidEx(1300, 1400, 1500, 1200, CString("U")); },
        [] { return new MRectangularPrism(CString("B"), 900, 1400, 700); },
        [] { return new MCone(1500, 600, 0, CString("Cone")); },
        [] { return new MCylinder(1500, 600, 0, CString("Cylinder")); },
        [] { return new MSphere(700, 0, CString("Sphere")); },
    };
    for (const auto& make : built) {
        std::unique_ptr<CObject> original(make());
        SCOPED_TRACE(original->GetRuntimeClass()->className());
        const QByteArray bytes = figtest::stored(*original);
        std::unique_ptr<CObject> loaded(original->GetRuntimeClass()->CreateObject());
        figtest::load(*loaded, bytes);
        EXPECT_EQ(figtest::stored(*loaded), bytes);
        // Counts the elements as well, so the drawing itself is checked on the loaded object and
        // not only through its bytes. The casts rely on the list holding nothing but shapes.
        EXPECT_EQ(static_cast<MShape*>(loaded.get())->elements.GetCount(),
            static_cast<MShape*>(original.get())->elements.GetCount());
    }
}

TEST(SolidStoredForm, DamagedMeasuresAreRefused)
{
    // A side count no net can be drawn from, and a measure that is not a number.
    MPolygonPrismEx prism;
    prism.sideCount = 5;
    QByteArray bytes = figtest::stored(prism);
    // The record ends with the count (4 bytes) and two doubles (16 bytes), so the count starts 20
    // bytes before the end. A field added after it would move this offset.
    const int countAt = int(bytes.size()) - 20;
    for (qint32 wrong : { 2, -1, 1000000 }) {
        SCOPED_TRACE(wrong);
        QByteArray damaged = bytes;
        // Replaces four bytes with four, so the length stays right and only the count is wrong.
        // The bytes are copied as they lie in memory, so the machine's byte order must match the
        // archive's.
        damaged.replace(countAt, 4, QByteArray(reinterpret_cast<const char*>(&wrong), 4));
        MPolygonPrismEx target;
        EXPECT_THROW(figtest::load(target, damaged), MArchiveCorruptData);
    }
    MSphere sphere;
    // Set on the field directly, so that no constructor judges the value before it is stored.
    sphere.radius = std::nan("");
    MSphere target;
    EXPECT_THROW(figtest::load(target, figtest::stored(sphere)), MArchiveCorruptData);
}
