// The balance hanger: chain heights with proportional boxes, the shape of each labelled
// weight, the bar for each relation and the description sentence.

#include "kit/diagrams/MHangerDiagram.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "figures/MLabel.h"
#include "figures/MPolygon.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MShape.h"
#include "figures/MSimpleCircle.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MTriangle.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The two vectors run in parallel: hanger() takes the size of each label by the same index, so
// sizes needs at least as many entries as labels.
struct Side
{
    std::vector<const char*> labels;
    std::vector<double> sizes;
};

// Copies both sides into arrays of ten, so a side may hold at most ten weights; unused slots keep
// size 0 and a default expression. The caller owns the result, which is null when the diagram
// refuses the input, as it does for an empty side.
std::unique_ptr<MShape> hanger(const Side& left, const Side& right, bool proportional, int tilt, bool swap = false)
{
    double sizesA[10] = {}, sizesB[10] = {};
    MExpression weightsA[10], weightsB[10];
    for (size_t i = 0; i < left.labels.size(); ++i) {
        weightsA[i] = MExpression(left.labels[i]);
        sizesA[i] = left.sizes[i];
    }
    for (size_t i = 0; i < right.labels.size(); ++i) {
        weightsB[i] = MExpression(right.labels[i]);
        sizesB[i] = right.sizes[i];
    }
    MHangerDiagram diagram(swap, int(left.labels.size()), sizesA, weightsA, int(right.labels.size()), sizesB, weightsB,
        proportional, tilt);
    return std::unique_ptr<MShape>(diagram.build(false, false));
}

// The result still belongs to the diagram. It is null both when the name is not found and when the
// element found is not an MShape.
MShape* part(MShape& diagram, const char* name)
{
    return dynamic_cast<MShape*>(MShape::findElement(&diagram, CString(name), 0));
}

// The bar is the first plain segment after the two parts; the hook follows it.
MSimpleLineSegment* bar(MShape& diagram)
{
    return dynamic_cast<MSimpleLineSegment*>(diagram.elementAt(2));
}

// y grows upward here, so the height is top minus bottom.
int heightOf(const MGeometryElement& e)
{
    const MIntRect r = e.boundingRect(MIntPoint());
    return r.top - r.bottom;
}

} // namespace

TEST(HangerDiagram, ProportionalBoxesAndALevelBar)
{
    // Each chain is its weights plus a connector of 150 apiece: 500 + 498 + 2 * 150 = 1298 on the
    // left and 1162 + 150 = 1312 on the right.
    auto diagram = hanger({ { "x", "3" }, { 4, 3 } }, { { "7" }, { 7 } }, true, 0);
    ASSERT_NE(diagram, nullptr);
    EXPECT_EQ(diagram->name, CString("Hanger Diagram"));
    MShape* left = part(*diagram, "Left Weight Part");
    MShape* right = part(*diagram, "Right Weight Part");
    ASSERT_TRUE(left && right);
    // 500 / 3 truncates to 166: the boxes are 498 and 1162 tall, the circle stays 500.
    auto* circle = dynamic_cast<MSimpleCircle*>(left->elementAt(0));
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->radius, 250);
    // With 166 per unit, the box of size 3 is 3 * 166 = 498 tall and the box of size 7 is 7 * 166
    // = 1162.
    EXPECT_EQ(heightOf(*left->elementAt(2)), 498);
    EXPECT_EQ(heightOf(*right->elementAt(0)), 1162);
    // The left chain (1298) is shorter than the right (1312) and moves up; the bar is level
    // and meets both chains at the top of their last connectors.
    MSimpleLineSegment* beam = bar(*diagram);
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->startPoint.y, beam->endPoint.y);
    EXPECT_EQ(beam->endPoint, MPoint(1750, 1312));
    EXPECT_EQ(beam->startPoint.x, 250);
    auto* hook = dynamic_cast<MSimpleLineSegment*>(diagram->elementAt(3));
    ASSERT_NE(hook, nullptr);
    // The hook starts midway between the chains, (250 + 1750) / 2 = 1000, and rises 300 from the
    // bar.
    EXPECT_EQ(hook->startPoint, MPoint(1000, 1312));
    EXPECT_EQ(hook->endPoint, MPoint(1000, 1612));
    // The sentence names the weights of a side in reverse of the order given: x comes first in the
    // input and last in the text.
    EXPECT_EQ(diagram->descriptionText,
        CString("A hanger balance diagram: the left side holds a box labeled 3, a circle labeled x; "
                "the right side holds a box labeled 7."));
}

