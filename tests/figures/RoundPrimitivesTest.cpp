// Segments, circles, ellipses and arcs: geometry, transforms, bounds, signatures, drawing and
// their stored forms.

#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/util/MGlobalObject.h"
#include "figures/MPointElement.h"
#include "figures/MSimpleArc.h"
#include "figures/MSimpleBezierFigure.h"
#include "figures/MSimpleCircle.h"
#include "figures/MSimpleEllipse.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolyLine.h"
#include "figures/MSimplePolygon.h"
#include "tests/core/RecordingPaintSink.h"
#include "tests/figures/FigureTestSupport.h"

#include <QtGui/QImage>
#include <climits>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace round_primitives_test {

using zvtest::Bytes;

namespace {

// Asks an element for its bounds with no offset; an ink of 1 lets the pen widen them. A refusal by
// getBounds is recorded without stopping the caller, because an ASSERT cannot return from a
// function that gives back a value.
MIntRect bounds(const MGeometryElement& e, int ink = 0)
{
    int l = 0, r = 0, b = 0, t = 0;
    EXPECT_TRUE(e.getBounds(MIntPoint(0, 0), l, r, b, t, ink));
    // getBounds hands back left, right, bottom, top, while the rectangle is built from left, top,
    // right, bottom. With y growing upward, the top is the larger number.
    return MIntRect(l, t, r, b);
}

} // namespace

// --- Segment ------------------------------------------------------------------------------

TEST(LineSegment, MeasuresAndMovesAlongItself)
{
    MSimpleLineSegment s(0, 0, 30, 40, CString());
    EXPECT_DOUBLE_EQ(s.length(), 50);
    EXPECT_EQ(s.midpoint(), MPoint(15, 20));
    EXPECT_EQ(s.pointAt(0.25), MPoint(7.5, 10));
    EXPECT_EQ(s.direction().x, 0.6);
    // A positive amount pushes the end outward, a negative one pulls the start inward. Ten along
    // the direction (0.6, 0.8) takes (30, 40) to (36, 48), and five takes (0, 0) to (3, 4).
    s.extendEnd(10);
    s.extendStart(-5);
    EXPECT_EQ(s.startPoint, MPoint(3, 4));
    EXPECT_EQ(s.endPoint, MPoint(36, 48));
    s.reverse();
    EXPECT_EQ(s.startPoint, MPoint(36, 48));
    // The segment now runs from (36, 48) to (3, 4), so this holds because isSameAs disregards
    // which end comes first.
    EXPECT_TRUE(s.isSameAs(MSimpleLineSegment(3, 4, 36, 48, CString())));
    EXPECT_FALSE(s.isSameAs(MSimpleLineSegment(3, 4, 36, 49, CString())));
}

TEST(LineSegment, IntersectionWritesTheMeetingPointEvenWhenOutside)
{
    // The return value tells whether the segments themselves meet, and written tells whether the
    // output point was set. They differ when the infinite lines cross outside a segment: false is
    // returned, yet the crossing is still handed back.
    struct Case
    {
        MSimpleLineSegment a, b;
        bool meets;
        bool written;
        MPoint at;
    };
    const Case cases[] = {
        { { 0, 0, 10, 10, {} }, { 0, 10, 10, 0, {} }, true, true, { 5, 5 } },
        // The lines meet at (1, 1), beyond the second segment.
        { { 0, 0, 1, 1, {} }, { 2, 0, 3, -1, {} }, false, true, { 1, 1 } },
        { { 5, 0, 5, 10, {} }, { 0, 0, 10, 10, {} }, true, true, { 5, 5 } },
        { { 0, 0, 10, 10, {} }, { 5, 0, 5, 10, {} }, true, true, { 5, 5 } },
        // Vertical segment too short to reach the other one.
        { { 5, 0, 5, 2, {} }, { 0, 0, 10, 10, {} }, false, true, { 5, 5 } },
        { { 0, 0, 0, 5, {} }, { 1, 0, 1, 5, {} }, false, false, {} },
        { { 0, 0, 10, 10, {} }, { 0, 1, 10, 11, {} }, false, false, {} },
    };
    for (const Case& c : cases) {
        // No row crosses at (-99, -99), so finding that value afterwards shows that the output was
        // left alone.
        MPoint out(-99, -99);
        EXPECT_EQ(c.a.intersect(c.b, out), c.meets);
        if (c.written)
            EXPECT_EQ(out, c.at);
        else
            EXPECT_EQ(out, MPoint(-99, -99));
    }
}

