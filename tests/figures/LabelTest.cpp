// Labels: anchors, directions, attachment, transforms, comparison and the stored form.

#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MLayoutBox.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "tests/core/RecordingPaintSink.h"
#include "tests/figures/FigureTestSupport.h"
#include "tests/graphs/GraphsTestSupport.h"

#include <QtGui/QImage>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace label_test {

using zvtest::Bytes;

namespace {

MLabel textLabel(const char* text, MPoint at, int anchor = 68)
{
    return MLabel(MMathObject(text), at, anchor, CString("L"));
}

Bytes labelBytes(
    int schema, int anchor, MPoint centre, MPoint position, MPoint direction, int attached, MPoint attach, int rotation)
{
    Bytes b = figtest::elementPart("L");
    b.i32(schema).i32(anchor);
    figtest::point(b, centre.x, centre.y);
    figtest::point(b, position.x, position.y);
    b.i32(1).u16(1);
    graphtest::classRecord(b, "MMathObject");
    graphtest::textItem(b, "x");
    figtest::point(b, direction.x, direction.y);
    if (schema >= 2) {
        b.i32(attached);
        figtest::point(b, attach.x, attach.y);
    }
    if (schema >= 3)
        b.i32(rotation);
    return b;
}

} // namespace

TEST(LabelAnchor, EachFlagMovesTheLayoutOriginByItsPartOfTheBox)
{
    // Box 1000 wide, 301 high with descent 61: ascent 240, h/2 = 150 in integers.
    const MLayoutBox box(1000, 301, 61);
    struct Case
    {
        int anchor;
        MPoint origin;
    };
    const Case cases[] = {
        { 0x01, { 100, 200 } }, { 0x10, { 100, 200 } }, { 0x11, { 100, 200 } }, { 0x02, { -900, 200 } },
        { 0x04, { -400, 200 } }, { 0x08, { 100, -40 } }, { 0x20, { 100, 261 } }, { 0x40, { 100, 110 } },
        { 9, { 100, -40 } }, // top-left corner on the point
        { 68, { -400, 110 } }, // centred
        { 34, { -900, 261 } }, { 128, { 4500, 5910 } }, // centred on the rotation centre instead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor);
        MLabel label(MPoint(100, 200), c.anchor, CString());
        label.rotationCentre = MPoint(5000, 6000);
        EXPECT_EQ(label.anchorPoint(box), c.origin);
    }
}

TEST(LabelAnchor, SettingAnAnchorClearsTheDirection)
{
    MLabel label(MPoint(0, 0), 68, CString());
    label.direction = MVector(1, 1);
    label.setAnchor(9);
    EXPECT_EQ(label.anchor, 9);
    EXPECT_EQ(label.direction.length(), 0);
}

TEST(LabelGeometry, AttachedLabelsKeepTheirOffsetWhenScaled)
{
    MLabel label(MPoint(150, 100), 68, CString());
    label.rotationCentre = MPoint(160, 90);
    label.attachTo(MPoint(100, 100));
    label.scale(2);
    EXPECT_EQ(label.attachPoint, MPoint(200, 200));
    EXPECT_EQ(label.position, MPoint(250, 200));
    EXPECT_EQ(label.rotationCentre, MPoint(260, 190));

    MLabel loose(MPoint(150, 100), 68, CString());
    loose.scale(2);
    EXPECT_EQ(loose.position, MPoint(300, 200));
}

TEST(LabelGeometry, TransformsMoveAllThreePointsAndTurnTheDirection)
{
    MLabel label(MPoint(100, 0), 68, CString());
    label.rotationCentre = MPoint(200, 0);
    label.attachPoint = MPoint(300, 0);
    label.translate(10, 20);
    EXPECT_EQ(label.position, MPoint(110, 20));
    EXPECT_EQ(label.rotationCentre, MPoint(210, 20));
    EXPECT_EQ(label.attachPoint, MPoint(310, 20));

    label.direction = MVector(1, 0);
    label.rotate(MPoint(0, 0), 90);
    EXPECT_EQ(label.position, MPoint(-20, 110));
    EXPECT_NEAR(label.direction.x, 0, 1e-12);
    EXPECT_NEAR(label.direction.y, 1, 1e-12);

    // Mirrored in the y axis the direction flips with the figure.
    MLabel mirrored(MPoint(100, 50), 68, CString());
    mirrored.direction = MVector(1, 0);
    mirrored.reflect(MSimpleLineSegment(0, 0, 0, 1000, CString()));
    EXPECT_EQ(mirrored.position, MPoint(-100, 50));
    EXPECT_NEAR(mirrored.direction.x, -1, 1e-12);

    // A label without a direction keeps its anchor through any transform.
    MLabel fixed(MPoint(1, 2), 9, CString());
    fixed.rotate(MPoint(0, 0), 45);
    fixed.transform(MVector(2, 0), MVector(0, 2));
    fixed.project3D(0, 10, 10);
    EXPECT_EQ(fixed.anchor, 9);
}

