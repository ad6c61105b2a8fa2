// Number-line figures for diagrams and charts: the line with ticks, labels and subticks, the
// blank axis with thinned labels, the intervals with their end circles, and their sentences.

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/model/CObList.h"
#include "core/model/CString.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MShape.h"
#include "figures/MSimpleCircle.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"
#include "graphs/MInterval.h"
#include "graphs/MLineGraph.h"
#include "tests/support/TestSupport.h"

#include <QtGui/QImage>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

MGeometryElement* part(MShape& shape, const char* name)
{
    return MShape::findElement(&shape, CString(name), 0);
}

// Looks at direct children only and matches any part of the name. A subtick named "x = -10 Tick,
// subtick 1" therefore counts for " Tick" as well as for "subtick", and callers that want the main
// ticks alone must subtract the second count.
int countNamed(const MShape& shape, const char* fragment)
{
    int n = 0;
    for (ListPosition pos = shape.elements.GetHeadPosition(); pos; pos = pos->next) {
        auto* e = static_cast<MGeometryElement*>(pos->data);
        if (e->name.Find(fragment) >= 0)
            ++n;
    }
    return n;
}

// Interval circles sit inside a group for each interval, so the search goes down into every child
// that is itself a shape. Circles are appended in drawing order, and the pointers stay owned by
// the shape, which must outlive the vector.
void collectCircles(const MShape& shape, std::vector<const MSimpleCircle*>& found)
{
    for (ListPosition pos = shape.elements.GetHeadPosition(); pos; pos = pos->next) {
        auto* e = static_cast<const MGeometryElement*>(pos->data);
        if (const auto* circle = dynamic_cast<const MSimpleCircle*>(e))
            found.push_back(circle);
        else if (const MShape* sub = e->asShape())
            collectCircles(*sub, found);
    }
}

constexpr double kMinus = MInterval::kMinusInfinity;
constexpr double kPlus = MInterval::kPlusInfinity;

} // namespace

TEST(NumberLineFigure, CoordinateMappingClampsBeyondTheAxis)
{
    const MLineGraph line; // -10 to 10 on 2 inches: L = 2880
    // The axis starts 250 twips in, and each unit takes 2880 / 20 = 144 twips, so 0 lies at 250 +
    // 10 * 144 = 1690.
    EXPECT_DOUBLE_EQ(line.valueToX(-10), 250);
    EXPECT_DOUBLE_EQ(line.valueToX(10), 3130);
    EXPECT_DOUBLE_EQ(line.valueToX(0), 1690);
    // Values off the axis do not go on along the scale: -11 would fall at 106, but everything
    // below the range maps to 0 and everything above it to 3381, one past the full width of 250 +
    // 2880 + 250.
    EXPECT_DOUBLE_EQ(line.valueToX(-11), 0);
    EXPECT_DOUBLE_EQ(line.valueToX(11), 3381);
    // A length is scaled without the 250-twip start: 3 * 144 = 432.
    EXPECT_EQ(line.unitsToTwips(3), 432);
}

