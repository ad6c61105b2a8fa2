// Trimming a coordinate plane built with axes, grid and tick labels into a chart frame.

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MPoint.h"
#include "core/model/CObList.h"
#include "figures/MLabel.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"
#include "graphs/MGeometryGraph.h"
#include "tests/support/TestSupport.h"

#include <QtGui/QImage>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Names come back in collection order with duplicates kept, so a test can compare the whole vector
// and check order as well as content. The fragment may match anywhere in a name: " x = " finds
// both "C x = 1" and "C x = 1 / 2".
std::vector<std::string> segmentNames(const MShape& shape, const char* fragment)
{
    CObList list;
    shape.collectSimpleLineSegments(list);
    std::vector<std::string> out;
    for (ListPosition pos = list.GetHeadPosition(); pos; pos = pos->next) {
        auto* s = static_cast<MSimpleLineSegment*>(pos->data);
        if (s->name.Find(fragment) >= 0)
            out.emplace_back(s->name.data());
    }
    // The list only borrows the segments. They stay with the shape, and emptying the list leaves
    // them usable.
    list.RemoveAll();
    return out;
}

std::vector<std::string> labelNames(const MShape& shape, const char* fragment)
{
    CObList list;
    shape.collectLabels(list);
    std::vector<std::string> out;
    for (ListPosition pos = list.GetHeadPosition(); pos; pos = pos->next) {
        auto* l = static_cast<MLabel*>(pos->data);
        if (l->name.Find(fragment) >= 0)
            out.emplace_back(l->name.data());
    }
    list.RemoveAll();
    return out;
}

// Counts direct children only; a polygon nested deeper is not seen. A null element, or one that is
// not a shape, fails the cast and counts as 0.
int polygonsIn(const MGeometryElement* e)
{
    const auto* shape = dynamic_cast<const MShape*>(e);
    int n = 0;
    // The stored pointer is untyped, so it is first cast to the element base and then tested for
    // being a polygon. Each comparison adds 0 or 1.
    for (ListPosition pos = shape ? shape->elements.GetHeadPosition() : nullptr; pos; pos = pos->next)
        n += dynamic_cast<MSimplePolygon*>(static_cast<MGeometryElement*>(pos->data)) != nullptr;
    return n;
}

// Where each named part stands: the ends of the segments, the places of the labels.
std::map<std::string, std::pair<MPoint, MPoint>> segmentPlaces(const MShape& shape, const char* fragment)
{
    // Points are copied into the map, so a result taken before a removal stays valid after the
    // segments are moved or deleted. Segments sharing a name collapse into one entry, the last one
    // collected.
    CObList list;
    shape.collectSimpleLineSegments(list);
    std::map<std::string, std::pair<MPoint, MPoint>> out;
    for (ListPosition pos = list.GetHeadPosition(); pos; pos = pos->next) {
        auto* s = static_cast<MSimpleLineSegment*>(pos->data);
        if (s->name.Find(fragment) >= 0)
            out[s->name.data()] = { s->startPoint, s->endPoint };
    }
    list.RemoveAll();
    return out;
}

std::map<std::string, MPoint> labelPlaces(const MShape& shape, const char* fragment)
{
    std::map<std::string, MPoint> out;
    for (MLabel* label : shape.labelList())
        if (label->name.Find(fragment) >= 0)
            out[label->name.data()] = label->position;
    return out;
}

// Equal sizes plus every name of a found in b means that both hold the same names. Ends are
// compared in order, so a segment with start and end swapped counts as different.
bool samePlaces(const std::map<std::string, std::pair<MPoint, MPoint>>& a,
    const std::map<std::string, std::pair<MPoint, MPoint>>& b)
{
    if (a.size() != b.size())
        return false;
    for (const auto& [name, ends] : a) {
        const auto it = b.find(name);
        if (it == b.end() || !(it->second.first == ends.first) || !(it->second.second == ends.second))
            return false;
    }
    return true;
}

// 0 to 5 across 3400 twips takes grid steps of 0.5, each labelled.
std::unique_ptr<MGeometryGraph> halfStepPlane()
{
    // Each call builds a fresh plane with the same arguments, so a test can cut one up and still
    // compare against another. The name "C" becomes the prefix of the part names that the tests
    // search for.
    return std::make_unique<MGeometryGraph>(0, 5, -5, 5, 2880, 3400, 1, 1, 0, 1, CString("C"), 1, 1, 0);
}

} // namespace

