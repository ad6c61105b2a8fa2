// The composite figure: ownership, lookup by name, moving and removing parts, equality,
// colour, bounds, fitting, alignment in a line of text and the stored form.

#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MathFonts.h"
#include "core/drawing/TextMeasure.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MPointElement.h"
#include "figures/MShape.h"
#include "figures/MSimpleArc.h"
#include "figures/MSimpleBezierFigure.h"
#include "figures/MSimpleCircle.h"
#include "figures/MSimpleEllipse.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolyLine.h"
#include "figures/MSimplePolygon.h"
#include "figures/MSimpleRoundedRect.h"
#include "graphs/MMathList.h"
#include "math/tree/MExpression.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MMathObject.h"
#include "tests/core/RecordingPaintSink.h"
#include "tests/figures/FigureTestSupport.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace shape_test {

using zvtest::Bytes;

namespace {

// The edges come back in the order left, right, bottom, top but go into the rectangle as left,
// top, right, bottom, so expected rectangles read that way, with y growing upwards. If getBounds
// reports none, the expectation fails without stopping the test and the zeros are returned.
MIntRect bounds(const MGeometryElement& e)
{
    int l = 0, r = 0, b = 0, t = 0;
    EXPECT_TRUE(e.getBounds(MIntPoint(0, 0), l, r, b, t, 0));
    return MIntRect(l, t, r, b);
}

// The result is a bare pointer that somebody must own: pass it straight to a shape's addElement or
// insertElement, or hold it in a unique_ptr as the tests with a stranger do.
MSimpleLineSegment* line(double x1, double y1, double x2, double y2, const char* name = "")
{
    return new MSimpleLineSegment(x1, y1, x2, y2, CString(name));
}

// A figure of three levels: a named segment, a sub-shape with a dot and a sub-sub-shape with a
// circle, then a label.
std::unique_ptr<MShape> nestedFigure()
{
    // The top-level order is relied on by index: 0 is the segment, 1 the inner group, 2 the label.
    // Counted at every depth there are four primitives, as the groups themselves are not counted
    // by elementCount.
    auto shape = std::make_unique<MShape>(CString("Figure"));
    shape->addElement(line(0, 0, 1000, 0, "Base"));
    auto* inner = new MShape(CString("Inner Group"));
    inner->addElement(new MPointElement(500, 500, CString("Apex Point")));
    auto* innermost = new MShape(CString("Deep"));
    innermost->addElement(new MSimpleCircle(0, 0, 100, CString("Ring")));
    inner->addElement(innermost);
    shape->addElement(inner);
    shape->addElement(new MLabel(MPoint(10, 10), 68, CString("Label Point 1")));
    return shape;
}

// Byte image of one segment without its class record: the element part with the name, a 32 bit 1,
// then the two end points. The caller puts classRecord in front when the class appears for the
// first time in the archive.
zvtest::Bytes segmentBytes(const char* name, double x1, double y1, double x2, double y2)
{
    Bytes b = figtest::elementPart(name);
    b.i32(1);
    figtest::point(b, x1, y1);
    return figtest::point(b, x2, y2);
}

// Writes the tag for a class not met before: 0xFFFF, the number 1, the length of the name and its
// letters without a closing zero. The archive numbers the class and then the object that follows,
// so in a fresh archive they become 1 and 2, which the back references further down depend on.
zvtest::Bytes& classRecord(zvtest::Bytes& b, const char* name)
{
    return b.u16(0xFFFF).u16(1).u16(unsigned(qstrlen(name))).raw(name);
}

} // namespace

// --- Lookup by name: other subsystems move elements by name ------------------------------

TEST(ShapeLookup, FindsTheShapeItselfThenOuterBeforeInner)
{
    auto shape = nestedFigure();
    EXPECT_EQ(MShape::findElement(shape.get(), CString("Figure"), 0), shape.get());
    MGeometryElement* apex = MShape::findElement(shape.get(), CString("Apex Point"), 0);
    ASSERT_NE(apex, nullptr);
    EXPECT_NE(dynamic_cast<MPointElement*>(apex), nullptr);
    // The last argument of findElement is 1 to ignore case and 0 to respect it. This is the
    // reverse of the flag of moveElementsNamed, so the two must not be mixed up.
    EXPECT_EQ(MShape::findElement(shape.get(), CString("ring"), 0), nullptr);
    EXPECT_NE(MShape::findElement(shape.get(), CString("ring"), 1), nullptr);
    EXPECT_EQ(MShape::findElement(shape.get(), CString("Nothing"), 1), nullptr);

    // An element named like its sub-shape's part is found first when it comes first.
    shape->insertElement(0, line(0, 0, 1, 1, "Ring"));
    // The circle called Ring still sits two groups deep, but the walk meets the new segment at
    // index 0 first, so a duplicate name resolves by position.
    EXPECT_EQ(MShape::findElement(shape.get(), CString("Ring"), 0), shape->elementAt(0));
}