TEST(LabelContent, EmptyContentDrawsNothingAndHasNoBounds)
{
    MLabel label(MPoint(10, 10), 68, CString());
    MIntSize size(5, 5);
    MIntPoint offset(0, 0);
    label.draw(&size, nullptr, &offset, 0);
    EXPECT_EQ(size, MIntSize(0, 0));
    int l, r, b, t;
    EXPECT_FALSE(label.getBounds(MIntPoint(0, 0), l, r, b, t, 0));
    EXPECT_FALSE(label.getBounds(MIntPoint(0, 0), l, r, b, t, 1));
    EXPECT_EQ(label.description(1), CString());
}

TEST(LabelContent, SameAsComparesNearPositionsAndContent)
{
    const MLabel a = textLabel("x", MPoint(100, 200));
    EXPECT_TRUE(a.isSameAs(textLabel("x", MPoint(100 + 1e-14, 200))));
    EXPECT_FALSE(a.isSameAs(textLabel("x", MPoint(101, 200))));
    EXPECT_FALSE(a.isSameAs(textLabel("y", MPoint(100, 200))));
    EXPECT_EQ(a.signature(), textLabel("x", MPoint(100.2, 200)).signature());
    EXPECT_NE(a.signature(), textLabel("x", MPoint(102, 200)).signature());

    MLabel answer = textLabel("x", MPoint(0, 0));
    answer.descriptionText = "the answer";
    answer.style.setColor(200, 255);
    EXPECT_EQ(answer.description(0), CString());
    EXPECT_EQ(answer.description(1), CString("the answer"));

    MLabel copy(answer);
    EXPECT_TRUE(copy.isSameAs(answer));
    EXPECT_EQ(copy.descriptionText, answer.descriptionText);
    MLabel assigned(MPoint(5, 5), 9, CString("other"));
    assigned = answer;
    EXPECT_TRUE(assigned.isSameAs(answer));
    EXPECT_EQ(assigned.anchor, 68);
}

TEST(LabelStoredForm, GoldenBytesForEverySchema)
{
    MLabel label = textLabel("x", MPoint(10, 20), 9);
    label.rotationCentre = MPoint(1, 2);
    label.direction = MVector(0, -1);
    label.attachTo(MPoint(3, 4));

    // Upright labels keep writing the older schema.
    const Bytes upright = labelBytes(2, 9, { 1, 2 }, { 10, 20 }, { 0, -1 }, 1, { 3, 4 }, 0);
    EXPECT_EQ(zvtest::toHex(figtest::stored(label)), zvtest::toHex(upright));

    label.rotation = 30;
    const Bytes turned = labelBytes(3, 9, { 1, 2 }, { 10, 20 }, { 0, -1 }, 1, { 3, 4 }, 30);
    EXPECT_EQ(zvtest::toHex(figtest::stored(label)), zvtest::toHex(turned));

    MLabel loaded;
    figtest::load(loaded, turned);
    EXPECT_TRUE(loaded.isSameAs(label));
    EXPECT_EQ(loaded.rotation, 30);
    EXPECT_EQ(loaded.attached, 1);
    EXPECT_EQ(loaded.direction.y, -1);

    figtest::load(loaded, upright);
    EXPECT_EQ(loaded.rotation, 0);
    EXPECT_EQ(loaded.attachPoint, MPoint(3, 4));

    figtest::load(loaded, labelBytes(1, 68, { 0, 0 }, { 5, 6 }, { 0, 0 }, 0, {}, 0));
    EXPECT_EQ(loaded.attached, 0);
    EXPECT_EQ(loaded.attachPoint, MPoint(0, 0));
    EXPECT_EQ(loaded.position, MPoint(5, 6));
    EXPECT_EQ(loaded.anchor, 68);

    EXPECT_THROW(figtest::load(loaded, labelBytes(4, 68, {}, {}, {}, 0, {}, 0)), MLoadingFutureVersionException);

    // The factory label: empty, centred, unnamed.
    std::unique_ptr<CObject> made(MLabel::classMLabel.CreateObject());
    auto* factory = dynamic_cast<MLabel*>(made.get());
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->anchor, 68);
    EXPECT_TRUE(factory->content().isEmpty());
    EXPECT_TRUE(factory->name.IsEmpty());
}

