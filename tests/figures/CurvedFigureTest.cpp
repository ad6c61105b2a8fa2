// Arcs, circles, Bezier figures, spirals and polylines as figures: geometry of their marks,
// copies and stored forms.

#include "core/model/CString.h"
#include "core/model/MException.h"
#include "core/drawing/MPoint.h"
#include "figures/MArc.h"
#include "figures/MCircle.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MPointElement.h"
#include "figures/MPolyLine.h"
#include "figures/MSimpleArc.h"
#include "figures/MSimpleBezierFigure.h"
#include "figures/MSimpleCircle.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolyLine.h"
#include "figures/MSimplePolygon.h"
#include "figures/MSpiral.h"
#include "graphs/MMathList.h"
#include "tests/figures/FigureTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using zvtest::Bytes;

namespace {

// Compares each coordinate on its own, so the tolerance bounds a square around the point, not a
// circle. The limit itself already counts as too far.
bool near(const MPoint& a, const MPoint& b, double tolerance = 1e-6)
{
    return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance;
}

// Distance from the origin, which is the centre of the spirals tested here.
double radiusOf(const MPoint& p)
{
    return std::hypot(p.x, p.y);
}

// Gives a unit vector, or a default one when the element is null or no polygon, so that callers
// can compare components without checking the type first.
MVector headDirection(const MGeometryElement* head)
{
    // The tip is point 0, the notch point 3: the head points from the notch to the tip.
    auto* polygon = dynamic_cast<const MSimplePolygon*>(head);
    return polygon ? MVector(*polygon->points.at(3), *polygon->points.at(0)).unit() : MVector();
}

} // namespace

TEST(Spiral, QuarterTurnPiecesGrowLinearlyAndEndOnTheEndRadius)
{
    struct Row
    {
        double from, to, r0, r1;
        int pieces;
    };
    // The sweep is cut into pieces of at most 90 degrees: 720 gives 8, 100 needs 2, and 90 gives 1
    // whichever way it runs.
    for (const Row& row : { Row { 0, 720, 180, 2100, 8 }, Row { 0, 100, 100, 300, 2 }, Row { 90, 0, 100, 200, 1 } }) {
        MSpiral s(row.from, row.to, row.r0, row.r1, CString("S"));
        ASSERT_EQ(s.pieceCount(), row.pieces) << row.from << ".." << row.to;
        const MSimpleBezierFigure* c = s.curve();
        const double a = row.to * M_PI / 180;
        // Neighbouring cubic pieces share an anchor, so anchors sit at every third point and the
        // last of n pieces ends at point 3n.
        EXPECT_TRUE(near(c->pointAt(3 * row.pieces), MPoint(row.r1 * std::cos(a), row.r1 * std::sin(a)), 1e-6));
        // Every anchor lies on the spiral: radius linear in the angle swept.
        const double gain = (row.r1 - row.r0) / std::fabs(row.to - row.from);
        // Limited to the first row, where each piece is exactly a quarter turn and anchor j
        // therefore lies at 90 * j degrees. The gain there is 1920 / 720 per degree, so anchor 2
        // should have radius 180 + 2 * 240 = 660.
        for (int j = 0; j < row.pieces && row.from == 0 && row.to == 720; ++j)
            EXPECT_NEAR(radiusOf(c->pointAt(3 * j)), row.r0 + 90 * j * gain, 1e-6) << j;
    }
    // From 0 to 720 the radius grows by 240 per quarter turn.
    MSpiral big(0, 720, 180, 2100, CString("S"));
    EXPECT_NEAR(radiusOf(big.curve()->pointAt(3)) - radiusOf(big.curve()->pointAt(0)), 240, 1e-6);
    // 90 to 0 runs clockwise: the middle of the piece is near 45 degrees, the piece leaves (0, r) to the right.
    MSpiral back(90, 0, 100, 200, CString("S"));
    EXPECT_GT(back.curve()->pointAt(1).x, back.curve()->pointAt(0).x);

    // A zero sweep or a negative radius at either end gives a spiral with no pieces, not an error.
    for (const Row& empty : { Row { 0, 0, 1, 2, 0 }, Row { 0, 90, -1, 2, 0 }, Row { 0, 90, 1, -2, 0 } })
        EXPECT_EQ(MSpiral(empty.from, empty.to, empty.r0, empty.r1, CString("S")).pieceCount(), 0);
    EXPECT_EQ(big.altText(), CString("a spiral"));
}