TEST(ShapeLookup, TakeElementUnlinksFromAnyDepthAndRefusesTheShapeItself)
{
    auto shape = nestedFigure();
    // findElement does return the shape for its own name, but taking hands ownership to the
    // caller, and a shape cannot unlink itself from itself, so the answer here is null.
    EXPECT_EQ(shape->takeElement(CString("Figure"), 0), nullptr);
    std::unique_ptr<MGeometryElement> ring(shape->takeElement(CString("RING"), 1));
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(MShape::findElement(shape.get(), CString("Ring"), 0), nullptr);
    // Three primitives are left: the segment, the point and the label. The group that held the
    // circle is now empty and adds nothing to the count.
    EXPECT_EQ(shape->elementCount(), 3u);

    std::unique_ptr<MGeometryElement> first(shape->takeElementAt(0));
    EXPECT_EQ(first->name, CString("Base"));
    // An index past the end or below zero gives null, so callers can probe without checking the
    // count first.
    EXPECT_EQ(shape->takeElementAt(7), nullptr);
    EXPECT_EQ(shape->elementAt(-1), nullptr);
}

TEST(ShapeLookup, RemoveAndDeleteFindElementsInSubShapes)
{
    auto shape = nestedFigure();
    EXPECT_EQ(shape->removeElement(shape.get()), nullptr);
    MGeometryElement* apex = MShape::findElement(shape.get(), CString("Apex Point"), 0);
    // The element is destroyed here and apex dangles from now on, which is why the next check
    // searches by name and does not touch the pointer.
    EXPECT_TRUE(shape->deleteElement(apex));
    EXPECT_EQ(MShape::findElement(shape.get(), CString("Apex Point"), 0), nullptr);
    // This segment was never added to the shape and stays with its unique_ptr. Both calls must
    // leave it alone, since freeing it in deleteElement would lead to a second delete at the end
    // of the test.
    std::unique_ptr<MSimpleLineSegment> stranger(line(0, 0, 1, 1));
    EXPECT_FALSE(shape->deleteElement(stranger.get()));
    EXPECT_EQ(shape->removeElement(stranger.get()), nullptr);
}

TEST(ShapeMoving, ElementsNamedHonourTheCaseFlagAndMoveShapesWhole)
{
    // The searched word is matched as a part of the name. With case respected only the outer label
    // with a capital P moves, giving one in each shape; with case ignored the label in the
    // sub-shape moves too, giving two and none.
    for (int caseSensitive : { 1, 0 }) {
        SCOPED_TRACE(caseSensitive);
        MShape shape;
        shape.addElement(new MLabel(MPoint(0, 0), 68, CString("A Point Label")));
        auto* sub = new MShape(CString("Sub"));
        sub->addElement(new MLabel(MPoint(0, 0), 68, CString("b point label")));
        shape.addElement(sub);
        MShape target;
        shape.moveElementsNamed<MLabel>(CString("Point"), caseSensitive, &target);
        EXPECT_EQ(target.labelList().size(), caseSensitive ? 1 : 2);
        EXPECT_EQ(shape.labelList().size(), caseSensitive ? 1 : 0);
    }

    MShape shape;
    auto* group = new MShape(CString("Side 1 Group"));
    group->addElement(line(0, 0, 1, 0, "Side 1"));
    shape.addElement(group);
    MShape target;
    // Both the group and the segment inside it match the word, but only shapes are asked for. The
    // group therefore moves as one piece, with its segment still inside, and is the single direct
    // entry of the target.
    shape.moveElementsNamed<MShape>(CString("side"), 0, &target);
    ASSERT_EQ(target.elements.GetCount(), 1);
    EXPECT_EQ(target.elementAt(0), group);
    EXPECT_EQ(group->elementCount(), 1u);
}

TEST(ShapeMoving, ElementsOfTypeAtAnyDepthMoveOrAreDeleted)
{
    auto shape = nestedFigure();
    MShape target;
    shape->moveElementsOfType<MSimpleCircle>(&target);
    EXPECT_FALSE(shape->hasCircle());
    EXPECT_TRUE(target.hasCircle());
    // A null target means that the elements found are deleted instead of moved. The circle left in
    // the previous step, so only the base segment and the label remain to be counted.
    shape->moveElementsOfType<MPointElement>(nullptr);
    EXPECT_EQ(shape->elementCount(), 2u);

    // Moving into the shape itself or one of its parts would never end: nothing happens.
    auto again = nestedFigure();
    // The static_cast rests on nestedFigure having used this name for a shape; a renamed group
    // would give a null pointer here and the calls below would then test something else.
    auto* inner = static_cast<MShape*>(MShape::findElement(again.get(), CString("Inner Group"), 0));
    again->moveElementsOfType<MPointElement>(inner);
    again->moveElementsOfColor(0, again.get());
    EXPECT_EQ(again->elementCount(), 4u);
}