TEST(LineSegment, SidesDistancesAndMirrorImages)
{
    const MSimpleLineSegment s(0, 0, 10, 0, CString());
    EXPECT_TRUE(s.isPointOnLeft(MPoint(5, 1)));
    EXPECT_FALSE(s.isPointOnLeft(MPoint(5, -1)));
    EXPECT_FALSE(s.isPointOnLeft(MPoint(5, 0)));
    // For the segment's own start point the answer follows the slope: true when the segment falls
    // to the right, false when it rises. Callers with points on the line must expect both.
    EXPECT_TRUE(MSimpleLineSegment(0, 0, 1, -1, CString()).isPointOnLeft(MPoint(0, 0)));
    EXPECT_FALSE(MSimpleLineSegment(0, 0, 1, 1, CString()).isPointOnLeft(MPoint(0, 0)));

    EXPECT_DOUBLE_EQ(MSimpleLineSegment(0, 0, 10, 10, CString()).distanceToLine(MPoint(0, 10)), std::sqrt(50.0));

    const MSimpleLineSegment diagonal(0, 0, 10, 10, CString());
    EXPECT_EQ(diagonal.mirror(MPoint(3, 1)), MPoint(1, 3));
    EXPECT_EQ(diagonal.mirror(MPoint(0, 0)), MPoint(0, 0));
}

TEST(LineSegment, SignatureConvertsOutOfRangeSumsThroughTheHelper)
{
    EXPECT_EQ(MSimpleLineSegment(1, 2, 3, 4, CString()).signature(), 400006);
    // Snapped to whole twips, halves going up.
    EXPECT_EQ(MSimpleLineSegment(0.5, 1.6, 2.6, 3.5, CString()).signature(), 400006);
    // A sum beyond the 32-bit range is expected as INT_MIN, whereas the arc's signature wraps
    // modulo 2 to the 32nd.
    EXPECT_EQ(MSimpleLineSegment(15000, 0, 15000, 500, CString()).signature(), INT_MIN);
}

TEST(LineSegment, DrawsOneLineWithTruncatedCoordinatesAndRestoresThePen)
{
    // Truncation goes toward zero before the offset is added: 10.9 becomes 10 and then 110, while
    // -20.7 becomes -20 and then 980. Rounding down would give 979, so the negative fraction tells
    // the two apart.
    MSimpleLineSegment s(10.9, -20.7, 300.2, 40.5, CString());
    s.style.setWidth(20);
    MDrawContext context;
    RecordingPaintSink sink;
    context.setPaintSink(&sink);
    const QPen before(QColor(1, 2, 3));
    context.setPen(before);

    MIntSize size;
    const MIntPoint offset(100, 1000);
    s.draw(&size, &context, &offset, 1);
    EXPECT_TRUE(sink.calls.empty());
    // The size comes from the untruncated ends, 289.3 by 61.2, taken up to 290 by 62. The painted
    // line, with its truncated ends, is 60 high.
    EXPECT_EQ(size, MIntSize(290, 62));

    s.draw(&size, &context, &offset, 0);
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_EQ(sink.calls[0].kind, RecordingPaintSink::Call::Line);
    EXPECT_EQ(sink.calls[0].points, QPolygonF({ QPointF(110, 980), QPointF(400, 1040) }));
    EXPECT_EQ(sink.calls[0].pen.width(), 20);
    EXPECT_EQ(context.pen(), before);
}