// --- With content: sizes come from the built-in font metrics ------------------------------

namespace {

MLabel wordLabel(const char* text, MPoint at = MPoint(0, 0), int anchor = 68)
{
    return MLabel(text, at, anchor, CString("word"));
}

MIntRect boundsOf(const MGeometryElement& e, int ink = 0)
{
    int l = 0, r = 0, b = 0, t = 0;
    EXPECT_TRUE(e.getBounds(MIntPoint(0, 0), l, r, b, t, ink));
    return MIntRect(l, t, r, b);
}

} // namespace

// A file may place a label anywhere a double reaches: its bounds stop at the int range's ends
// instead of running past them.
TEST(LabelPlacement, BoundsAtTheFarEndsOfTheCoordinatesStopThere)
{
    for (int ink : { 0, 1 }) {
        SCOPED_TRACE(ink);
        const MIntRect nearHere = boundsOf(wordLabel("ABC", MPoint(0, 0), 0), ink);
        const MIntRect high = boundsOf(wordLabel("ABC", MPoint(2147483600.0, 2147483600.0), 0), ink);
        EXPECT_EQ(high.left, 2147483600 + nearHere.left);
        EXPECT_EQ(high.right, INT_MAX);
        EXPECT_EQ(high.top, INT_MAX);
        // Past the range a coordinate reads as its lowest value.
        const MIntRect far = boundsOf(wordLabel("ABC", MPoint(-1e12, -1e12), 0), ink);
        EXPECT_EQ(far.left, INT_MIN);
        EXPECT_EQ(far.bottom, INT_MIN);
    }
}

