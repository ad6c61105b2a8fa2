// Trimming a coordinate plane built with axes, grid and tick labels into a chart frame.

#include "core/drawing/MPoint.h"
#include "core/model/CObList.h"
#include "figures/MLabel.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"
#include "graphs/MGeometryGraph.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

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

int polygonsIn(const MGeometryElement* e)
{
    const auto* shape = dynamic_cast<const MShape*>(e);
    int n = 0;
    for (ListPosition pos = shape ? shape->elements.GetHeadPosition() : nullptr; pos; pos = pos->next)
        n += dynamic_cast<MSimplePolygon*>(static_cast<MGeometryElement*>(pos->data)) != nullptr;
    return n;
}

// 0 to 5 across 3400 twips takes grid steps of 0.5, each labelled.
std::unique_ptr<MGeometryGraph> halfStepPlane()
{
    return std::make_unique<MGeometryGraph>(0, 5, -5, 5, 2880, 3400, 1, 1, 0, 1, CString("C"), 1, 1, 0);
}

} // namespace

TEST(PlaneTrimming, AxesLoseTheirArrowHeads)
{
    MGeometryGraph plane(-5, 5, -5, 5, 2880, 2880, 1, 1, 0, 1, CString("C"), 1, 1, 0);
    ASSERT_EQ(plane.xAxisElement(), plane.elementAt(0));
    EXPECT_GT(polygonsIn(plane.elementAt(0)), 0);
    plane.removeAxisArrowheads();
    EXPECT_EQ(polygonsIn(plane.elementAt(0)), 0);
    EXPECT_EQ(polygonsIn(plane.elementAt(1)), 0);

    // A plane built without axes: element 0 is something else and nothing changes.
    MGeometryGraph bare(-5, 5, -5, 5, 2880, 2880, CString("B"));
    EXPECT_EQ(bare.xAxisElement(), nullptr);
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
    ASSERT_DOUBLE_EQ(plane->xFineStep, 0.5);
    EXPECT_EQ(segmentNames(*plane, " x = ").size(), 10u); // 0.5 .. 5
    plane->removeFractionalXGridLines();
    EXPECT_EQ(segmentNames(*plane, " x = "), (std::vector<std::string> { "C x = 1", "C x = 2", "C x = 3", "C x = 4", "C x = 5" }));
    const size_t labels = labelNames(*plane, " x = ").size();
    plane->removeFractionalXTickLabels();
    // The halves are named "C x = 1 / 2 Label": the whole fraction counts, not its numerator.
    EXPECT_EQ(labels, 10u);
    EXPECT_EQ(labelNames(*plane, " x = "),
        (std::vector<std::string> { "C x = 1 Label", "C x = 2 Label", "C x = 3 Label", "C x = 4 Label", "C x = 5 Label" }));

    // Moved into a target, or deleted; the horizontal lines stay.
    const size_t horizontal = segmentNames(*plane, " y = ").size();
    MShape kept;
    plane->takeXGridLines(&kept);
    EXPECT_EQ(segmentNames(kept, " x = ").size(), 5u);
    EXPECT_TRUE(segmentNames(*plane, " x = ").empty());
    plane->takeXTickLabels(nullptr);
    EXPECT_TRUE(labelNames(*plane, "x = ").empty());
    EXPECT_EQ(segmentNames(*plane, " y = ").size(), horizontal);
    EXPECT_FALSE(labelNames(*plane, "y = ").empty());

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
        if (s->name == CString("C y = 1"))
            line = s;
    }
    list.RemoveAll();
    ASSERT_NE(line, nullptr);
    const MPoint start = line->startPoint, end = line->endPoint;
    plane->extendHorizontalGridLines(100, 50);
    EXPECT_NEAR(line->startPoint.x, start.x - 100, 1e-9);
    EXPECT_NEAR(line->endPoint.x, end.x + 50, 1e-9);

    EXPECT_DOUBLE_EQ(plane->yGridUnit(), plane->yFineStep > 0 ? plane->yFineStep : plane->yGridStep);
    MGeometryGraph fine(0, 1, 0, 1, 2880, 2880, CString("F"));
    fine.yFineStep = 0.25;
    EXPECT_TRUE(fine.isOnYGrid(0.75));
    EXPECT_FALSE(fine.isOnYGrid(0.8));
    MGeometryGraph none(0, 1, 0, 1, 2880, 2880, CString("N"));
    EXPECT_EQ(none.yGridUnit(), -1);
    EXPECT_FALSE(none.isOnYGrid(0));
}