TEST(LineSegment, StoredFormMatchesGoldenBytes)
{
    MSimpleLineSegment s(1.5, -2, 3, 4.25, CString("AB"));
    Bytes expected = figtest::elementPart("AB");
    expected.i32(1);
    figtest::point(expected, 1.5, -2);
    figtest::point(expected, 3, 4.25);
    EXPECT_EQ(zvtest::toHex(figtest::stored(s)), zvtest::toHex(expected));

    MSimpleLineSegment loaded;
    figtest::load(loaded, expected);
    EXPECT_TRUE(loaded.isSameAs(s));
    // isSameAs would also accept swapped ends, so the start point is checked by itself.
    EXPECT_EQ(loaded.startPoint, s.startPoint);

    // The bytes stop right after version 2, so the exception has to come from the version number,
    // before any point is read.
    Bytes future = figtest::elementPart("AB");
    future.i32(2);
    EXPECT_THROW(figtest::load(loaded, future), MLoadingFutureVersionException);
}

// --- Transforms shared by every primitive -----------------------------------------------

TEST(Primitives, TransformsMoveEveryPointOfEveryKindAlike)
{
    const MSimpleLineSegment xAxis(0, 0, 1000, 0, CString());
    struct Case
    {
        const char* what;
        std::function<void(MGeometryElement&)> apply;
        MPoint from, to;
    };
    // The rotation takes the offset (100, 0) from its centre to (0, 100), since positive degrees
    // turn counter-clockwise. The vectors given to transform are the images of the unit axes: (3,
    // 4) becomes 3 * (1, 1) + 4 * (0, 2) = (3, 11).
    const Case cases[] = {
        { "scale", [](MGeometryElement& e) { e.scale(2); }, { 100, -50 }, { 200, -100 } },
        { "rotate", [](MGeometryElement& e) { e.rotate(MPoint(100, 100), 90); }, { 200, 100 }, { 100, 200 } },
        { "translate", [](MGeometryElement& e) { e.translate(5, -7); }, { 100, -50 }, { 105, -57 } },
        { "translate by point", [](MGeometryElement& e) { e.translate(MPoint(5, -7)); }, { 1, 1 }, { 6, -6 } },
        { "reflect", [&](MGeometryElement& e) { e.reflect(xAxis); }, { 100, -50 }, { 100, 50 } },
        { "transform", [](MGeometryElement& e) { e.transform(MVector(1, 1), MVector(0, 2)); }, { 3, 4 }, { 3, 11 } },
        // Tilted upright, the point comes 900 twips nearer the eye and lands on the x axis.
        { "project", [](MGeometryElement& e) { e.project3D(0, 90, 0); }, { 100, 900 }, { 100.0 * 9000 / 9900, 0 } },
    };
    // Every kind of element, each holding all its points at one place, with a reader of them.
    using Points = std::vector<MPoint>;
    // Pairs a maker with a reader of the same class. The readers use static_cast, which checks
    // nothing at run time, so each must be given only elements from its own maker.
    struct Kind
    {
        std::function<std::unique_ptr<MGeometryElement>(const MPoint&)> make;
        std::function<Points(const MGeometryElement&)> points;
    };
    auto listed = [](const MPointList& list) {
        Points all;
        for (int i = 0; i < list.count(); ++i)
            all.push_back(*list.at(i));
        return all;
    };
    const Kind kinds[] = {
        { [](const MPoint& p) { return std::make_unique<MSimpleLineSegment>(p, p, CString()); },
            [](const MGeometryElement& e) {
                const auto& s = static_cast<const MSimpleLineSegment&>(e);
                return Points { s.startPoint, s.endPoint };
            } },
        { [](const MPoint& p) { return std::make_unique<MSimpleCircle>(p, 7, CString()); },
            [](const MGeometryElement& e) { return Points { static_cast<const MSimpleCircle&>(e).centre }; } },
        { [](const MPoint& p) { return std::make_unique<MSimpleEllipse>(p, 0, 0, CString()); },
            [](const MGeometryElement& e) {
                const auto& points = static_cast<const MSimpleEllipse&>(e).points;
                return Points(points.begin(), points.end());
            } },
        { [](const MPoint& p) {
             auto f = std::make_unique<MSimpleBezierFigure>();
             f->addCurve(p, p, p, p);
             return f;
         },
            [&](const MGeometryElement& e) { return listed(static_cast<const MSimpleBezierFigure&>(e).points); } },
        { [](const MPoint& p) {
             auto polygon = std::make_unique<MSimplePolygon>();
             polygon->addPoint(p);
             polygon->addPoint(p);
             return polygon;
         },
            [&](const MGeometryElement& e) { return listed(static_cast<const MSimplePolygon&>(e).points); } },
        { [](const MPoint& p) {
             auto line = std::make_unique<MSimplePolyLine>();
             line->addPoint(p);
             line->addPoint(p);
             return line;
         },
            [&](const MGeometryElement& e) { return listed(static_cast<const MSimplePolyLine&>(e).points); } },
        { [](const MPoint& p) { return std::make_unique<MPointElement>(p, CString()); },
            [](const MGeometryElement& e) { return Points { static_cast<const MPointElement&>(e).position }; } },
    };
    for (const Case& c : cases) {
        for (const Kind& kind : kinds) {
            std::unique_ptr<MGeometryElement> element = kind.make(c.from);
            SCOPED_TRACE(std::string(c.what) + " " + element->GetRuntimeClass()->className());
            c.apply(*element);
            const Points moved = kind.points(*element);
            // With an empty list the loop below would check nothing and still pass, so emptiness
            // ends the test here.
            ASSERT_FALSE(moved.empty());
            for (const MPoint& p : moved)
                EXPECT_EQ(p, c.to);
        }
    }
}

