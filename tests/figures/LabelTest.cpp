// Labels: anchors, directions, attachment, transforms, comparison and the stored form.

#include "core/CString.h"
#include "core/MException.h"
#include "core/MLayoutBox.h"
#include "figures/MLabel.h"
#include "figures/MSimpleLineSegment.h"
#include "graphs/MMathList.h"
#include "math/MMathObject.h"
#include "tests/figures/FigureTestSupport.h"
#include "tests/graphs/GraphsTestSupport.h"

#include <gtest/gtest.h>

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
