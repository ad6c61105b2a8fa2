// Inequalities, regions between curves and systems of inequalities on the coordinate plane:
// boundaries, shading polygons and the items they add to the plane's description.

#include "core/drawing/MPoint.h"
#include "figures/MSimplePolyLine.h"
#include "figures/MSimplePolygon.h"
#include "graphs/MGeometryGraph.h"
#include "math/objects/MBinaryRelation.h"
#include "math/tree/MExpression.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace plane_shading_test {

namespace {

// Collects matches at every depth, each shape before its contents. The pointers still belong to
// the tree, so they must not be deleted or used after the plane is gone.
template <class T> std::vector<T*> all(const MShape& shape)
{
    std::vector<T*> out;
    for (ListPosition pos = shape.elements.GetHeadPosition(); pos; pos = pos->next) {
        auto* e = static_cast<MGeometryElement*>(pos->data);
        if (auto* t = dynamic_cast<T*>(e))
            out.push_back(t);
        // A separate test rather than an else, so an element that matches T and is itself a shape
        // is both listed and searched.
        if (auto* sub = dynamic_cast<MShape*>(e)) {
            const std::vector<T*> inner = all<T>(*sub);
            out.insert(out.end(), inner.begin(), inner.end());
        }
    }
    return out;
}

// A null shape gives null back, so lookups can be chained: if "Boundary" is missing, the search
// for "Curve Group" inside it also yields null and the caller's assertion reports it. An element
// that is found but is not a shape gives null too.
MShape* child(MShape* shape, const char* name)
{
    return shape ? dynamic_cast<MShape*>(MShape::findElement(shape, CString(name), 0)) : nullptr;
}

// The extent of a polygon in plane units.
struct Extent
{
    // Starts inverted so that the first point sets all four sides; a polygon without points would
    // keep left greater than right.
    double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
};

Extent extentOf(MGeometryGraph& plane, const MSimplePolygon& polygon)
{
    Extent e;
    for (int i = 0; i < polygon.points.count(); ++i) {
        // Works on a copy because the conversion overwrites its argument, and the polygon must
        // keep its drawing coordinates.
        MPoint p = *polygon.points.at(i);
        plane.toPlaneInPlace(p);
        e.left = std::min(e.left, p.x);
        e.right = std::max(e.right, p.x);
        e.bottom = std::min(e.bottom, p.y);
        e.top = std::max(e.top, p.y);
    }
    return e;
}

bool endsWith(const CString& text, const char* tail)
{
    const int n = int(qstrlen(tail));
    // The length is tested first, so Mid is not given a negative start when the text is shorter
    // than the tail.
    return text.GetLength() >= n && text.Mid(text.GetLength() - n) == CString(tail);
}

} // namespace

TEST(Inequality, NormalFormForGraphing)
{
    struct Row
    {
        const char* text;
        bool graphable;
        const char* boundary;
        // lessSide is 1 when the region holds the values less than the boundary. ofX is 1 for a
        // boundary y = f(x) and 0 for one that fixes x.
        int lessSide, ofX;
    };
    // The variable may stand on either side: "2x+1<y" means y > 2x+1, so lessSide is 0, and "3>=x"
    // means x <= 3, so it is 1. The refused rows have y on both sides, have neither variable
    // alone, or use a relation that names no side.
    const Row rows[] = {
        { "y<2x+1", true, "2x+1", 1, 1 },
        { "2x+1<y", true, "2x+1", 0, 1 },
        { "x>=3", true, "3", 0, 0 },
        { "3>=x", true, "3", 1, 0 },
        { "y<=y+x", false, "", 0, 0 },
        { "x+y<3", false, "", 0, 0 },
        { "y<>3", false, "", 0, 0 },
    };
    for (const Row& row : rows) {
        MExpression boundary;
        // Neither flag can validly be -1, so an output left unset fails the comparisons below.
        int lessSide = -1, ofX = -1;
        ASSERT_EQ(inequalityToBoundary(MInequality(row.text), boundary, lessSide, ofX), row.graphable) << row.text;
        if (!row.graphable)
            continue;
        EXPECT_TRUE(MExpression::isEqual(boundary, MExpression(row.boundary))) << row.text;
        EXPECT_EQ(lessSide, row.lessSide) << row.text;
        EXPECT_EQ(ofX, row.ofX) << row.text;
    }
}

