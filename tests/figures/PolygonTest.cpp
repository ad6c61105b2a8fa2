// Polygons and triangles: how they are built, what they measure and where their marks go.

#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "figures/MAngleRecord.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MPointElement.h"
#include "figures/MPolygon.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"
#include "figures/MTriangle.h"
#include "graphs/MMathList.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MMathObject.h"
#include "tests/figures/FigureLegibility.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace polygon_test {

namespace {

using Points = std::vector<MPoint>;

// Vertices go in one at a time through addVertex, so each polygon built here also exercises the
// growing chain of sides. An empty list gives a polygon with count 0, which the area test relies
// on.
std::unique_ptr<MPolygon> polygonOf(const Points& points, const char* name = "P")
{
    auto p = std::make_unique<MPolygon>(CString(name));
    for (const MPoint& v : points)
        p->addVertex(v);
    return p;
}

// Vertices and sides count from 1 while the expected list counts from 0, hence the i - 1. With a
// single vertex the wrap makes side 1 end where it starts.
void expectVertices(const MPolygon& p, const Points& expected)
{
    // The count must match before the loop, because it bounds the indexing into expected. A failed
    // ASSERT leaves only this helper, so the calling test carries on.
    ASSERT_EQ(p.count, int(expected.size()));
    for (int i = 1; i <= p.count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(p.vertex(i).x, expected[i - 1].x, 1e-9);
        EXPECT_NEAR(p.vertex(i).y, expected[i - 1].y, 1e-9);
        // The sides chain head to tail.
        EXPECT_EQ(p.side(i)->endPoint(), p.vertex(i == p.count ? 1 : i + 1));
    }
}

// An L of six vertices, clockwise, with its inner (reflex) corner at (1, 1).
const Points kLFromInnerCorner = { { 1, 1 }, { 1, 2 }, { 2, 2 }, { 2, 0 }, { 0, 0 }, { 0, 1 } };
// The same L from the corner whose fan from vertex 1 folds over the notch.
const Points kLFromOuterCorner = { { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 2 }, { 2, 2 }, { 2, 0 } };

// Sums the cross products of neighbouring vertices, closing the ring from the last back to the
// first. For (0, 0), (3.2, 2.4), (5, 0) the terms are 0, -12 and 0: twice the area of 6, negative
// because the order is clockwise with y pointing up.
bool isClockwise(const MPolygon& p)
{
    double twiceSigned = 0;
    for (int i = 1; i <= p.count; ++i) {
        const MPoint a = p.vertex(i);
        const MPoint b = p.vertex(i == p.count ? 1 : i + 1);
        twiceSigned += a.x * b.y - b.x * a.y;
    }
    // A sum of zero, as for an empty or flat polygon, counts as not clockwise.
    return twiceSigned < 0;
}

} // namespace

