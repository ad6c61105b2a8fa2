// Bezier figures, polygons, polylines, dots and the curve fitting helpers.

#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "figures/BezierFitting.h"
#include "figures/MPointElement.h"
#include "figures/MSimpleBezierFigure.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolyLine.h"
#include "figures/MSimplePolygon.h"
#include "tests/core/RecordingPaintSink.h"
#include "tests/figures/FigureTestSupport.h"

#include <gtest/gtest.h>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace point_list_primitives_test {

using zvtest::Bytes;

namespace {

// getBounds fills its results in the order left, right, bottom, top, while MIntRect takes left,
// top, right, bottom, so the values are reordered on return. A refusal is recorded as a test
// failure but does not stop the test, and the caller then gets whatever the zeroed numbers hold.
MIntRect bounds(const MGeometryElement& e)
{
    int l = 0, r = 0, b = 0, t = 0;
    EXPECT_TRUE(e.getBounds(MIntPoint(0, 0), l, r, b, t, 1));
    return MIntRect(l, t, r, b);
}

// Draws the element twice into a recording sink. The first pass has 1 as its last argument and
// must paint nothing; the second has 0 and does the painting. Both fill in size, and after the
// second it must agree with size(), which also holds for elements too short to paint.
std::vector<RecordingPaintSink::Call> drawn(MGeometryElement& e, const MIntPoint& offset = MIntPoint(0, 0))
{
    MDrawContext context;
    RecordingPaintSink sink;
    context.setPaintSink(&sink);
    MIntSize size;
    e.draw(&size, &context, &offset, 1);
    EXPECT_TRUE(sink.calls.empty());
    e.draw(&size, &context, &offset, 0);
    EXPECT_EQ(size, e.size());
    return sink.calls;
}

} // namespace

// --- Bezier figure ------------------------------------------------------------------------

TEST(BezierFigure, LineToMakesStraightPiecesWithAPendingControlPoint)
{
    MSimpleBezierFigure f;
    // The first lineTo stores the point and a copy of it as the coming control point. Each later
    // one adds three: the second control, the end, and a new pending control. Three calls
    // therefore store 2 + 3 + 3 = 8 points.
    f.lineTo(MPoint(0, 0));
    f.lineTo(MPoint(10, 0));
    f.lineTo(MPoint(10, 10));
    EXPECT_EQ(f.points.count(), 8);
    // The pending control at the end is left out of the usable count: 8 stored points give 7,
    // which is a start plus 3 for each of 2 pieces. Two pieces join 3 nodes.
    EXPECT_EQ(f.pointCount(), 7);
    EXPECT_EQ(f.pieceCount(), 2);
    EXPECT_EQ(f.nodeCount(), 3);
    const std::vector<MPoint> usable = f.copyPoints();
    const std::vector<MPoint> expected { { 0, 0 }, { 0, 0 }, { 10, 0 }, { 10, 0 }, { 10, 0 }, { 10, 10 }, { 10, 10 } };
    EXPECT_EQ(usable, expected);
    MPoint last;
    ASSERT_TRUE(f.lastPoint(last));
    EXPECT_EQ(last, MPoint(10, 10));
    // Index 7 is the pending point, still within the usable count plus one.
    EXPECT_EQ(f.pointAt(7), MPoint(10, 10));
    // An index past the pending point, or a negative one, gives the origin instead of failing, so
    // a caller can't tell it from a real point at (0, 0).
    EXPECT_EQ(f.pointAt(8), MPoint(0, 0));
    EXPECT_EQ(f.pointAt(-1), MPoint(0, 0));
}