TEST(ShapeMoving, ByColourTakesSingleColouredSubShapesWholeAndSplitsMixedOnes)
{
    const int red = 255;
    MShape shape;
    auto* allRed = new MShape(CString("all red"));
    allRed->style.setColor(red, 255);
    // addElement returns the element it was given, which allows the style to be set in the same
    // statement while the shape already owns it. The group's own style is made red as well, so
    // that the group counts as a single colour throughout.
    allRed->addElement(line(0, 0, 1, 1))->style.setColor(red, 255);
    auto* mixed = new MShape(CString("mixed"));
    mixed->addElement(line(0, 0, 2, 2))->style.setColor(red, 255);
    mixed->addElement(line(0, 0, 3, 3));
    shape.addElement(allRed);
    shape.addElement(mixed);
    shape.addElement(line(5, 5, 6, 6))->style.setColor(red, 255);

    MShape target;
    shape.moveElementsOfColor(red, &target);
    // The three direct entries are the red group as a whole, the red segment pulled out of the
    // mixed group and the loose red segment. The mixed group stays behind with its one segment of
    // another colour.
    ASSERT_EQ(target.elements.GetCount(), 3);
    EXPECT_EQ(target.elementAt(0), allRed);
    EXPECT_EQ(shape.elements.GetCount(), 1);
    EXPECT_EQ(shape.elementAt(0), mixed);
    EXPECT_EQ(mixed->elementCount(), 1u);
}

// --- Equality, counting and removal of matching primitives ------------------------------

TEST(ShapeEquality, OrderAndNestingDoNotMatterButAnExtraPrimitiveDoes)
{
    MShape a;
    a.addElement(line(0, 0, 100, 0));
    a.addElement(line(100, 0, 100, 100));
    MShape b;
    auto* sub = new MShape;
    // This segment runs in the opposite direction to its counterpart in the first shape, as does
    // the next one, so equality must also ignore which end point comes first.
    sub->addElement(line(100, 100, 100, 0));
    b.addElement(sub);
    b.addElement(line(100, 0, 0, 0));
    EXPECT_TRUE(a.isSameAs(b));
    EXPECT_FALSE(a.isDifferentFrom(b));
    b.addElement(new MPointElement(3, 3, CString()));
    EXPECT_FALSE(a.isSameAs(b));
    // Mind the direction: the primitives of the shape the method is called on are looked up in the
    // argument. Both segments of a are found in b, while the extra point of b has no partner in a.
    EXPECT_TRUE(a.containsAllOf(b));
    EXPECT_FALSE(b.containsAllOf(a));
}

TEST(ShapeEquality, RemoveMatchingElementsReachesEveryDepth)
{
    // The label serves as a pattern only. The shape receives copies of it, so removal has to
    // compare contents and cannot go by address.
    MLabel template_(MPoint(7, 7), 68, CString());
    MShape shape;
    shape.addElement(new MLabel(template_));
    auto* sub = new MShape;
    sub->addElement(new MLabel(template_));
    auto* subsub = new MShape;
    subsub->addElement(new MLabel(template_));
    sub->addElement(subsub);
    shape.addElement(sub);
    shape.addElement(line(0, 0, 1, 1));
    EXPECT_TRUE(shape.removeMatchingElements(template_));
    EXPECT_TRUE(shape.labelList().isEmpty());
    EXPECT_EQ(shape.elementCount(), 1u);
    // The return value tells whether something was removed; a second run finds no label left and
    // reports false.
    EXPECT_FALSE(shape.removeMatchingElements(template_));

    // Removing a shape's own primitives from itself empties it.
    EXPECT_TRUE(shape.removeElementsOf(shape));
    EXPECT_EQ(shape.elementCount(), 0u);
}