TEST(ArcFigure, MinorFlagTakesTheShorterWayAndSidesRunFromTheCentre)
{
    // Going counter-clockwise from 170 to -170, which is the same direction as 190, sweeps just 20
    // degrees. That is already the shorter way, so the flag must change nothing and both arcs end
    // up with a sweep of 20.
    MArc through(MPoint(0, 0), 100, 170, -170, 1, CString("A"));
    MArc plain(MPoint(0, 0), 100, 170, -170, 0, CString("A"));
    for (const MArc* a : { &through, &plain }) {
        EXPECT_DOUBLE_EQ(a->arc()->endAngle - a->arc()->startAngle, 20);
        EXPECT_DOUBLE_EQ(a->arc()->startAngle, 170);
    }
    // Here the counter-clockwise sweep would be 270, so the flag swaps the ends. The arc starts at
    // 270 degrees, the point (0, -100), and runs 90 degrees to (100, 0).
    MArc minor(MPoint(0, 0), 100, 0, 270, 1, CString("A"));
    MPoint start, end;
    minor.arc()->endPoints(start, end);
    EXPECT_TRUE(near(start, MPoint(0, -100), 1e-9));
    EXPECT_TRUE(near(end, MPoint(100, 0), 1e-9));

    EXPECT_EQ(minor.name, CString("A Group"));
    // Both sides start at the centre and end on the arc. They follow the arc's ends after the
    // swap, not the angles passed in, and take their names from the group's name.
    MLineSegment* startSide = minor.addStartSide();
    MLineSegment* endSide = minor.addEndSide();
    ASSERT_NE(startSide, nullptr);
    EXPECT_EQ(startSide->segment()->name, CString("A Group Start Side"));
    EXPECT_EQ(endSide->segment()->name, CString("A Group End Side"));
    EXPECT_TRUE(near(startSide->endPoint(), start));
    EXPECT_TRUE(near(endSide->startPoint(), MPoint(0, 0)));
    EXPECT_EQ(minor.altText(), CString("an arc"));

    MArc empty;
    // takeElementAt hands the element over to the caller, who has to delete it. The arc is left
    // without its primitive, and asking for a side must then give null.
    delete empty.takeElementAt(0);
    EXPECT_EQ(empty.addStartSide(), nullptr);
}

TEST(BezierFigure, ArrowsPointAlongTheCurveEvenWhenAControlPointSitsOnTheEnd)
{
    MBezierFigure f(CString("B"));
    // With no piece there is no direction to point in, so no arrow is made.
    EXPECT_EQ(f.addStartArrow(1), nullptr);
    // The first control point equals the start, so the tangent there has zero length. The
    // direction has to come from the next distinct point, (1000, 1000), which makes the start
    // arrow point down and to the left. At the other end the last control point lies level with
    // the end, so that arrow points right.
    f.addCurve(MPoint(0, 0), MPoint(0, 0), MPoint(1000, 1000), MPoint(2000, 1000));
    EXPECT_EQ(f.pieceCount(), 1);
    MGeometryElement* start = f.addStartArrow(1);
    MGeometryElement* end = f.addEndArrow(1);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->name, CString("B Group Start Arrow"));
    EXPECT_EQ(end->name, CString("B Group End Arrow"));
    // Back along the curve, which leaves the start towards the upper right.
    const MVector back = headDirection(start);
    EXPECT_LT(back.x, 0);
    EXPECT_LT(back.y, 0);
    EXPECT_GT(headDirection(end).x, 0.9);
}

