// Ratio tables are described in words; ratio graphs put the multiples of a ratio on a plane.
// The drawn planes go to the build folder (kit-ratio-graphs.png) for a person to look at.

#include "kit/ratios/RatioDiagrams.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/model/CString.h"
#include "figures/MLabel.h"
#include "figures/MPointElement.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MMathList.h"
#include "math/tree/MExpression.h"
#include "tests/support/TestSupport.h"

#include <QtGui/QImage>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Both axes run from 0 to high. The default of 12 leaves room for the points used below, even (11,
// 11), so a missing point is due to the limits passed in and not to the plane.
std::unique_ptr<MGeometryGraph> ratioPlane(int high = 12)
{
    return std::make_unique<MGeometryGraph>(0, high, 0, high, 2880, 2880, 1, 1, 0, 1, CString("Ratio"), 1, 1, 0);
}

// Reads the plotted points back in the order they were added.
std::vector<std::pair<double, double>> planePoints(MGeometryGraph& graph)
{
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < graph.elements.GetCount(); ++i) {
        if (auto* p = dynamic_cast<MPointElement*>(graph.elementAt(i))) {
            MPoint at = p->position;
            const MPoint plane = graph.toPlane(at);
            // Rounding to three decimals removes the noise of the conversion to the plane and
            // back, so the tests can compare with exact literals: 1.4999998 becomes 1.5.
            points.emplace_back(std::round(plane.x * 1000) / 1000, std::round(plane.y * 1000) / 1000);
        }
    }
    return points;
}

// The labels plotted after the plane's own (axis and tick labels come first).
std::vector<MLabel*> labels(MGeometryGraph& graph, int from)
{
    // The pointers still belong to the graph, so they are valid only while it lives.
    std::vector<MLabel*> found;
    for (int i = from; i < graph.elements.GetCount(); ++i)
        if (auto* l = dynamic_cast<MLabel*>(graph.elementAt(i)))
            found.push_back(l);
    return found;
}

// Curves are recognised by their element name, and each match adds 1. The count covers the whole
// graph, not just what was plotted last.
int curves(MGeometryGraph& graph)
{
    int n = 0;
    for (int i = 0; i < graph.elements.GetCount(); ++i)
        n += graph.elementAt(i)->name == "Curve";
    return n;
}

} // namespace

TEST(RatioDiagrams, TableDescriptions)
{
    // Two tables side by side are told apart by their blank rows too, not only by a first
    // sentence a listener may take for the same.
    EXPECT_STREQ(ratioTableDescription("Apples", "Oranges", 4).data(),
        "A table with 4 rows and 2 columns.  Row 1: Apples, Oranges.  Rows 2 to 4 are blank.");
    // A single blank row gets the singular wording instead of a range.
    EXPECT_STREQ(ratioTableDescription("Apples", "Oranges", 2).data(),
        "A table with 2 rows and 2 columns.  Row 1: Apples, Oranges.  Row 2 is blank.");
    // The row count includes the title row, so 3 rows give two multiples of 3:2: first 3, 2 and
    // then 6, 4.
    EXPECT_STREQ(ratioTableAnswerDescription("Cups", "Servings", MExpression(3), MExpression(2), 3).data(),
        "The values filled into the Cups and Servings table:  Row 2: 3, 2.  Row 3: 6, 4.");
    // Values are written plainly: twice 1.5 is 3 without a decimal part, and 200000 has no digit
    // grouping.
    EXPECT_STREQ(ratioTableAnswerDescription("Miles", "Hours", MExpression("1.5"), MExpression(100000), 3).data(),
        "The values filled into the Miles and Hours table:  Row 2: 1.5, 100000.  Row 3: 3, 200000.");
    // One row is the title row alone, so the sentence ends with no values after it.
    EXPECT_STREQ(ratioTableAnswerDescription("A", "B", MExpression(1), MExpression(1), 1).data(),
        "The values filled into the A and B table:");
}

TEST(RatioDiagrams, MultiplesStayWithinTheLimits)
{
    // The limits are exclusive: 3:2 with an x limit of 10 reaches (9, 6), but with a limit of 9 it
    // stops at (6, 4). Passing either limit is enough to stop, as 2:5 does when its third point
    // would have y = 15 against 11.
    struct Case
    {
        const char* a;
        const char* b;
        double xLimit;
        double yLimit;
        std::vector<std::pair<double, double>> points;
    } cases[] = {
        { "3", "2", 10, 10, { { 3, 2 }, { 6, 4 }, { 9, 6 } } },
        { "3", "2", 9, 10, { { 3, 2 }, { 6, 4 } } },
        { "2", "5", 12, 11, { { 2, 5 }, { 4, 10 } } },
        { "1/2", "3/2", 2, 12, { { 0.5, 1.5 }, { 1, 3 }, { 1.5, 4.5 } } },
        // The first point always, even beyond the limits.
        { "11", "11", 5, 5, { { 11, 11 } } },
        // A ratio that does not grow stops at its first point.
        { "0", "2", 10, 10, { { 0, 2 } } },
    };
    for (const Case& c : cases) {
        auto graph = ratioPlane();
        // Counted before plotting so that the plane's own axis and tick labels are skipped; the
        // multiples themselves must add no labels.
        const int before = graph->elements.GetCount();
        plotRatioMultiples(*graph, MExpression(c.a), MExpression(c.b), c.xLimit, c.yLimit, 0x008000);
        EXPECT_EQ(planePoints(*graph), c.points) << c.a << ":" << c.b;
        EXPECT_TRUE(labels(*graph, before).empty());
    }
}