TEST(ShapeEquality, EmptyShapeEdgeCases)
{
    MShape empty;
    // The edges start at distinct values other than zero, so that an overwritten left edge would
    // show: without bounds, getBounds returns false and leaves it as it was.
    int l = 1, r = 2, b = 3, t = 4;
    EXPECT_FALSE(empty.getBounds(MIntPoint(0, 0), l, r, b, t, 0));
    EXPECT_EQ(l, 1);
    EXPECT_EQ(empty.size(), MIntSize(0, 0));
    EXPECT_EQ(empty.elementCount(), 0u);
    EXPECT_TRUE(empty.isSingleColored());
    MShape other;
    other.addElement(line(0, 0, 1, 1));
    // With no primitives to look up there is none that can be missing, so an empty receiver passes
    // against every argument, in line with the direction of the lookup described above.
    EXPECT_TRUE(empty.containsAllOf(other));
    double value = 5;
    EXPECT_FALSE(empty.maxLabelValue(value));
    EXPECT_FALSE(empty.hasLineArt());

    // A single empty label has no bounds either.
    empty.addElement(new MLabel(MPoint(100, 100), 68, CString()));
    EXPECT_FALSE(empty.getBounds(MIntPoint(0, 0), l, r, b, t, 0));
}

// Line art is any of seven primitive kinds at any depth; labels and points are not. Each kind
// is tried alone, deep in a group behind a label, so that one walk must look past the label
// and into the group, and must not stop at the first kind it asks about.
TEST(ShapeContents, HasLineArtFindsEachPrimitiveKindAtAnyDepth)
{
    // Each kind is kept as a factory and not as a ready object, because the shape it is added to
    // takes ownership and destroys it at the end of its pass.
    const std::vector<std::pair<const char*, std::function<MGeometryElement*()>>> kinds = {
        { "segment", [] { return line(0, 0, 1, 1); } },
        { "polygon", [] { return new MSimplePolygon(); } },
        { "polyline", [] { return new MSimplePolyLine(); } },
        { "arc", [] { return new MSimpleArc(); } },
        { "circle", [] { return new MSimpleCircle(0, 0, 100, CString()); } },
        { "ellipse", [] { return new MSimpleEllipse(); } },
        { "bezier", [] { return new MSimpleBezierFigure(); } },
    };
    const auto labelsAndPoints = [] {
        auto shape = std::make_unique<MShape>();
        shape->addElement(new MLabel(MPoint(10, 10), 68, CString("Name")));
        auto* group = new MShape();
        group->addElement(new MPointElement(5, 5, CString("Dot")));
        shape->addElement(group);
        return shape;
    };
    // The scaffold alone must answer false; otherwise a true answer in the loop would prove
    // nothing about the primitive added there.
    EXPECT_FALSE(labelsAndPoints()->hasLineArt());
    for (const auto& [kind, make] : kinds) {
        std::unique_ptr<MShape> shape = labelsAndPoints();
        auto* deep = new MShape();
        deep->addElement(make());
        // Index 1 is the group behind the label. The new shape goes inside it, which puts the
        // primitive under test two groups below the outer shape.
        shape->elementAt(1)->asShape()->addElement(deep);
        EXPECT_TRUE(shape->hasLineArt()) << kind;
    }
}

// --- Colour and style ---------------------------------------------------------------------

TEST(ShapeStyle, SetColorRecursiveSkipsTheExceptedColourButColoursSubShapesAtFullAlpha)
{
    // Packed colours keep red in the lowest byte and blue in the third, hence 255 for red
    // elsewhere and this value for blue. The checks mask with 0xFFFFFF to compare those three
    // bytes alone and look at alpha separately.
    const int blue = 0xFF0000;
    const int green = 0x00FF00;
    MShape shape;
    shape.addElement(line(0, 0, 1, 1))->style.setColor(0, 100);
    shape.addElement(line(0, 0, 2, 2))->style.setColor(green, 255);
    auto* sub = new MShape;
    sub->style.setColor(green, 50);
    sub->addElement(line(0, 0, 3, 3));
    shape.addElement(sub);

    MShape::setColorRecursive(&shape, blue, &green, 1);
    EXPECT_EQ(shape.style.packedColor() & 0xFFFFFF, blue);
    EXPECT_EQ(shape.elementAt(0)->style.packedColor() & 0xFFFFFF, blue);
    // A primitive keeps its own alpha when it is recoloured, here 100, whereas the sub-shape below
    // goes from 50 to 255.
    EXPECT_EQ(shape.elementAt(0)->style.color.alpha(), 100);
    EXPECT_EQ(shape.elementAt(1)->style.packedColor() & 0xFFFFFF, green);
    // The excepted sub-shape is still entered and takes the colour itself.
    EXPECT_EQ(sub->style.packedColor() & 0xFFFFFF, blue);
    EXPECT_EQ(sub->style.color.alpha(), 255);
    EXPECT_EQ(sub->elementAt(0)->style.packedColor() & 0xFFFFFF, blue);
    EXPECT_FALSE(shape.isSingleColored());
}