TEST(NumberLineFigure, LineWithTicksLabelsSubticksAndDescription)
{
    struct Row
    {
        int subdivisions, orientation;
        int subticks;
        const char* description;
    };
    // Ticks every 2 units from -10 to 10 make 11 ticks and 10 gaps. Each gap is cut into the given
    // number of subdivisions, which takes one subtick fewer: 2 gives 10 * 1 = 10 and 5 gives 10 *
    // 4 = 40.
    const Row rows[] = {
        { 0, 1, 0, "A blank number line from -10 to 10, tick marks every 2 units." },
        { 2, 1, 10, "A blank number line from -10 to 10, tick marks every 2 units, with 1 tick mark between whole numbers." },
        { 5, 1, 40,
            "A blank number line from -10 to 10, tick marks every 2 units, with 4 tick marks between whole numbers." },
        { 0, 2, 0, "A blank vertical number line from -10 to 10, tick marks every 2 units." },
    };
    const MLineGraph line;
    for (const Row& row : rows) {
        std::unique_ptr<MShape> shape(line.toShape(0, 255, 7, 0, row.subdivisions, row.orientation));
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->name, CString("Line Graph"));
        EXPECT_EQ(shape->descriptionText, CString(row.description));
        EXPECT_EQ(shape->verticalAlignment, 3);
        // Subtick names contain " Tick" too, so they are taken off to leave the 11 main ticks.
        EXPECT_EQ(countNamed(*shape, " Tick") - countNamed(*shape, "subtick"), 11);
        EXPECT_EQ(countNamed(*shape, "subtick"), row.subticks);
        EXPECT_EQ(countNamed(*shape, " Label"), 11);
        auto* tick = dynamic_cast<MSimpleLineSegment*>(part(*shape, "x = -10 Tick"));
        auto* label = dynamic_cast<MLabel*>(part(*shape, "x = 4 Label"));
        ASSERT_NE(tick, nullptr);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(tick->style.width, 16);
        if (row.orientation == 2) {
            // Turned upright: the tick at -10 lies 250 twips up the axis.
            EXPECT_NEAR(tick->startPoint.y, 250, 1e-9);
            // Turning the figure a quarter to the left sends (x, y) to (-y, x), so the tick that
            // starts at (250, 48) on the flat line starts at (-48, 250) here.
            EXPECT_NEAR(tick->startPoint.x, -48, 1e-9);
            EXPECT_NEAR(label->position.y, 250 + 2016, 1e-9);
            // The label does not simply turn with the line, which would carry it from y = -96 to x
            // = 96 on the right. It is placed to the left of the upright axis instead.
            EXPECT_NEAR(label->position.x, -100, 1e-9);
        } else {
            EXPECT_EQ(tick->startPoint, MPoint(250, 48));
            // The label for 4 lies 14 units from -10, and 14 * 144 = 2016 twips past the start of
            // the axis.
            EXPECT_EQ(label->position, MPoint(250 + 2016, -96));
            EXPECT_EQ(label->anchor, 12);
        }
        if (row.subdivisions == 2) {
            auto* sub = dynamic_cast<MSimpleLineSegment*>(part(*shape, "x = -10 Tick, subtick 1"));
            ASSERT_NE(sub, nullptr);
            // Half of the 288-twip gap between main ticks is 144, so the only subtick of the first
            // gap stands there.
            EXPECT_NEAR(sub->startPoint.x, 250 + 144, 1e-9);
        }
    }

    // The axis is extended at both ends and keeps its arrow heads.
    std::unique_ptr<MShape> extended(line.toShape(0, 255, 7, 100, 0, 1));
    // The fourth argument of toShape lengthened the axis by 100 twips at either end; the axis line
    // and its heads are reached through this group.
    auto* axis = dynamic_cast<MLineSegment*>(part(*extended, "Axis Group"));
    ASSERT_NE(axis, nullptr);
    // The arrow tips land 18 twips inside the extended ends, -100 and 3380 + 100.
    std::vector<double> tips;
    // The arrow heads are the polygons among the group's elements, and point 0 of each is its tip.
    // Any other polygon added to the group would be taken for a head and upset the count of two.
    for (ListPosition pos = axis->elements.GetHeadPosition(); pos; pos = pos->next)
        if (auto* head = dynamic_cast<MSimplePolygon*>(static_cast<MGeometryElement*>(pos->data)))
            tips.push_back(head->points.at(0)->x);
    ASSERT_EQ(tips.size(), 2u);
    // -100 + 18 = -82 on the left and 3480 - 18 = 3462 on the right.
    EXPECT_NEAR(tips[0], -82, 1e-9);
    EXPECT_NEAR(tips[1], 3462, 1e-9);
    EXPECT_EQ(axis->segment()->style.width, 24);

    // Both ends are 5, so there is no range to scale. Both builders answer null for such a line
    // instead of an empty shape, and callers have to check for it.
    const MLineGraph reversed(5, 5, 2);
    EXPECT_EQ(reversed.toShape(0, 255, 7, 0, 0, 1), nullptr);
    EXPECT_EQ(reversed.blankAxisShape(0, 255, 7, 0), nullptr);
}

TEST(NumberLineFigure, BlankAxisThinsItsLabels)
{
    // Ticks every 200, 288 twips apart: five-character labels need every second one.
    const MLineGraph crowded(-1000, 1000, 2);
    std::unique_ptr<MShape> shape(crowded.blankAxisShape(0, 255, 7, 0));
    ASSERT_NE(shape, nullptr);
    // Thinning drops labels only. All 2000 / 200 + 1 = 11 ticks stay.
    EXPECT_EQ(countNamed(*shape, " Tick"), 11);
    // Labelled are the multiples of 400, counted from 0 rather than from the first tick.
    EXPECT_EQ(countNamed(*shape, " Label"), 5);
    // The five labels are -800, -400, 0, 400 and 800. The first tick, -1000, is no multiple of 400
    // and stays bare, which would be different if labels were counted from the left end.
    EXPECT_NE(part(*shape, "x = -800 Label"), nullptr);
    EXPECT_EQ(part(*shape, "x = -1000 Label"), nullptr);
    EXPECT_EQ(shape->descriptionText, CString("A blank number line from -1000 to 1000, tick marks every 200 units."));

    const MLineGraph roomy(0, 5, 3);
    std::unique_ptr<MShape> wide(roomy.blankAxisShape(0, 255, 7, 0));
    // With 4320 / 5 = 864 twips between whole numbers every tick keeps its label. The sentence
    // below leaves out the tick spacing, which is 1 here.
    EXPECT_EQ(countNamed(*wide, " Label"), 6);
    EXPECT_EQ(wide->descriptionText, CString("A blank number line from 0 to 5."));
}