TEST(BezierFigure, CurvesContinueFromTheLastPoint)
{
    MSimpleBezierFigure f;
    // There is no last point to continue from, so the call leaves the list empty.
    f.continueCurve(MPoint(1, 1), MPoint(2, 2), MPoint(3, 3));
    EXPECT_EQ(f.points.count(), 0);
    MPoint untouched(5, 5);
    // With no points, firstPoint reports failure and leaves the caller's variable as it was.
    EXPECT_FALSE(f.firstPoint(untouched));
    EXPECT_EQ(untouched, MPoint(5, 5));

    f.addCurve(MPoint(0, 0), MPoint(1, 0), MPoint(2, 0), MPoint(3, 0));
    // The start given here is ignored because the figure already has an end at (3, 0). Three
    // points are added to the first four, which makes 7, and (99, 99) appears nowhere.
    f.addCurve(MPoint(99, 99), MPoint(4, 0), MPoint(5, 0), MPoint(6, 0));
    EXPECT_EQ(f.pointCount(), 7);
    EXPECT_EQ(f.pointAt(4), MPoint(4, 0));

    MSimpleBezierFigure smooth;
    // The vectors are offsets from the point to its incoming and outgoing controls. The first
    // point has no piece before it, so its incoming control is dropped. The second puts its
    // incoming control at 10 - 1 = 9, and its outgoing one stays pending as the fifth stored
    // point.
    smooth.addSmoothPoint(MVector(-1, 0), MPoint(0, 0), MVector(1, 0));
    smooth.addSmoothPoint(MVector(-1, 0), MPoint(10, 0), MVector(1, 0));
    const std::vector<MPoint> expected { { 0, 0 }, { 1, 0 }, { 9, 0 }, { 10, 0 } };
    EXPECT_EQ(smooth.copyPoints(), expected);
    EXPECT_EQ(smooth.points.count(), 5);
}

TEST(BezierFigure, RoundedRectangleRunsRoundFromTheBottomEdge)
{
    MSimpleBezierFigure f;
    // This point is here to be discarded: setRoundedRect replaces what the figure held, so point 0
    // below is (100, 0) and not (7, 7).
    f.lineTo(MPoint(7, 7));
    f.setRoundedRect(0, 1000, 500, 0, 100);
    // Four corners and four edges make 8 pieces, and 1 + 8 * 3 = 25 points. The last repeats the
    // first, which closes the outline.
    EXPECT_EQ(f.pointCount(), 25);
    EXPECT_EQ(f.pieceCount(), 8);
    EXPECT_EQ(f.pointAt(0), MPoint(100, 0));
    // The control lies on the bottom edge, moved from the start towards the corner by the radius
    // times 4/3 * (sqrt(2) - 1), the usual factor for a quarter circle: 100 * 0.55228 = 55.228.
    // The corner then ends at (0, 100), on the left edge.
    EXPECT_EQ(f.pointAt(1), MPoint(100 - 55.22847498307934, 0));
    EXPECT_EQ(f.pointAt(3), MPoint(0, 100));
    // Three pieces on from the start: the bottom left corner, the left edge and the top left
    // corner. With y pointing up, the outline therefore runs clockwise.
    EXPECT_EQ(f.pointAt(9), MPoint(100, 500));
    EXPECT_EQ(f.pointAt(24), MPoint(100, 0));
    EXPECT_EQ(bounds(f), MIntRect(0, 500, 1000, 0));
}

TEST(BezierFigure, IncompleteFiguresDrawNothingAndHaveNoBounds)
{
    // A cubic piece takes four points, so 0, 1 and 3 all fall short of one. The points are added
    // straight to the list here, as lineTo would add the controls itself.
    for (int n : { 0, 1, 3 }) {
        MSimpleBezierFigure f;
        for (int i = 0; i < n; ++i)
            f.points.add(MPoint(i, i));
        int l = 7, r = 7, b = 7, t = 7;
        EXPECT_FALSE(f.getBounds(MIntPoint(0, 0), l, r, b, t, 0)) << n;
        // A refused getBounds leaves the caller's numbers alone, which is why they start at 7 and
        // not at 0.
        EXPECT_EQ(l, 7);
        EXPECT_EQ(f.size(), MIntSize(0, 0));
        EXPECT_TRUE(drawn(f).empty()) << n;
    }
    // Six usable points hold one complete piece; the rest is not drawn.
    MSimpleBezierFigure f;
    for (int i = 0; i < 6; ++i)
        f.points.add(MPoint(10 * i, 0));
    const auto calls = drawn(f);
    ASSERT_EQ(calls.size(), 1u);
    // A painter path holds one element for the start and three for a cubic, so 4 elements mean
    // exactly one piece.
    EXPECT_EQ(calls[0].path.elementCount(), 4);
}

