// The element base: names, descriptions, the element part of the stored form, bounds helpers,
// placement, layout, signature and the listing line.

#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MLayoutBox.h"
#include "core/util/TextUtils.h"
#include "figures/MPointElement.h"
#include "figures/MSimpleCircle.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolyLine.h"
#include "figures/MSimplePolygon.h"
#include "tests/figures/FigureTestSupport.h"

#include <gtest/gtest.h>

using zvtest::Bytes;

// Both the constructor and setName() strip blanks, tabs and newlines from the ends and leave inner
// spaces alone, so "  Side 1\n" becomes "Side 1". The second argument of hasName() picks the
// comparison: 0 needs the same bytes, 1 ignores case.
TEST(GeometryElement, NamesAreTrimmedAndComparedByteWiseOrIgnoringCase)
{
    MSimpleLineSegment segment(CString("  Side 1\n"));
    EXPECT_EQ(segment.name, CString("Side 1"));
    EXPECT_FALSE(segment.hasName(CString("side 1"), 0));
    EXPECT_TRUE(segment.hasName(CString("side 1"), 1));
    segment.setName(CString("\tAB \t"));
    EXPECT_TRUE(segment.hasName(CString("AB"), 0));
}

// The answer colour is matched on red, green and blue alone: (200, 0, 0) hides the text even at
// alpha 128, while (200, 0, 1) already shows it. An argument of 1 returns the description whatever
// the colour.
TEST(GeometryElement, AnswerColouredElementsHideTheirDescription)
{
    MSimpleCircle circle;
    circle.descriptionText = CString("a circle");
    circle.style.setColor(QColor(200, 0, 0, 128));
    EXPECT_EQ(circle.description(0), CString());
    EXPECT_EQ(circle.description(1), CString("a circle"));
    circle.style.setColor(QColor(200, 0, 1));
    EXPECT_EQ(circle.description(0), CString("a circle"));
}

TEST(GeometryElement, ElementPartKeepsNameAndStyleButNotTheDescription)
{
    MSimpleLineSegment segment(1, 2, 3, 4, CString("AB"));
    segment.style = MElementStyle::workStyle();
    segment.descriptionText = CString("words");
    MSimpleLineSegment loaded;
    figtest::load(loaded, figtest::stored(segment));
    EXPECT_EQ(loaded.name, CString("AB"));
    EXPECT_EQ(loaded.style, MElementStyle::workStyle());
    EXPECT_TRUE(loaded.descriptionText.IsEmpty());

    // A stored name is taken as it stands, not trimmed again.
    Bytes bytes;
    // The element part comes first, with its own leading 1, the name and the style.
    bytes.i32(1);
    figtest::text(bytes, " x ");
    figtest::style(bytes);
    // The segment's own part follows: another leading 1, then the start and end points. Reading
    // into the already loaded segment must replace its name "AB".
    bytes.i32(1);
    figtest::point(bytes, 0, 0);
    figtest::point(bytes, 0, 0);
    figtest::load(loaded, bytes);
    EXPECT_EQ(loaded.name, CString(" x "));
}

TEST(GeometryElement, FutureElementPartIsRefused)
{
    Bytes bytes;
    // A leading 2 stands where elementPart() writes 1. The bytes end after the style, so the
    // refusal has to come from the element part and not from the segment's.
    bytes.i32(2);
    figtest::text(bytes, "");
    figtest::style(bytes);
    MSimpleLineSegment loaded;
    EXPECT_THROW(figtest::load(loaded, bytes), MLoadingFutureVersionException);
}