TEST(Inequality, StrictBoundariesAreDashedAndTheRegionIsShadedOnItsSide)
{
    struct Row
    {
        const char* text;
        // Expected low four bits of the line's style: 7 for the strict relations, 0 for those that
        // include the boundary.
        unsigned pattern;
        const char* sideWord;
        double left, right, bottom, top; // the shaded extent
    };
    // The extents come from where the boundary meets the window. 2x + 1 = -10 gives x = -5.5, the
    // left tip of the region under the line; x^2 = 10 gives about 3.162, which the 0.02 tolerance
    // accepts against 3.17.
    const Row rows[] = {
        { "y<2x+1", 7, "below", -5.5, 10, -10, 10 },
        { "y>=x^2", 0, "above", -3.17, 3.17, 0, 10 },
        { "x>=3", 0, "to the right of", 3, 10, -10, 10 },
        { "x<-2", 7, "to the left of", -10, -2, -10, 10 },
    };
    for (const Row& row : rows) {
        // A new plane for each row keeps earlier inequalities out of the description, whose ending
        // is checked below.
        MGeometryGraph plane(-10, 10, -10, 10, 2880, 2880, CString("G"));
        MShape* group = plane.plotInequality(MInequality(row.text), 0xAA0000, 0xFF0000, 0xFF, 50, 1, 1, 1, 0.01);
        ASSERT_NE(group, nullptr) << row.text;
        EXPECT_EQ(group->name, CString("Inequality"));
        MShape* boundary = child(group, "Boundary");
        MShape* curves = child(boundary, "Curve Group");
        MShape* arrows = child(boundary, "Arrowhead Group");
        ASSERT_NE(curves, nullptr);
        ASSERT_NE(arrows, nullptr);
        ASSERT_NE(child(boundary, "Point Elements Group"), nullptr);
        for (MSimplePolyLine* line : all<MSimplePolyLine>(*curves)) {
            EXPECT_EQ(line->style.width, 30) << row.text;
            EXPECT_EQ(line->style.styleBits & 0xF, row.pattern) << row.text;
        }
        for (MSimplePolygon* head : all<MSimplePolygon>(*arrows))
            EXPECT_EQ(head->style.width, 25) << row.text;
        // One arrowhead is expected for each end of the boundary, the parabola included.
        EXPECT_EQ(all<MSimplePolygon>(*arrows).size(), 2u) << row.text;

        // The search starts at the "Shading" group because arrowheads are polygons as well and
        // would be counted if the whole group were searched.
        const std::vector<MSimplePolygon*> shading = all<MSimplePolygon>(*child(group, "Shading"));
        ASSERT_EQ(shading.size(), 1u) << row.text;
        EXPECT_EQ(shading[0]->style.color.alpha(), 50);
        EXPECT_EQ(shading[0]->filled, 1);
        const Extent e = extentOf(plane, *shading[0]);
        EXPECT_NEAR(e.left, row.left, 0.02) << row.text;
        EXPECT_NEAR(e.right, row.right, 0.02) << row.text;
        EXPECT_NEAR(e.bottom, row.bottom, 0.02) << row.text;
        EXPECT_NEAR(e.top, row.top, 0.02) << row.text;

        // The expected tail is put together from the row's word, for example ", with the region
        // below it shaded."
        const CString text = plane.description(1);
        EXPECT_TRUE(endsWith(text, (CString(", with the region ") + row.sideWord + " it shaded.").data())) << text.data();
        EXPECT_NE(text.Find(row.pattern == 7 ? "a dashed " : "a solid "), -1) << text.data();
    }
}

TEST(Shading, RegionsBetweenCurvesAndAlongOneCurve)
{
    // The three shadings that follow share this plane, so their items build up in one description
    // and each check reads only its end.
    MGeometryGraph plane(-10, 10, -10, 10, 2880, 2880, CString("G"));
    // sqrt(x^2 - 4) has no value on (-2, 2): two polygons.
    MShape* split = plane.shadeRegion(MExpression("sqrt(x^2-4)"), 1, -10, 10, 1, 0xFF, 50);
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(all<MSimplePolygon>(*split).size(), 2u);

    // The curves cross at x = -2 and 2, yet the first polygon must span the whole range. Its top
    // is 9, from x^2 at the ends, and its bottom is 0, from x^2 at the middle.
    MShape* between = plane.shadeBetweenCurves(MExpression("x^2"), MExpression("4"), -3, 3, 1, 0xFF, 50);
    ASSERT_NE(between, nullptr);
    const Extent e = extentOf(plane, *all<MSimplePolygon>(*between)[0]);
    EXPECT_NEAR(e.left, -3, 1e-9);
    EXPECT_NEAR(e.right, 3, 1e-9);
    EXPECT_NEAR(e.top, 9, 1e-6);
    EXPECT_NEAR(e.bottom, 0, 1e-3);
    EXPECT_TRUE(endsWith(plane.description(1), "Showing a shaded region between two curves from x = -3 to 3."));
    // This range is the full width of the window, and the expected item names no x limits, unlike
    // the one from -3 to 3. The leading semicolon joins it to the items before it.
    plane.shadeBetweenCurves(MExpression("x"), MExpression("-x"), -10, 10, 1, 0xFF, 50);
    EXPECT_TRUE(endsWith(plane.description(1), "; a shaded region between two curves."));

    // Nothing to shade: no element and no item is added.
    MGeometryGraph quadrant(-10, 10, 0, 10, 2880, 2880, CString("Q"));
    // The later count is compared with this one rather than with zero, so elements present from
    // construction do not matter.
    const int before = quadrant.elements.GetCount();
    EXPECT_EQ(quadrant.shadeRegion(MExpression("x"), 2, -10, 10, 1, 0xFF, 50), nullptr);
    // A range beside the window, also given backwards, is no range inside it.
    EXPECT_EQ(quadrant.shadeBetweenCurves(MExpression("x"), MExpression("1"), 12, 20, 1, 0xFF, 50), nullptr);
    EXPECT_EQ(quadrant.shadeRegion(MExpression("x"), 1, 20, 12, 1, 0xFF, 50), nullptr);
    // A range from 3 to 3 has no width, and in the next call x+y is not a function of one
    // variable.
    EXPECT_EQ(quadrant.shadeRegion(MExpression("x"), 1, 3, 3, 1, 0xFF, 50), nullptr);
    EXPECT_EQ(quadrant.shadeRegion(MExpression("x+y"), 0, -10, 10, 1, 0xFF, 50), nullptr);
    // The two arrays run in parallel, one side for each bound, and the 1 in the call is their
    // length.
    const MExpression bounds[] = { MExpression("x") };
    const int badSide[] = { 2 };
    EXPECT_EQ(quadrant.shadeBoundedRegion(bounds, badSide, 1, -10, 10, 1, 0xFF, 50), nullptr);
    EXPECT_EQ(quadrant.elements.GetCount(), before);
    EXPECT_EQ(quadrant.shownItems, CString());
}