TEST(BezierFigure, OutlinesAreStrokedAndFilledFiguresFilled)
{
    MSimpleBezierFigure f;
    f.addCurve(MPoint(0, 0), MPoint(0, 100), MPoint(100, 100), MPoint(100, 0));
    // The offset is added to the points on the way to the sink: the start's x becomes 0 + 10 and
    // the end's y becomes 0 + 20.
    auto calls = drawn(f, MIntPoint(10, 20));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, RecordingPaintSink::Call::Path);
    EXPECT_EQ(calls[0].path.elementAt(0).x, 10);
    EXPECT_EQ(calls[0].path.elementAt(3).y, 20);
    // The bounds follow the curve and not its controls. At the middle the height is 3/8 * 100 +
    // 3/8 * 100 = 75, though both controls stand at 100.
    EXPECT_EQ(bounds(f), MIntRect(0, 75, 100, 0));

    // The flag turns the same points from a stroked path into a filled one, painted with a brush
    // in the style's colour.
    f.filled = 1;
    f.style.setColor(QColor(0, 128, 0));
    calls = drawn(f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, RecordingPaintSink::Call::FillPath);
    EXPECT_EQ(calls[0].brush.color(), QColor(0, 128, 0));
}

TEST(BezierFigure, SameInEitherDirectionAndSignature)
{
    MSimpleBezierFigure a;
    a.addCurve(MPoint(0, 0), MPoint(1, 2), MPoint(3, 4), MPoint(5, 6));
    MSimpleBezierFigure reversed;
    // The same curve with its ends and its controls swapped, so the list reads backwards point by
    // point.
    reversed.addCurve(MPoint(5, 6), MPoint(3, 4), MPoint(1, 2), MPoint(0, 0));
    EXPECT_TRUE(a.isSameAs(reversed));
    MSimpleBezierFigure other(reversed);
    // The change is made on a copy, and a shift of one unit in a single control point is enough to
    // make the curves differ.
    other.points.at(1)->x += 1;
    EXPECT_FALSE(a.isSameAs(other));
    EXPECT_TRUE(MSimpleBezierFigure().isSameAs(MSimpleBezierFigure()));

    MSimpleBezierFigure flat;
    flat.lineTo(MPoint(0, 0));
    flat.lineTo(MPoint(100, 50));
    // The usable points are (0, 0) twice and (100, 50) twice. Summing x * 7000 + y gives 2 *
    // 700050, and the point count adds 4, so the signature is 1400104. The pending third copy of
    // (100, 50) doesn't count. A sum is also the same in either direction, in step with isSameAs.
    EXPECT_EQ(flat.signature(), 2 * (100 * 7000 + 50) + 4);
}

TEST(BezierFigure, StoredFormDependsOnTheFillFlag)
{
    MSimpleBezierFigure f(CString("b"));
    f.addCurve(MPoint(0, 0), MPoint(1, 0), MPoint(2, 0), MPoint(3, 0));
    Bytes outline = figtest::elementPart("b");
    // An outline is written as version 1, with nothing after its points. A filled figure is
    // written as version 2 with the flag after them, so the reader has to take the version into
    // account before it looks for a flag.
    outline.i32(1);
    figtest::pointList(outline, { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 } });
    EXPECT_EQ(zvtest::toHex(figtest::stored(f)), zvtest::toHex(outline));

    f.filled = 1;
    Bytes filled = figtest::elementPart("b");
    filled.i32(2);
    figtest::pointList(filled, { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 } });
    filled.i32(1);
    EXPECT_EQ(zvtest::toHex(figtest::stored(f)), zvtest::toHex(filled));

    MSimpleBezierFigure loaded;
    figtest::load(loaded, filled);
    EXPECT_EQ(loaded.filled, 1);
    EXPECT_TRUE(loaded.isSameAs(f));
    // The same object is loaded again while it is still filled. Version 1 carries no flag, so
    // loading has to clear the old one, and it has to replace the points and not add to them: 4,
    // not 7 or 8.
    figtest::load(loaded, outline);
    EXPECT_EQ(loaded.filled, 0);
    EXPECT_EQ(loaded.pointCount(), 4);

    Bytes future = figtest::elementPart("b");
    future.i32(3);
    figtest::pointList(future, {});
    EXPECT_THROW(figtest::load(loaded, future), MLoadingFutureVersionException);
}