TEST(NumberLineFigure, IntervalsWithEndCirclesAndTheirSentences)
{
    struct Row
    {
        MInterval interval;
        int style;
        const char* sentence;
        int closedCircles, openCircles, arrows;
    };
    // The second value is the style passed to intervalsToShape; with 2 the sentences say up and
    // down in place of right and left. An infinite end gets an arrow and no circle. A closed point
    // has two ends at the same place and so draws two circles, though its sentence names one.
    const Row rows[] = {
        { MInterval(1, 3, 3, 1), 0, "a closed circle at 3", 2, 0, 0 },
        { MInterval(0, 2, kPlus, 0), 0, "a shaded ray from an open circle at 2 extending right", 0, 1, 1 },
        { MInterval(0, 2, kPlus, 0), 2, "a shaded ray from an open circle at 2 extending up", 0, 1, 1 },
        { MInterval(0, kMinus, 1.5, 1), 2, "a shaded ray from a closed circle at 1.5 extending down", 1, 0, 1 },
        { MInterval(1, -2, 4, 0), 1, "a shaded segment from a closed circle at -2 to an open circle at 4", 1, 1, 0 },
        { MInterval(0, kMinus, kPlus, 0), 0, "the entire number line shaded", 0, 0, 2 },
    };
    for (const Row& row : rows) {
        MLineGraph line;
        line.addInterval(row.interval);
        std::unique_ptr<MShape> shape(line.intervalsToShape(0xFF0000, 128, row.style));
        EXPECT_EQ(shape->name, CString("Intervals"));
        EXPECT_EQ(shape->descriptionText, CString("On the number line: ") + row.sentence + ".");
        auto* segment = dynamic_cast<MLineSegment*>(part(*shape, "Interval 1 Group"));
        ASSERT_NE(segment, nullptr);
        EXPECT_EQ(segment->segment()->style.width, 50);
        int closed = 0, open = 0, arrows = 0;
        // Circles are told apart by name and arrows by type, among the direct children of the
        // interval's group. The shaded line itself adds to none of the three counts.
        for (ListPosition pos = segment->elements.GetHeadPosition(); pos; pos = pos->next) {
            auto* e = static_cast<MGeometryElement*>(pos->data);
            closed += e->name == CString("Closed Circle");
            open += e->name == CString("Open Circle");
            arrows += dynamic_cast<MSimplePolygon*>(e) != nullptr;
        }
        EXPECT_EQ(closed, row.closedCircles) << row.sentence;
        EXPECT_EQ(open, row.openCircles) << row.sentence;
        EXPECT_EQ(arrows, row.arrows) << row.sentence;
    }

    // The whole line runs one twip beyond each end of the axis, lengthened by 31 at both.
    MLineGraph whole;
    whole.addInterval(MInterval(0, kMinus, kPlus, 0));
    std::unique_ptr<MShape> shape(whole.intervalsToShape(0xFF0000, 255, 0));
    auto* segment = dynamic_cast<MLineSegment*>(part(*shape, "Interval 1 Group"));
    std::vector<double> tips;
    for (ListPosition pos = segment->elements.GetHeadPosition(); pos; pos = pos->next)
        if (auto* head = dynamic_cast<MSimplePolygon*>(static_cast<MGeometryElement*>(pos->data)))
            tips.push_back(head->points.at(0)->x);
    ASSERT_EQ(tips.size(), 2u);
    // Infinite ends clamp to 0 and 3381 on the axis. Each is then moved out by 31 and the tip set
    // back by 18, which puts the tips at -13 and 3394.
    EXPECT_NEAR(tips[0], -31 + 18, 1e-9);
    EXPECT_NEAR(tips[1], 3381 + 31 - 18, 1e-9);

    // An open end pulls the line back by the circle's radius.
    MLineGraph openEnd;
    openEnd.addInterval(MInterval(0, 0, 4, 1));
    std::unique_ptr<MShape> open(openEnd.intervalsToShape(0xFF0000, 255, 0));
    // The left end, 0, lies at 1690, and the open circle's radius of 60 moves the start of the
    // line to 1750. Without that the shading would run into the hollow of the circle.
    EXPECT_NEAR(dynamic_cast<MLineSegment*>(part(*open, "Interval 1 Group"))->startPoint().x, 1690 + 60, 1e-9);

    // Two intervals join with ", and "; none gives an empty figure and sentence.
    MLineGraph two;
    two.addInterval(MInterval(1, 3, 3, 1));
    two.addInterval(MInterval(0, 5, kPlus, 0));
    std::unique_ptr<MShape> both(two.intervalsToShape(0, 255, 0));
    EXPECT_EQ(both->descriptionText,
        CString("On the number line: a closed circle at 3, and a shaded ray from an open circle at 5 extending right."));
    const MLineGraph none;
    std::unique_ptr<MShape> empty(none.intervalsToShape(0, 255, 0));
    // A line with no intervals still gives a shape, so callers that get past the range check can
    // add it without a special case.
    EXPECT_TRUE(empty->elements.IsEmpty());
    EXPECT_TRUE(empty->descriptionText.IsEmpty());
}