TEST(PlaneTrimming, AxesLoseTheirArrowHeads)
{
    MGeometryGraph plane(-5, 5, -5, 5, 2880, 2880, 1, 1, 0, 1, CString("C"), 1, 1, 0);
    ASSERT_EQ(plane.xAxisElement(), plane.elementAt(0));
    // Without a polygon here beforehand, the zero counts after the removal would prove nothing.
    EXPECT_GT(polygonsIn(plane.elementAt(0)), 0);
    plane.removeAxisArrowheads();
    EXPECT_EQ(polygonsIn(plane.elementAt(0)), 0);
    EXPECT_EQ(polygonsIn(plane.elementAt(1)), 0);

    // A plane built without axes: element 0 is something else and nothing changes.
    MGeometryGraph bare(-5, 5, -5, 5, 2880, 2880, CString("B"));
    EXPECT_EQ(bare.xAxisElement(), nullptr);
    // The holder is built like an axis with a head, a shape with a polygon as direct child, yet it
    // must keep its polygon because this plane has no x axis.
    auto* head = new MSimplePolygon(1, CString());
    auto* holder = new MShape(CString("Arrows"));
    holder->addElement(head);
    bare.addElement(holder);
    bare.removeAxisArrowheads();
    EXPECT_EQ(polygonsIn(holder), 1);
}

TEST(PlaneTrimming, GridLinesAndTickLabels)
{
    std::unique_ptr<MGeometryGraph> plane = halfStepPlane();
    // The counts below rest on this step: 5 / 0.5 gives 10 lines, with none named for x = 0.
    ASSERT_DOUBLE_EQ(plane->xFineStep, 0.5);
    EXPECT_EQ(segmentNames(*plane, " x = ").size(), 10u); // 0.5 .. 5
    plane->removeFractionalXGridLines();
    EXPECT_EQ(segmentNames(*plane, " x = "), (std::vector<std::string> { "C x = 1", "C x = 2", "C x = 3", "C x = 4", "C x = 5" }));
    // Counted after the grid lines were thinned but before the labels are, so the 10 expected
    // below also shows that removing lines leaves labels alone.
    const size_t labels = labelNames(*plane, " x = ").size();
    plane->removeFractionalXTickLabels();
    // The halves are named "C x = 1 / 2 Label": the whole fraction counts, not its numerator.
    EXPECT_EQ(labels, 10u);
    EXPECT_EQ(labelNames(*plane, " x = "),
        (std::vector<std::string> { "C x = 1 Label", "C x = 2 Label", "C x = 3 Label", "C x = 4 Label", "C x = 5 Label" }));

    // Moved into a target, or deleted; the horizontal lines stay.
    const size_t horizontal = segmentNames(*plane, " y = ").size();
    MShape kept;
    // Only the five whole-number lines are left to move, since the halves were removed above.
    plane->takeXGridLines(&kept);
    EXPECT_EQ(segmentNames(kept, " x = ").size(), 5u);
    EXPECT_TRUE(segmentNames(*plane, " x = ").empty());
    plane->takeXTickLabels(nullptr);
    EXPECT_TRUE(labelNames(*plane, "x = ").empty());
    EXPECT_EQ(segmentNames(*plane, " y = ").size(), horizontal);
    EXPECT_FALSE(labelNames(*plane, "y = ").empty());

    // The first plane has no vertical lines left, so deletion without a target needs a new one.
    // Here all ten lines go, halves included.
    std::unique_ptr<MGeometryGraph> other = halfStepPlane();
    other->takeXGridLines(nullptr);
    EXPECT_TRUE(segmentNames(*other, " x = ").empty());
}

TEST(PlaneTrimming, HorizontalGridLinesReachPastTheAxisAndTheYGrid)
{
    std::unique_ptr<MGeometryGraph> plane = halfStepPlane();
    CObList list;
    plane->collectSimpleLineSegments(list);
    MSimpleLineSegment* line = nullptr;
    for (ListPosition pos = list.GetHeadPosition(); pos && !line; pos = pos->next) {
        auto* s = static_cast<MSimpleLineSegment*>(pos->data);
        // The whole name is compared, not a fragment, so a longer name that starts with "C y = 1"
        // cannot be picked by mistake.
        if (s->name == CString("C y = 1"))
            line = s;
    }
    list.RemoveAll();
    ASSERT_NE(line, nullptr);
    // Copies, because the extension changes the segment in place and line keeps pointing at it.
    const MPoint start = line->startPoint, end = line->endPoint;
    // The first distance moves the start to smaller x, the second moves the end to larger x.
    plane->extendHorizontalGridLines(100, 50);
    EXPECT_NEAR(line->startPoint.x, start.x - 100, 1e-9);
    EXPECT_NEAR(line->endPoint.x, end.x + 50, 1e-9);

    EXPECT_DOUBLE_EQ(plane->yGridUnit(), plane->yFineStep > 0 ? plane->yFineStep : plane->yGridStep);
    MGeometryGraph fine(0, 1, 0, 1, 2880, 2880, CString("F"));
    fine.yFineStep = 0.25;
    // 0.75 / 0.25 is exactly 3 steps, while 0.8 / 0.25 is 3.2 and falls between lines.
    EXPECT_TRUE(fine.isOnYGrid(0.75));
    EXPECT_FALSE(fine.isOnYGrid(0.8));
    MGeometryGraph none(0, 1, 0, 1, 2880, 2880, CString("N"));
    // With no usable step the unit is -1, and then even 0, a multiple of any step, is not on the
    // grid.
    EXPECT_EQ(none.yGridUnit(), -1);
    EXPECT_FALSE(none.isOnYGrid(0));
}