TEST(BezierFigure, DamagedPointListsAreRefused)
{
    MSimpleBezierFigure loaded;
    // A count larger than the bytes that follow.
    Bytes tooMany = figtest::elementPart("");
    // The count says 5000 points but one follows. The class name is written with its length in
    // front, 6 for MPoint and 7 for MVector below.
    tooMany.i32(1).u16(5000);
    figtest::point(tooMany.u16(0xFFFF).u16(1).u16(6).raw("MPoint"), 1, 1);
    EXPECT_THROW(figtest::load(loaded, tooMany), MArchiveCorruptData);

    // A vector where a point belongs.
    Bytes wrongClass = figtest::elementPart("");
    wrongClass.i32(1).u16(1).u16(0xFFFF).u16(1).u16(7).raw("MVector");
    figtest::point(wrongClass, 1, 1);
    // The padding leaves enough bytes to read on, so the refusal comes from the class of the
    // object and not from the data running out.
    wrongClass.fill(40, 0);
    EXPECT_THROW(figtest::load(loaded, wrongClass), MArchiveCorruptData);

    // A null reference in the list.
    Bytes gap = figtest::elementPart("");
    gap.i32(1).u16(1).u16(0).fill(40, 0);
    EXPECT_THROW(figtest::load(loaded, gap), MArchiveCorruptData);

    // A second point that refers back to the first: the list holds its own copy of the
    // first, so a reference to it must be refused, never handed out.
    Bytes repeat = figtest::elementPart("");
    repeat.i32(1).u16(2);
    figtest::point(repeat.u16(0xFFFF).u16(1).u16(6).raw("MPoint"), 1, 1);
    repeat.u16(2).fill(40, 0);
    EXPECT_THROW(figtest::load(loaded, repeat), MArchiveCorruptData);

    // Cut short: the count promises more points than the bytes left can hold.
    MSimpleBezierFigure f;
    f.addCurve(MPoint(0, 0), MPoint(1, 0), MPoint(2, 0), MPoint(3, 0));
    // Here the bytes are a real stored figure with its last 50 cut off, so everything up to the
    // cut is well formed.
    const QByteArray whole = figtest::stored(f);
    EXPECT_THROW(figtest::load(loaded, whole.left(whole.size() - 50)), MArchiveCorruptData);
}

// --- Polygon ------------------------------------------------------------------------------

TEST(Polygon, RegularPolygonsRunClockwiseFromTheOrigin)
{
    // The first vertex is the origin and the second stands straight above it, one side length
    // away. The corners come out of angle arithmetic, hence the comparison with a tolerance.
    const MSimplePolygon square(4, 1000, 0, CString());
    const MPoint corners[] = { { 0, 0 }, { 0, 1000 }, { 1000, 1000 }, { 1000, 0 } };
    ASSERT_EQ(square.points.count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(square.points.at(i)->x, corners[i].x, 1e-9);
        EXPECT_NEAR(square.points.at(i)->y, corners[i].y, 1e-9);
    }
    const MSimplePolygon triangle(3, 1000, 0, CString());
    // The apex height of an equilateral triangle: 1000 * sin(60 degrees) = 866.0254.
    EXPECT_NEAR(triangle.points.at(1)->y, 866.0254, 1e-3);
    EXPECT_NEAR(triangle.points.at(2)->x, 1000, 1e-9);
    EXPECT_NEAR(triangle.points.at(2)->y, 0, 1e-9);
}