TEST(BezierFigure, ControlPointViewAndAnchorLabels)
{
    MBezierFigure f(CString("B"));
    // A smooth anchor at (1000, 0), then a corner at (2000, 0).
    f.addCurve(MPoint(0, 0), MPoint(300, 0), MPoint(700, 0), MPoint(1000, 0));
    // A continuation takes three points, because it starts at the previous piece's last anchor.
    // Three pieces therefore have four anchors, numbered 0 to 3.
    f.continueCurve(MPoint(1300, 0), MPoint(1700, 0), MPoint(2000, 0));
    f.continueCurve(MPoint(2000, 300), MPoint(2000, 700), MPoint(2000, 1000));
    EXPECT_EQ(f.anchorCount(), 4);

    // A pattern handed to each call below; the label that ends up in the figure is the one the
    // call returns.
    const MLabel label(MPoint(0, 0), 68, CString());
    MLabel* smooth = f.addAnchorLabel(1, label, 0, 40, CString("smooth"));
    ASSERT_NE(smooth, nullptr);
    // Travelling right, the right-hand side is below.
    EXPECT_LT(smooth->position.y, 0);
    EXPECT_NEAR(smooth->position.x, 1000, 1e-6);
    MLabel* corner = f.addAnchorLabel(2, label, 0, 40, CString("corner"));
    // Outside the corner that turns from the left arm up: to the lower right.
    EXPECT_GT(corner->position.x, 2000);
    EXPECT_LT(corner->position.y, 0);
    // The curve arrives at (2000, 1000) going straight up, so a label placed beyond the end has to
    // lie above it.
    MLabel* last = f.addEndLabel(label, 0, 40, CString("end"));
    EXPECT_GT(last->position.y, 1000);
    // One past the last anchor and one before the first: both are refused with null.
    EXPECT_EQ(f.addAnchorLabel(4, label, 0, 40, CString()), nullptr);
    EXPECT_EQ(f.addAnchorLabel(-1, label, 0, 40, CString()), nullptr);

    MBezierFigure two(CString("T"));
    two.addCurve(MPoint(0, 0), MPoint(1, 1), MPoint(2, 1), MPoint(3, 0));
    two.continueCurve(MPoint(4, -1), MPoint(5, -1), MPoint(6, 0));
    two.showControlPoints();
    // The curve stays at index 0 and the view appends eleven elements behind it, at indexes 1 to
    // 11. The two pieces share an anchor and so have seven points, the last of them the end anchor
    // (6, 0).
    EXPECT_EQ(two.elements.GetCount(), 1 + 11);
    auto* lastDot = dynamic_cast<MPointElement*>(two.elementAt(11));
    ASSERT_NE(lastDot, nullptr);
    EXPECT_EQ(lastDot->style.width, 90);
    EXPECT_TRUE(near(lastDot->position, MPoint(6, 0)));
    // Control points are told from anchors by a smaller dot, 60 against 90, and by pure green. The
    // mask drops the top byte of the packed colour.
    auto* control = dynamic_cast<MPointElement*>(two.elementAt(2));
    EXPECT_EQ(control->style.width, 60);
    EXPECT_EQ(control->style.packedColor() & 0xFFFFFF, 0x00FF00);

    // Clearing empties the curve but removes neither the curve element nor the marks already
    // added, so the count stays at 1 + 11.
    two.clearCurves();
    EXPECT_EQ(two.pieceCount(), 0);
    EXPECT_EQ(two.elements.GetCount(), 12);
}

TEST(PolyLineFigure, ArrowsStandBeyondTheEndsAndNeedTwoPoints)
{
    MPolyLine p(CString("P"));
    p.addPoint(MPoint(0, 0));
    // One point gives no direction for an arrow, so both ends refuse until a second point is
    // there.
    EXPECT_EQ(p.addEndArrow(1), nullptr);
    EXPECT_EQ(p.addStartArrow(1), nullptr);
    p.appendPoint(new MPoint(500, 0));
    p.addPoint(MPoint(1000, 0));
    p.polyLine()->style.setWidth(20);
    auto* end = dynamic_cast<MSimplePolygon*>(p.addEndArrow(1));
    auto* start = dynamic_cast<MSimplePolygon*>(p.addStartArrow(1));
    ASSERT_NE(end, nullptr);
    // The tip, point 0 of the arrow's polygon, lies 35 beyond the line's end: 1000 + 35 at the
    // right and 0 - 35 at the left.
    EXPECT_TRUE(near(*end->points.at(0), MPoint(1035, 0)));
    EXPECT_TRUE(near(*start->points.at(0), MPoint(-35, 0)));
    EXPECT_TRUE(end->name.IsEmpty());
    // The line does not bend at (500, 0), so the angle there is 180 degrees, above the limit of
    // 179.5, and the point goes. The two end points have no such angle and stay.
    p.dropStraightPoints(179.5);
    EXPECT_EQ(p.pointCount(), 2);
    MPoint last;
    EXPECT_TRUE(p.lastPoint(last));
    EXPECT_EQ(last, MPoint(1000, 0));
    EXPECT_EQ(p.altText(), CString("a curve"));
}