TEST(RatioDiagrams, ComparisonLabelsFallOnOppositeSides)
{
    // The counts are chosen so that each multiple fits in the plane. The furthest in the first
    // case are (6, 9) and (8, 2), which is why the number of points can be checked as count1 +
    // count2.
    struct Case
    {
        const char* a1;
        const char* b1;
        const char* a2;
        const char* b2;
        int count1;
        int count2;
        double firstDx; // sign of the first series' label direction along x
    } cases[] = {
        // 2:3 against 4:1: m = (2/3) / 4 < 1, the first label goes up and left.
        { "2", "3", "4", "1", 3, 2, -1 },
        // 4:1 against 2:3: m > 1, the first label goes down and right.
        { "4", "1", "2", "3", 1, 3, 1 },
    };
    for (const Case& c : cases) {
        auto graph = ratioPlane();
        const int before = graph->elements.GetCount();
        plotRatioComparison(*graph, MExpression(c.a1), MExpression(c.b1), MExpression(c.a2), MExpression(c.b2),
            c.count1, c.count2, "Pat", "Lee", 0xAA0000);
        EXPECT_EQ(int(planePoints(*graph).size()), c.count1 + c.count2);
        const std::vector<MLabel*> found = labels(*graph, before);
        // Fatal, as both labels are reached by index below.
        ASSERT_EQ(found.size(), 2u) << "only the last point of each series is labelled";
        EXPECT_STREQ(found[0]->content().toDescriptionText().data(), "Pat");
        EXPECT_STREQ(found[1]->content().toDescriptionText().data(), "Lee");
        // Only the sign of the direction is compared, and the second label must have the opposite
        // one, so that the two names lean away from each other.
        EXPECT_EQ(found[0]->direction.x > 0 ? 1 : -1, int(c.firstDx));
        EXPECT_EQ(found[1]->direction.x > 0 ? 1 : -1, -int(c.firstDx));
        EXPECT_EQ(curves(*graph), 2) << "both ratio lines are drawn";
    }
    auto graph = ratioPlane();
    // A term that is not a number gives no point: the call returns null and leaves the graph
    // without one.
    EXPECT_EQ(addRatioPoint(*graph, MExpression("x"), MExpression(1), 1, "no", 0), nullptr);
    EXPECT_TRUE(planePoints(*graph).empty());
}

TEST(RatioDiagrams, DrawnRatioGraphs)
{
    std::vector<std::unique_ptr<MGeometryGraph>> planes;
    planes.push_back(ratioPlane());
    plotRatioMultiples(*planes.back(), MExpression(3), MExpression(2), 12, 12, 0x008000);
    addRatioLine(*planes.back(), MExpression(3), MExpression(2), 0x008000);
    planes.push_back(ratioPlane());
    plotRatioComparison(
        *planes.back(), MExpression(2), MExpression(3), MExpression(4), MExpression(1), 3, 2, "Pat", "Lee", 0xAA0000);

    constexpr double kScale = 2.0;
    // There are 1440 twips to an inch and 96 * 2 = 192 pixels to an inch at this scale, so one
    // pixel covers 7.5 twips.
    constexpr double kTwipsPerPixel = 1440.0 / (96 * kScale);
    constexpr int kCell = 3800;
    // Two cells side by side, 7600 by 3800 twips, which come to 1013 by 506 pixels. Another plane
    // would need a wider image.
    QImage image(int(2 * kCell / kTwipsPerPixel), int(kCell / kTwipsPerPixel), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The context lives in its own block so that painting has ended before the image is saved.
        MDrawContext context(&image);
        context.setTwipsMapping(0, kScale);
        for (size_t i = 0; i < planes.size(); ++i) {
            // Each plane starts 300 twips inside its own cell, the second one at 4100.
            const MIntPoint topLeft(300 + int(i) * kCell, -300);
            MIntSize size;
            planes[i]->drawAtTopLeft(&size, &context, &topLeft, 0);
            EXPECT_GT(size.cx, 0);
            // A wider plane would run past its cell into the next one or off the image.
            EXPECT_LE(size.cx, kCell - 300);
        }
        context.end();
    }
    EXPECT_TRUE(zvtest::saveSheet(image, QStringLiteral("kit-ratio-graphs.png")));
}