TEST(Primitives, CirclesKeepTheirRadiusExceptWhenScaled)
{
    MSimpleCircle circle(10, 10, 50, CString());
    circle.transform(MVector(2, 0), MVector(0, 2));
    circle.project3D(100, 30, 30);
    EXPECT_EQ(circle.radius, 50);
    circle.scale(3);
    EXPECT_EQ(circle.radius, 150);
}

// --- Circle -------------------------------------------------------------------------------

TEST(Circle, BoundsTruncateAndInkWidensByHalfTheWidth)
{
    MSimpleCircle circle(100.7, -50.2, 30, CString());
    circle.style.setWidth(15);
    // Each edge is truncated toward zero: 100.7 - 30 = 70.7 gives 70, and -50.2 - 30 = -80.2 gives
    // -80. Half of the width 15 counts as 7, so the ink moves the edges to 63, -13, 137 and -87.
    EXPECT_EQ(bounds(circle), MIntRect(70, -20, 130, -80));
    EXPECT_EQ(bounds(circle, 1), MIntRect(63, -13, 137, -87));
}

TEST(Circle, SmallerThanItsPenIsPaintedWithHalfThePenWidth)
{
    MSimpleCircle circle(100, 200, 3, CString());
    circle.style.setWidth(20);
    MDrawContext context;
    RecordingPaintSink sink;
    context.setPaintSink(&sink);
    MIntSize size;
    const MIntPoint offset(0, 0);
    circle.draw(&size, &context, &offset, 0);
    // The size follows the stored radius of 3, a diameter of 6 that comes out as 7. The painted
    // circle is larger: a pen of 20 raises its radius to 10.
    EXPECT_EQ(size, MIntSize(7, 7));
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_EQ(sink.calls[0].path.boundingRect(), QRectF(90, 190, 20, 20));
    EXPECT_EQ(sink.calls[0].pen.width(), 20);
}

TEST(Circle, SameAsAndSignature)
{
    const MSimpleCircle a(0, 0, 100, CString());
    // A double near 100 resolves steps of about 1.4e-14, so 1e-13 survives the addition and makes
    // the radii differ. A centre off by 1e-15 is still the same point.
    EXPECT_FALSE(a.isSameAs(MSimpleCircle(0, 0, 100 + 1e-13, CString())));
    EXPECT_TRUE(a.isSameAs(MSimpleCircle(1e-15, 0, 100, CString())));
    EXPECT_EQ(MSimpleCircle(2, 3, 10.4, CString()).signature(), 10 + 3 * 913 + 2 * 1710003);
}

