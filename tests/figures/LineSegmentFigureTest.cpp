// The segment figure and the marks builders hang on figures: arrow heads, ticks,
// right-angle marks, perpendiculars, altitudes and dimension lines.

#include "core/model/CString.h"
#include "core/model/MException.h"
#include "figures/MAngleRecord.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MPointElement.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"
#include "graphs/MMathList.h"
#include "tests/figures/FigureTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace line_segment_figure_test {

using zvtest::Bytes;

namespace {

MPoint rounded(const MPoint& p)
{
    return MPoint(std::round(p.x), std::round(p.y));
}

template <class T> T* named(MShape& shape, const char* name)
{
    return dynamic_cast<T*>(MShape::findElement(&shape, CString(name), 0));
}

void expectSegment(const MSimpleLineSegment* s, MPoint a, MPoint b)
{
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(rounded(s->startPoint), a);
    EXPECT_EQ(rounded(s->endPoint), b);
}

} // namespace

TEST(LineSegmentFigure, NamesItselfItsLineAndEveryMark)
{
    MLineSegment s(MPoint(0, 0), MPoint(1000, 0), CString("AB"));
    EXPECT_EQ(s.name, CString("AB Group"));
    ASSERT_NE(s.segment(), nullptr);
    EXPECT_EQ(s.segment()->name, CString("AB"));
    EXPECT_EQ(s.elementAt(0), s.segment());

    s.addArrows(1.0, 0);
    s.addTicks(2, 0.5, 1.0, 255, MVector());
    s.addSideLabel(MLabel(MPoint(0, 0), 68, CString()), 1, 0.5, 0, '-', CString(), 1);
    for (const char* name :
        { "AB Group Point 1 Arrow", "AB Group Point 2 Arrow", "AB Group Tick 1", "AB Group Tick 2", "AB Group Label" })
        EXPECT_NE(MShape::findElement(&s, CString(name), 0), nullptr) << name;
    EXPECT_EQ(s.elementCount(), 7u); // line, 2 arrows, 2 ticks, dot, label
    EXPECT_EQ(s.altText(), CString("a line segment"));
}