TEST(ShapeStyle, LineWidthsScaleOnPrimitivesOnlyAndNotForNearlyOne)
{
    auto shape = nestedFigure();
    shape->scaleLineWidths(1.0 + 1e-16);
    EXPECT_EQ(shape->elementAt(0)->style.width, 10);
    // The factor is applied to each primitive: the segment goes from 10 to 25 and the point from
    // 72 to 180. The group's own style keeps its width of 10, because scaling only passes through
    // it to reach the parts.
    shape->scaleLineWidths(2.5);
    EXPECT_EQ(shape->elementAt(0)->style.width, 25);
    EXPECT_EQ(MShape::findElement(shape.get(), CString("Apex Point"), 0)->style.width, 180);
    EXPECT_EQ(MShape::findElement(shape.get(), CString("Inner Group"), 0)->style.width, 10);

    MElementStyle thick(0x123456, 40, 0x2000);
    shape->setStyleRecursive(thick);
    EXPECT_EQ(MShape::findElement(shape.get(), CString("Ring"), 0)->style, thick);
}

TEST(ShapeStyle, DotsAreOneTwipWideInTheirColour)
{
    MShape shape;
    // The shape owns the dot; the returned pointer is merely for adjusting it and must not be
    // deleted.
    MPointElement* dot = shape.addDot(MPoint(10, 20), 0x0000FF);
    EXPECT_EQ(dot->style.width, 1);
    EXPECT_EQ(dot->style.packedColor() & 0xFFFFFF, 0x0000FF);
    EXPECT_EQ(dot->size(), MIntSize(1, 1));
}

// --- Bounds, fitting, drawing and text alignment ------------------------------------------

TEST(ShapeGeometry, BoundsAreTheUnionAndFittingOnlyShrinks)
{
    MShape shape;
    shape.addElement(line(0, 0, 1999, 0));
    shape.addElement(line(0, -500, 0, 499));
    EXPECT_EQ(bounds(shape), MIntRect(0, 499, 1999, -500));
    // Sizes count both end units: x from 0 to 1999 is 2000 wide and y from -500 to 499 is 1000
    // high. The centre is the plain mean of the edges, which gives the halves in the next check.
    EXPECT_EQ(shape.size(), MIntSize(2000, 1000));
    EXPECT_EQ(shape.centre(), MPoint(999.5, -0.5));

    // The arguments limit area, height and width in that order, and zero or a negative number
    // means no limit. So this call changes nothing.
    shape.fitWithin(0, -1, 0);
    EXPECT_EQ(shape.size(), MIntSize(2000, 1000));
    // The area is 2000 by 1000, or 2000000, four times the limit. Both sides shrink by the square
    // root of that ratio, to 1000 by 500.
    shape.fitWithin(500000, 0, 0);
    EXPECT_EQ(shape.size(), MIntSize(1000, 500));
    shape.fitWithin(0, 250, 100000);
    EXPECT_EQ(shape.size().cy, 250);
    shape.fitWithin(0, 0, 100);
    EXPECT_EQ(shape.size().cx, 100);
    // All three limits lie far above the present size, and the figure must not grow to fill them.
    shape.fitWithin(1e12, 1e6, 1e6);
    EXPECT_EQ(shape.size().cx, 100);

    // An empty shape has no height or width to derive a factor from, so scaling has to leave it
    // alone instead of dividing by zero.
    MShape empty;
    empty.scaleToHeight(100);
    empty.scaleToWidth(100);
    EXPECT_EQ(empty.centre(), MPoint(0, 0));
}