TEST(Circle, StoredFormMatchesGoldenBytes)
{
    MSimpleCircle circle(4, 5, 6.5, CString("c"));
    Bytes expected = figtest::elementPart("c");
    expected.i32(1).f64(6.5);
    figtest::point(expected, 4, 5);
    EXPECT_EQ(zvtest::toHex(figtest::stored(circle)), zvtest::toHex(expected));
    MSimpleCircle loaded;
    figtest::load(loaded, expected);
    EXPECT_TRUE(loaded.isSameAs(circle));
}

// --- Ellipse ------------------------------------------------------------------------------

TEST(Ellipse, BuiltFromHeightThenWidth)
{
    // Height comes before width in this constructor. A swap would show in the signature: 2000 +
    // 1000 * 337 is 339000, the other way round it is 675000.
    const MSimpleEllipse e(MPoint(0, 0), 1000, 2000, CString());
    EXPECT_EQ(e.points[0], MPoint(-1000, 0));
    // The thirteen points are four cubic curves end to end, from the left by the top, right and
    // bottom back to the left. Points 0, 3, 6, 9 and 12 lie on the outline and the others are
    // controls; 276.14 is 500 times 4/3 * (root of 2 - 1), the usual factor for a quarter circle.
    EXPECT_EQ(e.points[1], MPoint(-1000, 276.1423749153967));
    EXPECT_EQ(e.points[3], MPoint(0, 500));
    EXPECT_EQ(e.points[6], MPoint(1000, 0));
    EXPECT_EQ(e.points[9], MPoint(0, -500));
    EXPECT_EQ(e.points[12], e.points[0]);
    EXPECT_DOUBLE_EQ(e.width(), 2000);
    EXPECT_DOUBLE_EQ(e.height(), 1000);
    EXPECT_EQ(e.centre(), MPoint(0, 0));
    EXPECT_EQ(bounds(e), MIntRect(-1000, 500, 1000, -500));
    EXPECT_EQ(e.signature(), 2000 + 1000 * 337);
}

TEST(Ellipse, TangentPointsPerQuarter)
{
    const MSimpleEllipse e(MPoint(0, 0), 1000, 1000, CString());
    MPoint out(7, 7);
    double error = -1;
    EXPECT_FALSE(e.tangentPoint(5, MPoint(1000, 0), out, error));
    EXPECT_EQ(out, MPoint(7, 7));
    // From (1000, 0) the tangents touch the circle of radius 500 at 60 and -60 degrees.
    ASSERT_TRUE(e.tangentPoint(1, MPoint(1000, 0), out, error));
    EXPECT_EQ(error, 0);
    // The touching angle has the cosine 500 / 1000, hence 60 degrees and the exact point (250,
    // 433). Quarter 1 lies right of and above the centre, quarter 4 right of and below it.
    EXPECT_NEAR(out.x, 250, 10);
    EXPECT_NEAR(out.y, 433, 10);
    ASSERT_TRUE(e.tangentPoint(4, MPoint(1000, 0), out, error));
    EXPECT_NEAR(out.x, 250, 10);
    EXPECT_NEAR(out.y, -433, 10);
}

TEST(Ellipse, DrawsAPathOrANativeShapeForUnicodeOutput)
{
    MSimpleEllipse e(MPoint(100, 100), 400, 800, CString());
    MDrawContext context;
    RecordingPaintSink sink;
    context.setPaintSink(&sink);
    MIntSize size;
    const MIntPoint offset(10, 20);
    e.draw(&size, &context, &offset, 0);
    ASSERT_EQ(sink.calls.size(), 1u);
    QPainterPath path = sink.calls[0].path;
    EXPECT_EQ(path.elementCount(), 13);
    // Left is 100 - 400 + 10 = -290. Qt's top is the smaller y, here the ellipse's lower edge with
    // y up: 100 - 200 + 20 = -80.
    EXPECT_NEAR(path.boundingRect().left(), -290, 1e-9);
    EXPECT_NEAR(path.boundingRect().top(), -80, 1e-9);

    // This flag is global and must be cleared before the test can end. No ASSERT stands between
    // setting and clearing it, because a failing one would return early and leave it on for later
    // tests.
    theGlobalObject.unicodeSymbolOutput = true;
    sink.calls.clear();
    e.draw(&size, &context, &offset, 0);
    MSimpleEllipse turned(e);
    // Turned by 30 degrees the ellipse no longer fits an upright rectangle, so the curve path is
    // expected even with the flag on.
    turned.rotate(MPoint(0, 0), 30);
    turned.draw(&size, &context, &offset, 0);
    theGlobalObject.unicodeSymbolOutput = false;
    ASSERT_EQ(sink.calls.size(), 2u);
    QPainterPath native;
    native.addEllipse(QRectF(-290, -80, 800, 400));
    EXPECT_EQ(sink.calls[0].path, native);
    EXPECT_EQ(sink.calls[1].path.elementCount(), 13);
}

