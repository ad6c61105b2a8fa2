// Stored forms of polygons, triangles and quadrilaterals against bytes built by hand, with
// round trips, newer schemas and damaged input.

#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/model/MException.h"
#include "core/drawing/MPoint.h"
#include "figures/MLineSegment.h"
#include "figures/MParallelAndTransversal.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MTriangle.h"
#include "tests/figures/FigureTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace polygon_stored_form_test {

namespace {

using zvtest::Bytes;
using Points = std::vector<std::pair<double, double>>;

// The polygon part: the shape with its sides, then the polygon's schema and side count.
// Inside one archive the first side brings the class records; later sides name them by
// index (1: segment figure, 3: line).
Bytes polygonPart(const char* name, const Points& vertices)
{
    Bytes b = figtest::elementPart(name);
    b.i32(2).u16(unsigned(vertices.size()));
    for (size_t i = 0; i < vertices.size(); ++i) {
        const std::string side = std::string(name) + " Side " + std::to_string(i + 1);
        if (i == 0)
            b.u16(0xFFFF).u16(1).u16(12).raw("MLineSegment");
        else
            b.u16(0x8001);
        b.raw(figtest::elementPart((side + " Group").c_str())).i32(2).u16(1);
        if (i == 0)
            b.u16(0xFFFF).u16(1).u16(18).raw("MSimpleLineSegment");
        else
            b.u16(0x8003);
        b.raw(figtest::elementPart(side.c_str())).i32(1);
        const auto& [x1, y1] = vertices[i];
        const auto& [x2, y2] = vertices[(i + 1) % vertices.size()];
        figtest::point(b, x1, y1);
        figtest::point(b, x2, y2);
        b.i32(1).i32(1); // the side's alignment mode, the segment figure's schema
    }
    b.i32(1); // the polygon's alignment mode
    b.i32(1).i32(int(vertices.size())); // schema, count
    return b;
}

struct Case
{
    const char* what;
    std::function<MPolygon*()> make;
    int leadingSchemas;
    Points vertices;
};

const std::vector<Case>& cases()
{
    static const std::vector<Case> all = {
        { "polygon", [] { return new MPolygon(3, 100, CString("P")); }, 0, {} },
        { "triangle", [] { return new MTriangle(MPoint(0, 0), MPoint(1, 2), MPoint(3, 0), CString("T")); }, 1,
            { { 0, 0 }, { 1, 2 }, { 3, 0 } } },
        { "rectangle", [] { return new MRectangle(1, 4, 3, 2, CString("R")); }, 1,
            { { 1, 3 }, { 4, 3 }, { 4, 2 }, { 1, 2 } } },
        { "square", [] { return new MSquare(100, CString("S")); }, 2,
            { { 0, 0 }, { 0, 100 }, { 100, 100 }, { 100, 0 } } },
        { "parallelogram", [] { return new MParallelogram(400, 90, 200, CString("G")); }, 1,
            { { 0, 0 }, { 0, 200 }, { 400, 200 }, { 400, 0 } } },
        { "trapezoid", [] { return new MTrapezoid(600, 300, 300, 200, 0, CString("Z")); }, 1,
            { { 0, 0 }, { 0, 300 }, { 200, 300 }, { 600, 0 } } },
        { "kite", [] { return new MKite(10, 6, 3, 0, 0, CString("K")); }, 1, {} },
        { "quadrilateral", [] { return new MQuadrilateral(CString("Q")); }, 1, {} },
    };
    return all;
}

} // namespace

TEST(PolygonStoredForm, GoldenBytesAndRoundTrips)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<MPolygon> original(c.make());
        const QByteArray bytes = figtest::stored(*original);
        if (!c.vertices.empty()) {
            Bytes expected;
            for (int k = 0; k < c.leadingSchemas; ++k)
                expected.i32(1);
            expected.raw(polygonPart(original->name.data(), c.vertices));
            EXPECT_EQ(zvtest::toHex(bytes), zvtest::toHex(expected));
        }

        std::unique_ptr<CObject> loaded(original->GetRuntimeClass()->CreateObject());
        auto* polygon = dynamic_cast<MPolygon*>(loaded.get());
        ASSERT_NE(polygon, nullptr);
        figtest::load(*polygon, bytes);
        EXPECT_EQ(polygon->count, original->count);
        for (int i = 1; i <= original->count; ++i)
            EXPECT_EQ(polygon->vertex(i), original->vertex(i));
        EXPECT_EQ(figtest::stored(*polygon), bytes);
    }
}