// MIntRect takes left, top, right, bottom, and y grows upwards, so top is the larger number. The
// argument of boundingRect() is added to the box. Sizes count both end coordinates: 300 - 100 + 1
// = 201 and 200 - 50 + 1 = 151.
TEST(GeometryElement, BoundingRectSizeAndCorners)
{
    MSimpleLineSegment segment(100, 200, 300, 50, CString());
    EXPECT_EQ(segment.boundingRect(MIntPoint(0, 0)), MIntRect(100, 200, 300, 50));
    EXPECT_EQ(segment.boundingRect(MIntPoint(10, -10)), MIntRect(110, 190, 310, 40));
    EXPECT_EQ(segment.size(), MIntSize(201, 151));

    // Corners 1 to 4 bring the bottom left, bottom right, top right and top left of the box to the
    // origin. Any other number, here 5, leaves the element where it is.
    const std::pair<int, MIntRect> corners[] = {
        { 1, MIntRect(0, 150, 200, 0) },
        { 2, MIntRect(-200, 150, 0, 0) },
        { 3, MIntRect(-200, 0, 0, -150) },
        { 4, MIntRect(0, 0, 200, -150) },
        { 5, MIntRect(100, 200, 300, 50) },
    };
    for (const auto& [corner, rect] : corners) {
        // Each case moves a fresh copy, so no alignment builds on the one before.
        MSimpleLineSegment moved(segment);
        moved.alignCorner(corner);
        EXPECT_EQ(moved.boundingRect(MIntPoint(0, 0)), rect) << corner;
    }

    // Without points there is no box to shift: the offset (5, 5) is ignored, and the size is 0
    // rather than the 1 that counting both ends would give.
    MSimplePolygon empty;
    EXPECT_EQ(empty.boundingRect(MIntPoint(5, 5)), MIntRect());
    EXPECT_EQ(empty.size(), MIntSize(0, 0));
}

// The signature is a weighted sum of the four box edges. With left and bottom at 0 only right *
// 7000 + top remains, here 700050.
TEST(GeometryElement, BaseSignatureWrapsInThirtyTwoBits)
{
    MSimplePolyLine line;
    line.addPoint(MPoint(0, 0));
    line.addPoint(MPoint(100, 50));
    EXPECT_EQ(line.signature(), 100 * 7000 + 50);

    line.translate(1000, 1000);
    // The box is now 1000 to 1100 by 1000 to 1050, and the full sum is 10422701050. Less 2 * 2^32
    // that leaves 1832766458. The sum is unsigned because signed overflow would be undefined in
    // C++.
    const quint32 wrapped = 1000u * 10300000u + 1000u * 115000u + 1100u * 7000u + 1050u;
    EXPECT_EQ(line.signature(), static_cast<qint32>(wrapped));
}

// The element passed as argument is the one that moves; the anchor is const. The gap is measured
// between facing edges, and the other direction is centred on the anchor.
TEST(GeometryElement, PlacingAlignsAndKeepsTheGap)
{
    const MSimpleLineSegment anchor(0, 0, 1000, 400, CString());

    MSimpleLineSegment right(5000, 5000, 5300, 5101, CString());
    anchor.placeRight(right, 200);
    MIntRect r = right.boundingRect(MIntPoint(0, 0));
    EXPECT_EQ(r.left, 1200);
    // The heights are 400 and 101, so the centres may miss each other by a rounding step.
    EXPECT_NEAR((r.top + r.bottom) / 2.0, 200, 1);

    MSimpleLineSegment below(-3000, 7000, -2501, 7100, CString());
    anchor.placeBelow(below, 150);
    r = below.boundingRect(MIntPoint(0, 0));
    // The anchor's bottom edge is at 0, and 150 below it is -150.
    EXPECT_EQ(r.top, -150);
    EXPECT_NEAR((r.left + r.right) / 2.0, 500, 1);

    MSimpleLineSegment other(30, 40, 60, 90, CString());
    // Each call moves one direction only. The 30 by 50 box ends with its left edge at 0 and its
    // top at 400, which puts its bottom at 350.
    anchor.alignLeftEdge(other);
    anchor.alignTopEdge(other);
    EXPECT_EQ(other.boundingRect(MIntPoint(0, 0)), MIntRect(0, 400, 30, 350));
}

