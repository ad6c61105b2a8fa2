// Quadrilaterals: the vertices their measures give, their own marks, the random rhombus,
// copies inside other figures, bounding rectangles and the class phrase in descriptions.

#include "core/model/CString.h"
#include "core/drawing/MPoint.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MParallelAndTransversal.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MSimpleCircle.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MTriangle.h"
#include "graphs/MGeometryGraph.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace quadrilateral_test {

namespace {

using Points = std::vector<MPoint>;

// The helper reads vertices and sides from 1 and the expected list from 0. An empty list asks for
// a figure with no vertices. Side names are built from the figure's name, so side 1 of "R" must be
// "R Side 1".
void expectVertices(const MPolygon& p, const Points& expected)
{
    // The count is asserted because the loop indexes expected by it. A failed assertion leaves
    // only this helper; the calling test goes on with its next statement.
    ASSERT_EQ(p.count, int(expected.size()));
    for (int i = 1; i <= p.count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(p.vertex(i).x, expected[i - 1].x, 1e-9);
        EXPECT_NEAR(p.vertex(i).y, expected[i - 1].y, 1e-9);
        EXPECT_EQ(p.side(i)->segment()->name, p.name + formatString(" Side %i", i));
    }
}

// Counts the ticks by name: Find gives an index of 0 or more on a hit, and each comparison adds 0
// or 1 to the sum.
int ticksOn(const MLineSegment& side)
{
    int n = 0;
    for (MSimpleLineSegment* s : side.simpleSegmentList())
        n += s->name.Find(" Tick ", 0) >= 0;
    return n;
}

// Both roots come from the table's measures. The parallelogram's side of 200 at 60 degrees rises
// 200 * sin 60 = 100 * root 3. The kite's near sides span 3 along one diagonal and 3 along the
// other, so they measure root of 9 + 9.
const double kRoot3 = std::sqrt(3.0);
const double kRoot18 = std::sqrt(18.0);

} // namespace