TEST(Polygon, VerticesAreReadAndWrittenByIndex)
{
    MSimplePolygon p;
    p.addPoint(1, 2);
    p.addPoint(MPoint(3, 4));
    MPoint out(9, 9);
    // Indexes start at 0, so 1 is the second vertex and 2 is already out of range. A failed read
    // keeps the caller's point.
    EXPECT_TRUE(p.getPoint(1, out));
    EXPECT_EQ(out, MPoint(3, 4));
    EXPECT_FALSE(p.getPoint(2, out));
    EXPECT_EQ(out, MPoint(3, 4));
    EXPECT_TRUE(p.setPoint(0, MPoint(5, 6)));
    EXPECT_FALSE(p.setPoint(-1, MPoint(5, 6)));
    EXPECT_EQ(*p.points.at(0), MPoint(5, 6));
}

TEST(Polygon, SignatureLeavesTheVerticesAlone)
{
    MSimplePolygon outline;
    outline.addPoint(10.4, -2.5);
    outline.addPoint(100, 0);
    outline.addPoint(0, 300);
    // Snapping works on values of its own, so the stored vertices keep their fractions. The three
    // vertices give x * 214700 + y each, and these are joined by exclusive or with 3 * 110117. The
    // order of the vertices has no effect, as isSameAs also ignores it.
    const qint32 s = outline.signature();
    EXPECT_EQ(*outline.points.at(0), MPoint(10.4, -2.5));
    // Snapped: (10, -2), halves going up.
    const quint32 expected = (3u * 110117u) ^ quint32(10 * 214700 - 2) ^ quint32(100 * 214700) ^ 300u;
    EXPECT_EQ(s, static_cast<qint32>(expected));

    MSimplePolygon filled(outline);
    filled.filled = 1;
    // A filled polygon gets the bitwise complement, so it never has the same signature as the
    // outline with the same vertices.
    EXPECT_EQ(filled.signature(), ~s);
}

TEST(Polygon, SameVerticesInAnyOrder)
{
    MSimplePolygon a, b;
    for (const MPoint& p : { MPoint(0, 0), MPoint(10, 0), MPoint(0, 10) })
        a.addPoint(p);
    for (const MPoint& p : { MPoint(10, 0), MPoint(0, 10), MPoint(0, 0) })
        b.addPoint(p);
    EXPECT_TRUE(a.isSameAs(b));
    // A repeated vertex adds no new place but makes the count 4 against 3, and the polygons are no
    // longer the same.
    b.addPoint(0, 0);
    EXPECT_FALSE(a.isSameAs(b));
}

TEST(Polygon, DrawsFromThreeVerticesButBoundsOne)
{
    MSimplePolygon p(1, CString());
    p.style.setColor(QColor(0, 0, 200));
    p.addPoint(0, 0);
    // Two vertices are too few to draw but enough for bounds. The fractions are cut towards zero
    // there: 100.9 becomes 100 and -50.9 becomes -50.
    p.addPoint(100.9, -50.9);
    EXPECT_TRUE(drawn(p).empty());
    EXPECT_EQ(bounds(p), MIntRect(0, 0, 100, -50));
    p.addPoint(0, 100);
    const auto calls = drawn(p, MIntPoint(5, 5));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, RecordingPaintSink::Call::Path);
    // Painting keeps the fraction that the bounds drop: the second vertex is at 105.9 and not at
    // 105.
    EXPECT_DOUBLE_EQ(calls[0].path.elementAt(1).x, 100.9 + 5);

    MSimplePolygon empty;
    int l = 1, r = 1, b = 1, t = 1;
    EXPECT_FALSE(empty.getBounds(MIntPoint(0, 0), l, r, b, t, 0));
}