TEST(PolygonFigure, TriangleConstructorsPlaceTheVertices)
{
    struct Case
    {
        const char* what;
        std::function<MTriangle()> build;
        Points vertices;
    };
    // The height of an equilateral triangle of side 100, about 86.6. Two sides of 100 with 60
    // degrees between them must put vertex 2 there, above the middle of the base.
    const double h = std::sqrt(3.0) * 50;
    // With three lengths, the first is the base along the x axis, the second runs from vertex 1 to
    // vertex 2 and the third closes the figure. For 5, 4, 3 the apex is at x = (25 + 16 - 9) / 10
    // = 3.2. Lengths that enclose nothing, such as 1 + 2 = 3 or all zeros, fall back to a right
    // triangle with legs of 100.
    const Case cases[] = {
        { "sides 5, 4, 3", [] { return MTriangle(5, 4, 3, 0, CString("T")); }, { { 0, 0 }, { 3.2, 2.4 }, { 5, 0 } } },
        { "sides 3, 4, 5", [] { return MTriangle(3, 4, 5, 0, CString("T")); }, { { 0, 0 }, { 0, 4 }, { 3, 0 } } },
        { "no triangle", [] { return MTriangle(1, 2, 3, 0, CString("T")); }, { { 0, 0 }, { 0, 100 }, { 100, 0 } } },
        { "zero sides", [] { return MTriangle(0, 0, 0, 0, CString("T")); }, { { 0, 0 }, { 0, 100 }, { 100, 0 } } },
        { "two sides and the angle", [] { return MTriangle(100, 60, 100, CString("T")); },
            { { 0, 0 }, { 50, h }, { 100, 0 } } },
        { "three points in the order given", [] { return MTriangle(MPoint(1, 2), MPoint(5, 0), MPoint(3, 7), "T"); },
            { { 1, 2 }, { 5, 0 }, { 3, 7 } } },
        { "six coordinates", [] { return MTriangle(1, 2, 5, 0, 3, 7, CString("T")); },
            { { 1, 2 }, { 5, 0 }, { 3, 7 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MTriangle t = c.build();
        expectVertices(t, c.vertices);
        // The figure holding a side carries the word Group in its name, while the line inside it
        // does not. The stored names depend on both forms.
        EXPECT_EQ(t.side(1)->name, CString("T Side 1 Group"));
        EXPECT_EQ(t.side(3)->segment()->name, CString("T Side 3"));
    }
    const MTriangle t(5, 4, 3, 0, CString("T"));
    // The constructor's order is not the order of the sides: its first length, 5, ends up as side
    // 3, and the other two become sides 1 and 2.
    EXPECT_DOUBLE_EQ(t.side1()->length(), 4);
    EXPECT_DOUBLE_EQ(t.side2()->length(), 3);
    EXPECT_DOUBLE_EQ(t.side3()->length(), 5);
    EXPECT_TRUE(isClockwise(t));
    // The angle at vertex 1 lies between the first two lengths given, 3 and 4, so it is the right
    // angle of this triangle.
    EXPECT_NEAR(MTriangle(3, 4, 5, 0, CString()).angle1(), 90, 1e-9);
}

TEST(PolygonFigure, VerticesAreAddedAsAClosedChainInFrontOfTheMarks)
{
    MPolygon p(CString("Q"));
    p.addVertex(MPoint(1, 1));
    expectVertices(p, { { 1, 1 } });
    // A lone vertex already has its closing side, which runs from the point back to itself.
    EXPECT_DOUBLE_EQ(p.side(1)->length(), 0);
    p.addVertex(MPoint(4, 1));
    expectVertices(p, { { 1, 1 }, { 4, 1 } });

    // A mark added now stays behind the sides added later.
    p.addVertexDots(0);
    p.addVertex(MPoint(4, 0));
    expectVertices(p, { { 1, 1 }, { 4, 1 }, { 4, 0 } });
    // Three sides and the two dots made while there were only two vertices. The new side went in
    // at index 2, pushing the first dot to index 3; no dot is added for the new vertex.
    EXPECT_EQ(p.elements.GetCount(), 5);
    EXPECT_NE(dynamic_cast<MPointElement*>(p.elementAt(3)), nullptr);
    EXPECT_EQ(p.side(3)->name, CString("Q Side 3 Group"));
    // Outside 1 to count, side gives null and vertex gives the origin, which can't be told from a
    // real vertex there. getVertex reports the failure and leaves its output as it was, so it is
    // the one to use when the index is in doubt.
    EXPECT_EQ(p.side(0), nullptr);
    EXPECT_EQ(p.side(4), nullptr);
    EXPECT_EQ(p.vertex(9), MPoint(0, 0));
    MPoint out(7, 7);
    EXPECT_FALSE(p.getVertex(0, out));
    EXPECT_EQ(out, MPoint(7, 7));

    // Replacing the vertices keeps the marks on the polygon itself.
    MSimplePolygon square(4, 10, 0, CString());
    p.setVerticesFrom(square);
    expectVertices(p, { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } });
    // Four new sides plus the same two dots. The dots are neither removed nor matched to the new
    // number of vertices.
    EXPECT_EQ(p.elements.GetCount(), 6);
    p.clearSides();
    EXPECT_EQ(p.count, 0);
    EXPECT_EQ(p.elements.GetCount(), 2);

    // A regular polygon starts at the origin and goes up its first side, then clockwise, so its
    // inside is on the right of each side.
    const MPolygon regular(4, 100, CString("R"));
    expectVertices(regular, { { 0, 0 }, { 0, 100 }, { 100, 100 }, { 100, 0 } });
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(regular.side(i)->segment()->name, CString("R Side ") + CString(QByteArray::number(i).constData()));
}

TEST(PolygonFigure, AreaPerimeterAndCentroid)
{
    struct Case
    {
        const char* what;
        Points vertices;
        double area, perimeter;
        MPoint centroid;
    };
    // The area adds the triangles of a fan from vertex 1 without regard to sign. From (1, 1) the L
    // gives 0.5 + 1 + 1 + 0.5 = 3; from (0, 0) it gives 0.5 + 0.5 + 1 + 2 = 4. The centroid is the
    // mean of the vertices, which for the L is the notch corner itself. Two vertices make a side
    // out and a side back, so the perimeter is 5 + 5.
    const Case cases[] = {
        { "right triangle", { { 0, 0 }, { 0, 4 }, { 3, 0 } }, 6, 12, { 1, 4.0 / 3 } },
        { "square", { { 0, 0 }, { 0, 2 }, { 2, 2 }, { 2, 0 } }, 4, 8, { 1, 1 } },
        { "L from its inner corner", kLFromInnerCorner, 3, 8, { 1, 1 } },
        // The fan from (0, 0) counts the notch as well.
        { "L from a corner whose fan folds", kLFromOuterCorner, 4, 8, { 1, 1 } },
        { "two vertices", { { 0, 0 }, { 3, 4 } }, 0, 10, { 1.5, 2 } },
        { "empty", {}, 0, 0, { 0, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto p = polygonOf(c.vertices);
        EXPECT_DOUBLE_EQ(p->area(), c.area);
        EXPECT_DOUBLE_EQ(p->perimeter(), c.perimeter);
        EXPECT_EQ(p->centroid(), c.centroid);
    }
    EXPECT_DOUBLE_EQ(MTriangle(5, 4, 3, 0, CString()).area(), 6);
    // A triangle built from a name alone still answers area, with zero.
    EXPECT_DOUBLE_EQ(MTriangle(CString()).area(), 0);
}

TEST(PolygonFigure, AnglesConcavityAndCrossing)
{
    const auto l = polygonOf(kLFromInnerCorner);
    EXPECT_TRUE(l->isConcaveAt(1));
    for (int i = 2; i <= 6; ++i)
        EXPECT_FALSE(l->isConcaveAt(i)) << i;
    EXPECT_TRUE(l->isConcave());
    // The inner angle never passes 180; the reflex-aware record sees 270 at the notch.
    EXPECT_DOUBLE_EQ(l->angleAt(1), 90);
    MAngleRecord record;
    ASSERT_TRUE(l->angleRecordAt(1, record));
    EXPECT_EQ(record.reflex, 1);
    EXPECT_DOUBLE_EQ(record.degrees(), 270);
    EXPECT_FALSE(l->angleRecordAt(7, record));
    EXPECT_TRUE(l->hasNearlyStraightAngle(10, 100)); // 270 lies within 100 of 180
    // Each corner of the L, at 90 or 270 degrees, is 90 away from straight, so a margin of 80
    // misses them all where 100 catches them.
    EXPECT_FALSE(l->hasNearlyStraightAngle(10, 80));
    // A limit is itself allowed: corners of exactly 90 are not extreme against 90, but they are
    // against 91.
    EXPECT_FALSE(l->hasExtremeAngle(90, 90));
    EXPECT_TRUE(l->hasExtremeAngle(91, 0));

    const MTriangle thin(MPoint(0, 0), MPoint(50, 10), MPoint(100, 0), CString());
    EXPECT_FALSE(thin.isConcave());
    EXPECT_FALSE(thin.isSelfIntersecting());
    // The thin triangle rises 10 over 50, a slope of 0.2, so both base angles are about 11.3
    // degrees.
    EXPECT_NEAR(thin.smallestAngle(), std::atan(0.2) * 180 / M_PI, 1e-9);
    EXPECT_TRUE(thin.hasExtremeAngle(20, 0));
    EXPECT_TRUE(thin.hasNearlyStraightAngle(0, 23)); // the top angle is about 157
    // The angles run from about 11.3 to 157.4 and the sides from about 51 to 100, so these limits
    // just hold. The next two checks raise one lower limit each, to 12 degrees and to a length of
    // 60, and each is enough to refuse the triangle.
    EXPECT_TRUE(thin.anglesAndSidesWithin(11, 158, 50, 100));
    EXPECT_FALSE(thin.anglesAndSidesWithin(12, 158, 50, 100));
    EXPECT_FALSE(thin.anglesAndSidesWithin(11, 158, 60, 100));

    // Sides 2 and 4 cross at (5, 5). They share no vertex, so this is a true crossing and not a
    // meeting of neighbours.
    const auto bowTie = polygonOf({ { 0, 0 }, { 0, 10 }, { 10, 0 }, { 10, 10 } });
    EXPECT_TRUE(bowTie->isSelfIntersecting());
    EXPECT_FALSE(polygonOf(kLFromInnerCorner)->isSelfIntersecting());

    const auto square = polygonOf({ { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } });
    EXPECT_TRUE(square->isRightOfAllSides(MPoint(5, 5)));
    // A point lying on a side counts as on its right; (10, 5) is on side 3, and one unit further
    // out fails.
    EXPECT_TRUE(square->isRightOfAllSides(MPoint(10, 5)));
    EXPECT_FALSE(square->isRightOfAllSides(MPoint(11, 5)));
}

TEST(PolygonFigure, ExtremeVerticesAndLongestSide)
{
    const auto p = polygonOf({ { 0, 0 }, { 0, 5 }, { 3, 5 }, { 6, 1 }, { 6, -2 } });
    EXPECT_EQ(p->topVertexIndex(), 2); // first of the two at y = 5
    EXPECT_EQ(p->bottomVertexIndex(), 5);
    // Ties go to the lowest index here too: vertices 1 and 2 share x = 0, and 4 and 5 share x = 6.
    EXPECT_EQ(p->leftVertexIndex(), 1);
    EXPECT_EQ(p->rightVertexIndex(), 4);
    // The closing side counts as well: from (6, -2) back to (0, 0) is about 6.3, longer than the
    // two sides of 5.
    EXPECT_EQ(p->longestSideIndex(), 5);
    EXPECT_EQ(polygonOf({ { 0, 0 }, { 0, 5 }, { 5, 5 }, { 5, 0 } })->longestSideIndex(), 1);
    MPolygon empty;
    // An empty polygon answers 1 although it has no vertex 1, so a caller must check count before
    // using the index.
    EXPECT_EQ(empty.topVertexIndex(), 1);
    EXPECT_EQ(empty.rightVertexIndex(), 1);
}

TEST(PolygonFigure, LevellingTurnsTheWholeFigure)
{
    struct Case
    {
        int side;
        bool reversed;
        double expectedDirection;
    };
    // Levelling points the side from its start to its end along the x axis, and the reversed form
    // points it the other way, whichever side is chosen.
    const Case cases[] = { { 1, false, 0 }, { 2, false, 0 }, { 3, false, 0 }, { 1, true, 180 }, { 3, true, 180 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << (c.reversed ? " reversed" : ""));
        MTriangle t(MPoint(0, 0), MPoint(100, 300), MPoint(400, 100), CString("T"));
        t.side(c.side)->addTicks(1, 0.5, 1, 0, MVector());
        // The turn is about the start of the chosen side. That vertex must stay put, and the
        // unchanged area shows that the rest follows rigidly.
        const MPoint pivot = t.vertex(c.side);
        const double area = t.area();
        if (c.reversed)
            t.levelSideReversed(c.side);
        else
            t.levelSide(c.side);
        EXPECT_NEAR(std::fabs(signedDegrees(t.side(c.side)->direction().angle() - c.expectedDirection)), 0, 1e-9);
        EXPECT_EQ(t.vertex(c.side), pivot);
        EXPECT_NEAR(t.area(), area, 1e-6);
        // The marks turn with their side: the tick stays across it.
        const auto ticks = t.side(c.side)->simpleSegmentList();
        ASSERT_EQ(ticks.size(), 2);
        // The side's own line is entry 0 and the tick entry 1. On a level side a tick across it is
        // upright, so its two ends share one x.
        EXPECT_NEAR(ticks[1]->startPoint.x, ticks[1]->endPoint.x, 1e-9);
    }

    MTriangle t(MPoint(0, 0), MPoint(100, 300), MPoint(400, 100), CString("T"));
    t.levelSide(4); // out of range: nothing
    EXPECT_EQ(t.vertex(2), MPoint(100, 300));

    // The side is drawn first, then the chance; one seed gives one picture.
    zvSrand(7);
    t.levelRandomSide(50);
    // The same seed replays the draws levelRandomSide made, side first and chance second. Swapping
    // them there, or adding a draw before them, would make these values disagree with the turned
    // triangle.
    zvSrand(7);
    const int i = randomInt(1, 3);
    const bool upright = randomChance(50);
    EXPECT_NEAR(std::fabs(signedDegrees(t.side(i)->direction().angle() - (upright ? 0 : 180))), 0, 1e-9);

    MPolygon square(4, 10, CString());
    square.translate(5, 5);
    // After the shift the square spans 5 to 15 with its centre at (10, 10). Centring moves that
    // centre to the origin, which puts the first corner at (-5, -5).
    square.centreAtOrigin();
    EXPECT_EQ(square.centroid(), MPoint(0, 0));
    EXPECT_EQ(square.vertex(1), MPoint(-5, -5));
}

TEST(PolygonFigure, MovingAVertexMovesBothSidesAtIt)
{
    MTriangle t(MPoint(0, 0), MPoint(0, 4), MPoint(3, 0), CString("T"));
    // Vertex 1 is stored twice, as the start of side 1 and the end of side 3. Moving only one of
    // them would fail the head-to-tail check in expectVertices.
    t.setPoint1(MPoint(1, 1));
    expectVertices(t, { { 1, 1 }, { 0, 4 }, { 3, 0 } });
    t.setPoint3(MPoint(5, 0));
    expectVertices(t, { { 1, 1 }, { 0, 4 }, { 5, 0 } });
    t.moveVertex(4, MPoint(9, 9));
    expectVertices(t, { { 1, 1 }, { 0, 4 }, { 5, 0 } });
}

// Mirroring alone would turn a clockwise outline anticlockwise and put its inside on the left.
// Each side therefore swaps its ends, and the sides now chain in falling order: side 1 ends where
// side 3 starts. Code that expects side i to end at the start of side i + 1 no longer holds after
// a reflection.
TEST(PolygonFigure, ReflectionKeepsTheInsideOnTheRight)
{
    MTriangle t(MPoint(0, 0), MPoint(100, 300), MPoint(400, 100), CString("T"));
    const double area = t.area();
    const double perimeter = t.perimeter();
    const double smallest = t.smallestAngle();
    t.reflectInYAxis();
    // Side 1 is still the same edge, now starting at the image of the old vertex 2.
    EXPECT_EQ(t.side(1)->startPoint(), MPoint(-100, 300));
    EXPECT_EQ(t.side(1)->endPoint(), MPoint(0, 0));
    EXPECT_DOUBLE_EQ(t.perimeter(), perimeter);
    EXPECT_DOUBLE_EQ(t.smallestAngle(), smallest);
    // Computed from the vertices, the area survives the changed pairing of the sides.
    EXPECT_DOUBLE_EQ(t.area(), area);
    const MPoint inside = t.centroid();
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(t.side(i)->isPointOnLeft(inside));
        const MLabel* label = t.addSideLabel(i, MLabel("x", MPoint(0, 0), 68, CString()), 20, 40, 0);
        ASSERT_NE(label, nullptr);
        // Labels are placed on the left of a side, so the swapped ends are what keeps them outside
        // the mirrored figure.
        EXPECT_TRUE(t.side(i)->isPointOnLeft(label->position));
    }

    // A reflected L still finds its notch, and moving a vertex keeps the outline closed.
    const auto l = polygonOf(kLFromInnerCorner);
    l->reflectInYAxis();
    // The swap changes which index the notch has, so the loop looks for it by position and checks
    // that there is exactly one.
    int concave = 0;
    for (int i = 1; i <= 6; ++i)
        if (l->isConcaveAt(i)) {
            ++concave;
            EXPECT_EQ(l->vertex(i), MPoint(-1, 1));
        }
    EXPECT_EQ(concave, 1);
    l->moveVertex(2, MPoint(-3, 3));
    int touching = 0;
    // No other corner lies at (-3, 3), so a closed outline has exactly one side starting and one
    // side ending there, whichever two sides they are.
    for (int i = 1; i <= 6; ++i)
        touching += (l->side(i)->startPoint() == MPoint(-3, 3)) + (l->side(i)->endPoint() == MPoint(-3, 3));
    EXPECT_EQ(touching, 2);
}

TEST(PolygonFigure, MarkNamesAndPlaces)
{
    MTriangle t(MPoint(0, 0), MPoint(0, 300), MPoint(400, 0), CString("ABC"));
    t.addVertexDots(40);
    t.addRightAngleBrackets(1.0, 255, 0.5);
    t.addSideTicks(2, 3, 1.0, 0xFF);
    // Zero ticks, and ticks on a side that does not exist, add nothing; side 1 is checked below to
    // hold just its own line.
    t.addSideTicks(0, 1, 1.0, 0);
    t.addSideTicks(1, 9, 1.0, 0);
    t.addSideLengthLabels(1, 100);

    std::vector<CString> names;
    for (ListPosition pos = t.elements.GetHeadPosition(); pos; pos = pos->next)
        names.push_back(static_cast<MGeometryElement*>(pos->data)->name);
    // Only marks that belong to the corners join the polygon's own list, after the sides. Ticks
    // and length labels go into the figure of their side, so they don't appear here. Just one
    // bracket is made, since only vertex 1 has a right angle.
    const std::vector<CString> expected = { "ABC Side 1 Group", "ABC Side 2 Group", "ABC Side 3 Group", "ABC Point 1",
        "ABC Point 2", "ABC Point 3", "ABC Angle 1 Right Angle Bracket" };
    EXPECT_EQ(names, expected);
    EXPECT_EQ(static_cast<MPointElement*>(t.elementAt(3))->style.width, 40);

    const auto side3 = t.side(3)->simpleSegmentList();
    ASSERT_EQ(side3.size(), 3);
    EXPECT_EQ(side3[1]->name, CString("ABC Side 3 Group Tick 1"));
    EXPECT_EQ(side3[2]->name, CString("ABC Side 3 Group Tick 2"));
    EXPECT_EQ(t.side(1)->simpleSegmentList().size(), 1);
    // Length labels outside the middle of each side, in units of the scale.
    const auto labels = t.side(2)->labelList();
    ASSERT_EQ(labels.size(), 1);
    // Side 2 runs from (0, 300) to (400, 0), a length of 500, which the scale of 100 turns into 5.
    // Its middle is at y = 150 and the outside lies above it.
    EXPECT_EQ(labels[0]->content().toDescriptionText(), CString("[ 5 ]"));
    EXPECT_GT(labels[0]->position.y, 150);

    EXPECT_EQ(t.addRightAngleBracket(0, 1, 0), nullptr);
    EXPECT_EQ(t.addSideLabel(4, MLabel("x", MPoint(0, 0), 68, CString()), 0, 40, 0), nullptr);
    MPolygon two(CString("D"));
    two.addVertex(MPoint(0, 0));
    two.addVertex(MPoint(1, 0));
    // Two vertices enclose no angle, so neither a bracket nor a vertex label can be placed, even
    // at a valid index.
    EXPECT_EQ(two.addRightAngleBracket(1, 1, 0), nullptr);
    EXPECT_EQ(two.addVertexLabel(1, MLabel("x", MPoint(0, 0), 68, CString()), 0, 40, 0), nullptr);

    // Angle labels: one per vertex, a right angle gets its mark instead with the flag.
    MTriangle u(MPoint(0, 0), MPoint(0, 300), MPoint(400, 0), CString("U"));
    u.addAngleLabels(1, 1);
    EXPECT_EQ(u.labelList().size(), 2);
    // Three sides, two angle labels and the right-angle mark that stands in for the third label.
    EXPECT_EQ(u.elements.GetCount(), 6);
}

TEST(PolygonFigure, VertexLettersLieOutsideInItalics)
{
    MTriangle t(MPoint(0, 0), MPoint(0, 900), MPoint(1200, 0), CString("T"));
    t.addVertexLabels("XYZ", CString(), 9, 30);
    const char* const names[] = { "T Point 1 Label", "T Point 2 Label", "T Point 3 Label" };
    const char* const letters[] = { "X", "Y", "Z" };
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        // The sides take indices 0 to 2, so the letter of vertex i is at 2 + i.
        auto* label = dynamic_cast<MLabel*>(t.elementAt(2 + i));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->name, CString(names[i - 1]));
        const MFancyText* text = label->content().itemAt(0)->fancyText();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, CString(letters[i - 1]));
        EXPECT_TRUE(text->styleFlags & MFancyText::Italic);
        EXPECT_FALSE(t.isRightOfAllSides(label->position));
    }

    // At the notch of an L the letter goes into the notch, which is outside.
    const auto l = polygonOf(kLFromInnerCorner, "L");
    l->scale(600);
    l->addVertexLabels("ABCDEF", CString("'"), 9, 30);
    const auto labels = l->labelList();
    ASSERT_EQ(labels.size(), 6);
    // Scaled by 600 the notch corner is at (600, 600), and the open quarter lies to its left and
    // above. A letter placed away from the centroid would not work here, since the centroid is
    // this very corner.
    EXPECT_LT(labels[0]->position.x, 600);
    EXPECT_GT(labels[0]->position.y, 600);
    EXPECT_EQ(labels[0]->content().itemAt(0)->fancyText()->text, CString("A'"));

    // Letters that run out name only the vertices they reach.
    MTriangle s(MPoint(0, 0), MPoint(0, 900), MPoint(1200, 0), CString("S"));
    s.addVertexLabels("AB", CString(), 9, 30);
    EXPECT_EQ(s.labelList().size(), 2);

    MPolygon single(CString("O"));
    // With one vertex there is no corner to point away from, so the letter sits at a plain offset
    // of (30, 40) and has a name of its own.
    single.addVertex(MPoint(300, 400));
    single.addVertexLabels("P", CString(), 9, 40);
    auto* only = dynamic_cast<MLabel*>(single.elementAt(1));
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(only->name, CString("O Single Point Label"));
    EXPECT_EQ(only->position, MPoint(330, 440));
}