TEST(Ellipse, StoredFormHoldsThirteenPoints)
{
    MSimpleEllipse e(MPoint(1, 2), 30, 40, CString("E"));
    Bytes expected = figtest::elementPart("E");
    expected.i32(1);
    for (const MPoint& p : e.points)
        figtest::point(expected, p.x, p.y);
    EXPECT_EQ(zvtest::toHex(figtest::stored(e)), zvtest::toHex(expected));
    MSimpleEllipse loaded;
    figtest::load(loaded, expected);
    EXPECT_TRUE(loaded.isSameAs(e));
}

// --- Arc ----------------------------------------------------------------------------------

TEST(Arc, AnglesAreNormalisedAndTheShorterWayIsTakenOnRequest)
{
    struct Case
    {
        double start, end;
        int shorter;
        double wantStart, wantEnd;
    };
    // The end must not lie before the start, so 350..10 becomes -10..10. From 10 to 300 is 290
    // degrees; on request the other way round, 70 degrees, is taken as -60..10. In the last row
    // both angles gain 360, which keeps the sweep of 270.
    const Case cases[] = {
        { 350, 10, 0, -10, 10 },
        { 10, 300, 1, -60, 10 },
        { 10, 300, 0, 10, 300 },
        { 0, 90, 1, 0, 90 },
        { -270, 0, 0, 90, 360 },
    };
    for (const Case& c : cases) {
        const MSimpleArc arc(MPoint(0, 0), 100, c.start, c.end, CString(), c.shorter);
        EXPECT_DOUBLE_EQ(arc.startAngle, c.wantStart) << c.start << ".." << c.end;
        EXPECT_DOUBLE_EQ(arc.endAngle, c.wantEnd) << c.start << ".." << c.end;
    }
}

TEST(Arc, MirroringReversesTheTurningSense)
{
    MSimpleArc arc(MPoint(0, 0), 100, 0, 90, CString(), 0);
    // Mirroring turns an angle a into -a, so 0..90 would run backwards as 0..-90. The ends are
    // exchanged to keep the start below the end.
    arc.reflectInXAxis();
    EXPECT_NEAR(arc.startAngle, -90, 1e-9);
    EXPECT_NEAR(arc.endAngle, 0, 1e-9);

    MSimpleArc turned(MPoint(100, 0), 50, 0, 45, CString(), 0);
    turned.rotate(MPoint(0, 0), 90);
    EXPECT_EQ(turned.centre, MPoint(0, 100));
    EXPECT_NEAR(turned.startAngle, 90, 1e-9);
    EXPECT_NEAR(turned.endAngle, 135, 1e-9);

    // No shear for arcs; a 3-D turn keeps the arc drawable and its sense.
    turned.transform(MVector(3, 0), MVector(0, 3));
    EXPECT_EQ(turned.centre, MPoint(0, 100));
    turned.project3D(0, 20, 0);
    EXPECT_LT(turned.startAngle, turned.endAngle);
    EXPECT_LT(turned.endAngle - turned.startAngle, 180);
}

TEST(Arc, BoundsSampleWholeDegreesOnly)
{
    // At 90.5 degrees x would be about -8.7, so a left edge of 0 shows that the last sample is
    // taken at 90.
    const MSimpleArc quarter(MPoint(0, 0), 1000, 0, 90.5, CString(), 0);
    EXPECT_EQ(bounds(quarter), MIntRect(0, 1000, 1000, 0));
    // At 1 degree the point is (999.85, 17.45), which rounds to 1000 and 17. The end at 1.5
    // degrees would have raised the top to 26.
    const MSimpleArc bent(MPoint(0, 0), 1000, 0, 1.5, CString(), 0);
    // Samples at 0 and 1 degree; the end at 1.5 degrees is not met.
    EXPECT_EQ(bounds(bent), MIntRect(1000, 17, 1000, 0));
}