TEST(Polygon, StoredFormMatchesGoldenBytes)
{
    MSimplePolygon p(1, CString("P"));
    p.addPoint(1, 2);
    p.addPoint(3, 4);
    Bytes expected = figtest::elementPart("P");
    expected.i32(1);
    figtest::pointList(expected, { { 1, 2 }, { 3, 4 } });
    // Unlike the Bezier figure, a polygon has its fill flag after the points already in version 1.
    expected.i32(1);
    EXPECT_EQ(zvtest::toHex(figtest::stored(p)), zvtest::toHex(expected));
    MSimplePolygon loaded;
    figtest::load(loaded, expected);
    EXPECT_TRUE(loaded.isSameAs(p));
    EXPECT_EQ(loaded.filled, 1);
}

// --- Polyline -----------------------------------------------------------------------------

TEST(PolyLine, DropsNearlyStraightPointsOnly)
{
    MSimplePolyLine line;
    for (const MPoint& p : { MPoint(0, 0), MPoint(10, 0.1), MPoint(20, 0), MPoint(20, 10) })
        line.addPoint(p);
    // At (10, 0.1) the line bends by about 1.1 degrees, leaving an angle near 178.9, which is
    // above 170, so the point goes. The corner at (20, 0) is a right angle and stays, as do both
    // ends.
    line.dropStraightPoints(170);
    ASSERT_EQ(line.points.count(), 3);
    EXPECT_EQ(*line.points.at(1), MPoint(20, 0));
}

TEST(PolyLine, MovesItsPointsIntoAPolygon)
{
    MSimplePolyLine line;
    line.appendPoint(new MPoint(1, 1));
    line.appendPoint(new MPoint(2, 2));
    MSimplePolygon polygon;
    polygon.addPoint(0, 0);
    // The 1 asks for reverse order. The points go behind the polygon's own (0, 0), last one first,
    // and the line is left empty.
    line.moveInto(polygon, 1);
    EXPECT_EQ(line.points.count(), 0);
    ASSERT_EQ(polygon.points.count(), 3);
    EXPECT_EQ(*polygon.points.at(1), MPoint(2, 2));
    EXPECT_EQ(*polygon.points.at(2), MPoint(1, 1));
}

TEST(PolyLine, SameOnlyInOrderOrReversed)
{
    MSimplePolyLine a, b, c;
    for (const MPoint& p : { MPoint(0, 0), MPoint(1, 0), MPoint(1, 1) })
        a.addPoint(p);
    for (const MPoint& p : { MPoint(1, 1), MPoint(1, 0), MPoint(0, 0) })
        b.addPoint(p);
    // The same three points with the first two swapped. A polygon would accept this, but a
    // polyline is a path, and this one takes another way.
    for (const MPoint& p : { MPoint(1, 0), MPoint(0, 0), MPoint(1, 1) })
        c.addPoint(p);
    EXPECT_TRUE(a.isSameAs(b));
    EXPECT_FALSE(a.isSameAs(c));
}

TEST(PolyLine, DrawBufferGrowsAndIsNotCopied)
{
    MSimplePolyLine line;
    line.addPoint(MPoint(0, 0));
    EXPECT_TRUE(drawn(line).empty());
    line.addPoint(MPoint(50, 50));
    line.addPoint(MPoint(100, 0));
    auto calls = drawn(line, MIntPoint(1, 2));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, RecordingPaintSink::Call::Polyline);
    EXPECT_EQ(calls[0].points, QPolygonF({ QPointF(1, 2), QPointF(51, 52), QPointF(101, 2) }));
    EXPECT_EQ(line.drawBufferSize, 3);
    // One point fewer than the buffer has room for. The buffer stays at 3, but 2 points must reach
    // the sink, so the count has to come from the list and not from the buffer's size.
    line.points.removeAt(2);
    calls = drawn(line);
    EXPECT_EQ(calls[0].points.size(), 2);
    EXPECT_EQ(line.drawBufferSize, 3);

    // A copy takes the points but starts without a buffer. If the pointer were copied too, both
    // lines would hold the same memory.
    const MSimplePolyLine copy(line);
    EXPECT_EQ(copy.drawBufferSize, 0);
    EXPECT_EQ(copy.drawBuffer, nullptr);
    EXPECT_TRUE(copy.isSameAs(line));
}