TEST(SystemOfInequalities, CommonRegionOfTwoAndThreeInequalities)
{
    struct Row
    {
        std::vector<const char*> texts;
        int curves;
        double left, right, bottom, top;
    };
    // The second region is the triangle with corners (-3, -3), (-3, 5) and (5, 5): y = x meets x =
    // -3 at the bottom and y = 5 at the right.
    const Row rows[] = {
        { { "y>x", "x<2" }, 2, -10, 2, -10, 10 },
        { { "y>x", "y<=5", "x>-3" }, 3, -3, 5, -3, 5 },
    };
    for (const Row& row : rows) {
        MGeometryGraph plane(-10, 10, -10, 10, 2880, 2880, CString("G"));
        std::vector<MInequality> system;
        for (const char* text : row.texts)
            system.emplace_back(text);
        MShape* group = plane.plotSystemOfInequalities(
            system.data(), int(system.size()), 0xAA0000, 0xFF0000, 0xFF, 50, 1, 1, 1, 0.01, 0);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->name, CString("System of Inequalities"));
        MShape* curves = child(group, "Curve Group");
        ASSERT_NE(curves, nullptr);
        // The shared group holds one entry for each inequality, and the entries are numbered from
        // 1 in the order given.
        EXPECT_EQ(curves->elements.GetCount(), row.curves);
        EXPECT_NE(child(curves, "Boundary 1 Curve"), nullptr);
        EXPECT_NE(child(group, "Boundary 2 Arrowheads"), nullptr);
        const std::vector<MSimplePolygon*> shading = all<MSimplePolygon>(*child(group, "Shading"));
        ASSERT_EQ(shading.size(), 1u);
        const Extent e = extentOf(plane, *shading[0]);
        // Left and top come from a window edge or a constant bound and are checked tightly. Right
        // and bottom may lie where the sloping line meets another bound, so they get a looser
        // tolerance.
        EXPECT_NEAR(e.left, row.left, 1e-9);
        EXPECT_NEAR(e.right, row.right, 0.02);
        EXPECT_NEAR(e.bottom, row.bottom, 0.02);
        EXPECT_NEAR(e.top, row.top, 1e-9);
        const CString text = plane.description(1);
        // Both rows begin with the strict "y>x", so the first boundary named is dashed.
        EXPECT_NE(text.Find("Showing a system of inequalities with boundaries: a dashed line"), -1) << text.data();
        EXPECT_TRUE(endsWith(text, "; with the region satisfying all of them shaded.")) << text.data();
    }

    // Vertical boundaries that exclude everything leave an empty shading group.
    MGeometryGraph plane(-10, 10, -10, 10, 2880, 2880, CString("G"));
    // No x is both below -2 and above 3. The system is still plotted, so the group must exist even
    // though nothing is shaded.
    const MInequality apart[] = { MInequality("x<-2"), MInequality("x>3") };
    MShape* group = plane.plotSystemOfInequalities(apart, 2, 0, 0, 0xFF, 50, 1, 1, 1, 0.01, 0);
    ASSERT_NE(group, nullptr);
    MShape* shading = child(group, "Shading");
    ASSERT_NE(shading, nullptr);
    EXPECT_TRUE(shading->elements.IsEmpty());
    // An inequality that cannot be graphed refuses the whole system.
    const MInequality mixed[] = { MInequality("y>x"), MInequality("x+y<3") };
    EXPECT_EQ(plane.plotSystemOfInequalities(mixed, 2, 0, 0, 0xFF, 50, 1, 1, 1, 0.01, 0), nullptr);
    // The depth counter must be back at 0 after the plotted system and the refused one alike.
    EXPECT_EQ(plane.describeDepth, 0);
}

} // namespace plane_shading_test