TEST(Arc, DamagedStoredAnglesCannotMakeBoundsRunAway)
{
    MSimpleArc arc;
    arc.radius = 10;
    arc.startAngle = 0;
    // At this size adding one degree no longer changes a double, so a loop stepping toward the end
    // would never arrive. The expected result is the box of the full circle.
    arc.endAngle = 1e300;
    const MIntRect r = bounds(arc);
    EXPECT_EQ(r, MIntRect(-10, 10, 10, -10));
}

TEST(Arc, SameAsIgnoresTheRadiusAndSignatureWraps)
{
    const MSimpleArc a(MPoint(0, 0), 100, 10, 20, CString(), 0);
    EXPECT_TRUE(a.isSameAs(MSimpleArc(MPoint(0, 0), 200, 10, 20, CString(), 0)));
    EXPECT_FALSE(a.isSameAs(MSimpleArc(MPoint(0, 0), 100, 10, 21, CString(), 0)));
    EXPECT_EQ(a.signature(), 10 * 17 + 20 * 3 - 100 * 19);
    MSimpleArc big(a);
    big.radius = 2e9;
    // 19 * 2000000000 is far beyond 32 bits. Unsigned arithmetic wraps, where signed overflow
    // would be undefined, and the result is 654705894.
    EXPECT_EQ(big.signature(), static_cast<qint32>(170u + 60u - 2000000000u * 19u));
}

TEST(Arc, DrawsCounterClockwiseOnThePageAndMeasuresWithoutPainting)
{
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        MDrawContext context(&image);
        // One twip per pixel, y up: the image's top-left corner is (0, 0).
        context.setPen(QPen(Qt::blue));
        context.scale(1, -1);
        // With y pointing up, the centre (100, -100) falls on pixel (100, 100). Half way round the
        // quarter the arc is 80 * 0.707 = 56.6 to the right and up, at pixel (156, 43), which a
        // pen of 6 covers with room to spare.
        MSimpleArc arc(MPoint(100, -100), 80, 0, 90, CString(), 0);
        arc.style.setWidth(6);
        MIntSize size;
        const MIntPoint offset(0, 0);
        arc.draw(&size, &context, &offset, 1);
        EXPECT_EQ(image.pixel(156, 43), qRgb(255, 255, 255));
        arc.draw(&size, &context, &offset, 0);
        EXPECT_EQ(size, arc.size());
        EXPECT_EQ(context.pen().color(), QColor(Qt::blue));
        EXPECT_EQ(context.transform(), QTransform::fromScale(1, -1));
    }
    // The upper right quarter is inked, the lower right one is not.
    EXPECT_EQ(image.pixel(156, 43), qRgb(0, 0, 0));
    // The inked pixel mirrored below the centre. Ink here would mean that the arc ran clockwise on
    // the page.
    EXPECT_EQ(image.pixel(156, 156), qRgb(255, 255, 255));
}

TEST(Arc, StoredFormMatchesGoldenBytes)
{
    MSimpleArc arc(MPoint(3, 4), 50, 350, 10, CString("a"), 0);
    Bytes expected = figtest::elementPart("a");
    // The angles are stored after normalising, so 350..10 is written as -10 and 10, between the
    // radius and the centre.
    expected.i32(1).f64(50).f64(-10).f64(10);
    figtest::point(expected, 3, 4);
    EXPECT_EQ(zvtest::toHex(figtest::stored(arc)), zvtest::toHex(expected));
    MSimpleArc loaded;
    figtest::load(loaded, expected);
    EXPECT_TRUE(loaded.isSameAs(arc));
    // isSameAs does not look at the radius, so it is checked separately.
    EXPECT_EQ(loaded.radius, 50);
}

} // namespace round_primitives_test