TEST(PolyLine, StoredFormHasNoBuffer)
{
    MSimplePolyLine line(CString("L"));
    line.addPoint(MPoint(1, 2));
    // Drawing first gives the line a buffer, so the comparison below shows that none of it reaches
    // the stored bytes.
    drawn(line);
    Bytes expected = figtest::elementPart("L");
    expected.i32(1);
    figtest::pointList(expected, { { 1, 2 } });
    EXPECT_EQ(zvtest::toHex(figtest::stored(line)), zvtest::toHex(expected));
    MSimplePolyLine loaded;
    figtest::load(loaded, expected);
    EXPECT_TRUE(loaded.isSameAs(line));
}

// --- Dot ----------------------------------------------------------------------------------

TEST(PointElement, DefaultDotBoundsAndSize)
{
    MPointElement dot(1000, 500, CString());
    EXPECT_EQ(dot.style.width, 72);
    EXPECT_EQ(dot.style.styleBits, 0x2000u);
    // The dot reaches (72 - 1) / 2 = 35 whole units to each side of its position, and counting the
    // middle gives the size 2 * 35 + 1 = 71. With width 1 the reach is 0, and the bounds shrink to
    // the position itself.
    EXPECT_EQ(bounds(dot), MIntRect(965, 535, 1035, 465));
    EXPECT_EQ(dot.size(), MIntSize(71, 71));

    dot.style.setWidth(1);
    EXPECT_EQ(dot.size(), MIntSize(1, 1));
    EXPECT_EQ(bounds(dot), MIntRect(1000, 500, 1000, 500));

    // Positions are cut towards zero, not rounded down: -3.7 becomes -3, not -4.
    const MPointElement truncated(10.7, -3.7, CString());
    EXPECT_EQ(truncated.boundingRect(MIntPoint(0, 0)).centerX(), 10);
    EXPECT_EQ(truncated.boundingRect(MIntPoint(0, 0)).centerY(), -3);
}

TEST(PointElement, PaintsAFilledDiscWithoutAPen)
{
    MPointElement dot(MPoint(10.7, -3.7), CString());
    dot.style.setColor(QColor(200, 0, 0));
    MDrawContext context;
    RecordingPaintSink sink;
    context.setPaintSink(&sink);
    MIntSize size;
    const MIntPoint offset(100, 100);
    dot.draw(&size, &context, &offset, 0);
    ASSERT_EQ(sink.calls.size(), 1u);
    // The middle is cut to (10, -3) before the offset is added, which gives (110, 97). The disc is
    // painted with the full width of 72, though the reported size is 71.
    EXPECT_EQ(sink.calls[0].path.boundingRect(), QRectF(110 - 36, 97 - 36, 72, 72));
    EXPECT_EQ(sink.calls[0].pen.style(), Qt::NoPen);
    EXPECT_EQ(size, MIntSize(71, 71));
}

TEST(PointElement, ScalingMovesTheDotButKeepsItsDiameter)
{
    MPointElement dot(100, -40, CString());
    dot.scale(2);
    EXPECT_EQ(dot.position, MPoint(200, -80));
    EXPECT_EQ(dot.style.width, 72);
    dot.reflectInYAxis();
    EXPECT_EQ(dot.position, MPoint(-200, -80));

    MPointElement other(-200, -80, CString());
    // Width and colour are made different on purpose: dots count as the same by position alone,
    // and the signature uses nothing but x and y.
    other.style.setWidth(5).setColor(QColor(1, 2, 3));
    EXPECT_TRUE(dot.isSameAs(other));
    EXPECT_EQ(dot.signature(), -80 * 3 + -200 * 190000);
}