// An italic letter's ink overhangs its layout box (the foot of an A, the top of an H): a name
// placed by its box alone reaches back over its corner's dot. Each name's ink stands as far
// from its corner as its box would, and the figure reads with no line through a name.
TEST(PolygonFigure, VertexLettersInkStandsClearOfItsCorner)
{
    struct Case
    {
        const char* what;
        Points vertices;
        double unit;
    };
    const Case cases[] = {
        { "square", { { 1, 1 }, { 1, -1 }, { -1, -1 }, { -1, 1 } }, 288 },
        { "obtuse triangle", { { 0, 0 }, { -1, 2 }, { 4, 0 } }, 288 },
        { "concave L", kLFromInnerCorner, 576 },
    };
    constexpr int kGap = 30;
    // One cell of 1800 units per case at 5 units to the pixel: three cells make a sheet of 1080 by
    // 360 pixels.
    QImage sheet(int(std::size(cases) * 1800 / 5), 1800 / 5, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    MDrawContext context(&sheet);
    context.setTwipsMapping(0, 3);
    for (size_t c = 0; c < std::size(cases); ++c) {
        SCOPED_TRACE(cases[c].what);
        const auto polygon = polygonOf(cases[c].vertices);
        polygon->scale(cases[c].unit);
        // Six letters cover the longest case. The square and the triangle use only as many as they
        // have vertices, which the label count below confirms.
        polygon->addVertexLabels("AHAHAH", CString(), 9, kGap);
        polygon->addVertexDots(0);
        const auto labels = polygon->labelList();
        ASSERT_EQ(labels.size(), qsizetype(polygon->count));
        for (int i = 1; i <= polygon->count; ++i) {
            int left = 0, right = 0, bottom = 0, top = 0;
            ASSERT_TRUE(labels[i - 1]->getBounds(MIntPoint(0, 0), left, right, bottom, top, 1));
            const MPoint v = polygon->vertex(i);
            // The distance from the corner to the ink box along x: zero when the corner is within
            // the box's span, otherwise the gap to the nearer edge. With a box from 60 to 100, a
            // corner at 20 gives 40 and one at 80 gives 0. Joined with dy, this measures to the
            // box's nearest point.
            const double dx = std::max({ left - v.x, 0.0, v.x - right });
            const double dy = std::max({ bottom - v.y, 0.0, v.y - top });
            EXPECT_GE(std::hypot(dx, dy), kGap + MShape::kLabelClearance - 1) << "vertex " << i;
        }
        const QStringList faults = zvtest::figurelegibility::faults(*polygon);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n")).toStdString();
        // Each figure is drawn 300 units inside its own cell, so case 1 starts at x = 2100. The
        // negative y is below the top edge, as y points up.
        const MIntPoint topLeft(int(c) * 1800 + 300, -300);
        MIntSize size;
        polygon->drawAtTopLeft(&size, &context, &topLeft, 0);
    }
    context.end();
    EXPECT_TRUE(zvtest::saveSheet(sheet, QStringLiteral("vertex-letters-clear-of-corners.png")));
}

TEST(PolygonFigure, VertexCoordinateList)
{
    const MTriangle t(MPoint(0, 0), MPoint(3.4, 2.5), MPoint(-4.5, 0), CString());
    struct Case
    {
        int rounded;
        const char* text;
    };
    // Rounding takes halves away from zero: 2.5 becomes 3 and -4.5 becomes -5. Without it the
    // coordinates keep their decimals.
    const Case cases[] = {
        { 1, "P[(0, 0)], Q[(3, 3)], R[(-5, 0)]" },
        { 0, "P[(0, 0)], Q[(3.4, 2.5)], R[(-4.5, 0)]" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rounded);
        const MMathList list = t.vertexCoordinateList("PQR", CString(), c.rounded);
        // Three letters, three bracketed points and the two commas between them.
        ASSERT_EQ(list.count(), 8);
        EXPECT_TRUE(list.itemAt(0)->fancyText()->styleFlags & MFancyText::Italic);
        EXPECT_EQ(list.toDescriptionText(), CString(c.text));
    }
}

TEST(PolygonFigure, AltitudesOfTriangles)
{
    struct Case
    {
        const char* what;
        Points vertices;
        int from;
        int bracket;
        int returnedSide; // 0: a new altitude
        int markAt; // 0: no right-angle mark
    };
    const Points rightAt2 = { { 0, 0 }, { 0, 300 }, { 400, 300 } };
    const Points rightAt1 = { { 0, 0 }, { 0, 300 }, { 400, 0 } };
    const Points acute = { { 0, 0 }, { 200, 400 }, { 500, 0 } };
    // From an acute corner of a right triangle the altitude is one of the legs, so that side is
    // returned and no new line is made. From points 1 and 2 the mark then comes even with bracket
    // 0, while from point 3 it takes bracket 1. From the right-angled corner itself the altitude
    // is a new line.
    const Case cases[] = {
        { "from 1, right angle at 2", rightAt2, 1, 0, 1, 2 },
        { "from 3, right angle at 2, no bracket", rightAt2, 3, 0, 2, 0 },
        { "from 3, right angle at 2, bracket", rightAt2, 3, 1, 2, 2 },
        { "from 2, right angle at 1", rightAt1, 2, 0, 1, 1 },
        { "from 1, right angle at 1: a real altitude", rightAt1, 1, 0, 0, 0 },
        { "from 1 in an acute triangle", acute, 1, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MTriangle t(c.vertices[0], c.vertices[1], c.vertices[2], CString("T"));
        MGeometryElement* result = c.from == 1 ? t.addAltitudeFromPoint1(c.bracket)
            : c.from == 2                      ? t.addAltitudeFromPoint2(c.bracket)
                                               : t.addAltitudeFromPoint3(c.bracket);
        ASSERT_NE(result, nullptr);
        if (c.returnedSide) {
            EXPECT_EQ(result, t.side(c.returnedSide));
        } else {
            auto* altitude = dynamic_cast<MLineSegment*>(result);
            ASSERT_NE(altitude, nullptr);
            EXPECT_EQ(altitude->segment()->name, formatString("T Point %i Altitude", c.from));
            EXPECT_EQ(altitude->startPoint(), t.vertex(c.from));
            EXPECT_EQ(altitude->segment()->style.packedColor() & 0xFFFFFF, 255);
        }
        // The three sides fill indices 0 to 2, so index 3 holds the mark or nothing. A new
        // altitude does not turn up there either.
        MGeometryElement* mark = t.elementAt(3);
        if (c.markAt) {
            ASSERT_NE(mark, nullptr);
            EXPECT_EQ(mark->name, formatString("T Angle %i Right Angle Bracket", c.markAt));
            EXPECT_EQ(mark->style.packedColor() & 0xFFFFFF, 255);
        } else {
            EXPECT_EQ(mark, nullptr);
        }
    }
    EXPECT_EQ(MTriangle(CString()).addAltitudeFromPoint1(1), nullptr);
}

TEST(PolygonFigure, AltitudeFootRatio)
{
    // The foot from vertex 2 onto side 3 (from vertex 3 back to vertex 1).
    struct Case
    {
        MPoint apex;
        double ratio;
    };
    // The ratio is the foot's distance from the start over the sum of its distances to both ends:
    // 300 / (300 + 100) = 0.75. Beyond the start it turns negative, and the sum is then longer
    // than the side: 200 / (200 + 600) gives -0.25.
    const Case cases[] = {
        { { 100, 300 }, 0.75 }, // foot at x = 100 on a base from 400 to 0
        { { 400, 300 }, 0 }, // above the start
        { { 200, 300 }, 0.5 }, { { 600, 300 }, -0.25 }, // beyond the start: 200 before it, 600 from the end
    };
    for (const Case& c : cases) {
        const MTriangle t(MPoint(0, 0), c.apex, MPoint(400, 0), CString());
        EXPECT_NEAR(t.altitudeFootRatio(2), c.ratio, 1e-12) << c.apex.x;
    }
    const MTriangle t(MPoint(0, 0), MPoint(100, 300), MPoint(400, 0), CString());
    // A bad index gives 0, the same answer as a foot exactly at the start, so the result alone
    // can't tell them apart.
    EXPECT_EQ(t.altitudeFootRatio(0), 0);
    EXPECT_EQ(t.altitudeFootRatio(4), 0);
}

TEST(PolygonFigure, RandomTriangleBySides)
{
    zvSrand(11);
    // With both length limits at 300 only the equilateral triangle is possible. A minimum of 60 is
    // exactly its angle, so rounding in the computed angles must not cause a refusal.
    for (double minAngle : { 0.0, 30.0, 60.0 }) {
        std::unique_ptr<MTriangle> equilateral(randomTriangleBySides(300, 300, 10, CString("E"), minAngle));
        ASSERT_NE(equilateral, nullptr) << minAngle;
        for (int i = 1; i <= 3; ++i)
            EXPECT_NEAR(equilateral->side(i)->length(), 300, 1e-9);
        EXPECT_EQ(equilateral->name, CString("E"));
    }
    for (int k = 0; k < 30; ++k) {
        std::unique_ptr<MTriangle> t(randomTriangleBySides(200, 1000, 100, CString("T"), 25));
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->hasExtremeAngle(25 - 1e-9, 25 - 1e-9));
        for (int i = 1; i <= 3; ++i) {
            const double s = t->side(i)->length();
            // Lengths are drawn in steps of 100, so each is a multiple of 100 between 200 and
            // 1000. The tolerance is needed because they are measured back from the placed
            // vertices.
            EXPECT_NEAR(s, std::round(s / 100) * 100, 1e-6);
            EXPECT_GE(s, 200 - 1e-6);
            EXPECT_LE(s, 1000 + 1e-6);
        }
    }
    // Nothing fits: the draws end and report it.
    EXPECT_EQ(randomTriangleBySides(300, 300, 10, CString(), 61), nullptr);
    EXPECT_EQ(randomTriangleBySides(0, 0, 1, CString(), 10), nullptr);
    EXPECT_EQ(randomTriangleBySides(100, 300, 100, CString(), 70), nullptr);
}

} // namespace polygon_test