TEST(GeometryElement, MirroringInTheAxes)
{
    MSimpleLineSegment segment(10, 20, 30, -40, CString());
    segment.reflectInXAxis();
    EXPECT_EQ(segment.startPoint, MPoint(10, -20));
    EXPECT_EQ(segment.endPoint, MPoint(30, 40));
    // This works on the result of the first reflection, so together the two make a half turn about
    // the origin.
    segment.reflectInYAxis();
    EXPECT_EQ(segment.startPoint, MPoint(-10, -20));
    EXPECT_EQ(segment.endPoint, MPoint(-30, 40));
}

// The box is 299 + 1 wide and 199 + 1 high, and its descent equals its height, so nothing rises
// above the baseline. With a last argument of 1 the position stays; with 0 it moves on by the
// width, from 1000 to 1300.
TEST(GeometryElement, LayoutPutsTheElementBelowTheBaseline)
{
    MSimpleLineSegment segment(0, 0, 299, 199, CString());
    MDrawContext context;
    MLayoutBox box;
    MIntPoint position(1000, 0);
    segment.layout(&box, &context, &position, 1);
    EXPECT_EQ(box, MLayoutBox(300, 200, 200));
    EXPECT_EQ(position.x, 1000);
    segment.layout(&box, &context, &position, 0);
    EXPECT_EQ(box, MLayoutBox(300, 200, 200));
    EXPECT_EQ(position.x, 1300);
}

// The argument of dump() is the nesting depth, shown as one " |" per level. The byte count is that
// of the stored form, so it is taken from stored() and follows any change to the format.
TEST(GeometryElement, ListingLineNamesClassRoleStyleAndSize)
{
    MSimpleLineSegment segment(0, 0, 100, 0, CString("AB"));
    segment.style = MElementStyle::workStyle();
    const int bytes = int(figtest::stored(segment).size());
    const CString expected
        = CString(" | | AB (MSimpleLineSegment)  - Work Element\t [10 x RGBA(50, 50, 255, 255) x Dash-Miter-Flat]   ")
        + formatString("%i bytes\n", bytes);
    EXPECT_EQ(segment.dump(2), expected);

    MPointElement dot;
    dot.style = MElementStyle::answerStyle();
    EXPECT_EQ(dot.dump(0),
        CString(" (MPointElement)  - Answer Element\t [15 x RGBA(200, 0, 0, 255) x Solid-Miter-Flat]   ")
            + formatString("%i bytes\n", int(figtest::stored(dot).size())));
}

// With the last two arguments 0, both coordinates are just multiplied by 9000 / 8000 = 1.125: 900
// becomes 1012.5 and 300 becomes 337.5.
TEST(GeometryElement, FlatTurnOnlyAppliesThePerspective)
{
    MSimpleLineSegment segment(900, -450, 0, 300, CString());
    segment.project3D(1000, 0, 0);
    const double f = 9000.0 / (9000.0 - 1000.0);
    EXPECT_EQ(segment.startPoint, MPoint(900 * f, -450 * f));
    EXPECT_EQ(segment.endPoint, MPoint(0, 300 * f));
}

// The edges at 10 and 11 do not meet until a margin of 1 closes the gap, but boxes sharing just
// the corner (10, 10) do overlap. An element without points overlaps nothing, however large the
// margin.
TEST(GeometryElement, OverlapGrowsBothBoxesByTheMargin)
{
    const MSimpleLineSegment a(0, 0, 10, 10, CString());
    const MSimpleLineSegment b(11, 5, 20, 5, CString());
    EXPECT_FALSE(a.overlaps(b, 0, 0));
    EXPECT_TRUE(a.overlaps(b, 1, 0));
    EXPECT_TRUE(a.overlaps(MSimpleLineSegment(10, 10, 30, 30, CString()), 0, 0));
    EXPECT_FALSE(a.overlaps(MSimplePolygon(), 100, 0));
    // Ink widens a circle by half its pen width.
    MSimpleCircle ring(30, 5, 10, CString());
    // The ring's outline starts at x = 30 - 10 = 20, clear of a. Half the pen width brings its ink
    // to 10, which is a's right edge; the last argument of 1 makes ink count.
    ring.style.setWidth(20);
    EXPECT_FALSE(a.overlaps(ring, 0, 0));
    EXPECT_TRUE(a.overlaps(ring, 0, 1));
}