TEST(ShapeGeometry, LayoutInTextFollowsTheVerticalAlignment)
{
    // One row gives the alignment mode, the vertical extent of a segment and what is expected of
    // it. Its x runs from 100 to 600, which makes every box 501 wide.
    struct Case
    {
        int mode;
        int bottom, top;
        MLayoutBox box;
        int drawnY; // where the shape's y = 0 lands for a baseline at 1000
    };
    // The box holds width, height and the part below the baseline. Modes 1 and 7 hang the whole
    // figure from the line, mode 2 stands it on the line, and mode 3 keeps y = 0 on it. In mode 3
    // the box always reaches the baseline: a segment from 50 to 300 is 300 high, not 251, with
    // nothing below.
    const Case cases[] = {
        { 1, -100, 300, MLayoutBox(501, 401, 401), 700 },
        { 7, -100, 300, MLayoutBox(501, 401, 401), 700 },
        { 2, -100, 300, MLayoutBox(501, 401, 0), 1100 },
        { 3, 50, 300, MLayoutBox(501, 300, 0), 1000 },
        { 3, -300, -50, MLayoutBox(501, 300, 300), 1000 },
        { 3, -100, 300, MLayoutBox(501, 401, 100), 1000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " bottom " << c.bottom);
        MShape shape;
        shape.verticalAlignment = c.mode;
        shape.addElement(line(100, c.bottom, 600, c.top));
        MDrawContext context;
        context.setTwipsMapping(0, 1.0);
        RecordingPaintSink sink;
        context.setPaintSink(&sink);
        MLayoutBox box;
        MIntPoint pen(2000, 1000);
        // The last argument 1 only measures: the box is filled in, but the pen stays where it is
        // and nothing reaches the sink. With 0 the same call paints and moves the pen by the box
        // width, from 2000 to 2501.
        shape.layoutInText(&box, &context, &pen, 1);
        EXPECT_EQ(box, c.box);
        EXPECT_EQ(pen, MIntPoint(2000, 1000));
        EXPECT_TRUE(sink.calls.empty());

        shape.layoutInText(&box, &context, &pen, 0);
        EXPECT_EQ(pen.x, 2501);
        ASSERT_FALSE(sink.calls.empty());
        // The left edge lands on the pen, so x = 100 becomes 2000. Recorded y still grows upwards:
        // in mode 1 the lower end is at 700 - 100 = 600 and the top at 700 + 300 = 1000, on the
        // line.
        EXPECT_EQ(sink.calls.front().points.first(), QPointF(2000, c.drawnY + c.bottom));
    }
}

TEST(ShapeGeometry, AlignWithTextPutsTheTopAtTheAscentOfText)
{
    MShape shape;
    shape.addElement(line(500, 500, 900, 800));
    shape.alignWithText(240);
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    QFont font = defaultMathFont();
    font.setPixelSize(240);
    MIntPoint pen(0, 0);
    // The expected ascent is measured with the same font and size and not written as a number,
    // because font metrics differ between machines.
    const MLayoutBox text = layoutText(context, font, QStringLiteral("Text"), pen, true);
    // The segment is 400 wide and 300 high. It is moved without scaling, its left edge to 0 and
    // its top to the ascent, and mode 3 then keeps that height relative to the baseline.
    EXPECT_EQ(bounds(shape), MIntRect(0, text.ascent(), 400, text.ascent() - 300));
    EXPECT_EQ(shape.verticalAlignment, 3);
}

TEST(ShapeGeometry, DrawAtTopLeftPutsTheBoundsCornerOnThePosition)
{
    MShape shape;
    shape.addElement(line(100, -50, 300, 250));
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    RecordingPaintSink sink;
    context.setPaintSink(&sink);
    MIntSize size;
    const MIntPoint at(1000, 2000);
    shape.drawAtTopLeft(&size, &context, &at, 0);
    EXPECT_EQ(size, MIntSize(201, 301));
    ASSERT_EQ(sink.calls.size(), 1u);
    // The corner at x = 100, y = 250 goes to the given position. The first end point lies 300
    // lower, at y = -50, and so appears at 1700.
    EXPECT_EQ(sink.calls.front().points.first(), QPointF(1000, 2000 - 300));
}

// --- Copying ------------------------------------------------------------------------------

TEST(ShapeCopy, DeepCopiesKeepClassesAndTakeTheClassPhraseAsDescription)
{
    auto shape = nestedFigure();
    shape->addElement(new MLineSegment(0, 0, 10, 10, CString("s")));
    shape->addElement(new MSimpleRoundedRect(0, 100, 100, 0, 10, CString("r")));
    shape->verticalAlignment = 3;
    MShape copy(*shape);
    EXPECT_TRUE(copy.isSameAs(*shape));
    EXPECT_EQ(copy.verticalAlignment, 3);
    EXPECT_TRUE(copy.descriptionText.IsEmpty());
    // The composite was made with the name s but is found with the word Group after it. The cast
    // checks that the copy has kept its class and has not become a plain shape.
    auto* segment = dynamic_cast<MLineSegment*>(MShape::findElement(&copy, CString("s Group"), 0));
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->descriptionText, CString("a line segment"));
    EXPECT_NE(segment->segment(), nullptr);
    // The rounded-rectangle primitive is copied as the curve it is made of.
    ASSERT_NE(copy.elementAt(4), nullptr);
    EXPECT_STREQ(copy.elementAt(4)->GetRuntimeClass()->className(), "MSimpleBezierFigure");

    MShape assigned(CString("old"));
    assigned.addElement(line(0, 0, 5, 5));
    assigned = *shape;
    EXPECT_EQ(assigned.name, CString("Figure"));
    EXPECT_TRUE(assigned.isSameAs(*shape));
    // Assigning a shape to itself must not clear the list it is about to read.
    assigned = assigned;
    EXPECT_TRUE(assigned.isSameAs(*shape));
    // Copying appends to what is there. With source and target the same, the walk must stop at the
    // original end, which gives exactly twice the count and not an endless list.
    assigned.copyElementsFrom(assigned);
    EXPECT_EQ(assigned.elementCount(), 2 * shape->elementCount());
}