TEST(LabelPlacement, TheDirectionPicksTheSideTheLabelLiesOn)
{
    MLabel label = wordLabel("WWWWW");
    const MIntSize s = label.size();
    ASSERT_GT(s.cx, 5 * s.cy);
    const double f = std::atan2(10.0 * s.cy, double(s.cx)) * 180 / M_PI;
    ASSERT_GT(f, 45);
    ASSERT_LT(f, 80);
    struct Case
    {
        double degrees;
        int anchor;
    };
    const Case cases[] = { { 0, 65 }, { 45, 33 }, { 80, 36 }, { 90, 36 }, { 135, 34 }, { 180, 66 }, { 225, 10 },
        { 270, 12 }, { 315, 9 }, { -90, 12 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        label.setDirection(MVector(c.degrees));
        EXPECT_EQ(label.anchor, c.anchor);
        EXPECT_NEAR(label.direction.angle(), MVector(c.degrees).angle(), 1e-9);
    }
    // The box really lies on that side: told to go right, its left edge is on the point.
    label.position = MPoint(1000, 1000);
    label.setDirection(MVector(1, 0));
    const MIntRect r = boundsOf(label);
    EXPECT_EQ(r.left, 1000);
    EXPECT_LT(r.bottom, 1000);
    EXPECT_GT(r.top, 1000);

    // Turning a labelled figure re-chooses the side.
    label.rotate(MPoint(0, 0), 90);
    EXPECT_EQ(label.anchor, 36);
}

TEST(LabelPlacement, CentredOnADirectionTheBoxCentreMovesOutAlongIt)
{
    MLabel label = wordLabel("Label");
    label.position = MPoint(500, 500);
    label.anchor = MLabel::AnchorRotatedCentre;
    const MIntSize s = label.size();
    label.setDirection(MVector(0, 1));
    EXPECT_EQ(label.anchor, 128);
    EXPECT_NEAR(label.rotationCentre.x, 500, 1e-9);
    EXPECT_NEAR(label.rotationCentre.y, 500 + s.cy / 2.0, 1.0);
    const MIntRect r = boundsOf(label);
    EXPECT_NEAR(r.bottom, 500, 2);
    label.setDirection(MVector(1, 0));
    EXPECT_NEAR(label.rotationCentre.x, 500 + s.cx / 2.0, 1.0);
    EXPECT_NEAR(boundsOf(label).left, 500, 2);
}

TEST(LabelPlacement, TurnedLabelsSwapWidthAndHeightAndDrawRotated)
{
    MLabel upright = wordLabel("Turned", MPoint(2000, 1000));
    MLabel turned(upright);
    turned.rotation = 90;
    const MIntSize a = upright.size();
    const MIntSize b = turned.size();
    EXPECT_NEAR(b.cx, a.cy, 2);
    EXPECT_NEAR(b.cy, a.cx, 2);
    // Turned about its own position, a centred label keeps its centre there.
    const MIntRect r = boundsOf(turned);
    EXPECT_NEAR((r.left + r.right) / 2.0, 2000, 2);
    EXPECT_NEAR((r.top + r.bottom) / 2.0, 1000, 2);

    MDrawContext measuring;
    measuring.setTwipsMapping(0, 1.0);
    MIntSize measured;
    const MIntPoint offset(0, 0);
    turned.draw(&measured, &measuring, &offset, 1);
    EXPECT_EQ(measured, MIntSize(std::abs(r.right - r.left), std::abs(r.top - r.bottom)));

    QImage image(600, 600, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    MDrawContext context(&image);
    context.setTwipsMapping(0, 1.0);
    RecordingPaintSink sink;
    context.setPaintSink(&sink);
    const MIntPoint at(100, -3000);
    turned.draw(&measured, &context, &at, 0);
    EXPECT_EQ(measured, MIntSize(a.cx - 1, a.cy - 1));
    ASSERT_FALSE(sink.calls.empty());
    // The text is drawn under a quarter turn.
    const QTransform t = sink.calls.front().transform;
    EXPECT_NEAR(std::abs(t.m12()), std::abs(t.m21()), 1e-9);
    EXPECT_NEAR(t.m11(), 0, 1e-9);
}

TEST(LabelPlacement, PlacedCopiesKeepTheirDistanceFromThePoint)
{
    MShape shape;
    const MLabel word = wordLabel("Tag");
    MLabel* above = shape.addLabelAt(word, MPoint(1000, 1000), MVector(0, 5), 0, '-', CString("above"));
    const MIntSize s = above->size();
    const MIntRect r = boundsOf(*above);
    const double half = std::sqrt(double(s.cx) * s.cx + double(s.cy) * s.cy) / 2;
    EXPECT_NEAR((r.top + r.bottom) / 2.0, 1000 + half + 10, 1.5);
    EXPECT_NEAR((r.left + r.right) / 2.0, 1000, 1.5);
    EXPECT_EQ(above->name, CString("above"));
    EXPECT_EQ(shape.labelList().size(), 1);

    // In a right angle the box is wedged between the rays.
    MLabel* inside
        = shape.addLabelInAngle(word, MPoint(1000, 0), MPoint(0, 0), MPoint(0, 1000), 0, '<', CString("inside"), 0, 0);
    const MIntRect in = boundsOf(*inside);
    EXPECT_GE(in.left, -2);
    EXPECT_GE(in.bottom, -2);
    EXPECT_LT(in.left, 60);
    EXPECT_LT(in.bottom, 60);
    MLabel* ink
        = shape.addLabelInAngle(word, MPoint(1000, 0), MPoint(0, 0), MPoint(0, 1000), 30, 'A', CString("ink"), 0, 0);
    // Its painted pixels, not its layout box, are what is wedged in, 30 twips further out.
    const MPoint origin = ink->anchorPoint(ink->content().measure());
    const MIntRect painted = ink->content().inkRect(0);
    EXPECT_GT(origin.x + painted.left, 0);
    EXPECT_GT(origin.y + painted.bottom, 0);
    EXPECT_LT(origin.x + painted.left, 200);

    // Bisector labels of a vertex go outside the angle unless asked to go inside.
    // Their box centre lies on the bisector, half the box's diagonal and 10 twips away.
    const double reach = (half + 10) / std::sqrt(2.0);
    MLabel* outside
        = shape.addBisectorLabel(word, MPoint(1000, 0), MPoint(0, 0), MPoint(0, 1000), 0, '-', CString("v"), 0);
    const MIntRect o = boundsOf(*outside);
    EXPECT_NEAR((o.left + o.right) / 2.0, -reach, 1.5);
    EXPECT_NEAR((o.top + o.bottom) / 2.0, -reach, 1.5);
    MLabel* within
        = shape.addBisectorLabel(word, MPoint(1000, 0), MPoint(0, 0), MPoint(0, 1000), 0, '-', CString("w"), 1);
    const MIntRect w = boundsOf(*within);
    EXPECT_NEAR((w.left + w.right) / 2.0, reach, 1.5);
    EXPECT_NEAR((w.top + w.bottom) / 2.0, reach, 1.5);
}

TEST(LabelPlacement, LabelsCollideWithSegmentsCrossingTheirEdges)
{
    MShape shape;
    shape.addLabelCopy(wordLabel("Collide", MPoint(1000, 1000)));
    const MIntRect r = boundsOf(*shape.elementAt(0));
    EXPECT_FALSE(shape.labelsCollide(0, 0));
    // Wholly inside the box does not count; across an edge does.
    MSimpleLineSegment* s = shape.addSimpleLineSegmentCopy(
        MSimpleLineSegment(r.left + 5, r.bottom + 5, r.right - 5, r.bottom + 5, CString()));
    EXPECT_FALSE(shape.labelsCollide(0, 0));
    s->endPoint = MPoint(r.right + 50, r.bottom + 5);
    EXPECT_TRUE(shape.labelsCollide(0, 0));
    shape.deleteElement(s);
    shape.addLabelCopy(wordLabel("Other", MPoint(1000, 1000 + 30)));
    EXPECT_TRUE(shape.labelsOverlap(0, 0));
    EXPECT_TRUE(shape.labelsCollide(0, 0));
}

// Two measures side by side with less than a word space between read as one: "1 yd3 yd".
// They collide unless the least gap parts them, though their boxes do not meet.
TEST(LabelPlacement, LabelsCloserThanTheLeastGapCollide)
{
    for (const int gap : { 1, 20, MShape::kLeastLabelGap - 2, MShape::kLeastLabelGap + 2, 200 }) {
        MShape shape;
        shape.addLabelCopy(wordLabel("1 yd", MPoint(1000, 1000)));
        const MIntRect r = boundsOf(*shape.elementAt(0));
        MLabel* other = shape.addLabelCopy(wordLabel("3 yd", MPoint(1000, 1000)));
        other->position.x += (r.right - r.left) + gap;
        ASSERT_EQ(boundsOf(*other).left - r.right, gap);
        EXPECT_FALSE(shape.labelsOverlap(0, 0)) << "gap " << gap;
        EXPECT_EQ(shape.labelsCollide(0, 0), gap < MShape::kLeastLabelGap) << "gap " << gap;
    }
}

// A measure squeezed against a side reads as part of it: a line that passes closer than the
// least clearance collides though it crosses no edge of the box; one further off does not.
TEST(LabelPlacement, ALineTouchingALabelCollidesWithIt)
{
    struct Case
    {
        int gap; // twips between the box's right edge and the line
        bool collides;
    };
    for (const Case c : { Case { 0, true }, Case { 8, true }, Case { MShape::kLeastLabelClearance - 2, true },
             Case { MShape::kLeastLabelClearance + 2, false }, Case { 60, false } }) {
        MShape shape;
        shape.addLabelCopy(wordLabel("3 in", MPoint(1000, 1000)));
        const MIntRect r = boundsOf(*shape.elementAt(0));
        shape.addSimpleLineSegmentCopy(
            MSimpleLineSegment(r.right + c.gap, r.bottom - 300, r.right + c.gap, r.top + 300, CString()));
        EXPECT_EQ(shape.labelsCollide(0, 0), c.collides) << "gap " << c.gap;
    }
}

TEST(LabelContent, CaptionsGoUnderTheFigureInk)
{
    MShape shape;
    shape.addSimpleLineSegmentCopy(MSimpleLineSegment(100, 200, 1100, 900, CString()));
    MMathList text;
    text.append(MMathObject("Caption"));
    MLabel* caption = shape.addCaption(text, 20, 50, CString("cap"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->anchor, 9);
    const MIntRect r = boundsOf(*caption);
    EXPECT_NEAR(r.left, 100 - 5 + 20, 6);
    EXPECT_NEAR(r.top, 200 - 5 - 50, 6);

    MShape empty;
    EXPECT_EQ(empty.addCaption(text, 0, 0, CString()), nullptr);
    EXPECT_TRUE(empty.elements.IsEmpty());
}

} // namespace label_test