TEST(Quadrilateral, ConstructorsPlaceTheVerticesClockwise)
{
    struct Case
    {
        const char* what;
        std::function<MPolygon*()> make;
        Points vertices;
    };
    // The trapezoid shows how a vertex is derived: a left leg of 500 with a height of 300 runs 400
    // sideways, and the top of 200 then ends at 600, right above the end of the base. In the
    // rejected kite the long diagonal is 3 and the crossing already lies 3 from vertex 1, so the
    // far angle would be 180 degrees.
    const Case cases[] = {
        { "rectangle by edges", [] { return new MRectangle(1, 5, 4, 2, CString("R")); },
            { { 1, 4 }, { 5, 4 }, { 5, 2 }, { 1, 2 } } },
        { "rectangle by height and width", [] { return new MRectangle(300, 500, CString("R")); },
            { { 0, 0 }, { 0, 300 }, { 500, 300 }, { 500, 0 } } },
        { "square", [] { return new MSquare(100, CString("S")); }, { { 0, 0 }, { 0, 100 }, { 100, 100 }, { 100, 0 } } },
        { "parallelogram", [] { return new MParallelogram(400, 60, 200, CString("G")); },
            { { 0, 0 }, { 100, 100 * kRoot3 }, { 500, 100 * kRoot3 }, { 400, 0 } } },
        { "trapezoid", [] { return new MTrapezoid(600, 300, 500, 200, 0, CString("Z")); },
            { { 0, 0 }, { 400, 300 }, { 600, 300 }, { 600, 0 } } },
        { "kite", [] { return new MKite(10, 6, 3, 0, 0, CString("K")); },
            { { 0, 0 }, { 0, kRoot18 }, { 5 * std::sqrt(2.0), 5 * std::sqrt(2.0) }, { kRoot18, 0 } } },
        { "kite whose far angle is too wide", [] { return new MKite(3, 6, 3, 0, 0, CString("K")); }, {} },
        { "empty rectangle", [] { return new MRectangle(CString("R")); }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row allocates its figure anew, and the pointer frees it at the end of the pass,
        // also when a check fails.
        std::unique_ptr<MPolygon> p(c.make());
        expectVertices(*p, c.vertices);
        // The two rows without vertices skip this part, as they have no sides to lie right of.
        if (p->count == 4) {
            // Clockwise: the centre lies on the right of every side.
            EXPECT_TRUE(p->isRightOfAllSides(p->centroid()));
            EXPECT_FALSE(p->isConcave());
        }
    }

    // Height 300 over a left leg of 500 gives a sine of 0.6, so the angle at vertex 1 is about
    // 36.87 degrees.
    const MTrapezoid z(600, 300, 500, 200, 0, CString());
    EXPECT_NEAR(z.angleAt(1), std::asin(0.6) * 180 / M_PI, 1e-9);
    // Half the cross diagonal is 3 and lies 3 from vertex 1, which makes 45 degrees on either side
    // of the axis and 90 in all. Sides 1 and 4 meet at that vertex and are the equal short pair.
    const MKite k(10, 6, 3, 0, 0, CString());
    EXPECT_NEAR(k.angleAt(1), 90, 1e-9);
    EXPECT_NEAR(k.side(1)->length(), kRoot18, 1e-9);
    EXPECT_NEAR(k.side(4)->length(), kRoot18, 1e-9);
    EXPECT_NEAR(k.diagonalLength(1), 10, 1e-9);
    EXPECT_NEAR(k.diagonalLength(2), 6, 1e-9);
    // A quadrilateral has two diagonals, so index 3 has to give 0 instead of some other distance.
    EXPECT_EQ(k.diagonalLength(3), 0);
    EXPECT_DOUBLE_EQ(MRectangle(300, 500, CString()).area(), 150000);
    EXPECT_DOUBLE_EQ(MSquare(100, CString()).perimeter(), 400);
}

TEST(Quadrilateral, SideTicksShowWhichSidesAreEqual)
{
    struct Case
    {
        const char* what;
        std::function<MPolygon*()> make;
        // Each mark function casts to the class that the same row's make builds. The cast is
        // unchecked, so the two must be changed together.
        std::function<void(MPolygon&)> mark;
        int ticks[4];
    };
    // Without the last flag, one pair of equal sides gets the given number of ticks and the other
    // pair one more. The pairs are opposite sides in the parallelogram (1 and 3, 2 and 4) and
    // neighbours in the kite (1 and 4, 2 and 3). With the flag, all four sides get the same
    // number; the kite row shows that the flag decides this and not the lengths.
    const Case cases[] = {
        { "parallelogram", [] { return new MParallelogram(400, 60, 200, CString("G")); },
            [](MPolygon& p) { static_cast<MParallelogram&>(p).addSideTicks(1, 0, false); }, { 2, 1, 2, 1 } },
        { "rhombus-like, all equal", [] { return new MParallelogram(200, 60, 200, CString("G")); },
            [](MPolygon& p) { static_cast<MParallelogram&>(p).addSideTicks(1, 0, true); }, { 1, 1, 1, 1 } },
        { "kite", [] { return new MKite(10, 6, 3, 0, 0, CString("K")); },
            [](MPolygon& p) { static_cast<MKite&>(p).addSideTicks(1, 0, false); }, { 2, 1, 1, 2 } },
        { "kite, all equal", [] { return new MKite(10, 6, 3, 0, 0, CString("K")); },
            [](MPolygon& p) { static_cast<MKite&>(p).addSideTicks(2, 0, true); }, { 2, 2, 2, 2 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<MPolygon> p(c.make());
        c.mark(*p);
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(ticksOn(*p->side(i)), c.ticks[i - 1]) << i;
    }
}

TEST(Quadrilateral, AltitudesAndDiagonals)
{
    // An upright left leg: the leg is the altitude, marked whatever the bracket says.
    MTrapezoid upright(600, 300, 300, 200, 0, CString("Z"));
    // The leg of 300 equals the height, so it stands upright at the left end of the top. An
    // altitude asked for at position 0 coincides with it, and side 1 itself is returned instead of
    // a new segment.
    EXPECT_EQ(upright.addAltitude(0, 0, 1.0), upright.side(1));
    // Four sides and the bracket make five elements, so no extra altitude was added. The assertion
    // also guards the reads at index 4, which counts from 0.
    ASSERT_EQ(upright.elements.GetCount(), 5);
    EXPECT_EQ(upright.elementAt(4)->name, CString("Z Angle 1 Right Angle Bracket"));
    EXPECT_EQ(upright.elementAt(4)->style.packedColor() & 0xFFFFFF, 255);

    // An upright right leg: marked at its foot, vertex 4.
    MTrapezoid rightLeg(600, 300, 500, 200, 0, CString("Y"));
    // This top runs from x = 400 to x = 600. Position 1 is its right end, where the right leg
    // already stands upright, so side 3 serves as the altitude.
    EXPECT_EQ(rightLeg.addAltitude(1, 0, 1.0), rightLeg.side(3));
    EXPECT_EQ(rightLeg.elementAt(4)->name, CString("Y Angle 4 Right Angle Bracket"));

    MTrapezoid slanted(600, 300, 500, 200, 0, CString("Z"));
    // The first argument is a fraction of the top side: 400 + 0.5 * 200 = 500. No leg stands
    // there, so a new segment is drawn from side 2 down to side 4 and named after both.
    MLineSegment* inside = slanted.addAltitude(0.5, 1, 1.0);
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->segment()->name, CString("Z Altitude 2-4"));
    EXPECT_EQ(inside->startPoint(), MPoint(500, 300));
    EXPECT_EQ(inside->endPoint(), MPoint(500, 0));

    // Parallelogram: from the end of the starting side at the acute angle.
    MParallelogram g(400, 60, 200, CString("G"));
    // The altitude between sides 1 and 3 measures 400 * sin 60, about 346.4, and the one between
    // sides 2 and 4 measures 200 * sin 60, about 173.2. The names give the lower side number
    // first, although the calls start from sides 3 and 4.
    MLineSegment* h13 = g.addAltitude(3, 0);
    ASSERT_NE(h13, nullptr);
    EXPECT_EQ(h13->segment()->name, CString("G Altitude 1-3"));
    EXPECT_NEAR(h13->length(), 400 * std::sin(M_PI / 3), 1e-9);
    MLineSegment* h24 = g.addAltitude(4, 1);
    ASSERT_NE(h24, nullptr);
    EXPECT_EQ(h24->segment()->name, CString("G Altitude 2-4"));
    EXPECT_NEAR(h24->length(), 100 * kRoot3, 1e-9);
    // A parallelogram made from a name alone has no measures to drop an altitude in, so the result
    // is null and callers must be ready for it.
    EXPECT_EQ(MParallelogram(CString()).addAltitude(1, 0), nullptr);

    MKite k(10, 6, 3, 0, 0, CString("K"));
    // The argument is the vertex the diagonal starts from, here 2, and it ends two vertices on at
    // 4. The number does not go into the name, which says "First" for this first one drawn.
    MLineSegment* cross = k.addDiagonal(2);
    EXPECT_EQ(cross->segment()->name, CString("K First Diagonal"));
    EXPECT_EQ(cross->startPoint(), k.vertex(2));
    EXPECT_EQ(cross->endPoint(), k.vertex(4));
    EXPECT_EQ(cross->segment()->style.packedColor() & 0xFFFFFF, 255);
    EXPECT_NEAR(cross->length(), 6, 1e-9);
    // No side 5: the far end falls back to the origin.
    EXPECT_EQ(k.addDiagonal(3)->endPoint(), MPoint(0, 0));
}

TEST(Quadrilateral, RandomParametersAndRhombus)
{
    // A fixed seed makes the draws the same on every run, so a failure can be repeated.
    zvSrand(3);
    for (int k = 0; k < 20; ++k) {
        int angles[4], sides[4];
        ASSERT_TRUE(randomQuadrilateralParameters(angles, sides, 60, 120, 200, 1000));
        // The angles are whole degrees, so the sum must be exactly 360, with no rounding left
        // over.
        EXPECT_EQ(angles[0] + angles[1] + angles[2] + angles[3], 360);
        for (int i = 0; i < 4; ++i) {
            EXPECT_GE(angles[i], 60);
            EXPECT_LE(angles[i], 120);
            EXPECT_EQ(sides[i] % 50, 0);
            EXPECT_GE(sides[i], 200);
            EXPECT_LE(sides[i], 1000);
        }
    }
    for (int k = 0; k < 20; ++k) {
        std::unique_ptr<MRhombus> r(makeRandomRhombus(50, 130, 300, 800, true, true));
        // A draw can end in null, as the calls at the end of this test show, so the pointer is
        // checked before it is used.
        ASSERT_NE(r, nullptr);
        EXPECT_STREQ(r->GetRuntimeClass()->className(), "MRhombus");
        for (int i = 2; i <= 4; ++i)
            EXPECT_NEAR(r->side(i)->length(), r->side(1)->length(), 1e-6);
        // The angle is worked out from coordinates and may come out as 59.9999999. Rounding makes
        // that 60, where cutting it off would give 59 and fail the parity check.
        const int g = int(std::lround(r->angleAt(1)));
        EXPECT_EQ(g % 2, 0);
        // Together with the parity check this leaves 84 and 96 as the nearest angles to a right
        // angle, because 85 and 95 are odd.
        EXPECT_FALSE(g > 85 && g < 95);
        EXPECT_TRUE(r->anglesAndSidesWithin(50, 130, 300, 800));
    }
    // Bounds that admit nothing end the draws instead of hanging.
    int angles[4], sides[4];
    // Four angles of at least 100 already add up to 400, more than the 360 a quadrilateral has.
    EXPECT_FALSE(randomQuadrilateralParameters(angles, sides, 100, 110, 100, 200));
    // Neighbouring angles of a rhombus add up to 180, and two of at least 100 cannot.
    EXPECT_EQ(makeRandomRhombus(100, 110, 300, 800, false, false), nullptr);
    // The angles could be met here, so the side range must be what refuses: no multiple of 50 lies
    // between 310 and 340.
    EXPECT_EQ(makeRandomRhombus(60, 120, 310, 340, false, false), nullptr);
}

TEST(Quadrilateral, CopiesKeepTheClassThatHasACopy)
{
    struct Case
    {
        const char* what;
        std::function<MGeometryElement*()> make;
        const char* copiedAs;
    };
    // The last column is the class the copy ends up with. A square comes back as a rectangle, a
    // rhombus as a parallelogram, and a kite or plain quadrilateral as a polygon. The rhombus is
    // drawn at random, which does no harm because each copy is compared with its own original.
    const Case cases[] = {
        { "triangle", [] { return new MTriangle(5, 4, 3, 0, CString("T")); }, "MTriangle" },
        { "polygon", [] { return new MPolygon(5, 100, CString("P")); }, "MPolygon" },
        { "rectangle", [] { return new MRectangle(300, 500, CString("R")); }, "MRectangle" },
        { "square", [] { return new MSquare(100, CString("S")); }, "MRectangle" },
        { "parallelogram", [] { return new MParallelogram(400, 60, 200, CString("G")); }, "MParallelogram" },
        { "rhombus", [] { return makeRandomRhombus(60, 120, 300, 600, false, false); }, "MParallelogram" },
        { "trapezoid", [] { return new MTrapezoid(600, 300, 500, 200, 0, CString("Z")); }, "MTrapezoid" },
        { "kite", [] { return new MKite(10, 6, 3, 0, 0, CString("K")); }, "MPolygon" },
        { "quadrilateral", [] { return new MQuadrilateral(CString("Q")); }, "MPolygon" },
        { "parallel lines", [] { return new MParallelAndTransversal(); }, "MParallelAndTransversal" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MShape holder(CString("holder"));
        MGeometryElement* original = holder.addElement(c.make());
        // For a figure that is no MPolygon this is null, and the row then checks only the class of
        // the copy.
        auto* polygon = dynamic_cast<MPolygon*>(original);
        // The dots add elements beyond the sides, so the equal element counts below also show that
        // marks are copied.
        if (polygon)
            polygon->addVertexDots(0);
        const MShape copy(holder);
        const MGeometryElement* copied = copy.elementAt(0);
        ASSERT_NE(copied, nullptr);
        EXPECT_STREQ(copied->GetRuntimeClass()->className(), c.copiedAs);
        if (polygon) {
            const auto* p = dynamic_cast<const MPolygon*>(copied);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->count, polygon->count);
            EXPECT_EQ(p->elements.GetCount(), polygon->elements.GetCount());
            for (int i = 1; i <= p->count; ++i) {
                EXPECT_EQ(p->vertex(i), polygon->vertex(i));
                // Equal vertices with different side objects mean a deep copy. A shared side would
                // tie the copy to its original.
                EXPECT_NE(p->side(i), polygon->side(i));
            }
            // The copy names its source's class in descriptions.
            EXPECT_EQ(p->description(1), polygon->altText());
        }
    }

    MShape figure(CString("F"));
    const MTriangle t(5, 4, 3, 0, CString("T"));
    // The add functions append in call order and return the new element, so the pointers can be
    // matched with indices 0 to 2.
    MTriangle* tc = figure.addTriangleCopy(t);
    MPolygon* pc = figure.addPolygonCopy(t);
    // The square is a temporary and is gone after this statement, so the later read of vertex 3
    // works only if the rectangle holds its own data.
    MRectangle* rc = figure.addRectangleCopy(MSquare(100, CString("S")));
    EXPECT_EQ(figure.elements.GetCount(), 3);
    EXPECT_EQ(figure.elementAt(0), tc);
    EXPECT_EQ(figure.elementAt(2), rc);
    EXPECT_STREQ(pc->GetRuntimeClass()->className(), "MPolygon");
    EXPECT_EQ(pc->count, 3);
    EXPECT_STREQ(rc->GetRuntimeClass()->className(), "MRectangle");
    EXPECT_EQ(rc->vertex(3), MPoint(100, 100));

    MGeometryGraph plane;
    MGeometryGraph* gc = figure.addGeometryGraphCopy(plane);
    EXPECT_EQ(figure.elementAt(3), gc);
    EXPECT_NE(gc, &plane);
}

TEST(Quadrilateral, BoundingRectangleOfAnyElement)
{
    struct Case
    {
        const char* what;
        std::function<MGeometryElement*()> make;
        int hMargin, vMargin;
        double left, right, top, bottom;
    };
    // Margins are totals split over two sides in whole numbers: 40 widens the triangle's box by 20
    // left and right, and 21 by 10 above and below, from 300 to 310 and from 0 to -10. The
    // circle's 100 is its radius, so 100 + 5 gives 105. Y grows upward, which is why top is the
    // larger value.
    const Case cases[] = {
        { "segment", [] { return new MSimpleLineSegment(10, 20, 110, 70, CString()); }, 0, 0, 10, 110, 70, 20 },
        { "triangle with margins", [] { return new MTriangle(MPoint(0, 0), MPoint(0, 300), MPoint(400, 0), ""); }, 40,
            21, -20, 420, 310, -10 },
        { "circle", [] { return new MSimpleCircle(0, 0, 100, CString()); }, 10, 10, -105, 105, 105, -105 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<MGeometryElement> e(c.make());
        // The caller owns the new rectangle and has to free it.
        std::unique_ptr<MRectangle> r(e->makeBoundingRectangle(c.hMargin, c.vMargin, CString("box")));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->name, CString("box"));
        ASSERT_EQ(r->count, 4);
        // Top-left, top-right, bottom-right, bottom-left.
        EXPECT_EQ(r->vertex(1), MPoint(c.left, c.top));
        EXPECT_EQ(r->vertex(2), MPoint(c.right, c.top));
        EXPECT_EQ(r->vertex(3), MPoint(c.right, c.bottom));
        EXPECT_EQ(r->vertex(4), MPoint(c.left, c.bottom));
    }
}

TEST(Quadrilateral, DescriptionsNameTheFigure)
{
    struct Case
    {
        std::function<MPolygon*()> make;
        const char* expected;
    };
    // The rhombus and the plain quadrilateral are made from a name alone, so the phrase has to
    // come from the class and not from the vertices.
    const Case cases[] = {
        { [] { return new MPolygon(5, 100, CString("P")); }, "a polygon" },
        { [] { return new MTriangle(5, 4, 3, 0, CString("T")); }, "a triangle" },
        { [] { return new MRectangle(300, 500, CString("R")); }, "a rectangle" },
        { [] { return new MSquare(100, CString("S")); }, "a square" },
        { [] { return new MParallelogram(400, 60, 200, CString("G")); }, "a parallelogram" },
        { [] { return new MRhombus(CString("H")); }, "a rhombus" },
        { [] { return new MTrapezoid(600, 300, 500, 200, 0, CString("Z")); }, "a trapezoid" },
        { [] { return new MKite(10, 6, 3, 0, 0, CString("K")); }, "a kite" },
        { [] { return new MQuadrilateral(CString("Q")); }, "a quadrilateral" },
    };
    for (const Case& c : cases) {
        std::unique_ptr<MPolygon> p(c.make());
        EXPECT_EQ(p->description(1), CString(c.expected));
    }

    // Marks on the sides and at the vertices are read out with the class phrase.
    MTriangle t(MPoint(0, 0), MPoint(0, 300), MPoint(400, 0), CString("T"));
    // Only the ticked side is read out; the two bare sides are left out of the text. The legs lie
    // along the axes, so the one right angle is at the origin and a single mark is named.
    t.addSideTicks(2, 3, 1.0, 0);
    t.addRightAngleBrackets(1.0, 0, 0.5);
    EXPECT_EQ(t.description(1),
        CString("a triangle with sides: an unlabeled side with 2 tick marks; "
                "a right-angle mark"));
}

} // namespace quadrilateral_test