TEST(PolygonStoredForm, NewerSchemasAreRefused)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<MPolygon> original(c.make());
        const QByteArray bytes = figtest::stored(*original);
        // Each leading schema word, then the polygon's own (just before the count).
        std::vector<int> offsets;
        for (int k = 0; k < c.leadingSchemas; ++k)
            offsets.push_back(4 * k);
        offsets.push_back(int(bytes.size()) - 8);
        for (int at : offsets) {
            SCOPED_TRACE(at);
            QByteArray future = bytes;
            future[at] = 2;
            std::unique_ptr<CObject> loaded(original->GetRuntimeClass()->CreateObject());
            EXPECT_THROW(figtest::load(*loaded, future), MLoadingFutureVersionException);
        }
    }
}

TEST(PolygonStoredForm, DamagedInputIsRefused)
{
    MTriangle t(MPoint(0, 0), MPoint(1, 2), MPoint(3, 0), CString("T"));
    const QByteArray bytes = figtest::stored(t);
    // A cut anywhere is refused: in a schema word, inside a side's points, name or style,
    // or in the polygon's own closing fields. None of it may load as zeros.
    for (int cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        MTriangle loaded;
        EXPECT_THROW(figtest::load(loaded, bytes.left(cut)), MArchiveException);
    }

    // A count the element list cannot back, or a negative one.
    for (qint32 count : { 4, -1 }) {
        SCOPED_TRACE(count);
        QByteArray wrong = bytes;
        const QByteArray value = QByteArray::fromRawData(reinterpret_cast<const char*>(&count), 4);
        wrong.replace(wrong.size() - 4, 4, value);
        MTriangle loaded;
        EXPECT_THROW(figtest::load(loaded, wrong), MArchiveCorruptData);
    }

    // A side that is not a segment figure.
    MTriangle withDot(MPoint(0, 0), MPoint(1, 2), MPoint(3, 0), CString("T"));
    withDot.addVertexDots(0);
    QByteArray dotted = figtest::stored(withDot);
    const qint32 four = 4;
    dotted.replace(dotted.size() - 4, 4, QByteArray::fromRawData(reinterpret_cast<const char*>(&four), 4));
    MTriangle loaded;
    EXPECT_THROW(figtest::load(loaded, dotted), MArchiveCorruptData);
}

// A side that a figure hid draws nothing but keeps its place among the sides, so the
// polygon reads back as it was.
TEST(PolygonStoredForm, HiddenSideReadsBack)
{
    MTriangle t(MPoint(0, 0), MPoint(1, 2), MPoint(3, 0), CString("T"));
    t.side(2)->deleteAllElements();
    const QByteArray bytes = figtest::stored(t);
    MTriangle loaded;
    figtest::load(loaded, bytes);
    ASSERT_EQ(loaded.count, 3);
    EXPECT_EQ(loaded.side(2)->segment(), nullptr);
    EXPECT_EQ(loaded.vertex(3), MPoint(3, 0));
    EXPECT_EQ(figtest::stored(loaded), bytes);
}

// A side whose line was taken out keeps its measurement (a net's answer drawn over the bare
// net): the label comes first in the side figure, and the polygon reads back as it was.
TEST(PolygonStoredForm, SideWithoutItsLineKeepsItsLabel)
{
    MTriangle t(MPoint(0, 0), MPoint(0, 400), MPoint(300, 0), CString("T"));
    ASSERT_NE(t.side(2)->addLengthLabel(0, 5, 1, 100), nullptr);
    delete t.side(2)->takeElementAt(0);
    ASSERT_EQ(t.side(2)->segment(), nullptr);
    const QByteArray bytes = figtest::stored(t);
    MTriangle loaded;
    figtest::load(loaded, bytes);
    ASSERT_EQ(loaded.count, 3);
    EXPECT_EQ(loaded.side(2)->segment(), nullptr);
    EXPECT_EQ(loaded.side(2)->labelList().size(), 1);
    EXPECT_EQ(figtest::stored(loaded), bytes);
}

TEST(PolygonStoredForm, ParallelLinesAndTransversalStoreOnlyTheShape)
{
    MParallelAndTransversal figure;
    figure.variant = 3;
    figure.addElement(new MLineSegment(0, 0, 100, 0, CString("a")));
    MShape plain(CString(" Group"));
    plain.addElement(new MLineSegment(0, 0, 100, 0, CString("a")));
    EXPECT_EQ(figtest::stored(figure), figtest::stored(plain));
    const MParallelAndTransversal copy(figure);
    EXPECT_EQ(copy.variant, 3);
    EXPECT_EQ(copy.elements.GetCount(), 1);
}

} // namespace polygon_stored_form_test