TEST(CurvedFigureStoredForm, GoldenBytesRoundTripsAndRefusals)
{
    // The centre is (1, 2) and the radius 3. In the stored form the radius comes before the
    // centre, and the primitive's record sits inside the group's.
    MCircle circle(1, 2, 3, CString("C"));
    Bytes expected = figtest::elementPart("C Group");
    expected.i32(2).u16(1).u16(0xFFFF).u16(1).u16(13).raw("MSimpleCircle");
    expected.raw(figtest::elementPart("C")).i32(1).f64(3);
    figtest::point(expected, 1, 2);
    expected.i32(1).i32(1); // alignment mode, figure schema
    EXPECT_EQ(zvtest::toHex(figtest::stored(circle)), zvtest::toHex(expected));

    MCircle loaded;
    figtest::load(loaded, expected);
    ASSERT_NE(loaded.circle(), nullptr);
    EXPECT_EQ(loaded.circle()->radius, 3);
    QByteArray future = expected;
    // The low byte of the final schema, raised from 1 to 2. A figure that already holds a circle
    // must refuse the newer form just as a fresh one does.
    future[future.size() - 4] = 2;
    EXPECT_THROW(figtest::load(loaded, future), MLoadingFutureVersionException);

    // A spiral writes the Bezier figure's schema and then its own.
    MSpiral spiral(0, 180, 10, 20, CString("S"));
    const QByteArray spiralBytes = figtest::stored(spiral);
    // Two little-endian ones, the base's schema and then the spiral's. Changing the byte four from
    // the end thus touches only the spiral's own schema.
    EXPECT_EQ(spiralBytes.right(8).toHex(), QByteArray("0100000001000000"));
    MSpiral spiralBack;
    figtest::load(spiralBack, spiralBytes);
    EXPECT_EQ(spiralBack.pieceCount(), 2);
    QByteArray spiralFuture = spiralBytes;
    spiralFuture[spiralFuture.size() - 4] = 2;
    EXPECT_THROW(figtest::load(spiralBack, spiralFuture), MLoadingFutureVersionException);

    // Element 0 must be the primitive of the class: a circle's bytes are no polyline.
    MPolyLine notALine;
    // The bytes are complete and well formed, so the failure has to come from checking the
    // element's class, hence the more specific exception.
    EXPECT_THROW(figtest::load(notALine, expected), MArchiveCorruptData);
    // Cut short.
    const QByteArray whole = expected;
    // Drops half of the last four-byte schema, so the elements are all readable and the very last
    // read is what fails.
    EXPECT_THROW(figtest::load(loaded, whole.left(whole.size() - 2)), MArchiveException);

    // Copies keep their class inside a shape, and the copy's primitive is its own.
    MShape holder;
    // Copying the holder has to copy each element by its real class. A copy sliced to the base
    // would fail the casts below.
    holder.addElement(new MSpiral(spiral));
    holder.addElement(new MArc(MPoint(0, 0), 10, 0, 90, 0, CString("A")));
    holder.addElement(new MPolyLine(CString("P")));
    MShape copy(holder);
    EXPECT_NE(dynamic_cast<MSpiral*>(copy.elementAt(0)), nullptr);
    EXPECT_NE(dynamic_cast<MArc*>(copy.elementAt(1)), nullptr);
    EXPECT_NE(dynamic_cast<MPolyLine*>(copy.elementAt(2)), nullptr);
    // Different pointers show that the curve was duplicated, so changing or destroying one shape
    // leaves the other's curve alone.
    EXPECT_NE(static_cast<MSpiral*>(copy.elementAt(0))->curve(), static_cast<MSpiral*>(holder.elementAt(0))->curve());
}

// Unlike the tests that load into an object of known class, this one goes through the archive's
// class record, which alone decides what is created.
TEST(CurvedFigureStoredForm, EveryClassReadsBackByItsRecord)
{
    std::vector<std::unique_ptr<MShape>> figures;
    figures.push_back(std::make_unique<MArc>(MPoint(1, 2), 300, 10, 200, 1, CString("A")));
    figures.push_back(std::make_unique<MCircle>(5, 6, 70, CString("C")));
    auto bezier = std::make_unique<MBezierFigure>(CString("B"));
    bezier->addCurve(MPoint(0, 0), MPoint(1, 5), MPoint(4, 5), MPoint(5, 0));
    // Arrows are included so that figures with more than their primitive make the round trip too.
    bezier->addArrows(1);
    figures.push_back(std::move(bezier));
    figures.push_back(std::make_unique<MSpiral>(0, 300, 50, 500, CString("S")));
    auto line = std::make_unique<MPolyLine>(CString("P"));
    line->addPoint(MPoint(0, 0));
    line->addPoint(MPoint(100, 50));
    line->addEndArrow(1);
    figures.push_back(std::move(line));

    for (const auto& figure : figures) {
        QByteArray bytes;
        {
            // The storing archive is closed before the loading one opens, so that whatever it
            // still buffers has reached the byte array.
            CArchive out(&bytes, CArchive::store);
            out.WriteObject(figure.get());
            out.Close();
        }
        CArchive in(&bytes, CArchive::load);
        // The object read belongs to the caller, so it goes straight into a unique_ptr.
        std::unique_ptr<CObject> read(in.ReadOwnedObject());
        in.Close();
        auto* shape = dynamic_cast<MShape*>(read.get());
        ASSERT_NE(shape, nullptr) << figure->name.data();
        // Compares the runtime class itself, which also catches a spiral read back as a plain
        // Bezier figure.
        EXPECT_EQ(shape->GetRuntimeClass(), figure->GetRuntimeClass());
        EXPECT_EQ(shape->name, figure->name);
        EXPECT_TRUE(shape->isSameAs(*figure)) << figure->name.data();
        EXPECT_EQ(shape->elements.GetCount(), figure->elements.GetCount());
    }
    // The recorded base classes should match the inheritance: a spiral is a Bezier figure, while a
    // polyline derives from the shape directly.
    EXPECT_EQ(MSpiral::classMSpiral.GetBaseClassName(), CString("MBezierFigure"));
    EXPECT_EQ(MPolyLine::classMPolyLine.GetBaseClassName(), CString("MShape"));
}