TEST(ShapeCopy, AssigningFromOwnPartReadsItBeforeTheOldElementsGo)
{
    auto shape = nestedFigure();
    // This part belongs to the shape and is destroyed by the assignment that follows, so the
    // pointer is not used after it and the checks compare with literals.
    auto* inner = static_cast<MShape*>(MShape::findElement(shape.get(), CString("Inner Group"), 0));
    *shape = *inner;
    EXPECT_EQ(shape->name, CString("Inner Group"));
    EXPECT_EQ(shape->elementCount(), 2u);
    EXPECT_NE(MShape::findElement(shape.get(), CString("Ring"), 0), nullptr);
}

TEST(ShapeCopy, AShapeNeverTakesItself)
{
    MShape shape;
    // A shape in its own list would own and delete itself, and every recursive walk would run
    // forever. Both calls refuse with null and leave the list untouched.
    EXPECT_EQ(shape.addElement(&shape), nullptr);
    EXPECT_EQ(shape.insertElement(0, &shape), nullptr);
    EXPECT_TRUE(shape.elements.IsEmpty());
}

// --- Stored form --------------------------------------------------------------------------

TEST(ShapeStoredForm, GoldenBytesForBothSchemas)
{
    MShape shape(CString("S"));
    shape.addElement(line(0, 0, 100, 0, "a"));
    shape.addElement(new MPointElement(5, 5, CString("p")));
    shape.verticalAlignment = 3;

    // Builds the part common to both schemas: element part, schema number, count of entries and
    // the two objects. The point's style is written out by hand since its width of 72 differs from
    // that of a segment.
    auto body = [](int schema) {
        Bytes b = figtest::elementPart("S");
        b.i32(schema).u16(2);
        classRecord(b, "MSimpleLineSegment").raw(segmentBytes("a", 0, 0, 100, 0));
        classRecord(b, "MPointElement");
        b.i32(1);
        figtest::text(b, "p");
        figtest::style(b, 0, 72, 0x2000).i32(1);
        figtest::point(b, 5, 5);
        return b;
    };
    Bytes current = body(2);
    // Schema 2 ends with the vertical alignment, here 3; schema 1 stops after the entries.
    current.i32(3);
    EXPECT_EQ(zvtest::toHex(figtest::stored(shape)), zvtest::toHex(current));

    MShape loaded;
    // The shape is given an element beforehand to show that loading replaces the contents instead
    // of adding to them.
    loaded.addElement(line(9, 9, 8, 8, "old"));
    figtest::load(loaded, current);
    EXPECT_TRUE(loaded.isSameAs(shape));
    EXPECT_EQ(loaded.verticalAlignment, 3);
    EXPECT_EQ(MShape::findElement(&loaded, CString("old"), 0), nullptr);

    figtest::load(loaded, body(1));
    EXPECT_TRUE(loaded.isSameAs(shape));
    // The older form has no alignment to read, so the value must fall back to 1 and not keep the 3
    // from the previous load.
    EXPECT_EQ(loaded.verticalAlignment, 1);

    Bytes future = figtest::elementPart("S");
    // Nothing follows the schema number, so the exception type shows that an unknown version is
    // refused on the number itself, before any further reading.
    future.i32(3);
    EXPECT_THROW(figtest::load(loaded, future), MLoadingFutureVersionException);
}