TEST(HangerDiagram, EachRelationTiltsTheBar)
{
    struct Case
    {
        int tilt;
        double leftDrop;
        double rightDrop;
        const char* ending;
    };
    // Only -1 and 1 tilt the bar; another value such as 7 is drawn and described as level.
    const Case cases[] = {
        { 0, 0, 0, "." },
        { -1, 250, 0, "; the left side hangs lower." },
        { 1, 0, 250, "; the right side hangs lower." },
        { 7, 0, 0, "." },
    };
    for (const Case& c : cases) {
        auto diagram = hanger({ { "x", "3" }, { 4, 3 } }, { { "7" }, { 7 } }, true, c.tilt);
        MSimpleLineSegment* beam = bar(*diagram);
        // The drops are measured from the level height of 1312, so a tilt of -1 puts the left end
        // at 1312 - 250 = 1062 and leaves the right end where it was.
        EXPECT_EQ(beam->startPoint.y, 1312 - c.leftDrop) << c.tilt;
        EXPECT_EQ(beam->endPoint.y, 1312 - c.rightDrop) << c.tilt;
        EXPECT_TRUE(diagram->descriptionText.EndsWith(c.ending)) << diagram->descriptionText.data();
        EXPECT_TRUE(
            diagram->descriptionText.StartsWith("A hanger balance diagram: the left side holds a box labeled 3"));
    }
}

TEST(HangerDiagram, WeightShapesFollowTheirLabels)
{
    struct Case
    {
        const char* label;
        const char* description;
        bool variable;
    };
    // Only the bare variables get a shape of their own. A coefficient is enough to turn the weight
    // back into a box, as 2x shows.
    const Case cases[] = {
        { "x", "a circle labeled x", true },
        { "y", "a triangle labeled y", true },
        { "z", "a pentagon labeled z", true },
        { "2x", "a box labeled 2x", false },
        { "5", "a box labeled 5", false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hangerWeightDescription(MExpression(c.label)), CString(c.description));
        // Without proportional sizes every weight of stored size 1 is 500 tall.
        auto diagram = hanger({ { c.label }, { 1 } }, { { "1" }, { 1 } }, false, 0);
        MShape* left = part(*diagram, "Left Weight Part");
        MGeometryElement* weight = left->elementAt(0);
        // This only separates boxes from the rest; the three checks on the label below pin the
        // exact figure for each variable.
        const bool boxed = dynamic_cast<MRectangle*>(weight) != nullptr;
        EXPECT_EQ(boxed, !c.variable) << c.label;
        if (std::string(c.label) == "x") {
            EXPECT_NE(dynamic_cast<MSimpleCircle*>(weight), nullptr);
        }
        if (std::string(c.label) == "y") {
            EXPECT_NE(dynamic_cast<MTriangle*>(weight), nullptr);
        }
        if (std::string(c.label) == "z") {
            EXPECT_NE(dynamic_cast<MPolygon*>(weight), nullptr);
        }
        // The tolerances here and on the centre allow for figures whose bounds do not come out at
        // exactly 500 or exactly symmetric.
        EXPECT_NEAR(heightOf(*weight), 500, 1) << c.label;
        const MIntRect box = weight->boundingRect(MIntPoint());
        EXPECT_NEAR((box.left + box.right) / 2.0, 250, 3) << c.label << " hangs centred under its connector";
        MLabel* label = left->labelList().value(0);
        ASSERT_NE(label, nullptr);
        // A variable's label carries a name that tells it from a number's label, which stays
        // unnamed.
        EXPECT_EQ(label->name, CString(c.variable ? "AVariable" : "")) << c.label;
        EXPECT_EQ(label->position, MPoint(250, 250));
    }
}

TEST(HangerDiagram, SwappedSidesAndRefusedEmptySide)
{
    // The swap exchanges the sides before the text is made: the weights 4 and 1 passed as the
    // right side are read out on the left, again last one first.
    auto swapped = hanger({ { "x" }, { 1 } }, { { "4", "1" }, { 4, 1 } }, false, 0, true);
    EXPECT_EQ(swapped->descriptionText,
        CString("A hanger balance diagram: the left side holds a box labeled 1, a box labeled 4; "
                "the right side holds a circle labeled x."));
    EXPECT_EQ(hanger({ {}, {} }, { { "x" }, { 1 } }, false, 0), nullptr);

    // Built by hand because hanger() passes false for both build flags. The arrays hold two
    // weights, but a count of 1 per side uses just the first, and both sides can share them.
    double sizes[10] = { 2, 2 };
    MExpression weights[10] = { MExpression(2), MExpression(2) };
    MHangerDiagram red(false, 1, sizes, weights, 1, sizes, weights, false, 0);
    std::unique_ptr<MShape> drawn(red.build(true, true));
    MLabel* label = drawn->labelList().value(0);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->content().itemAt(0)->textColor(), 255);
    EXPECT_EQ(label->content().itemAt(0)->textSize(), 160);
}