TEST(LineSegmentFigure, ArrowHeadGeometry)
{
    MShape shape;
    MSimplePolygon* head = shape.addArrowHead(MPoint(0, 0), MVector(1, 0), 1.0, CString("h"));
    const MPoint expected[] = { { 0, 0 }, { -53, -15 }, { -88, -31 }, { -64, 0 }, { -88, 31 }, { -53, 15 } };
    ASSERT_EQ(head->points.count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(rounded(*head->points.at(i)), expected[i]) << i;
    EXPECT_EQ(head->filled, 1);
    EXPECT_EQ(head->style.width, 10);
    EXPECT_EQ(head->style.styleBits, 0x2100u);

    // The tip stands 1.75 line widths beyond the drawn end; shortening pulls the line back so
    // that the tip lands 18 twips inside the old end.
    MLineSegment plain(0, 0, 1000, 0, CString("p"));
    MSimplePolygon* tip = plain.addEndArrow(1.0, 0);
    EXPECT_EQ(*tip->points.at(0), MPoint(1017.5, 0));
    EXPECT_EQ(plain.endPoint(), MPoint(1000, 0));
    MLineSegment shortened(0, 0, 1000, 0, CString("s"));
    MSimplePolygon* back = shortened.addStartArrow(2.0, 1);
    EXPECT_EQ(shortened.startPoint(), MPoint(35.5, 0));
    EXPECT_EQ(*back->points.at(0), MPoint(18, 0));
    EXPECT_EQ(rounded(*back->points.at(3)), MPoint(146, 0)); // the notch, 64 × 2 behind the tip
}

TEST(LineSegmentFigure, TicksAreCentredOnTheParameterAndTurnWithTheAcrossVector)
{
    MLineSegment one(0, 0, 1000, 0, CString("a"));
    one.addTicks(1, 0.25, 1.0, 255, MVector());
    auto* tick = named<MSimpleLineSegment>(one, "a Group Tick 1");
    expectSegment(tick, MPoint(250, 65), MPoint(250, -65));
    EXPECT_EQ(tick->style.packedColor() & 0xFFFFFF, 255);

    MLineSegment three(0, 0, 1000, 0, CString("b"));
    three.addTicks(3, 0.5, 1.0, 0, MVector());
    expectSegment(named<MSimpleLineSegment>(three, "b Group Tick 1"), MPoint(430, 65), MPoint(430, -65));
    expectSegment(named<MSimpleLineSegment>(three, "b Group Tick 2"), MPoint(500, 65), MPoint(500, -65));
    expectSegment(named<MSimpleLineSegment>(three, "b Group Tick 3"), MPoint(570, 65), MPoint(570, -65));

    // Across (0, 1): the spacing stays along the line, the ticks lie along it too.
    MLineSegment across(0, 0, 1000, 0, CString("c"));
    across.addTicks(2, 0.5, 1.0, 0, MVector(0, 1));
    expectSegment(named<MSimpleLineSegment>(across, "c Group Tick 1"), MPoint(400, 0), MPoint(530, 0));

    MShape shape;
    expectSegment(
        shape.addPerpendicularTick(MPoint(100, 100), MVector(1, 0), 1.0, CString()), MPoint(100, 165), MPoint(100, 35));
}

TEST(LineSegmentFigure, RightAngleMarksAndAngleRecords)
{
    MShape shape;
    MShape* mark = shape.addRightAngleBracket(MPoint(1000, 0), MPoint(0, 0), MPoint(0, 500), 1.0, 255, CString("R"));
    expectSegment(named<MSimpleLineSegment>(*mark, "R Part 1"), MPoint(140, 0), MPoint(140, 140));
    expectSegment(named<MSimpleLineSegment>(*mark, "R Part 2"), MPoint(0, 140), MPoint(140, 140));
    EXPECT_EQ(mark->elementAt(0)->style.packedColor() & 0xFFFFFF, 255);
    EXPECT_EQ(mark->elementAt(0)->style.width, 10);
    MShape* half = shape.addRightAngleBracket(MPoint(1000, 0), MPoint(0, 0), MPoint(0, 500), 0.5, 0, CString("H"));
    expectSegment(named<MSimpleLineSegment>(*half, "H Part 1"), MPoint(70, 0), MPoint(70, 70));

    const MAngleRecord right(MPoint(1, 0), MPoint(0, 0), MPoint(0, 1), 0);
    EXPECT_DOUBLE_EQ(right.degrees(), 90);
    EXPECT_DOUBLE_EQ(MAngleRecord(MPoint(1, 0), MPoint(0, 0), MPoint(0, 1), 1).degrees(), 270);
    EXPECT_DOUBLE_EQ(MAngleRecord().degrees(), 0);
}

TEST(LineSegmentFigure, PerpendicularsGetABracketOnlyWhenALegIsLongEnough)
{
    MLineSegment s(0, 0, 1000, 0, CString("s"));
    MLineSegment* short_ = s.addPerpendicularAt(200, 210, 0.3, 1, CString("short"));
    ASSERT_NE(short_, nullptr);
    EXPECT_EQ(short_->name, CString("short Group"));
    expectSegment(short_->segment(), MPoint(300, -210), MPoint(300, 200));
    EXPECT_EQ(MShape::findElement(&s, CString("short Right Angle Bracket"), 0), nullptr);

    // The longer leg (right, 400) carries the bracket; its other leg runs to the far end.
    s.addPerpendicularAt(100, 400, 0.3, 1, CString("long"));
    auto* bracket = named<MShape>(s, "long Right Angle Bracket");
    ASSERT_NE(bracket, nullptr);
    expectSegment(
        named<MSimpleLineSegment>(*bracket, "long Right Angle Bracket Part 1"), MPoint(440, 0), MPoint(440, -140));
    expectSegment(
        named<MSimpleLineSegment>(*bracket, "long Right Angle Bracket Part 2"), MPoint(300, -140), MPoint(440, -140));
}

TEST(LineSegmentFigure, AltitudesAreRedDashedAndExtendTheBaseWhenTheFootLiesOutside)
{
    // Apex to the right of the directed segment, foot inside.
    MLineSegment base(0, 0, 1000, 0, CString("b"));
    MLineSegment* inside = base.addAltitudeFrom(MPoint(300, -600), 1, CString("h"), 1.0);
    ASSERT_NE(inside, nullptr);
    expectSegment(inside->segment(), MPoint(300, -600), MPoint(300, 0));
    EXPECT_EQ(inside->segment()->style.packedColor() & 0xFFFFFF, 255);
    EXPECT_EQ(inside->segment()->style.styleBits, 0x1101u);
    auto* bracket = named<MShape>(base, "h Right Angle Bracket");
    ASSERT_NE(bracket, nullptr);
    // Legs towards the apex and towards the farther end.
    expectSegment(
        named<MSimpleLineSegment>(*bracket, "h Right Angle Bracket Part 2"), MPoint(440, 0), MPoint(440, -140));
    EXPECT_EQ(named<MShape>(base, "h Base Extension Group"), nullptr);

    // Foot beyond the second end: an extension 210 twips past the foot, and a bracket
    // whose leg follows the extension when the foot is close to the end.
    MLineSegment far(0, 0, 1000, 0, CString("f"));
    far.addAltitudeFrom(MPoint(1100, -500), 1, CString("g"), 1.0);
    auto* extension = named<MLineSegment>(far, "g Base Extension Group");
    ASSERT_NE(extension, nullptr);
    expectSegment(extension->segment(), MPoint(1000, 0), MPoint(1310, 0));
    EXPECT_EQ(extension->segment()->style.styleBits, 0x1101u);
    auto* farBracket = named<MShape>(far, "g Right Angle Bracket");
    ASSERT_NE(farBracket, nullptr);
    expectSegment(
        named<MSimpleLineSegment>(*farBracket, "g Right Angle Bracket Part 2"), MPoint(1240, 0), MPoint(1240, -140));

    // Less than 1 % beyond the end is no extension.
    MLineSegment near(0, 0, 1000, 0, CString("n"));
    near.addAltitudeFrom(MPoint(1004, -500), 0, CString("k"), 1.0);
    EXPECT_EQ(named<MShape>(near, "k Base Extension Group"), nullptr);
    EXPECT_EQ(named<MShape>(near, "k Right Angle Bracket"), nullptr);
}

TEST(LineSegmentFigure, DimensionLinesAreBlueWithArrowsAndEndBars)
{
    MLineSegment s(0, 0, 1000, 0, CString("d"));
    MLabel* label = s.addDimensionLine(MLabel(MPoint(0, 0), 68, CString()), 0, 1, 1, 0.5, 0, 20, '-');
    ASSERT_NE(label, nullptr);
    // The measuring figure is the unnamed segment figure appended after the line.
    auto* measure = dynamic_cast<MLineSegment*>(s.elementAt(1));
    ASSERT_NE(measure, nullptr);
    expectSegment(measure->segment(), MPoint(50, 100), MPoint(950, 100));
    EXPECT_EQ(measure->segment()->style.packedColor() & 0xFFFFFF, 0xFF0000);
    EXPECT_NE(named<MSimplePolygon>(*measure, "Group Point 1 Arrow"), nullptr);
    EXPECT_NE(named<MSimplePolygon>(*measure, "Group Point 2 Arrow"), nullptr);
    expectSegment(dynamic_cast<MSimpleLineSegment*>(measure->elementAt(3)), MPoint(10, 160), MPoint(10, 40));
    expectSegment(dynamic_cast<MSimpleLineSegment*>(measure->elementAt(4)), MPoint(990, 160), MPoint(990, 40));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(measure->elementAt(i)->style.packedColor() & 0xFFFFFF, 0xFF0000) << i;
    // The label joins the measuring figure after the colouring, beside the line on the side
    // asked for.
    EXPECT_EQ(measure->elementAt(5), label);
    EXPECT_EQ(label->name, CString("Group Label"));
    EXPECT_EQ(rounded(label->position), MPoint(500, 120));
}

// Between bars too close for two arrow heads the heads stand outside, pointing in, so that
// they never run into each other; a stretch with room keeps them inside, pointing out.
TEST(LineSegmentFigure, AShortMeasuresArrowHeadsStandOutsideItsBars)
{
    for (const double length : { 60.0, 150.0, 250.0, 320.0, 1000.0 }) {
        MLineSegment s(0, 0, length, 0, CString("d"));
        s.addDimensionLine(MLabel(MPoint(0, 0), 68, CString()), 0, 1, 1, 0.5, 0, 20, '-');
        auto* measure = dynamic_cast<MLineSegment*>(s.elementAt(1));
        ASSERT_NE(measure, nullptr);
        auto* first = named<MSimplePolygon>(*measure, "Group Point 1 Arrow");
        auto* second = named<MSimplePolygon>(*measure, "Group Point 2 Arrow");
        ASSERT_TRUE(first && second) << length;
        int l1, r1, b1, t1, l2, r2, b2, t2;
        ASSERT_TRUE(first->getBounds(MIntPoint(0, 0), l1, r1, b1, t1, 0));
        ASSERT_TRUE(second->getBounds(MIntPoint(0, 0), l2, r2, b2, t2, 0));
        EXPECT_LT(r1, l2) << length << ": the heads overlap";
        // The bars stand 10 twips inside the measured line's ends.
        const bool outside = r1 < 10;
        EXPECT_EQ(outside, length < 300) << length;
        if (outside)
            EXPECT_GT(l2, length - 10) << length;
    }
}

TEST(LineSegmentFigure, FactoryFigureWithoutALineAnswersDefaults)
{
    std::unique_ptr<CObject> made(MLineSegment::classMLineSegment.CreateObject());
    auto* s = dynamic_cast<MLineSegment*>(made.get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->segment(), nullptr);
    EXPECT_EQ(s->startPoint(), MPoint(0, 0));
    EXPECT_EQ(s->pointAt(0.5), MPoint(0, 0));
    EXPECT_EQ(s->direction().length(), 0);
    EXPECT_EQ(s->length(), 0);
    EXPECT_FALSE(s->isPointOnLeft(MPoint(0, 1)));
    MPoint out;
    EXPECT_FALSE(s->intersection(MLineSegment(0, 0, 1, 1, CString()), out));
    EXPECT_EQ(s->addArrows(1.0, 1), nullptr);
    EXPECT_EQ(s->addPerpendicularAt(300, 300, 0.5, 1, CString("p")), nullptr);
    EXPECT_EQ(s->addAltitudeFrom(MPoint(0, -100), 1, CString("a"), 1), nullptr);
    s->addTicks(2, 0.5, 1, 0, MVector());
    s->reverse();
    EXPECT_TRUE(s->elements.IsEmpty());
    // Labels are still placed, as if the line were the point (0, 0).
    EXPECT_NE(s->addEndLabel(MLabel(MPoint(0, 0), 68, CString()), '-', CString("e")), nullptr);
}

TEST(LineSegmentFigure, StoredFormIsTheShapeThenItsSchema)
{
    MLineSegment s(1, 2, 3, 4, CString("AB"));
    Bytes expected = figtest::elementPart("AB Group");
    expected.i32(2).u16(1).u16(0xFFFF).u16(1).u16(18).raw("MSimpleLineSegment");
    expected.raw(figtest::elementPart("AB")).i32(1);
    figtest::point(expected, 1, 2);
    figtest::point(expected, 3, 4);
    expected.i32(1).i32(1);
    EXPECT_EQ(zvtest::toHex(figtest::stored(s)), zvtest::toHex(expected));

    MLineSegment loaded;
    figtest::load(loaded, expected);
    ASSERT_NE(loaded.segment(), nullptr);
    EXPECT_EQ(loaded.endPoint(), MPoint(3, 4));
    MLineSegment copy(loaded);
    EXPECT_EQ(copy.segment()->name, CString("AB"));
    EXPECT_NE(copy.segment(), loaded.segment());

    QByteArray future = expected;
    future[future.size() - 4] = 2;
    EXPECT_THROW(figtest::load(loaded, future), MLoadingFutureVersionException);

    // A figure whose line was taken out keeps its marks, the first of them where the line
    // stood: it reads back as a figure without a line, as it was written.
    Bytes dotFirst = figtest::elementPart("AB Group");
    dotFirst.i32(2).u16(1).u16(0xFFFF).u16(1).u16(13).raw("MPointElement").i32(1);
    figtest::text(dotFirst, "");
    figtest::style(dotFirst, 0, 72).i32(1);
    figtest::point(dotFirst, 0, 0).i32(1).i32(1);
    MLineSegment marksOnly;
    figtest::load(marksOnly, dotFirst);
    EXPECT_EQ(marksOnly.segment(), nullptr);
    EXPECT_EQ(marksOnly.elements.GetCount(), 1);
    EXPECT_EQ(marksOnly.length(), 0);
    EXPECT_EQ(zvtest::toHex(figtest::stored(marksOnly)), zvtest::toHex(dotFirst));
}

TEST(LineSegmentFigure, EndAndSideLabelsLieOutsideTheEndsAndOnTheChosenSide)
{
    // Empty labels have no size, so only the fixed distances remain.
    const MLabel empty(MPoint(0, 0), 9, CString());
    MLineSegment s(0, 0, 1000, 0, CString("s"));
    MLabel* start = s.addStartLabel(empty, 0, '-', CString("start"));
    EXPECT_EQ(start->position, MPoint(-10, 0));
    EXPECT_EQ(start->anchor, 68);
    MLabel* end = s.addEndLabel(empty, 40, CString("end"));
    EXPECT_EQ(end->position, MPoint(1010, 0));
    EXPECT_EQ(end->anchor, 128);
    EXPECT_EQ(end->direction.x, 1);

    struct Case
    {
        int leftSide;
        int mode;
        MPoint position;
        int anchor;
    };
    const Case cases[] = {
        { 1, 40, { 500, 80 }, 128 },
        { 0, 40, { 500, -80 }, 128 },
        { 1, '2', { 500, 80 }, 36 }, // above the line: the box sits above its point
        { 0, '2', { 500, -80 }, 12 },
        { 1, '-', { 500, 30 }, 68 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.leftSide << " " << c.mode);
        MLabel* label = s.addSideLabel(empty, c.leftSide, 0.5, 30, c.mode, CString(), 0);
        EXPECT_EQ(label->name, CString("s Group Label"));
        EXPECT_EQ(label->position, c.position);
        EXPECT_EQ(label->anchor, c.anchor);
    }
}

TEST(LineSegmentFigure, LengthAndAngleValueLabels)
{
    struct Case
    {
        double value, precision, scale;
        const char* text;
    };
    const Case cases[] = {
        { 0, 1, 0, "1000" }, // the length in twips
        { 0, 1, 144, "7" }, // tenths of an inch, rounded
        { 0, 0.1, 144, "6.9" }, { 2.345, 0.01, 0, "2.35" }, // a given value is only rounded
        { 0, 0, 0, "1000" }, // no step, no rounding
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MLineSegment s(0, 0, 600, 800, CString("L"));
        MLabel* label = s.addLengthLabel(1, c.value, c.precision, c.scale);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->name, CString("L Group Label"));
        EXPECT_EQ(label->anchor, 128);
        EXPECT_EQ(label->content().toInputText(), CString(c.text));
    }

    const MAngleRecord almostRight(MPoint(1000, 0), MPoint(0, 0), MPoint(0, 0) + MVector(90.4) * 1000, 0);
    MShape marked;
    EXPECT_EQ(marked.addAngleLabel(almostRight, 0, 1, 1), nullptr);
    auto* bracket = dynamic_cast<MShape*>(marked.elementAt(0));
    ASSERT_NE(bracket, nullptr);
    EXPECT_EQ(bracket->elementAt(0)->style.packedColor() & 0xFFFFFF, 255);

    MShape labelled;
    MLabel* label = labelled.addAngleLabel(almostRight, 0, 0.1, 1);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->content().toInputText(), CString("90.4\xC2\xB0"));
    EXPECT_EQ(labelled.elements.GetCount(), 1);
    // Inside the angle.
    EXPECT_GT(label->position.x, 0);
    EXPECT_GT(label->position.y, 0);
}

} // namespace line_segment_figure_test