// An open circle is hollow: drawn over the line with its ticks (at a tick, and between two),
// nothing of the axis or of a tick shows inside its ring, which would make it read as closed
// on a copy. The closed circle at the other end stays filled.
TEST(NumberLineFigure, AnOpenCircleIsHollowOverTheAxisAndItsTick)
{
    MLineGraph line(-2, 8, 3.0);
    // One unit takes 4320 / 10 = 432 twips. The open circle at 1 lies on a tick, at 250 + 3 * 432
    // = 1546, and the one at 6.5 below falls between ticks, at 3922.
    line.addInterval(MInterval(0, 1, 5, 1));
    line.addInterval(MInterval(0, 6.5, MInterval::kPlusInfinity, 0));
    std::unique_ptr<MShape> axis(line.toShape(0, 255, 12, 0, 0, 0));
    std::unique_ptr<MShape> intervals(line.intervalsToShape(0xFF0000, 255, 0));
    ASSERT_TRUE(axis && intervals);
    MShape figure;
    // The axis goes in before the intervals so that the circles are painted over the line and its
    // ticks; in the other order the axis would cross the rings whatever their fill.
    figure.addShapeCopy(*axis);
    figure.addShapeCopy(*intervals);

    constexpr double scale = 4;
    // The context draws scale pixels for every 15 twips, so 6000 by 1200 twips become 1600 by 320
    // pixels.
    QImage image(int(6000 * scale / 15), int(1200 * scale / 15), QImage::Format_RGB32);
    image.fill(Qt::white);
    MDrawContext context(&image);
    context.setTwipsMapping(0, scale);
    // Twips count upwards, so -600 moves the axis down to the middle of the 1200-twip picture,
    // with 300 twips of paper on its left.
    const MIntPoint offset(300, -600);
    MIntSize size;
    figure.draw(&size, &context, &offset, 0);
    // Painting has to be finished before the pixels are read below.
    context.end();
    // Paper, or a tint as light as paper.
    const auto isInk = [](QRgb rgb) { return std::min({ qRed(rgb), qGreen(rgb), qBlue(rgb) }) < 200; };
    // Twips up from the offset, pixels down from the top.
    const auto pixelAt = [&](double x, double y) {
        // The same mapping as the drawing's, done by hand: x = 1546 gives (1546 + 300) * 4 / 15 =
        // 492.3, pixel 492. A change to the offset or the scale must reach both.
        const int px = int(std::lround((x + offset.x) * scale / 15));
        const int py = int(std::lround(-(y + offset.y) * scale / 15));
        return image.pixel(px, py) & 0xFFFFFF;
    };

    int open = 0;
    std::vector<const MSimpleCircle*> circles;
    collectCircles(*intervals, circles);
    for (const MSimpleCircle* circle : circles) {
        SCOPED_TRACE(testing::Message() << circle->name.data() << " at " << circle->centre.x);
        // Keeps the samples clear of the ring: half its pen width lies inside the radius, and 8
        // twips more, about two pixels at this scale, leave room for its softened edge.
        const double inside = circle->radius - circle->style.width / 2.0 - 8;
        int dark = 0;
        // Steps of 4 twips are about one pixel, so hardly a pixel of the disc is passed over and
        // even a thin line across it would be met.
        for (double dy = -inside; dy <= inside; dy += 4)
            for (double dx = -inside; dx <= inside; dx += 4)
                if (std::hypot(dx, dy) <= inside)
                    dark += isInk(pixelAt(circle->centre.x + dx, circle->centre.y + dy));
        if (circle->name == CString("Open Circle")) {
            ++open;
            EXPECT_EQ(dark, 0) << "the line or a tick shows through the open circle";
        } else {
            // For a closed circle one sample at the centre is enough to tell filled from hollow.
            EXPECT_TRUE(isInk(pixelAt(circle->centre.x, circle->centre.y))) << "the closed circle is not filled";
        }
    }
    // Without this count the loop would also pass if no open circle had been found.
    EXPECT_EQ(open, 2);
    EXPECT_TRUE(zvtest::saveSheet(image, QStringLiteral("number-line-open-circles.png")));
}