TEST(PointElement, StoredFormMatchesGoldenBytes)
{
    MPointElement dot(3, 4, CString("D"));
    // The element part is written out by hand because a dot's style has width 72 and its own style
    // bits. The first 1 is the element's version and the second is the dot's.
    Bytes expected;
    expected.i32(1);
    figtest::text(expected, "D");
    figtest::style(expected, 0, 72, 0x2000, 255);
    expected.i32(1);
    figtest::point(expected, 3, 4);
    EXPECT_EQ(zvtest::toHex(figtest::stored(dot)), zvtest::toHex(expected));
    MPointElement loaded;
    figtest::load(loaded, expected);
    EXPECT_TRUE(loaded.isSameAs(dot));
    EXPECT_EQ(loaded.name, CString("D"));

    Bytes future;
    future.i32(1);
    figtest::text(future, "");
    // The 2 stands where the dot's own version belongs. The element's version before it is still
    // 1, so the refusal comes from the dot's reader.
    figtest::style(future).i32(2);
    EXPECT_THROW(figtest::load(loaded, future), MLoadingFutureVersionException);
}

// --- Curve fitting ------------------------------------------------------------------------

TEST(CurveFitting, ThroughFourPointsWithChordParameters)
{
    MPoint s, c1, c2, e;
    // Four evenly spaced points on a line give a cubic with its controls at the thirds, so the
    // first control falls on the second point, (10, 10).
    ASSERT_TRUE(fitCubicBezier(MPoint(0, 0), MPoint(10, 10), MPoint(20, 20), MPoint(30, 30), s, c1, c2, e, 0, 1));
    EXPECT_EQ(s, MPoint(0, 0));
    EXPECT_EQ(e, MPoint(30, 30));
    EXPECT_NEAR(c1.x, c1.y, 1e-9);
    EXPECT_NEAR(c2.x, c2.y, 1e-9);
    EXPECT_NEAR(c1.x, 10, 1e-9);

    MPoint untouched(-1, -1);
    // Four equal points leave no chord length to divide by. This call and the next must both fail
    // without writing the start point.
    EXPECT_FALSE(fitCubicBezier(MPoint(1, 1), MPoint(1, 1), MPoint(1, 1), MPoint(1, 1), untouched, c1, c2, e, 0, 0));
    EXPECT_FALSE(
        fitCubicBezier(MPoint(0, 0), MPoint(1, 1), MPoint(2, 2), MPoint(3, 3), untouched, c1, c2, e, 0.5, 0.5));
    EXPECT_EQ(untouched, MPoint(-1, -1));
}

TEST(CurveFitting, WithEndDirections)
{
    // At 0.5 the curve is 1/8 of each end plus 3/8 of each control. Let the controls be (a, a) and
    // (100 - b, b), along the given directions. The middle x of 50 makes a equal to b, and the
    // height 75 = 3/8 * 2a makes both 100. The handles cross, to (100, 100) and (0, 100).
    MPoint s, c1, c2, e;
    // A symmetric arch: leaves at 45 degrees, comes back down at 45 degrees over the middle.
    ASSERT_TRUE(fitCubicBezierTangents(
        MPoint(0, 0), MVector(1, 1), MPoint(50, 75), MVector(1, -1), MPoint(100, 0), s, c1, c2, e, 0.5));
    EXPECT_EQ(s, MPoint(0, 0));
    EXPECT_EQ(e, MPoint(100, 0));
    EXPECT_NEAR(c1.x, 100, 1e-9);
    EXPECT_NEAR(c1.y, 100, 1e-9);
    EXPECT_NEAR(c2.x, 0, 1e-9);
    EXPECT_NEAR(c2.y, 100, 1e-9);

    // The middle point below the chord would need control points behind both ends.
    MPoint untouched(-1, -1);
    // The same sums with -75 give a = -100, which puts the first control at (-100, -100), against
    // its direction.
    EXPECT_FALSE(fitCubicBezierTangents(
        MPoint(0, 0), MVector(1, 1), MPoint(50, -75), MVector(1, -1), MPoint(100, 0), untouched, c1, c2, e, 0.5));
    EXPECT_EQ(untouched, MPoint(-1, -1));
}

} // namespace point_list_primitives_test
