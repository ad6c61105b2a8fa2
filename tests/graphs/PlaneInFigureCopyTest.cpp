#include "core/model/CString.h"
#include "figures/MShape.h"
#include "graphs/MGeometryGraph.h"
#include "math/objects/MOrderedPair.h"
#include "math/tree/MExpression.h"

#include <gtest/gtest.h>

namespace {

// A plane kept inside a figure (a choice, a diagram) comes out of the figure's copy as the
// same plane: it still describes and plots as the original does, including what its stored
// form leaves out (its grid steps, whether anything was plotted).
TEST(PlaneInFigureCopy, CopiedPlaneIsWholeAndDescribesAsTheOriginal)
{
    auto* plane = new MGeometryGraph(-5, 5, -5, 5, 2880, 2880, CString("Work Graph"));
    plane->addAxesAndGrid(1, 1, 1, 1, 1, 1, 0);
    plane->plotOrderedPair(MOrderedPair(MExpression(2), MExpression(-3)), 0);
    plane->descriptionText = "A plane with one point.";
    MShape figure;
    figure.addElement(plane);

    MShape copy(figure);
    auto* copied = dynamic_cast<MGeometryGraph*>(MShape::findElement(&copy, CString("Work Graph"), 1));
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, plane);
    EXPECT_TRUE(copy.isSameAs(figure));
    EXPECT_EQ(copied->descriptionText, CString("A plane with one point."));

    plane->describePlane();
    copied->describePlane();
    EXPECT_EQ(copied->descriptionText, plane->descriptionText);
    EXPECT_NE(copied->descriptionText.Find("gridlines"), -1) << copied->descriptionText.data();
}

} // namespace