TEST(ShapeStoredForm, RepeatedSelfAndOversizedReferencesAreRefused)
{
    // The second entry names the first element again: two owners of one object.
    Bytes repeated = figtest::elementPart("S");
    repeated.i32(2).u16(2);
    classRecord(repeated, "MSimpleLineSegment").raw(segmentBytes("a", 0, 0, 1, 0));
    // Number 2 is the segment just read, as its class took number 1. The closing 1 is the
    // alignment, which leaves the repeated reference as the only thing wrong with the record.
    repeated.u16(0x0002).i32(1);
    MShape shape;
    EXPECT_THROW(figtest::load(shape, repeated), MArchiveCorruptData);
    EXPECT_TRUE(shape.elements.IsEmpty());

    // A shape read as an object whose list names the shape itself.
    Bytes self;
    // Read as an object, the shape itself takes number 2 after its class, so the same reference
    // now points to the shape that is still being loaded.
    classRecord(self, "MShape").raw(figtest::elementPart("S"));
    self.i32(2).u16(1).u16(0x0002).i32(1);
    {
        QByteArray bytes = self;
        CArchive ar(&bytes, CArchive::load);
        EXPECT_THROW(delete ar.ReadOwnedObject(), MArchiveCorruptData);
    }

    // A count far beyond the bytes that follow is refused before anything is read.
    Bytes huge = figtest::elementPart("S");
    // A 16 bit count of 0xFFFF announces that the real count follows in 32 bits.
    huge.i32(2).u16(0xFFFF).u32(0x7FFFFFFF);
    EXPECT_THROW(figtest::load(shape, huge), MArchiveCorruptData);

    // A null entry would leave a hole in the list.
    Bytes null = figtest::elementPart("S");
    // The zero after the count of 1 is the tag of a null object.
    null.i32(2).u16(1).u16(0).i32(1);
    EXPECT_THROW(figtest::load(shape, null), MArchiveCorruptData);

    // An element of a class that is not a drawing element.
    Bytes foreign = figtest::elementPart("S");
    foreign.i32(2).u16(1);
    classRecord(foreign, "MPoint");
    figtest::point(foreign, 1, 2).i32(1);
    EXPECT_THROW(figtest::load(shape, foreign), MArchiveCorruptData);

    // Cut inside the first element's record.
    const QByteArray good = repeated;
    // Keeps five letters of a class name announced as eighteen. The type of exception is left
    // open, since it depends on where the reader runs out of bytes.
    EXPECT_ANY_THROW(figtest::load(shape, good.left(good.indexOf("MSimple") + 5)));
    EXPECT_TRUE(shape.elements.IsEmpty());
}

TEST(ShapeStoredForm, RoundTripThroughAnArchiveKeepsNestedFigures)
{
    auto shape = nestedFigure();
    shape->addElement(new MLineSegment(0, 0, 10, 10, CString("s")));
    std::unique_ptr<CObject> back(cloneObject(shape.get()));
    auto* copy = dynamic_cast<MShape*>(back.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isSameAs(*shape));
    EXPECT_EQ(copy->signature(), shape->signature());
    // isSameAs ignores order and nesting, so only the comparison of the bytes shows that the
    // groups came back as they were.
    EXPECT_EQ(copy->ToByteArray(), shape->ToByteArray());
}

// --- Label queries --------------------------------------------------------------------------

TEST(ShapeLabels, ValuesKindsAndInvalidItemsOfLabelsAtAnyDepth)
{
    auto numberLabel
        = [](const char* text) { return new MLabel(MMathObject(MExpression(text)), MPoint(0, 0), 68, CString()); };
    MShape shape;
    shape.addElement(numberLabel("12"));
    shape.addElement(line(0, 0, 1, 1));
    auto* sub = new MShape;
    sub->addElement(numberLabel("7.5"));
    sub->addElement(numberLabel("30"));
    shape.addElement(sub);
    double value = 0;
    // The labels hold 12, 7.5 and 30, and the largest sits in the sub-shape, so a search of the
    // top level alone would give 12.
    EXPECT_TRUE(shape.maxLabelValue(value));
    EXPECT_EQ(value, 30);
    EXPECT_FALSE(shape.hasInvalidLabel());
    EXPECT_EQ(shape.labelList().size(), 3);
    // The caller owns the returned list, hence the unique_ptr, but the labels in it still belong
    // to the shape.
    std::unique_ptr<CObList> list(shape.labels());
    EXPECT_EQ(list->GetCount(), 3);

    // One label without a numeric value spoils the maximum, even inside a sub-shape.
    sub->addElement(new MLabel("word", MPoint(0, 0), 68, CString()));
    EXPECT_FALSE(shape.maxLabelValue(value));

    // Colouring a figure colours its labels' text as well, styled runs (the digits of a
    // column layout) included; a run marking unparsed input keeps its mark.
    auto* styled = new MLabel(MMathList(MMathObject(MFancyText(CString("7"), 0, 16, CString("Symbol"), 0))), MPoint(0, 0),
        68, CString("Product Digit0"));
    sub->addElement(styled);
    auto* unparsed = new MLabel(MMathList(MMathObject(MFancyText::makeUnparsed(CString("x+")))), MPoint(0, 0), 68, CString());
    sub->addElement(unparsed);
    MShape::setColorRecursive(&shape, 255, nullptr, 0);
    EXPECT_EQ(sub->elementAt(0)->style.packedColor() & 0xFFFFFF, 255);
    EXPECT_EQ(styled->content().itemAt(0)->fancyText()->textColor, 255);
    EXPECT_TRUE(unparsed->content().itemAt(0)->fancyText()->isUnparsedStyle());
}

} // namespace shape_test