// The names the chart builders call: vertical grid lines and x numbers leave the plane, into
// a target where they keep their places, or deleted; nothing of the y side moves.
TEST(PlaneTrimming, ChartFrameMovesOrDeletesTheXGridAndNumbers)
{
    std::unique_ptr<MGeometryGraph> plane = halfStepPlane();
    const auto gridBefore = segmentPlaces(*plane, " x = ");
    const auto numbersBefore = labelPlaces(*plane, "x = ");
    const auto horizontalBefore = segmentPlaces(*plane, " y = ");
    const auto yNumbersBefore = labelPlaces(*plane, "y = ");
    // Two empty maps would compare equal, so the comparisons below mean something only if the
    // parts were there at the start.
    ASSERT_EQ(gridBefore.size(), 10u);
    ASSERT_EQ(numbersBefore.size(), 10u);

    MShape grid;
    MShape numbers;
    plane->removeXGridLines(&grid);
    plane->removeXLabels(&numbers);
    EXPECT_TRUE(samePlaces(segmentPlaces(grid, " x = "), gridBefore));
    EXPECT_EQ(labelPlaces(numbers, "x = "), numbersBefore);
    EXPECT_TRUE(segmentPlaces(*plane, " x = ").empty());
    EXPECT_TRUE(labelPlaces(*plane, "x = ").empty());
    EXPECT_TRUE(samePlaces(segmentPlaces(*plane, " y = "), horizontalBefore));
    EXPECT_EQ(labelPlaces(*plane, "y = "), yNumbersBefore);

    // Without a target they are gone; the default argument is "none".
    std::unique_ptr<MGeometryGraph> other = halfStepPlane();
    other->removeXGridLines();
    other->removeXLabels();
    EXPECT_TRUE(segmentPlaces(*other, " x = ").empty());
    EXPECT_TRUE(labelPlaces(*other, "x = ").empty());
    // The snapshot comes from the first plane; it applies here because both were built with the
    // same arguments.
    EXPECT_EQ(labelPlaces(*other, "y = "), yNumbersBefore);
}

TEST(PlaneTrimming, YTickStepIsTheFinestYStep)
{
    struct Case
    {
        double fine;
        double grid;
        double expected;
    };
    // A positive fine step wins, as 0.25 does over 1. Zero or a negative value counts as unset, so
    // 0 with 5 falls back to 5, and when neither is positive the result is -1.
    for (const Case& c : { Case { 0.25, 1, 0.25 }, Case { -1, 2, 2 }, Case { 0, 5, 5 }, Case { -1, -1, -1 },
             Case { 0, 0, -1 } }) {
        MGeometryGraph plane(0, 1, 0, 1, 2880, 2880, CString("S"));
        plane.yFineStep = c.fine;
        plane.yGridStep = c.grid;
        EXPECT_EQ(plane.yTickStep(), c.expected) << c.fine << " " << c.grid;
    }
    // A plane with axes and grid reads the step its grid was drawn with.
    std::unique_ptr<MGeometryGraph> built = halfStepPlane();
    ASSERT_GT(built->yGridStep, 0);
    EXPECT_EQ(built->yTickStep(), built->yFineStep > 0 ? built->yFineStep : built->yGridStep);
}

// The frame a bar chart starts from, beside the plane it was cut from: no arrow heads, no
// vertical grid lines or x numbers, horizontal lines reaching on past the last column.
TEST(PlaneTrimming, ChartFramePicture)
{
    std::unique_ptr<MGeometryGraph> plane = halfStepPlane();
    // The cuts are made on the copy, leaving the plane to be drawn whole beside it.
    MGeometryGraph frame(*plane);
    frame.removeAxisArrowheads();
    frame.removeXGridLines();
    frame.removeXLabels();
    // A left distance of 0 keeps the line starts in place; only the right ends move, by 300.
    frame.extendHorizontalGridLines(0, 300);
    EXPECT_TRUE(segmentPlaces(frame, " x = ").empty());

    constexpr double scale = 4;
    // The casts drop the fraction: 9400 * 4 / 15 gives 2506 pixels across and 4000 * 4 / 15 gives
    // 1066 down.
    QImage image(int(9400 * scale / 15), int(4000 * scale / 15), QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the background must be filled before drawing.
    image.fill(Qt::white);
    MDrawContext context(&image);
    context.setTwipsMapping(0, scale);
    MIntSize size;
    // Both anchors share one y, so the pictures line up. They stand 4200 apart in x, more than the
    // plane's 3400, which leaves room between them.
    const MIntPoint left(500, -500);
    const MIntPoint right(4700, -500);
    plane->drawAtTopLeft(&size, &context, &left, 0);
    frame.drawAtTopLeft(&size, &context, &right, 0);
    // Drawing is ended before the image is saved, so the file gets the finished picture.
    context.end();
    EXPECT_TRUE(zvtest::saveSheet(image, QStringLiteral("plane-chart-frame.png")));
}
